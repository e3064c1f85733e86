// A mesh as Gmsh hands it over, made into a KOVA model: elements, numbering, types, materials,
// supports, forces and pressures, and every refusal, on small meshes built by hand.
#include "gmsh/mesh_model.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "common/element_types.h"
#include "gmsh/group_rules.h"

namespace kova::mesh {
namespace {

// Builds small meshes by hand, converts them with ConvertMesh and checks the resulting model or
// the text of the refusal. Mesh fills a MeshData through chained calls, Convert sets the options
// and runs the conversion, and Refusal turns a ConversionError into its message. Results are
// looked up by Gmsh tag, through NodeOfTag and ElementTags, because node numbers in the model need
// not follow the mesh's. The tables of refusals mostly start from one valid mesh and break one
// thing at a time, so a case fails for the reason it names. Meshes are built inside the tests, and
// no test relies on what another has done.
struct Kind {
  int kind, dim, order, nodes;
  const char* name;
};
// The first number is Gmsh's own element type number, which must agree with the dimension, order
// and node count beside it, since the blocks are filled from these values unchecked.
constexpr Kind kPoint{15, 0, 1, 1, "Point"};
constexpr Kind kLine{1, 1, 1, 2, "Line 2"};
constexpr Kind kTriangle{2, 2, 1, 3, "Triangle 3"};
constexpr Kind kQuad{3, 2, 1, 4, "Quadrilateral 4"};
constexpr Kind kTriangle6{9, 2, 2, 6, "Triangle 6"};
constexpr Kind kTetrahedron{4, 3, 1, 4, "Tetrahedron 4"};

struct Mesh {
  MeshData data;
  // Element tags run on across blocks in the order of the calls. TwoSquares uses 1 and 2 for the
  // squares, 3 to 7 for the lines and 8 for the point, so an element added afterwards gets tag 9.
  // Reordering its calls changes the numbers that refusals quote.
  std::size_t nextElement = 1;
  Mesh& node(std::size_t tag, double x, double y, double z = 0) {
    data.nodes.tags.push_back(tag);
    data.nodes.xyz.insert(data.nodes.xyz.end(), {x, y, z});
    return *this;
  }
  Mesh& elements(int entity, const Kind& k, std::vector<std::size_t> nodeTags) {
    ElementBlock b;
    b.entityDim = k.dim;
    b.entityTag = entity;
    b.kind = k.kind;
    b.kindName = k.name;
    b.dim = k.dim;
    b.order = k.order;
    b.nodesPerElement = k.nodes;
    // The number of elements follows from the node list: 8 tags of a 4-node kind make 2 elements.
    // It has to be worked out before nodeTags is moved into the block below.
    for (std::size_t e = 0; e < nodeTags.size() / static_cast<std::size_t>(k.nodes); ++e) {
      b.elementTags.push_back(nextElement++);
    }
    b.nodeTags = std::move(nodeTags);
    data.blocks.push_back(std::move(b));
    return *this;
  }
  Mesh& group(int dim, int tag, std::string name, std::vector<int> entities) {
    data.groups.push_back({dim, tag, std::move(name), std::move(entities)});
    return *this;
  }
};

// Two unit squares side by side, 2 by 1: nodes 1 2 3 along the bottom, 6 5 4 along the top.
// Curves: 10 the left side 6-1, 11 the right side 3-4, 12 the bottom, 13 the middle line 2-5;
// point 20 at node 4.
Mesh TwoSquares(const char* material = "MATERIAL 2E5 0.3") {
  Mesh m;
  m.node(1, 0, 0).node(2, 1, 0).node(3, 2, 0).node(4, 2, 1).node(5, 1, 1).node(6, 0, 1);
  m.elements(1, kQuad, {1, 2, 5, 6, 2, 3, 4, 5});
  m.elements(10, kLine, {6, 1}).elements(11, kLine, {3, 4}).elements(12, kLine, {2, 1, 2, 3});
  m.elements(13, kLine, {2, 5}).elements(20, kPoint, {4});
  m.group(2, 1, material, {1});
  return m;
}

KovaModel Convert(const Mesh& m, ElementType type = ElementType::kNone, bool renumber = false) {
  ConvertOptions options;
  options.elementType = type;
  options.renumber = renumber;
  return ConvertMesh(m.data, options);
}

// The conversion's refusal, or "" when it converts.
std::string Refusal(const Mesh& m, ElementType type = ElementType::kNone) {
  // The model is thrown away, as only the refusal matters here. An exception of another type is
  // not caught and fails the test instead of passing for a refusal.
  try {
    Convert(m, type);
  } catch (const ConversionError& e) {
    return e.what();
  }
  return "";
}

// Gives the zero-based index into the model's node arrays. A missing tag is reported as a failure,
// but the caller goes on with node 0, so later mismatches in the same test may only be
// consequences of it.
std::size_t NodeOfTag(const KovaModel& model, std::size_t tag) {
  for (std::size_t i = 0; i < model.gmshTag.size(); ++i) {
    if (model.gmshTag[i] == tag) return i;
  }
  ADD_FAILURE() << "no node of tag " << tag;
  return 0;
}

// The Gmsh tags of element e's nodes.
std::vector<std::size_t> ElementTags(const KovaModel& model, std::size_t e) {
  // elementNodes is one flat array with nodesPerElement entries for each element, holding
  // zero-based node indices: with 4 nodes, element 1 takes entries 4 to 7.
  std::vector<std::size_t> tags;
  for (int k = 0; k < model.nodesPerElement; ++k) {
    tags.push_back(model.gmshTag[static_cast<std::size_t>(
        model.elementNodes[e * static_cast<std::size_t>(model.nodesPerElement) +
                           static_cast<std::size_t>(k)])]);
  }
  return tags;
}

TEST(MeshModel, ElementsRunCounterClockwiseAndTrianglesRepeatTheirThirdNode) {
  // Tags with gaps, an unused node, a clockwise quadrilateral and a clockwise triangle.
  Mesh m;
  m.node(30, 0, 0).node(10, 1, 0).node(50, 1, 1).node(20, 0, 1).node(40, 2, 0).node(99, 5, 5);
  // The corners go (0,0), (0,1), (1,1), (1,0). Turning keeps the first node and reverses the rest,
  // so 30 20 50 10 becomes 30 10 50 20.
  m.elements(1, kQuad, {30, 20, 50, 10});  // clockwise
  m.elements(1, kTriangle, {10, 40, 50});  // counter-clockwise
  // The same triangle as the one before with its last two nodes swapped, so after turning both
  // elements must list the same nodes.
  m.elements(2, kTriangle, {10, 50, 40});  // clockwise
  m.group(2, 1, "MATERIAL 1 0.2", {1, 2});
  const KovaModel model = Convert(m);
  EXPECT_EQ(model.elementType, ElementType::kPlaneStress);
  // Nodes 1..5 in the order of their tags; tag 99 belongs to no element and is left out.
  EXPECT_EQ(model.gmshTag, (std::vector<std::size_t>{10, 20, 30, 40, 50}));
  EXPECT_TRUE(model.numbersDiffer());
  EXPECT_EQ(model.turnedElements, 2);
  EXPECT_EQ(ElementTags(model, 0), (std::vector<std::size_t>{30, 10, 50, 20}));
  EXPECT_EQ(ElementTags(model, 1), (std::vector<std::size_t>{10, 40, 50, 50}));
  EXPECT_EQ(ElementTags(model, 2), (std::vector<std::size_t>{10, 40, 50, 50}));

  // Tags far apart (as after a merge) are found by a hash instead of a table.
  Mesh sparse;
  // With tags near 2 to the power 40, a table indexed by tag would need about a million million
  // entries. Cutting a tag to 32 bits would show as well: big would become 0 and big + 3 would
  // become 3.
  const std::size_t big = std::size_t{1} << 40;
  sparse.node(big + 3, 0, 0).node(7, 1, 0).node(big, 0, 1);
  sparse.elements(1, kTriangle, {big + 3, 7, big});
  sparse.group(2, 1, "MATERIAL 1 0.2", {1});
  const KovaModel far = Convert(sparse);
  EXPECT_EQ(far.gmshTag, (std::vector<std::size_t>{7, big, big + 3}));
  EXPECT_EQ(ElementTags(far, 0), (std::vector<std::size_t>{big + 3, 7, big, big}));

  // Tags 1 to 6 are all in use and without gaps, so each node keeps its number, and both squares
  // already run counter-clockwise.
  const KovaModel plain = Convert(TwoSquares());
  EXPECT_FALSE(plain.numbersDiffer());
  EXPECT_EQ(plain.turnedElements, 0);
}

TEST(MeshModel, TheTypeFollowsTheMeshOrTheOption) {
  Mesh bars;
  bars.node(1, 0, 0).node(2, 1, 0).node(3, 1, 1);
  // With no surface in the mesh the lines become the elements, and with no type asked for the
  // model is a truss. The point element on node 1 does not stand in the way.
  bars.elements(1, kLine, {1, 2, 2, 3}).elements(5, kPoint, {1});
  bars.group(1, 1, "MATERIAL 2E5 1", {1});
  EXPECT_EQ(Convert(bars).elementType, ElementType::kTruss);
  EXPECT_EQ(Convert(bars).nodesPerElement, 2);
  EXPECT_EQ(Convert(TwoSquares(), ElementType::kAxisymmetric).elementType,
            ElementType::kAxisymmetric);
  EXPECT_EQ(Convert(TwoSquares(), ElementType::kPlaneStrain).elementType,
            ElementType::kPlaneStrain);

  const struct {
    Mesh mesh;
    ElementType type;
    const char* refusal;
  } cases[] = {
      {TwoSquares(), ElementType::kTruss,
       "a truss model is made of the lines of a mesh without surfaces"},
      {TwoSquares(), ElementType::kBeam, "a beam model is made of the lines"},
      {bars, ElementType::kPlaneStress, "a plane stress model needs triangles or quadrilaterals"},
  };
  for (const auto& c : cases) {
    EXPECT_NE(Refusal(c.mesh, c.type).find(c.refusal), std::string::npos)
        << Refusal(c.mesh, c.type);
  }
}

TEST(MeshModel, ElementsOfOtherKindsOrOrdersAreRefusedByName) {
  Mesh second;
  second.node(1, 0, 0).node(2, 1, 0).node(3, 0, 1).node(4, .5, 0).node(5, .5, .5).node(6, 0, .5);
  // A valid 3-node triangle on the same surface does not save the mesh: the single 6-node one is
  // enough for a refusal, which counts it and names its kind.
  second.elements(1, kTriangle6, {1, 2, 3, 4, 5, 6}).elements(1, kTriangle, {1, 2, 3});
  second.group(2, 1, "MATERIAL 1 0.3", {1});
  Mesh solid;
  solid.node(1, 0, 0).node(2, 1, 0).node(3, 0, 1).node(4, 0, 0, 1);
  solid.elements(1, kTetrahedron, {1, 2, 3, 4});
  Mesh points;
  points.node(1, 0, 0).elements(1, kPoint, {1});
  const struct {
    Mesh mesh;
    const char* refusal;
  } cases[] = {
      {second, "1 of kind \"Triangle 6\"; a KOVA model takes 3-node triangles"},
      {solid, "1 of kind \"Tetrahedron 4\""},
      {points, "the mesh has no elements but 1 points"},
      {Mesh{}, "the mesh has no elements"},
  };
  for (const auto& c : cases) {
    EXPECT_NE(Refusal(c.mesh).find(c.refusal), std::string::npos) << Refusal(c.mesh);
  }
}

// One quadrilateral (element 1) of four nodes in the places given, and a node 9 that no element
// uses, in a place of its own.
Mesh OneQuad(std::vector<std::pair<double, double>> corners, double unusedX = 5) {
  // The corners get tags 1 to 4 in the order given, and the refusals quote these tags. Only the x
  // of node 9 can be chosen, which lets a case put a NaN where no element reaches.
  Mesh m;
  for (std::size_t i = 0; i < corners.size(); ++i)
    m.node(i + 1, corners[i].first, corners[i].second);
  m.node(9, unusedX, 5);
  m.elements(1, kQuad, {1, 2, 3, 4});
  m.group(2, 1, "MATERIAL 1 0.3", {1});
  return m;
}

TEST(MeshModel, CoordinatesAndShapesThatMakeNoElementAreRefusedByNodeOrElement) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  Mesh zNan = OneQuad({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
  // Coordinates lie in threes, so the z of the third node is entry 3 * 2 + 2 = 8.
  zNan.data.nodes.xyz[3 * 2 + 2] = nan;
  Mesh sameNode = OneQuad({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
  sameNode.data.blocks[0].nodeTags = {1, 1, 3, 4};
  Mesh flatTriangle;
  flatTriangle.node(1, 0, 0).node(2, 1, 0).node(3, 2, 0).elements(1, kTriangle, {1, 2, 3});
  flatTriangle.group(2, 1, "MATERIAL 1 0.3", {1});
  // Both bow-ties have a signed area of zero, just like four corners on one line, so area alone
  // cannot tell the two refusals apart. In the first, sides 1-2 and 3-4 cross at (0.5, 0.5); in
  // the lopsided one it is sides 2-3 and 4-1. At the range's edge, a width of 2e150 times a height
  // of 1e150 gives 2e300, which a double still holds.
  const struct {
    Mesh mesh;
    const char* refusal;  // "" for a model
  } cases[] = {
      {OneQuad({{0, 0}, {nan, 0}, {1, 1}, {0, 1}}),
       "node 2 has a coordinate that is not a number (x = NaN)"},
      {zNan, "node 3 has a coordinate that is not a number (z = NaN)"},
      {OneQuad({{0, 0}, {1, 0}, {1, -inf}, {0, 1}}),
       "node 3 has an infinite coordinate (y = -infinity)"},
      {OneQuad({{0, 0}, {1, 0}, {1, 1}, {2e150, 1}}),
       "node 4 has a coordinate beyond the range of a KOVA model (x = 2E+150; at most 1E+150"},
      {OneQuad({{0, 0}, {1e150, 0}, {1e150, 1e150}, {-1e150, 1e150}}), ""},  // the range's edge
      {OneQuad({{0, 0}, {1, 0}, {1, 1}, {0, 1}}, nan), ""},  // an unused node is left out
      {sameNode, "element 1 is degenerate: it names node 1 twice"},
      {OneQuad({{0, 0}, {1, 0}, {1, 0}, {0, 1}}),
       "element 1 is degenerate: its nodes 2 and 3 lie in one place"},
      {OneQuad({{0, 0}, {1, 0}, {2, 0}, {3, 0}}),
       "element 1 has no area: its corners lie on one line"},
      {flatTriangle, "element 1 has no area"},
      {OneQuad({{0, 0}, {1, 1}, {1, 0}, {0, 1}}),
       "element 1 is crossed (a bow-tie): its sides 1-2 and 3-4 cross"},
      {OneQuad({{0, 0}, {2, 0}, {0, 2}, {2, 3}}), "element 1 is crossed"},  // a lopsided bow-tie
      {OneQuad({{0, 0}, {0, 1}, {1, 1}, {1, 0}}), ""},                      // clockwise: turned
      {OneQuad({{0, 0}, {2, 0}, {0.5, 0.5}, {0, 2}}), ""},  // concave: kova's to judge
      {OneQuad({{0, 0}, {1, 0}, {2, 0}, {1, 1}}), ""},      // a straight corner
  };
  for (const auto& c : cases) {
    const std::string refusal = Refusal(c.mesh);
    if (*c.refusal == '\0') {
      EXPECT_EQ(refusal, "");
    } else {
      // Position 0 means the message must begin with the expected text, so it has to open with the
      // node or element at fault.
      EXPECT_EQ(refusal.find(c.refusal), 0u) << refusal;
    }
  }
}

TEST(MeshModel, ElementsGmshHoldsButDoesNotHandOverAreRefusedByTheFirst) {
  Mesh m = TwoSquares();
  // The fields are the number of elements held back, the tag of the first and its kind. The record
  // further down names no first element, and the message then goes without its parenthesis.
  m.data.lost = {1, 2, "Quadrilateral 9"};
  EXPECT_EQ(Refusal(m),
            "1 surface element is of another order than the others of its surface (the first is"
            " element 2, of kind \"Quadrilateral 9\"), and Gmsh hands over one order a surface: a"
            " KOVA model takes 3-node triangles and 4-node quadrilaterals");
  m.data.lost = {3, 0, ""};
  EXPECT_EQ(Refusal(m).find("3 surface elements are of another order than the others of their"
                            " surface, and"),
            0u);
}

TEST(MeshModel, GroupNamesReachMessagesEscapedAndOverlongNamesAreRefused) {
  Mesh escaped = TwoSquares();
  // The byte 1B starts a terminal control sequence, and this one would clear the screen if the
  // message printed it raw. It must come out as the four visible characters \x1B.
  escaped.group(1, 7, "FIX \x1b[2J", {10});
  EXPECT_EQ(Refusal(escaped).find("physical group \"FIX \\x1B[2J\" (curve group 7) fits no rule"),
            0u)
      << Refusal(escaped);
  Mesh number = TwoSquares();
  number.group(0, 8, "FORCE 1 \x07", {20});
  EXPECT_NE(Refusal(number).find("\"\\x07\" is not a number"), std::string::npos);
  Mesh longest = TwoSquares();
  // "FORCE 1 0" has 9 characters, so the padding brings the name to exactly kLongestGroupName. It
  // also shows that trailing spaces do not spoil a rule. The overlong name below has one space
  // more.
  longest.group(0, 8, "FORCE 1 0" + std::string(kLongestGroupName - 9, ' '), {20});
  EXPECT_EQ(Refusal(longest), "");
  Mesh overlong = TwoSquares();
  overlong.group(0, 8, "FORCE 1 0" + std::string(kLongestGroupName - 8, ' '), {20});
  EXPECT_EQ(Refusal(overlong).find("physical group \"FORCE 1 0"), 0u);
  EXPECT_NE(Refusal(overlong).find("...\" (point group 8) has a name of 256 characters, and kovamsh"
                                   " reads 255 at most"),
            std::string::npos)
      << Refusal(overlong);
}

TEST(MeshModel, MaterialSetsInTheOrderOfTheirGroupTags) {
  Mesh m;
  m.node(1, 0, 0).node(2, 1, 0).node(3, 2, 0).node(4, 2, 1).node(5, 1, 1).node(6, 0, 1);
  m.elements(1, kQuad, {1, 2, 5, 6}).elements(2, kQuad, {2, 3, 4, 5});
  // The group with the higher tag is added first, so order of adding and order of tags disagree.
  // Surface 2 belongs to tag 3 and becomes material 1, surface 1 belongs to tag 7 and becomes
  // material 2; elementMaterial counts from 1, while the materials vector is indexed from 0.
  m.group(2, 7, "MATERIAL 1E3 0.1", {1}).group(2, 3, "MATERIAL 2E3 0.2", {2});
  const KovaModel model = Convert(m);
  ASSERT_EQ(model.materials.size(), 2u);
  EXPECT_EQ(model.materials[0], (std::vector<double>{2e3, 0.2}));  // tag 3 comes first
  EXPECT_EQ(model.elementMaterial, (std::vector<std::int32_t>{2, 1}));

  const struct {
    std::function<void(Mesh&)> change;
    ElementType type;
    const char* refusal;
  } cases[] = {
      {[](Mesh& x) { x.data.groups.pop_back(); }, ElementType::kNone,
       "1 of the 2 elements are in no MATERIAL group (the first is element 2 on surface 2)"},
      {[](Mesh& x) { x.group(2, 9, "MATERIAL 3 0.3", {2}); }, ElementType::kNone,
       "entity 2 is in two material groups"},
      {[](Mesh& x) { x.group(1, 4, "MATERIAL 3 0.3", {10}); }, ElementType::kNone,
       "(curve group 4) is not a surface group"},
      {[](Mesh& x) { x.data.groups[0].name = "MATERIAL 1 2 3 4"; }, ElementType::kNone,
       "a plane stress material is written MATERIAL E nu"},
  };
  for (const auto& c : cases) {
    // A fresh copy for each case, so that one change does not carry over into the next.
    Mesh changed = m;
    c.change(changed);
    EXPECT_NE(Refusal(changed, c.type).find(c.refusal), std::string::npos)
        << Refusal(changed, c.type);
  }
}

TEST(MeshModel, SupportsAndForcesAtEveryNodeOfTheirGroups) {
  Mesh m = TwoSquares();
  // Node 1 lies on both curves 10 and 12, so its supports are united: X and Y from the first, Y
  // again from the second. Rule names are read in either case.
  m.group(1, 2, "FIX XY", {10}).group(1, 3, "fix y", {12}).group(0, 4, "FORCE 1 -2", {20});
  // A FORCE on a curve is given whole to each of its nodes, not shared out: nodes 3 and 4 both get
  // -10, and node 4 ends at -2 - 10 = -12.
  m.group(1, 5, "FORCE 0 -10", {11});
  m.elements(21, kPoint, {5}).group(0, 6, "ROLLER 30", {21});
  const KovaModel model = Convert(m);
  const auto at = [&](std::size_t tag) { return NodeOfTag(model, tag); };
  EXPECT_EQ(model.fixed[at(1)], kFixX | kFixY);
  EXPECT_EQ(model.fixed[at(6)], kFixX | kFixY);
  EXPECT_EQ(model.fixed[at(3)], kFixY);
  EXPECT_EQ(model.fixed[at(4)], 0);
  // The point force and the curve's force add up at node 4.
  EXPECT_EQ(model.fx[at(4)], 1);
  EXPECT_EQ(model.fy[at(4)], -12);
  EXPECT_EQ(model.fy[at(3)], -10);
  EXPECT_EQ(model.rollerAngle[at(5)], 30);
  EXPECT_FALSE(model.onRoller(at(4)));

  // Curves 11 and 12 share nodes with the supports and loads already in m, which is what sets off
  // the conflicts: curve 12 brings a roller to the fixed node 1, and point 20 and curve 11 meet at
  // node 4 with different angles. Entry 5 of xyz is the z of node 2.
  const struct {
    std::function<void(Mesh&)> change;
    ElementType type;
    const char* refusal;
  } cases[] = {
      {[](Mesh& x) { x.group(1, 7, "ROLLER 45", {12}); }, ElementType::kNone,
       "node 1 is both fixed, by physical group \"fix y\" (curve group 3), and on a roller, by"
       " physical group \"ROLLER 45\""},
      {[](Mesh& x) { x.group(0, 7, "ROLLER -10", {20}).group(1, 8, "ROLLER 10", {11}); },
       ElementType::kNone, "node 4 is on two rollers"},
      {[](Mesh& x) { x.group(1, 7, "FIX XZ", {11}); }, ElementType::kNone,
       "fixes Z, which only a beam model"},
      {[](Mesh& x) { x.group(1, 7, "FORCE 1 2 3", {11}); }, ElementType::kNone, "has a moment"},
      {[](Mesh& x) { x.node(7, 9, 9).elements(21, kPoint, {7}).group(0, 7, "FORCE 0 1", {21}); },
       ElementType::kNone, "loads node 7, which no element of the model uses"},
      {[](Mesh& x) { x.group(1, 7, "SUPPORT", {11}); }, ElementType::kNone,
       "physical group \"SUPPORT\" (curve group 7) fits no rule. The group names kovamsh knows:\n"
       "  FIX X, FIX Y, FIX XY"},
      {[](Mesh& x) { x.group(1, 7, "ROLLER 95", {11}); }, ElementType::kNone,
       "fits no rule (the roller angle must lie between -89.99 and 89.99 degrees)"},
      {[](Mesh& x) { x.data.nodes.xyz[5] = 0.01; }, ElementType::kNone,
       "node 2 lies off the XY plane (z = 1E-02)"},
  };
  for (const auto& c : cases) {
    Mesh changed = m;
    c.change(changed);
    EXPECT_NE(Refusal(changed, c.type).find(c.refusal), std::string::npos)
        << Refusal(changed, c.type);
  }
  // The same roller twice, and an unused node fixed, change nothing.
  Mesh twice = m;
  // Angles are compared as numbers, so 30 and 30.0 are one roller. Node 8 belongs to no element:
  // fixing it is harmless, whereas a force on such a node is refused above, as the load would be
  // lost.
  twice.group(0, 7, "ROLLER 30.0", {21}).node(8, 7, 7).elements(22, kPoint, {8});
  twice.group(0, 8, "FIX XY", {22});
  EXPECT_EQ(Refusal(twice), "");
}

TEST(MeshModel, PressuresBecomeTwoEqualSharesIntoTheElement) {
  // 10 on the right side pushes the plate to -X; 4 on the bottom, whose line runs against the
  // elements' order, still pushes into them (+Y).
  Mesh m = TwoSquares();
  // Each side's load is pressure times length, halved between its ends: 10 * 1 / 2 = 5 on the
  // right and 4 * 1 / 2 = 2 on each bottom side. In an axisymmetric model the side's mean radius
  // multiplies this: 2 on the right, (0 + 1) / 2 = 0.5 and (1 + 2) / 2 = 1.5 along the bottom.
  m.group(1, 2, "PRESSURE 10", {11}).group(1, 3, "PRESSURE 4", {12});
  const struct {
    ElementType type;
    // The mean radius of the right side and of the bottom's two sides, or 1.
    double right, bottom1, bottom2;
  } cases[] = {{ElementType::kPlaneStress, 1, 1, 1}, {ElementType::kAxisymmetric, 2, 0.5, 1.5}};
  for (const auto& c : cases) {
    const KovaModel model = Convert(m, c.type);
    const auto at = [&](std::size_t tag) { return NodeOfTag(model, tag); };
    // Counts line elements, not curves: one on the right and two along the bottom.
    EXPECT_EQ(model.pressureSides, 3);
    EXPECT_DOUBLE_EQ(model.fx[at(4)], -5 * c.right);
    EXPECT_DOUBLE_EQ(model.fy[at(4)], 0);
    // Node 3 has half of the side pressure and half of the bottom's second side.
    EXPECT_DOUBLE_EQ(model.fx[at(3)], -5 * c.right);
    EXPECT_DOUBLE_EQ(model.fy[at(3)], 2 * c.bottom2);
    EXPECT_DOUBLE_EQ(model.fy[at(1)], 2 * c.bottom1);
    // Node 2 joins the two bottom sides and collects a share from each: 2 + 2 = 4 in plane stress,
    // 1 + 3 = 4 in the axisymmetric model.
    EXPECT_DOUBLE_EQ(model.fy[at(2)], 2 * c.bottom1 + 2 * c.bottom2);
  }

  Mesh bars;
  bars.node(1, 0, 0).node(2, 1, 0).elements(1, kLine, {1, 2}).elements(2, kPoint, {1});
  bars.group(1, 1, "MATERIAL 1 1", {1}).group(1, 2, "PRESSURE 1", {1});
  const struct {
    Mesh mesh;
    const char* refusal;
  } refused[] = {
      {[&] {
         Mesh x = TwoSquares();
         // Curve 13 is a side of both squares, so there is no single element for the pressure to
         // push into.
         x.group(1, 2, "PRESSURE 1", {13});
         return x;
       }(),
       "runs between two elements"},
      {[&] {
         Mesh x = TwoSquares();
         x.group(2, 2, "PRESSURE 1", {1});
         return x;
       }(),
       "(surface group 2) is not a curve group"},
      {[&] {
         Mesh x = TwoSquares();
         x.node(7, 3, 3).elements(14, kLine, {4, 7}).group(1, 2, "PRESSURE 1", {14});
         return x;
       }(),
       "its line element 9 is the side of no element"},
      {bars, "a pressure acts on the sides of 2-D elements, and a truss model has none"},
  };
  for (const auto& c : refused) {
    EXPECT_NE(Refusal(c.mesh).find(c.refusal), std::string::npos) << Refusal(c.mesh);
  }
}

TEST(MeshModel, RenumberingCarriesEveryNodeWithItsPlaceSupportsAndLoads) {
  Mesh m = TwoSquares();
  // Node 4 carries both a roller and a share of the pressure, so one node shows whether support
  // and load move together.
  m.group(1, 2, "FIX XY", {10}).group(1, 3, "PRESSURE 10", {11}).group(0, 4, "ROLLER 20", {20});
  const KovaModel plain = Convert(m);
  const KovaModel renumbered = Convert(m, ElementType::kNone, true);
  ASSERT_EQ(renumbered.nodeCount(), plain.nodeCount());
  for (std::size_t i = 0; i < plain.gmshTag.size(); ++i) {
    // The same node is found again by its Gmsh tag, since its index may differ between the two
    // models.
    const std::size_t j = NodeOfTag(renumbered, plain.gmshTag[i]);
    EXPECT_EQ(renumbered.x[j], plain.x[i]);
    EXPECT_EQ(renumbered.y[j], plain.y[i]);
    EXPECT_EQ(renumbered.fixed[j], plain.fixed[i]);
    EXPECT_EQ(renumbered.fx[j], plain.fx[i]);
    // Only whether there is a roller is compared. A node without one may hold NaN as its angle,
    // and NaN does not equal itself.
    EXPECT_EQ(renumbered.onRoller(j), plain.onRoller(i));
  }
  // Renumbering changes node numbers only: the elements keep their order, and so do the nodes
  // within each.
  for (std::size_t e = 0; e < 2; ++e) EXPECT_EQ(ElementTags(renumbered, e), ElementTags(plain, e));
}

}  // namespace
}  // namespace kova::mesh
