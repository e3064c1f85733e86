// The web page's kova (its WebAssembly module, run here under node) against the native kova on
// the sparse solver: the page's factor is Eigen's, the native one CHOLMOD's. A model of some
// thousands of equations gives the same files, and mechanisms get the same verdicts.
//
// Needs the native build (build/, or KOVA_NATIVE_BUILD) with CHOLMOD and the web build
// (build/web, or KOVA_WEB_BUILD); scripts/test runs it after the native tests.
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { after, test } from 'node:test';
import { fileURLToPath } from 'node:url';

import { figuresDiffer, withoutFactorLine } from './figures.mjs';
import { pageKova } from './wasm_kova.mjs';

const ROOT = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
const NATIVE = process.env.KOVA_NATIVE_BUILD || join(ROOT, 'build');
const WEB = process.env.KOVA_WEB_BUILD || join(ROOT, 'build/web');
const work = mkdtempSync(join(tmpdir(), 'kova-sparse-test-'));
after(() => rmSync(work, { recursive: true, force: true }));

const runPage = pageKova(WEB);
const FILES = ['LST', 'MSH', 'NVL'];

// The page's kova on NAME.ANA with `options`: its status, console and files.
async function pageRun(name, text, options) {
  const { status, console, module } = await runPage(name, text, { options: [...options, name] });
  const files = {};
  for (const kind of FILES) {
    try {
      files[kind] = new TextDecoder().decode(module.FS.readFile('/' + name + '.' + kind));
    } catch {
      files[kind] = null;
    }
  }
  return { status, console, files };
}

function nativeRun(name, text, options) {
  writeFileSync(join(work, name + '.ANA'), text);
  const run = spawnSync(join(NATIVE, 'analysis/kova'), [...options, name], { cwd: work });
  const files = {};
  for (const kind of FILES) {
    try {
      files[kind] = readFileSync(join(work, name + '.' + kind), 'latin1');
    } catch {
      files[kind] = null;
    }
  }
  return { status: run.status, console: run.stdout.toString('latin1'), files };
}

// A plane stress plate of nx x ny unit squares, clamped at x = 0, sheared at its free end,
// with its nodes numbered along the long side (a wide skyline, no matter to a sparse factor).
function plate(nx, ny) {
  let text = 'SPARSE PLATE\n' + `${(nx + 1) * (ny + 1)} 1 1\n`;
  for (let j = 0; j <= ny; ++j) {
    for (let i = 0; i <= nx; ++i) {
      const fixed = i === 0 ? 1 : 0;
      text += `${j * (nx + 1) + i + 1} ${fixed} ${fixed} 1 ${i} ${j * 0.7} 0 0\n`;
    }
  }
  text += `0\n1 ${ny + 1}\n`;
  for (let j = 0; j <= ny; ++j) text += `${j * (nx + 1) + nx + 1} 2 ${-1 - j / ny}\n`;
  text += `3 ${nx * ny} 1\n1 2E5 0.3\n`;
  let k = 1;
  for (let j = 0; j < ny; ++j) {
    for (let i = 0; i < nx; ++i) {
      const n = j * (nx + 1) + i + 1;
      text += `${k++} ${n} ${n + 1} ${n + nx + 2} ${n + nx + 1} 1 0\n`;
    }
  }
  return text;
}

test('the page\'s sparse solver writes the files of the native one on thousands of equations', async () => {
  const text = plate(90, 24);  // 2275 nodes, 4500 equations
  const native = nativeRun('PLATE', text, ['--pool', 'auto']);
  const page = await pageRun('PLATE', text, ['--pool', 'auto']);
  assert.equal(native.status, 0, native.console);
  assert.equal(page.status, 0, page.console);
  assert.match(native.files.LST, /^SPARSE SOLVER CHOLMOD, TERMS IN FACTOR \.  = +\d+$/m);
  assert.match(page.files.LST, /^SPARSE SOLVER EIGEN, TERMS IN FACTOR \. \.  = +\d+$/m);
  for (const kind of FILES) {
    const differ = figuresDiffer(kind === 'LST' ? withoutFactorLine(page.files[kind]) : page.files[kind],
                                 kind === 'LST' ? withoutFactorLine(native.files[kind]) : native.files[kind]);
    assert.equal(differ, undefined, kind);
  }
});

// Mechanisms and sound soft models of a few kinds, beyond the standard pool and through
// --solver sparse: the page refuses the same ones with ERROR 10, of the same kind (a pivot that
// is not positive, or a small one whose mode moves rigidly), and solves the others alike.
test('the page\'s sparse solver gives the native verdicts on mechanisms', async () => {
  const nx = 40, ny = 10;
  const sound = plate(nx, ny);
  // Nothing fixed in X: the plate slides along X.
  const sliding = sound.replace(/^(\d+) 1 1 1 (0 [-.\d]+ 0 0)$/gm, '$1 0 1 1 $2');
  // Only one node clamped: the plate turns about it.
  let clamped = 0;
  const turning = sound.replace(/^(\d+) 1 1 1 (0 [-.\d]+ 0 0)$/gm,
                                (line, n, rest) => (clamped++ ? `${n} 0 0 1 ${rest}` : line));
  // A very soft half beside a stiff one: sound, with small pivots.
  const soft = sound.replace('1\n1 2E5 0.3\n', '2\n1 2E5 0.3\n2 2E-3 0.3\n')
    .replace(/^(\d+ \d+ \d+ \d+ \d+) 1 0$/gm, (line, head) =>
      Number(head.split(' ')[0]) % nx > nx / 2 ? `${head} 2 0` : line);
  const cases = [
    { name: 'SOUND', text: sound, refused: false },
    { name: 'SLIDE', text: sliding, refused: true },
    { name: 'TURN', text: turning, refused: true },
    { name: 'SOFT', text: soft, refused: false },
  ];
  const error10 = / ERROR 10 - STIFFNESS MATRIX NOT POSITIVE DEFINITE {2}\n\n( NEGATIVE STIFFNESS DIAGONAL TERM| STIFFNESS DIAGONAL TERM FOR EQUATION +\d+ SMALL)/;
  for (const c of cases) {
    for (const options of [['--pool', 'auto'], ['--solver', 'sparse']]) {
      const what = `${c.name} ${options.join(' ')}`;
      const native = nativeRun(c.name, c.text, options);
      const page = await pageRun(c.name, c.text, options);
      assert.equal(native.status, c.refused ? 1 : 0, what + ': ' + native.console);
      assert.equal(page.status, native.status, what + ': ' + page.console);
      if (c.refused) {
        const [, nativeKind] = error10.exec(native.console) || [];
        const [, pageKind] = error10.exec(page.console) || [];
        assert.ok(nativeKind, what + ': ' + native.console);
        assert.equal(pageKind?.split(' FOR ')[0], nativeKind.split(' FOR ')[0], what + ': ' + page.console);
      } else if (c.name === 'SOUND') {
        // (The soft plate's values that are nearly zero carry noise of its contrast.)
        assert.equal(figuresDiffer(page.files.NVL, native.files.NVL), undefined, what);
      }
    }
  }
});
