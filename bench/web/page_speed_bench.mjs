// The page's waits: the sparse solver on cantilevers of 1E4 and 1E5 equations, the page's kova
// (its WebAssembly module under node, Eigen's factor) beside native kova (CHOLMOD), both
// `--pool auto`; kova's run of the bundled PLATE in the page (headless Chromium), twelve runs
// in one page, beside native kova; and the largest cantilever in that page. Prints its
// figures; never part of the test run.
//
//   scripts/web --build-only && cmake --build build --target kova
//   (cd tests/web && npm ci) && node bench/web/page_speed_bench.mjs [runs] [equations,...]
import { spawnSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { performance } from 'node:perf_hooks';
import { fileURLToPath } from 'node:url';

import { figuresDiffer, withoutFactorLine } from '../../tests/web/figures.mjs';
import { pageKova } from '../../tests/web/wasm_kova.mjs';

const ROOT = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
const NATIVE = process.env.KOVA_NATIVE_BUILD || join(ROOT, 'build');
const WEB = process.env.KOVA_WEB_BUILD || join(ROOT, 'build/web');
const RUNS = Math.max(1, Number(process.argv[2]) || 3);
const SIZES = (process.argv[3] || '10000,100000').split(',').map(Number);
const work = mkdtempSync(join(tmpdir(), 'kova-page-bench-'));

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const mid = sorted.length >> 1;
  return sorted.length % 2 ? sorted[mid] : (sorted[mid - 1] + sorted[mid]) / 2;
};

function nativeRun(name, options) {
  const start = performance.now();
  const run = spawnSync(join(NATIVE, 'analysis/kova'), [...options, name], { cwd: work });
  const ms = performance.now() - start;
  if (run.status !== 0) throw new Error(`native kova failed on ${name}: ${run.stdout}`);
  return ms;
}

const runPage = pageKova(WEB);

// The page's kova in this process: the time, NAME.NVL and NAME.LST.
async function wasmRun(name, text, options) {
  const { status, ms, module } = await runPage(name, text, { options: [...options, name] });
  if (status !== 0) throw new Error(`the page's kova failed on ${name}: ${status}`);
  const read = (kind) => new TextDecoder().decode(module.FS.readFile('/' + name + '.' + kind));
  return { ms, nvl: read('NVL'), lst: read('LST') };
}

// A plane stress cantilever four times as long as high of unit squares, about `equations`
// equations, clamped at x = 0, a tip shear; nodes numbered along the short side.
function cantilever(equations) {
  const ny = Math.max(1, Math.round(Math.sqrt(equations / 8)));
  const nx = 4 * ny;
  const node = (i, j) => i * (ny + 1) + j + 1;
  const lines = ['CANTILEVER', `${(nx + 1) * (ny + 1)} 1 1`];
  for (let i = 0; i <= nx; ++i) {
    for (let j = 0; j <= ny; ++j) {
      const fixed = i === 0 ? 1 : 0;
      lines.push(`${node(i, j)} ${fixed} ${fixed} 1 ${i} ${j} 0 0`);
    }
  }
  lines.push('0', `1 ${ny + 1}`);
  for (let j = 0; j <= ny; ++j) lines.push(`${node(nx, j)} 2 -1`);
  lines.push(`3 ${nx * ny} 1`, '1 2E5 0.3');
  let k = 1;
  for (let i = 0; i < nx; ++i) {
    for (let j = 0; j < ny; ++j) {
      lines.push(`${k++} ${node(i, j)} ${node(i + 1, j)} ${node(i + 1, j + 1)} ${node(i, j + 1)} 1 0`);
    }
  }
  return { text: lines.join('\n') + '\n', equations: 2 * nx * (ny + 1), nx, ny };
}

const terms = (listing) => (/^SPARSE SOLVER (\w+), TERMS IN FACTOR[ .]*= *(\d+)$/m.exec(listing) || [])
  .slice(1).join(' ');

console.log(`The sparse solver, kova --pool auto, medians of ${RUNS} runs\n`);
console.log('equations   native ms   page ms   ratio   native factor          page factor' +
            '            same files');
for (const size of SIZES) {
  const c = cantilever(size);
  writeFileSync(join(work, 'CANT.ANA'), c.text);
  const natives = [], pages = [];
  let page;
  for (let r = 0; r < RUNS; ++r) {
    natives.push(nativeRun('CANT', ['--pool', 'auto']));
    page = await wasmRun('CANT', c.text, ['--pool', 'auto']);
    pages.push(page.ms);
  }
  const nativeNvl = readFileSync(join(work, 'CANT.NVL'), 'latin1');
  const nativeLst = readFileSync(join(work, 'CANT.LST'), 'latin1');
  const same = !figuresDiffer(page.nvl, nativeNvl) &&
               !figuresDiffer(withoutFactorLine(page.lst), withoutFactorLine(nativeLst));
  const n = median(natives), p = median(pages);
  console.log(`${String(c.equations).padStart(9)} ${n.toFixed(1).padStart(11)} ${p.toFixed(1).padStart(9)} ` +
              `${(p / n).toFixed(2).padStart(7)}   ${terms(nativeLst).padEnd(22)} ${terms(page.lst).padEnd(22)} ` +
              `${same ? 'yes' : 'NO'}`);
}
const largest = cantilever(SIZES[SIZES.length - 1]);
const nativeLargest = [];
writeFileSync(join(work, 'CANT.ANA'), largest.text);
for (let r = 0; r < RUNS; ++r) nativeLargest.push(nativeRun('CANT', ['--pool', 'auto']));
const skyline = await wasmRun('CANT', largest.text, ['--pool', 'auto', '--solver', 'skyline']);
console.log(`\nthe page's skyline on the ${largest.equations}-equation cantilever: ` +
            `${skyline.ms.toFixed(1)} ms (one run)`);
console.log('native: a kova process; page: kova.wasm (compiled once) run in this node process,');
console.log('its files in memory (node and Chromium share the WebAssembly engine).\n');

// --- The bundled PLATE in the page, twelve runs one after another --------------------------

// Native: 50 runs of a kova process one after another from a shell, the mean of each, five
// times (a process started from node costs it more than its run).
writeFileSync(join(work, 'PLATE.ANA'), readFileSync(join(ROOT, 'examples/PLATE.ANA')));
const nativePlate = [];
for (let r = 0; r < 5; ++r) {
  const start = performance.now();
  const loop = spawnSync('sh', ['-c', `for i in $(seq 50); do "$0" PLATE >/dev/null || exit 1; done`,
                                join(NATIVE, 'analysis/kova')], { cwd: work });
  if (loop.status !== 0) throw new Error('native kova failed on PLATE');
  nativePlate.push((performance.now() - start) / 50);
}
const { launchBrowser, serve } = await import(join(ROOT, 'tests/web/browser.mjs'));
const server = await serve(WEB);
const browser = await launchBrowser();
const times = [], inPage = [];
try {
  const page = await browser.newPage();
  await page.goto(server.url);
  await page.waitForFunction(() => window.kovaPage.ready);
  const input = await page.$('#upload');
  await input.uploadFile(join(work, 'PLATE.ANA'));
  await page.waitForFunction(() => window.kovaPage.fileNames().includes('PLATE.ANA'));
  await page.type('#kova-name', 'plate');
  for (let r = 0; r < 12; ++r) {
    await page.click('#run-kova');
    await page.waitForFunction((n) => window.kovaPage.last?.state.serial === n &&
                               window.kovaPage.last.state.done, {}, r + 1);
    // The run and the console's next frame, which shows its output.
    times.push(await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => {
      const s = window.kovaPage.last.state;
      done(s.exitedAt - s.startedAt);
    }))));
  }
  // The largest cantilever in the page itself, larger models ticked: kova's run to its exit.
  writeFileSync(join(work, 'CANT.ANA'), largest.text);
  await input.uploadFile(join(work, 'CANT.ANA'));
  await page.waitForFunction(() => window.kovaPage.fileNames().includes('CANT.ANA'));
  await page.$eval('#kova-name', (box) => { box.value = 'cant'; });
  await page.click('#kova-pool-auto');
  for (let r = 0; r < RUNS; ++r) {
    await page.click('#run-kova');
    await page.waitForFunction((n) => window.kovaPage.last?.state.serial === n &&
                               window.kovaPage.last.state.done, { timeout: 120000 }, 13 + r);
    const s = await page.evaluate(() => window.kovaPage.last.state);
    if (s.exitStatus !== 0) throw new Error(`the page's kova ended with ${s.exitStatus}`);
    inPage.push(s.exitedAt - s.startedAt);
  }
} finally {
  await browser.close();
  server.close();
}
const n = median(nativePlate);
console.log(`The bundled PLATE: native kova ${n.toFixed(2)} ms (a process, from a shell loop);`);
console.log('the page, twelve runs in one page, from the start to the exit (ms):');
console.log('  ' + times.map((t) => t.toFixed(1)).join('  '));
console.log(`  median ${median(times).toFixed(1)} ms, ${(median(times) / n).toFixed(2)} x native; ` +
            `the twelfth ${(times[11] / n).toFixed(2)} x`);
console.log(`\nThe ${largest.equations}-equation cantilever in the page (Chromium), larger models ` +
            `ticked: the first run ${inPage[0].toFixed(1)} ms, the median of ${RUNS} ` +
            `${median(inPage).toFixed(1)} ms; native kova ` +
            `${median(nativeLargest).toFixed(1)} ms, ratio ${(median(inPage) / median(nativeLargest)).toFixed(2)}`);
rmSync(work, { recursive: true, force: true });
