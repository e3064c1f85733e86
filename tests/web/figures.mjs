// Compares two of kova's text files (listing, mesh or nodal values file) written by different
// sparse factors: the same words and layout, and numbers that agree to their printed digits,
// allowing one unit of the last digit, where the two factors' values round either side of it,
// and rounding noise below 1E-10 of the largest real in the same column (the same place on
// lines of as many words), where a value is zero but for rounding.
const NUMBER = /^[-+]?(?:\d+\.?\d*|\.\d+)(?:[eE][-+]?\d+)?$/;

// A unit of the last printed digit of a number's text.
function lastDigit(text) {
  const [mantissa, exponent = '0'] = text.split(/[eE]/);
  const point = mantissa.indexOf('.');
  const decimals = point < 0 ? 0 : mantissa.length - point - 1;
  return 10 ** (Number(exponent) - decimals);
}

// Undefined when the two agree, else where and how they differ.
export function figuresDiffer(actual, expected) {
  const a = actual.split('\n'), b = expected.split('\n');
  if (a.length !== b.length) return `${a.length} lines, expected ${b.length}`;
  const words = (text) => text.split(/\s+/).filter((word) => word);
  const column = (line, k) => `${line.length}:${k}`;
  const largest = new Map();
  for (const line of b.map(words)) {
    line.forEach((word, k) => {
      if (!NUMBER.test(word) || !/[.eE]/.test(word)) return;
      largest.set(column(line, k), Math.max(largest.get(column(line, k)) || 0, Math.abs(Number(word))));
    });
  }
  for (let line = 0; line < b.length; ++line) {
    if (a[line] === b[line]) continue;
    const x = words(a[line]), y = words(b[line]);
    const fail = `line ${line + 1}: "${a[line]}", expected "${b[line]}"`;
    if (x.length !== y.length || a[line].length !== b[line].length) return fail;
    for (let k = 0; k < y.length; ++k) {
      if (x[k] === y[k]) continue;
      // Words, and integers (node numbers, counts), are the same in both.
      const real = (word) => NUMBER.test(word) && /[.eE]/.test(word);
      if (!real(x[k]) || !real(y[k])) return fail;
      const gap = Math.abs(Number(x[k]) - Number(y[k]));
      if (gap > lastDigit(y[k]) * 1.000001 + 1e-10 * (largest.get(column(y, k)) || 0)) return fail;
    }
  }
  return undefined;
}

// The listing without the line that names the sparse factor, which differs between them.
export function withoutFactorLine(listing) {
  return listing.replace(/^SPARSE SOLVER .*\n/m, '');
}
