// A plate with a central hole under tension, for kovamsh (see the manual, chapter 4).
//
// The plate is 10 wide and 40 long with a hole of diameter 2 in its middle (d/W = 0.2), pulled
// along X with a stress of 1. By symmetry only a quarter is meshed: x from 0 to 20, y from 0 to
// 5, the hole's centre at the origin. The largest stress, sigma x at the top of the hole (0, 1),
// is the stress concentration factor times the nominal stress, which on the net section is
// 1 x 10 / (10 - 2) = 1.25. For d/W = 0.2 Heywood's formula, Kt = 2 + (1 - d/W)^3 = 2.512 on
// the net section, and Howland's solution (gross-section factor 3.14) agree.
r = 1;     // hole radius
h = 5;     // half the width
l = 20;    // half the length
nt = DefineNumber[41, Name "nodes along each arc"];
nr = DefineNumber[41, Name "nodes outward from the hole"];
nx = DefineNumber[20, Name "nodes along the plate"];

Point(1) = {0, 0, 0};
Point(2) = {r, 0, 0};
Point(3) = {h, 0, 0};
Point(4) = {h, h, 0};
Point(5) = {0, h, 0};
Point(6) = {0, r, 0};
Point(7) = {r * Cos(Pi / 4), r * Sin(Pi / 4), 0};
Point(8) = {l, 0, 0};
Point(9) = {l, h, 0};

Line(1) = {2, 3};       // along y = 0, outward from the hole
Line(2) = {3, 4};
Line(3) = {4, 5};
Line(4) = {6, 5};       // along x = 0, outward from the hole
Circle(5) = {6, 1, 7};
Circle(6) = {7, 1, 2};
Line(7) = {7, 4};       // the diagonal, outward from the hole
Line(8) = {3, 8};
Line(9) = {8, 9};       // the loaded end
Line(10) = {4, 9};

Curve Loop(1) = {1, 2, -7, 6};
Plane Surface(1) = {1};
Curve Loop(2) = {7, 3, -4, 5};
Plane Surface(2) = {2};
Curve Loop(3) = {8, 9, -10, -2};
Plane Surface(3) = {3};

// A mapped mesh of quadrilaterals: small at the hole, growing outward and along the plate.
Transfinite Curve{5, 6, 2, 3, 9} = nt;
Transfinite Curve{1, 7, 4} = nr Using Progression 1.06;
Transfinite Curve{8, 10} = nx Using Progression 1.15;
Transfinite Surface{1, 2, 3};
Recombine Surface{1, 2, 3};

// The physical groups name the model for kovamsh.
Physical Curve("FIX X") = {4};          // the symmetry line x = 0
Physical Curve("FIX Y") = {1, 8};       // the symmetry line y = 0
Physical Curve("PRESSURE -1") = {9};    // a negative pressure pulls: a tension of 1
Physical Surface("MATERIAL 2E5 0.3") = {1, 2, 3};
