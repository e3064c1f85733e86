// The von Mises stress of a plane stress state and its third principal stress: the one formula
// behind kova's quadrilateral results and the programs that read them.
#pragma once

namespace kova {

// sqrt(((s1 - s2)^2 + (s2 - st)^2 + (st - s1)^2) / 2), where s1 and s2 are the principal
// stresses of sx, sy and txy: centre (sx + sy) / 2 plus and minus the radius
// sqrt(((sx - sy) / 2)^2 + txy^2), each square a product of two equal factors. Whenever that
// order of operations gives a finite value, this is its value to the bit; stresses whose squares
// leave the range of a double are scaled down by a power of two (exactly) for the formula and
// its value scaled back up, so that only a von Mises stress beyond a double is infinite.
double VonMises(double sx, double sy, double txy, double st);

}  // namespace kova
