// The mesh-to-model conversion: the element kinds and the type, the group rules and materials,
// the nodes the elements use numbered 1..n, the elements counter-clockwise, the renumbering.
#include "gmsh/mesh_model.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

#include "common/analysis_writer.h"
#include "common/element_types.h"
#include "common/printable_bytes.h"
#include "gmsh/model_building.h"
#include "gmsh/renumber.h"

namespace kova::mesh {

// Converts mesh data into the arrays of an analysis model and throws ConversionError for what a
// KOVA model cannot take. ConvertMesh runs the steps in a fixed order: dimension and type, group
// rules and materials, elements, the nodes they use, shapes, supports and loads, and last the
// optional renumbering. A node goes by three numbers on the way: Gmsh's tag, its position in the
// mesh arrays, which NodeIndex finds from the tag, and the model's index from 0, which
// state.kovaNode gives for a position. A surface element holds four nodes, a triangle repeating
// its third.
std::string ElementTypeName(ElementType elementType) {
  switch (elementType) {
    case ElementType::kTruss:
      return "truss";
    case ElementType::kBeam:
      return "beam";
    case ElementType::kPlaneStress:
      return "plane stress";
    case ElementType::kPlaneStrain:
      return "plane strain";
    case ElementType::kAxisymmetric:
      return "axisymmetric";
    case ElementType::kNone:
      break;
  }
  return "unknown";
}

// KOVA's numbers run from 1 and the array from 0, hence i + 1: tags 1, 2, 3 agree, and 1, 2, 4
// differ at i = 2. Renumbering permutes gmshTag, so its effect shows here too.
bool KovaModel::numbersDiffer() const {
  for (std::size_t i = 0; i < gmshTag.size(); ++i) {
    if (gmshTag[i] != i + 1) return true;
  }
  return false;
}

// Chooses between a table indexed by tag and a map by how widely the tags are spread. With 1000
// nodes the table serves up to tag 4 * 1000 + 1024 = 5024; a largest tag of a million would leave
// it nearly empty, so those tags go into the map.
NodeIndex::NodeIndex(const MeshNodes& nodes) {
  std::size_t maxTag = 0;
  for (std::size_t tag : nodes.tags) maxTag = std::max(maxTag, tag);
  isDense_ = maxTag <= 4 * nodes.tags.size() + 1024;
  if (isDense_) dense_.assign(maxTag + 1, -1);
  for (std::size_t i = 0; i < nodes.tags.size(); ++i) {
    const auto position = static_cast<std::int64_t>(i);
    if (isDense_) {
      // The first position of a repeated tag stays, as with emplace in the other branch, so both
      // forms answer alike.
      if (dense_[nodes.tags[i]] < 0) dense_[nodes.tags[i]] = position;
    } else {
      sparse_.emplace(nodes.tags[i], position);
    }
  }
}

std::int64_t NodeIndex::find(std::size_t tag) const {
  // Tags beyond the table and entries never filled both give -1, the answer for a node the mesh
  // does not have.
  if (isDense_) return tag < dense_.size() ? dense_[tag] : -1;
  const auto it = sparse_.find(tag);
  return it == sparse_.end() ? -1 : it->second;
}

// The dimension fills the upper 32 bits and the tag the lower, because Gmsh numbers entities
// separately in each dimension: surface 5 gives 2 * 2^32 + 5 = 8589934597, and curve 5 another
// key. The cast to uint32 keeps a negative tag's sign bits out of the upper half.
std::uint64_t EntityKey(int dim, int tag) {
  return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(dim)) << 32) |
         static_cast<std::uint32_t>(tag);
}

std::string DescribeGroup(const PhysicalGroup& group) {
  static const char* const kinds[] = {"point", "curve", "surface", "volume"};
  // A dimension outside 0 to 3 is called an entity, so that the table is not read past its ends.
  const char* kind = group.dim >= 0 && group.dim <= 3 ? kinds[group.dim] : "entity";
  return "physical group \"" + PrintableText(group.name) + "\" (" + kind + " group " +
         std::to_string(group.tag) + ")";
}

// Gives mesh positions, not model nodes, each once and in the order first met, so a node shared by
// two elements or curves does not come twice. Nodes that no model element uses are included;
// state.kovaNode holds -1 for those, and a caller has to expect it.
std::vector<std::int64_t> GroupNodes(const BuildState& state, const PhysicalGroup& group) {
  std::vector<std::int64_t> nodes;
  std::vector<char> seen(state.mesh.nodes.tags.size(), 0);
  for (int entity : group.entities) {
    const auto it = state.blocksOfEntity.find(EntityKey(group.dim, entity));
    if (it == state.blocksOfEntity.end()) continue;
    for (std::size_t b : it->second) {
      for (std::size_t tag : state.mesh.blocks[b].nodeTags) {
        const std::int64_t p = state.index.find(tag);
        if (p >= 0 && !seen[static_cast<std::size_t>(p)]) {
          seen[static_cast<std::size_t>(p)] = 1;
          nodes.push_back(p);
        }
      }
    }
  }
  return nodes;
}

namespace {

// The dimension of the model's elements: the highest of the mesh. Refuses a mesh without lines
// or surfaces, and elements of that dimension of a kind KOVA has not.
int modelDimension(const MeshData& mesh) {
  // Stays -1 when every block is empty, which tells a mesh without elements from one of points
  // only, where it becomes 0.
  int top = -1;
  std::size_t points = 0;
  for (const ElementBlock& b : mesh.blocks) {
    if (b.elementTags.empty()) continue;
    top = std::max(top, b.dim);
    if (b.dim == 0) points += b.elementTags.size();
  }
  if (top < 0) throw ConversionError("the mesh has no elements");
  if (top == 0) {
    throw ConversionError("the mesh has no elements but " + std::to_string(points) +
                          " points: a model needs lines, triangles or quadrilaterals");
  }
  // Gathers all the unfit kinds before refusing, so the message lists each with its count, sorted
  // by name. A volume mesh has top == 3, which fits neither test, so its volume elements are
  // refused. Elements of a lower dimension, such as the lines round a surface, are not looked at.
  std::map<std::string, std::size_t> refused;
  for (const ElementBlock& b : mesh.blocks) {
    if (b.dim != top || b.elementTags.empty()) continue;
    const bool fits = top == 2 ? b.kind == kGmshTriangle || b.kind == kGmshQuadrangle
                               : top == 1 && b.kind == kGmshLine;
    if (!fits) refused[b.kindName] += b.elementTags.size();
  }
  if (!refused.empty()) {
    std::string list;
    for (const auto& [name, count] : refused) {
      list += (list.empty() ? "" : ", ") + std::to_string(count) + " of kind \"" + name + "\"";
    }
    throw ConversionError("the mesh's elements of the highest dimension include " + list +
                          "; a KOVA model takes 3-node triangles and 4-node quadrilaterals"
                          " (plane stress, plane strain, axisymmetric) or 2-node lines (truss,"
                          " beam)");
  }
  return top;
}

ElementType chooseType(ElementType requested, int dim, std::size_t elements) {
  // A type asked for wins; without one, surfaces give plane stress and lines give truss. The
  // checks below catch a request that does not match the mesh, such as beam for a mesh with
  // triangles.
  const ElementType type = requested != ElementType::kNone ? requested
                           : dim == 2                      ? ElementType::kPlaneStress
                                                           : ElementType::kTruss;
  if (IsTwoNodeType(type) && dim == 2) {
    throw ConversionError("a " + ElementTypeName(type) +
                          " model is made of the lines of a mesh without surfaces, and this"
                          " mesh has " +
                          std::to_string(elements) + " surface elements");
  }
  if (IsQuadrilateralType(type) && dim == 1) {
    throw ConversionError("a " + ElementTypeName(type) +
                          " model needs triangles or quadrilaterals, and this mesh has only"
                          " lines");
  }
  return type;
}

// Every group has to fit a rule, whatever its dimension, so one stray name stops the conversion.
// The results point at the groups inside `mesh`, which has to outlive them.
std::vector<RuledGroup> readRules(const MeshData& mesh) {
  std::vector<RuledGroup> groups;
  for (const PhysicalGroup& g : mesh.groups) {
    if (g.name.size() > kLongestGroupName) {
      PhysicalGroup shown = g;
      shown.name = PrintableBytes(g.name);
      throw ConversionError(DescribeGroup(shown) + " has a name of " +
                            std::to_string(g.name.size()) + " characters, and kovamsh reads " +
                            std::to_string(kLongestGroupName) +
                            " at most: a rule is a keyword and a few numbers");
    }
    RuledGroup r{&g, {}};
    std::string problem;
    if (!ParseGroupName(g.name, &r.rule, &problem)) {
      throw ConversionError(DescribeGroup(g) + " fits no rule" +
                            (problem.empty() ? "" : " (" + problem + ")") +
                            ". The group names kovamsh knows:\n" + kGroupRulesText);
    }
    groups.push_back(r);
  }
  return groups;
}

// The material set of each entity of the model's dimension, from the MATERIAL groups in the
// order of their tags.
std::unordered_map<int, std::int32_t> materialSets(const std::vector<RuledGroup>& groups, int dim,
                                                   ElementType type, KovaModel& model) {
  // Pointers into `groups`, so the sort neither copies rules nor changes the order in which
  // ApplyGroupLoads gets them.
  std::vector<const RuledGroup*> materials;
  for (const RuledGroup& g : groups) {
    if (g.rule.kind == RuleKind::kMaterial) materials.push_back(&g);
  }
  // Set numbers follow the group tags, not the order in the mesh: groups with tags 7 and 3 become
  // sets 2 and 1.
  std::stable_sort(
      materials.begin(), materials.end(),
      [](const RuledGroup* a, const RuledGroup* b) { return a->group->tag < b->group->tag; });
  // Has to agree with `form` below: four numbers for a beam, two for the other types.
  const std::size_t constants = type == ElementType::kBeam ? 4 : 2;
  const char* form = type == ElementType::kBeam    ? "MATERIAL E A I c"
                     : type == ElementType::kTruss ? "MATERIAL E A"
                                                   : "MATERIAL E nu";
  std::unordered_map<int, std::int32_t> setOf;
  std::unordered_map<int, const PhysicalGroup*> groupOf;
  for (const RuledGroup* g : materials) {
    if (g->group->dim != dim) {
      throw ConversionError(DescribeGroup(*g->group) + " is not a " +
                            (dim == 2 ? "surface" : "curve") +
                            " group: a material belongs to the " +
                            (dim == 2 ? "surfaces" : "curves") + " whose elements make the model");
    }
    if (g->rule.values.size() != constants) {
      throw ConversionError(DescribeGroup(*g->group) + ": a " + ElementTypeName(type) +
                            " material is written " + form);
    }
    // Added first and counted after, so set numbers start at 1 and set k is model.materials[k -
    // 1].
    model.materials.push_back(g->rule.values);
    const auto set = static_cast<std::int32_t>(model.materials.size());
    for (int entity : g->group->entities) {
      // emplace leaves an existing entry alone and says so. An entity met again is therefore
      // refused instead of quietly keeping one of two materials, and groupOf holds the earlier
      // group for the message.
      const auto [it, added] = setOf.emplace(entity, set);
      if (!added) {
        throw ConversionError("entity " + std::to_string(entity) + " is in two material groups, " +
                              DescribeGroup(*groupOf[entity]) + " and " + DescribeGroup(*g->group));
      }
      groupOf[entity] = g->group;
    }
  }
  return setOf;
}

// The shoelace sum, positive when the corners run counter-clockwise. The square (0,0), (1,0),
// (1,1), (0,1) gives 0 + 1 + 1 + 0 = 2, twice its area. A triangle has to be passed with 3
// corners; `nodes` are indices from 0 into x and y.
double signedDoubleArea(const KovaModel& m, const std::int32_t* nodes, int corners) {
  double area = 0;
  for (int k = 0; k < corners; ++k) {
    const auto a = static_cast<std::size_t>(nodes[k]);
    const auto b = static_cast<std::size_t>(nodes[(k + 1) % corners]);
    area += m.x[a] * m.y[b] - m.x[b] * m.y[a];
  }
  return area;
}

// Reorders every node array, the elements' node numbers and the tags by `numbers`.
void applyNumbering(KovaModel& m, const std::vector<std::int32_t>& numbers) {
  // numbers[i] is the new index of node i. Without the copy, values not yet moved would be
  // overwritten: with the numbers 2, 0, 1 the values a, b, c become b, c, a.
  auto permute = [&](auto& values) {
    auto copy = values;
    for (std::size_t i = 0; i < numbers.size(); ++i) {
      values[static_cast<std::size_t>(numbers[i])] = copy[i];
    }
  };
  // Each array with one entry per node has to be in this list; one left out would keep the old
  // order and so belong to other nodes.
  permute(m.gmshTag);
  permute(m.x);
  permute(m.y);
  permute(m.fixed);
  permute(m.rollerAngle);
  permute(m.fx);
  permute(m.fy);
  permute(m.mz);
  for (std::int32_t& n : m.elementNodes) n = numbers[static_cast<std::size_t>(n)];
}

// The number of the mesh's elements of the model's dimension.
std::size_t elementCountOf(const MeshData& mesh, int dim) {
  std::size_t count = 0;
  for (const ElementBlock& b : mesh.blocks) {
    if (b.dim == dim) count += b.elementTags.size();
  }
  return count;
}

// The blocks on each entity, by (dimension, entity tag).
std::unordered_map<std::uint64_t, std::vector<std::size_t>> blocksByEntity(const MeshData& mesh) {
  std::unordered_map<std::uint64_t, std::vector<std::size_t>> blocks;
  for (std::size_t b = 0; b < mesh.blocks.size(); ++b) {
    const ElementBlock& block = mesh.blocks[b];
    // One entity can have several blocks, for instance one of triangles and one of quadrilaterals.
    blocks[EntityKey(block.entityDim, block.entityTag)].push_back(b);
  }
  return blocks;
}

// The model's elements by mesh node position, with their materials; marks the nodes they use.
std::vector<std::int64_t> takeElements(const MeshData& mesh, int dim, std::size_t elementCount,
                                       const NodeIndex& index,
                                       const std::unordered_map<int, std::int32_t>& setOf,
                                       KovaModel& model, std::vector<char>& used,
                                       std::vector<std::size_t>& elementTags) {
  // A flat list with model.nodesPerElement entries an element, in step with elementMaterial and
  // elementTags. It holds mesh positions because the model's numbers are given only once all the
  // used nodes are known.
  std::vector<std::int64_t> positions;
  positions.reserve(elementCount * static_cast<std::size_t>(model.nodesPerElement));
  model.elementMaterial.reserve(elementCount);
  elementTags.reserve(elementCount);
  std::size_t withoutMaterial = 0;
  std::size_t firstWithout = 0;
  int entityWithout = 0;
  for (const ElementBlock& block : mesh.blocks) {
    if (block.dim != dim || block.elementTags.empty()) continue;
    // The entity's tag alone is enough as the key, since materialSets has refused material groups
    // of another dimension.
    const auto set = setOf.find(block.entityTag);
    if (set == setOf.end()) {
      // Counted here and refused after the loop, so that the message can give the total as well as
      // the first element.
      if (withoutMaterial == 0) {
        firstWithout = block.elementTags.front();
        entityWithout = block.entityTag;
      }
      withoutMaterial += block.elementTags.size();
      continue;
    }
    const auto per = static_cast<std::size_t>(block.nodesPerElement);
    for (std::size_t e = 0; e < block.elementTags.size(); ++e) {
      // Four places are enough: modelDimension has let through only 2-node lines, 3-node triangles
      // and 4-node quadrilaterals in this dimension.
      std::int64_t corner[4];
      for (std::size_t k = 0; k < per; ++k) {
        const std::size_t tag = block.nodeTags[e * per + k];
        corner[k] = index.find(tag);
        if (corner[k] < 0) {
          throw ConversionError("element " + std::to_string(block.elementTags[e]) + " names node " +
                                std::to_string(tag) + ", which the mesh does not have");
        }
        // Only nodes of the model's elements are marked, so a point that merely helped the
        // geometry, such as a circle's centre, gets no number in takeUsedNodes.
        used[static_cast<std::size_t>(corner[k])] = 1;
      }
      if (per == 3) corner[3] = corner[2];  // a triangle repeats its third node
      // Writes the model's count of nodes, not the block's: a triangle a, b, c goes out as a, b,
      // c, c. The shape steps later know a triangle by those equal last two.
      for (int k = 0; k < model.nodesPerElement; ++k) positions.push_back(corner[k]);
      model.elementMaterial.push_back(set->second);
      elementTags.push_back(block.elementTags[e]);
    }
  }
  if (withoutMaterial > 0) {
    throw ConversionError(
        std::to_string(withoutMaterial) + " of the " + std::to_string(elementCount) +
        " elements are in no MATERIAL group (the first is element " + std::to_string(firstWithout) +
        " on " + (dim == 2 ? "surface " : "curve ") + std::to_string(entityWithout) +
        "): every element needs a material");
  }
  return positions;
}

// A node's x, y and z: finite, and small enough that the elements' products of two coordinates
// stay within a double.
void checkCoordinates(std::size_t tag, const double* xyz) {
  static const char* const names[] = {"x", "y", "z"};
  // NaN has its own test because a comparison with it is false, so the range test would let it
  // through. A good coordinate goes on to the next one; the other branches fall to the throw.
  for (int k = 0; k < 3; ++k) {
    const double v = xyz[k];
    std::string what;
    if (std::isnan(v)) {
      what = "a coordinate that is not a number (" + std::string(names[k]) + " = NaN)";
    } else if (std::isinf(v)) {
      what = "an infinite coordinate (" + std::string(names[k]) + " = " + (v < 0 ? "-" : "") +
             "infinity)";
    } else if (std::abs(v) > kLargestCoordinate) {
      what = "a coordinate beyond the range of a KOVA model (" + std::string(names[k]) + " = " +
             FreeFormReal(v) + "; at most " + FreeFormReal(kLargestCoordinate) + " either way)";
    } else {
      continue;
    }
    throw ConversionError("node " + std::to_string(tag) + " has " + what);
  }
}

// The used nodes, numbered in the order of their Gmsh tags, into the model and state.kovaNode.
void takeUsedNodes(const MeshData& mesh, const std::vector<char>& used, BuildState& state,
                   KovaModel& model) {
  // Sorting by tag makes the numbering independent of the order in which the nodes came: used tags
  // 10, 3, 7 become model nodes 2, 0, 1.
  std::vector<std::int64_t> order;
  for (std::size_t p = 0; p < used.size(); ++p) {
    if (used[p]) order.push_back(static_cast<std::int64_t>(p));
  }
  std::sort(order.begin(), order.end(), [&](std::int64_t a, std::int64_t b) {
    return mesh.nodes.tags[static_cast<std::size_t>(a)] <
           mesh.nodes.tags[static_cast<std::size_t>(b)];
  });
  // Allows 2147483647 / 4 = 536870911 nodes, which keeps the model's node numbers within the int32
  // they are stored in.
  if (order.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max() / 4)) {
    throw ConversionError("the mesh has more nodes than an analysis file numbers");
  }
  const std::size_t n = order.size();
  // -1 stays for the nodes that no model element uses.
  state.kovaNode.assign(mesh.nodes.tags.size(), -1);
  model.gmshTag.resize(n);
  model.x.resize(n);
  model.y.resize(n);
  double extent = 0, zMax = 0, zValue = 0;
  std::size_t zNode = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const auto p = static_cast<std::size_t>(order[i]);
    state.kovaNode[p] = static_cast<std::int64_t>(i);
    model.gmshTag[i] = mesh.nodes.tags[p];
    // Comes before extent and zMax are updated, so that no NaN or infinity enters their
    // comparisons.
    checkCoordinates(model.gmshTag[i], &mesh.nodes.xyz[3 * p]);
    model.x[i] = mesh.nodes.xyz[3 * p];
    model.y[i] = mesh.nodes.xyz[3 * p + 1];
    const double z = mesh.nodes.xyz[3 * p + 2];
    extent = std::max({extent, std::abs(model.x[i]), std::abs(model.y[i])});
    // Keeps the signed z and the tag of the node farthest from the plane, for the message. The
    // limit below is relative to the model's reach: coordinates up to 1000 allow a z of 1E-6.
    if (std::abs(z) > zMax) zMax = std::abs(z), zValue = z, zNode = model.gmshTag[i];
  }
  // A model lies in the XY plane; a mesh in another plane would fold flat.
  if (zMax > 1e-9 * extent) {
    throw ConversionError("node " + std::to_string(zNode) + " lies off the XY plane (z = " +
                          FreeFormReal(zValue) + "): a KOVA model is plane, in X and Y");
  }
}

// The elements' nodes as KOVA nodes, from their mesh node positions.
void numberElementNodes(const std::vector<std::int64_t>& positions, const BuildState& state,
                        KovaModel& model) {
  // Needs the kovaNode that takeUsedNodes fills. takeElements marked each of these positions as
  // used, so none of them gives -1.
  model.elementNodes.resize(positions.size());
  for (std::size_t k = 0; k < positions.size(); ++k) {
    model.elementNodes[k] =
        static_cast<std::int32_t>(state.kovaNode[static_cast<std::size_t>(positions[k])]);
  }
}

// Every 2-D element a shape the quadrilateral's Jacobian can take, either way round: its
// corners apart, an area, and its sides not crossing (a bow-tie). Names the element by its tag.
void checkShapes(const KovaModel& model, const std::vector<std::size_t>& elementTags) {
  // Reads four nodes an element, so it is for surface models only; elementTags has to be in step
  // with the elements.
  for (std::size_t e = 0; e < model.elementNodes.size() / 4; ++e) {
    const std::int32_t* c = model.elementNodes.data() + 4 * e;
    const int corners = c[2] == c[3] ? 3 : 4;
    // Wraps round at the corner count: for a quadrilateral, node(k + 2) at k = 3 is corner 1.
    const auto node = [&](int k) { return static_cast<std::size_t>(c[k % corners]); };
    const auto tag = [&](int k) { return std::to_string(model.gmshTag[node(k)]); };
    const auto element = [&] { return "element " + std::to_string(elementTags[e]); };
    double scale = 0;
    for (int a = 0; a < corners; ++a) {
      for (int b = a + 1; b < corners; ++b) {
        const double dx = model.x[node(a)] - model.x[node(b)];
        const double dy = model.y[node(a)] - model.y[node(b)];
        if (dx == 0 && dy == 0) {
          throw ConversionError(element() + " is degenerate: " +
                                (node(a) == node(b) ? "it names node " + tag(a) + " twice"
                                                    : "its nodes " + tag(a) + " and " + tag(b) +
                                                          " lie in one place"));
        }
        // The longest squared distance between two corners, 8 for a square of side 2. Areas and
        // turns are measured against it, so the tolerances do not depend on the unit of length.
        scale = std::max(scale, dx * dx + dy * dy);
      }
    }
    // The turn at each corner: a crossed quadrilateral turns each way at two of them (a
    // concave one at one only).
    int left = 0, right = 0;
    // The cross product of each side with the next, positive for a left turn. The corners (0,0),
    // (1,1), (1,0), (0,1) turn right, right, left, left and are refused; a counter-clockwise
    // square turns left four times. A turn within the tolerance counts for neither side.
    for (int k = 0; corners == 4 && k < 4; ++k) {
      const double ax = model.x[node(k + 1)] - model.x[node(k)];
      const double ay = model.y[node(k + 1)] - model.y[node(k)];
      const double bx = model.x[node(k + 2)] - model.x[node(k + 1)];
      const double by = model.y[node(k + 2)] - model.y[node(k + 1)];
      const double turn = ax * by - ay * bx;
      if (std::abs(turn) <= 1e-12 * scale) continue;
      ++(turn > 0 ? left : right);
    }
    if (left >= 2 && right >= 2) {
      throw ConversionError(element() + " is crossed (a bow-tie): its sides " + tag(0) + "-" +
                            tag(1) + " and " + tag(2) + "-" + tag(3) + " cross");
    }
    // Has to follow the bow-tie test: the crossed corners (0,0), (1,1), (1,0), (0,1) also sum to
    // an area of 0 and would be said to lie on one line.
    if (std::abs(signedDoubleArea(model, c, corners)) <= 1e-12 * scale) {
      throw ConversionError(element() + " has no area: its corners lie on one line");
    }
  }
}

// Every 2-D element counter-clockwise, as the quadrilateral's Jacobian needs.
void turnCounterClockwise(KovaModel& model) {
  // Runs after checkShapes, which has refused elements without area, so the sign of the area
  // settles the direction.
  for (std::size_t e = 0; e < model.elementNodes.size() / 4; ++e) {
    std::int32_t* c = model.elementNodes.data() + 4 * e;
    const bool triangle = c[2] == c[3];
    if (signedDoubleArea(model, c, triangle ? 3 : 4) < 0) {
      if (triangle) {
        // Corners a, b, c, c become a, c, b, b. The fourth has to be set again, or the element
        // would no longer be known as a triangle.
        std::swap(c[1], c[2]);
        c[3] = c[2];
      } else {
        // Corners a, b, c, d become a, d, c, b: the first stays and the direction is reversed.
        std::swap(c[1], c[3]);
      }
      ++model.turnedElements;
    }
  }
}

// Every node free, on no roller and unloaded, before the groups give supports and loads.
void clearSupportsAndLoads(KovaModel& model) {
  // Takes the size from x, so the nodes have to be in the model already.
  const std::size_t n = model.x.size();
  model.fixed.assign(n, 0);
  // NaN stands for no roller because 0 is an angle a roller can have. It has to be tested with
  // std::isnan, since NaN never equals itself.
  model.rollerAngle.assign(n, std::numeric_limits<double>::quiet_NaN());
  model.fx.assign(n, 0);
  model.fy.assign(n, 0);
  model.mz.assign(n, 0);
}

}  // namespace

KovaModel ConvertMesh(const MeshData& mesh, const ConvertOptions& options) {
  // Refused before anything else, because the blocks lack these elements and a model made from
  // them would have holes.
  if (mesh.lost.count > 0) {
    const std::string first = mesh.lost.firstTag == 0
                                  ? ""
                                  : " (the first is element " + std::to_string(mesh.lost.firstTag) +
                                        ", of kind \"" + mesh.lost.kindName + "\")";
    const bool one = mesh.lost.count == 1;
    throw ConversionError(
        std::to_string(mesh.lost.count) + (one ? " surface element is" : " surface elements are") +
        " of another order than the others of" + (one ? " its" : " their") + " surface" + first +
        ", and Gmsh hands over one order a surface: a KOVA model takes 3-node"
        " triangles and 4-node quadrilaterals");
  }
  const int dim = modelDimension(mesh);
  const std::size_t elementCount = elementCountOf(mesh, dim);
  KovaModel model;
  model.elementType = chooseType(options.elementType, dim, elementCount);
  // Set before takeElements, which writes this many nodes for each element.
  model.nodesPerElement = dim == 2 ? 4 : 2;
  const std::vector<RuledGroup> groups = readRules(mesh);
  const std::unordered_map<int, std::int32_t> setOf =
      materialSets(groups, dim, model.elementType, model);

  const NodeIndex index(mesh.nodes);
  // kovaNode starts empty and is filled by takeUsedNodes; no model node can be looked up before
  // that.
  BuildState state{mesh, index, {}, blocksByEntity(mesh)};
  std::vector<char> used(mesh.nodes.tags.size(), 0);
  std::vector<std::size_t> elementTags;
  const std::vector<std::int64_t> positions =
      takeElements(mesh, dim, elementCount, index, setOf, model, used, elementTags);
  takeUsedNodes(mesh, used, state, model);
  numberElementNodes(positions, state, model);
  if (dim == 2) {
    checkShapes(model, elementTags);
    turnCounterClockwise(model);
  }
  clearSupportsAndLoads(model);
  // Needs both the filled kovaNode and the cleared arrays, which would otherwise wipe out what the
  // groups give.
  ApplyGroupLoads(state, groups, model);

  if (options.renumber) {
    // Comes last so that supports and loads move along with their nodes. state.kovaNode still
    // holds the old numbers and must not be used after this. The order of the elements does not
    // change, so elementMaterial stays right.
    applyNumbering(model, ReverseCuthillMcKee(static_cast<std::int32_t>(model.x.size()),
                                              model.elementNodes, model.nodesPerElement));
  }
  return model;
}

}  // namespace kova::mesh
