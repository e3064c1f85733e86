// Skyline storage of the global stiffness matrix: column heights, addresses, assembly and the
// inclined boundary transformation.
#include "analysis/solvers/skyline.h"

#include <algorithm>
#include <limits>

#include "analysis/reading/nodes.h"
#include "analysis/run/storage_pool.h"

namespace kova {

void SkylineFigures(Analysis& a) {
  const std::int32_t n = a.control.equationCount;
  PoolArray<std::int32_t> columnHeight = a.pool.Ints(a.layout.columnHeight, n);
  // DiagonalAddress(n + 1) - 1 of the addressing below, without the addresses.
  std::int64_t terms = n >= 1 ? 1 : 0;
  std::int32_t mk = 0;
  for (std::int32_t i = 2; i <= n; ++i) {
    mk = std::max(mk, columnHeight(i));
    terms += std::int64_t{columnHeight(i)} + 1;
  }
  a.control.maxHalfBandwidth = mk + 1;
  a.control.matrixTermCount = terms;
}

void SkylineAddressing(Analysis& a) {
  const std::int32_t n = a.control.equationCount;
  PoolArray<std::int32_t> columnHeight = a.pool.Ints(a.layout.columnHeight, n);
  PoolArray<std::int32_t> da = a.pool.Ints(a.layout.diagonalAddress, std::int64_t{n} + 1);
  for (std::int32_t i = 1; i <= n + 1; ++i) da(i) = 0;
  da(1) = 1;
  if (n >= 1) da(2) = 2;
  std::int32_t mk = 0;
  for (std::int32_t i = 2; i <= n; ++i) {
    mk = std::max(mk, columnHeight(i));
    da(i + 1) = da(i) + columnHeight(i) + 1;
  }
  a.control.maxHalfBandwidth = mk + 1;
  a.control.matrixTermCount = da(n + 1) - 1;
}

void SkylineAssembly::Add(const double* packed, const std::int32_t* locationVector, int nd) {
  AddElementMatrix(matrix_, packed, locationVector, nd);
}

void AddElementMatrix(Skyline& matrix, const double* packed, const std::int32_t* lv, int nd) {
  // packed[p - 1] is packed term p; terms are 1-based in the loop below as in the storage rule.
  int ndi = 0;
  for (int i = 1; i <= nd; ++i) {
    const std::int32_t ii = lv[i - 1];
    if (ii != 0) {
      const std::int32_t mi = matrix.diagonalAddress(ii);
      int ks = i;
      for (int j = 1; j <= nd; ++j) {
        const std::int32_t jj = lv[j - 1];
        if (jj != 0 && ii - jj >= 0) {
          const int p = j < i ? ks : j + ndi;
          double& term = matrix.terms(mi + (ii - jj));
          term = term + packed[p - 1];
        }
        ks = ks + nd - j;
      }
    }
    ndi = ndi + nd - i;
  }
}

namespace {

// Position of K(r, c), r <= c, or 0 when that term is not stored.
std::int32_t termPosition(const Skyline& k, std::int32_t r, std::int32_t c) {
  const std::int32_t p = k.diagonalAddress(c) + (c - r);
  return p < k.diagonalAddress(c + 1) ? p : 0;
}

}  // namespace

void InclinedTransformation(Analysis& a, Skyline& k) {
  const std::int32_t count = a.control.inclinedCount;
  PoolArray<std::int32_t> inclinedNode = a.pool.Ints(a.layout.inclinedNode, count);
  PoolArray<double> inclinedTangent = a.pool.Reals(a.layout.inclinedTangent, count);
  PoolArray<double>& t = k.terms;
  auto height = [&k](std::int32_t c) {
    return k.diagonalAddress(c + 1) - k.diagonalAddress(c) - 1;
  };
  for (std::int32_t i = 1; i <= count; ++i) {
    const InclinedConstraint con = ConstraintOf(a, inclinedNode(i), inclinedTangent(i));
    const std::int32_t m = con.master, s = con.slave;
    const double f = con.factor;
    const std::int32_t low = std::min(m, s), high = std::max(m, s);

    // Rows above the pair: the slave's column is folded into the master's.
    const std::int32_t h = std::min(height(m), height(s));
    for (std::int32_t j = 1; j <= h; ++j) {
      const std::int32_t r = low - j;
      const std::int32_t rm = termPosition(k, r, m), rs = termPosition(k, r, s);
      if (rm == 0 || rs == 0) continue;
      t(rm) = t(rm) + f * t(rs);
      t(rs) = 0;
    }

    // The pair itself. The coupling term exists only when an element joins the two equations;
    // a node that no element reaches keeps zero diagonals, which the solver refuses.
    const std::int32_t mm = k.diagonalAddress(m), ss = k.diagonalAddress(s);
    const std::int32_t coupling = termPosition(k, low, high);
    // The slave's row becomes d x (f x master - slave) = 0 with d = K(s, s); through symmetry
    // the master's row gains f x d x slave = f^2 x d x master, the slave's own stiffness
    // carried over. A node whose elements have no stiffness in the slave direction (a single
    // bar along X ending on the roller) has d = 0, and the row would read 0 = 0. Any other d
    // enforces the same constraint when the master's diagonal gives back the f^2 x d it gains,
    // so the master's diagonal (or 1) stands in for it.
    double scale = t(ss);
    double carriedOver = 0;
    if (scale == 0) {
      scale = t(mm) != 0 ? t(mm) : 1.0;
      carriedOver = f * f * scale;
    }
    if (coupling != 0) {
      t(mm) = t(mm) + 2 * f * t(coupling) - carriedOver;
      t(coupling) = f * scale;
    }
    t(ss) = -scale;

    // Columns to the right of the pair.
    for (std::int32_t j = 1; j <= a.control.maxHalfBandwidth; ++j) {
      const std::int32_t col = high + j;
      if (col > k.equationCount) break;
      const std::int32_t mk = termPosition(k, m, col);
      if (mk == 0) continue;
      const std::int32_t sk = termPosition(k, s, col);
      if (sk == 0) continue;
      t(mk) = t(mk) + f * t(sk);
      t(sk) = 0;
    }
  }
}

}  // namespace kova
