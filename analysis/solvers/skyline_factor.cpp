// Active-column factorisation K = U^T D U of the skyline matrix and the per-case solution.
#include "analysis/solvers/skyline_factor.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "analysis/run/error_stop.h"
#include "analysis/run/finite_checks.h"
#include "analysis/reading/nodes.h"
#include "analysis/solvers/mechanism_check.h"
#include "analysis/solvers/pivot_test.h"

namespace kova {
namespace {

// The slave equations of the inclined nodes, in increasing order: their diagonals are negative
// by construction, so their pivots must be negative. A node given twice has its slave diagonal
// turned negative and back again, so an equation counts as a slave when it is named an odd
// number of times.
std::vector<std::int32_t> slaveEquations(Analysis& a) {
  std::vector<std::int32_t> slaves;
  const std::int32_t count = a.control.inclinedCount;
  if (count <= 0) return slaves;
  PoolArray<std::int32_t> inclinedNode = a.pool.Ints(a.layout.inclinedNode, count);
  PoolArray<double> inclinedTangent = a.pool.Reals(a.layout.inclinedTangent, count);
  for (std::int32_t i = 1; i <= count; ++i) {
    slaves.push_back(ConstraintOf(a, inclinedNode(i), inclinedTangent(i)).slave);
  }
  std::sort(slaves.begin(), slaves.end());
  return slaves;
}

// The mode of pivot n, from the columns 1 to n already factorised: x = U^-1 e_n, by the
// back-substitution of Solve over those columns; every slave of an inclined node then follows
// its master, as the displacements do.
std::vector<double> pivotMode(Analysis& a, const Skyline& matrix, std::int32_t n) {
  const double* const terms = matrix.terms.data();
  const std::int32_t* const addresses = matrix.diagonalAddress.data();
  std::vector<double> x(static_cast<std::size_t>(matrix.equationCount), 0.0);
  x[n - 1] = 1;
  for (std::int32_t j = n; j >= 2; --j) {
    const std::int32_t kl = addresses[j - 1] + 1;
    const std::int32_t ku = addresses[j] - 1;
    const double xj = x[j - 1];
    if (xj == 0) continue;
    std::int32_t k = j;
    for (std::int32_t kk = kl; kk <= ku; ++kk) {
      k = k - 1;
      x[k - 1] -= terms[kk - 1] * xj;
    }
  }
  const std::int32_t count = a.control.inclinedCount;
  if (count > 0) {
    PoolArray<std::int32_t> inclinedNode = a.pool.Ints(a.layout.inclinedNode, count);
    PoolArray<double> inclinedTangent = a.pool.Reals(a.layout.inclinedTangent, count);
    for (std::int32_t i = 1; i <= count; ++i) {
      const InclinedConstraint c = ConstraintOf(a, inclinedNode(i), inclinedTangent(i));
      if (c.slave != 0) x[c.slave - 1] = c.master != 0 ? c.factor * x[c.master - 1] : 0.0;
    }
  }
  return x;
}

}  // namespace

void Factorise(Analysis& analysis, Skyline& matrix) {
  // The views were checked for their whole extent when they were made; the loops index their
  // words directly (1-based) because every address comes from DiagonalAddress.
  double* const terms = matrix.terms.data();
  const std::int32_t* const addresses = matrix.diagonalAddress.data();
  auto a = [terms](std::int32_t p) -> double& { return terms[p - 1]; };
  auto da = [addresses](std::int32_t i) { return addresses[i - 1]; };
  const std::vector<std::int32_t> slaves = slaveEquations(analysis);
  auto nextSlave = slaves.begin();
  bool negativePivotBefore = false;
  MechanismCheck mechanisms(analysis);
  for (std::int32_t n = 1; n <= matrix.equationCount; ++n) {
    const std::int32_t kn = da(n);
    const double diagonalBefore = a(kn);
    double subtracted = 0;
    const std::int32_t kl = kn + 1;
    const std::int32_t ku = da(n + 1) - 1;
    const std::int32_t kh = ku - kl;
    if (kh > 0) {
      std::int32_t k = n - kh;
      std::int32_t ic = 0;
      std::int32_t klt = ku;
      for (std::int32_t j = 1; j <= kh; ++j) {
        ic = ic + 1;
        klt = klt - 1;
        const std::int32_t ki = da(k);
        const std::int32_t nd = da(k + 1) - ki - 1;
        if (nd > 0) {
          const std::int32_t kk = std::min(ic, nd);
          double c = 0;
          for (std::int32_t l = 1; l <= kk; ++l) c = c + a(ki + l) * a(klt + l);
          a(klt) = a(klt) - c;
        }
        k = k + 1;
      }
    }
    if (kh >= 0) {
      std::int32_t k = n;
      double b = 0;
      for (std::int32_t kk = kl; kk <= ku; ++kk) {
        k = k - 1;
        const std::int32_t ki = da(k);
        const double c = a(kk) / a(ki);
        b = b + c * a(kk);
        a(kk) = c;
      }
      a(kn) = a(kn) - b;
      // b sums c^2 x D(k) over the column's terms: with every pivot before positive it is the
      // size of what was subtracted. After a negative pivot the magnitudes are summed apart.
      subtracted = b;
      if (negativePivotBefore) {
        subtracted = 0;
        k = n;
        for (std::int32_t kk = kl; kk <= ku; ++kk) {
          k = k - 1;
          subtracted = subtracted + a(kk) * a(kk) * std::fabs(a(da(k)));
        }
      }
    }
    // An infinite pivot would pass the test below and turn every later value into 0 or NaN.
    CheckPivot(n, a(kn));
    while (nextSlave != slaves.end() && *nextSlave < n) ++nextSlave;
    bool slave = false;
    for (; nextSlave != slaves.end() && *nextSlave == n; ++nextSlave) slave = !slave;
    const double reference = PivotReference(diagonalBefore, subtracted);
    if (!PivotHolds(a(kn), reference, slave)) {
      // A positive pivot that is small compared with its diagonal stands when its mode deforms
      // some element: the model is sound, only soft somewhere.
      if (slave || !(a(kn) > 0)) throw PivotError(n, a(kn));
      std::vector<double> mode = pivotMode(analysis, matrix, n);
      if (mechanisms.IsMechanism(mode)) throw SmallPivotError(n, a(kn), reference);
    }
    if (slave) negativePivotBefore = true;
  }
}

void Solve(const Skyline& matrix, PoolArray<double>& vector) {
  const double* const terms = matrix.terms.data();
  const std::int32_t* const addresses = matrix.diagonalAddress.data();
  double* const values = vector.data();
  auto a = [terms](std::int32_t p) { return terms[p - 1]; };
  auto da = [addresses](std::int32_t i) { return addresses[i - 1]; };
  auto v = [values](std::int32_t i) -> double& { return values[i - 1]; };
  const std::int32_t count = matrix.equationCount;
  for (std::int32_t n = 1; n <= count; ++n) {
    const std::int32_t kl = da(n) + 1;
    const std::int32_t ku = da(n + 1) - 1;
    if (ku >= kl) {
      std::int32_t k = n;
      double c = 0;
      for (std::int32_t kk = kl; kk <= ku; ++kk) {
        k = k - 1;
        c = c + a(kk) * v(k);
      }
      v(n) = v(n) - c;
    }
  }
  for (std::int32_t n = 1; n <= count; ++n) v(n) = v(n) / a(da(n));
  if (count == 1) return;
  for (std::int32_t n = count; n >= 2; --n) {
    const std::int32_t kl = da(n) + 1;
    const std::int32_t ku = da(n + 1) - 1;
    if (ku >= kl) {
      std::int32_t k = n;
      for (std::int32_t kk = kl; kk <= ku; ++kk) {
        k = k - 1;
        v(k) = v(k) - a(kk) * v(n);
      }
    }
  }
}

}  // namespace kova
