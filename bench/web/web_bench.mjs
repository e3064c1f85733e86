// The web benchmark: kova natively and on WebAssembly (under node) on the largest truss, frame
// and quad models that fit the storage pool, and the page's time from load to the first frame
// in headless Chromium. Prints its figures; never part of the test run.
//
//   scripts/web --build-only && cmake --build build --target web_bench_models kova
//   (cd tests/web && npm ci) && node bench/web/web_bench.mjs [runs]
import { execFileSync, spawnSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { performance } from 'node:perf_hooks';
import { fileURLToPath } from 'node:url';

import { pageKova } from '../../tests/web/wasm_kova.mjs';

const ROOT = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
const NATIVE = process.env.KOVA_NATIVE_BUILD || join(ROOT, 'build');
const WEB = process.env.KOVA_WEB_BUILD || join(ROOT, 'build/web');
const RUNS = Math.max(1, Number(process.argv[2]) || 15);
const work = mkdtempSync(join(tmpdir(), 'kova-web-bench-'));
process.setMaxListeners(0);  // every module instance listens for the process's errors

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const mid = sorted.length >> 1;
  return sorted.length % 2 ? sorted[mid] : (sorted[mid - 1] + sorted[mid]) / 2;
};

function modelText(family, ...size) {
  return execFileSync(join(NATIVE, 'bench/web/web_bench_models'), [family, ...size.map(String)]);
}

// Native kova on NAME.ANA in the work folder: exit status and wall time.
function nativeRun(name, text) {
  writeFileSync(join(work, name + '.ANA'), text);
  const start = performance.now();
  const run = spawnSync(join(NATIVE, 'analysis/kova'), { cwd: work, input: name + '\n' });
  return { status: run.status, ms: performance.now() - start };
}

// The largest size for which `fits` holds, searching up from 1 (doubling, then halving).
function largest(fits, limit) {
  if (!fits(1)) return 0;
  let low = 1, high = 2;
  while (high <= limit && fits(high)) low = high, high *= 2;
  high = Math.min(high, limit + 1);
  while (high - low > 1) {
    const mid = (low + high) >> 1;
    if (fits(mid)) low = mid; else high = mid;
  }
  return low;
}

const fitsNatively = (text) => nativeRun('FIT', text).status === 0;

// --- kova on WebAssembly, in this process --------------------------------------------------

const runPage = pageKova(WEB);

// One run of the module: instantiate, write NAME.ANA, run main, read NAME.LST.
async function wasmRun(name, text) {
  const { status, ms, module } = await runPage(name, text, { typed: name });
  return { status, ms, listing: Buffer.from(module.FS.readFile('/' + name + '.LST')) };
}

// --- The page in headless Chromium -------------------------------------------------------------

async function pageFigures(runs) {
  const { launchBrowser, serve } = await import(join(ROOT, 'tests/web/browser.mjs'));
  const server = await serve(WEB);
  const browser = await launchBrowser();
  const loads = [], ready = [], frames = [];
  let idle = 0;
  try {
    for (let r = 0; r < runs; ++r) {
      const page = await browser.newPage();
      await page.goto(server.url);
      await page.waitForFunction(() => window.kovaPage.ready);
      const readyAt = await page.evaluate(() => performance.now());
      await page.click('#run-kovaop');
      await page.waitForFunction(() => window.kovaPage.current?.state.frames > 0);
      const timing = await page.evaluate(() => ({
        load: performance.getEntriesByType('navigation')[0].loadEventEnd,
        startedAt: window.kovaPage.current.state.startedAt,
        firstFrameAt: window.kovaPage.current.state.firstFrameAt,
      }));
      loads.push(timing.load);
      ready.push(readyAt);
      frames.push(timing.firstFrameAt - timing.startedAt);
      if (r === 0) {
        // The page's main thread while kovaop waits at its name question: busy time a second.
        await page.waitForFunction(() => window.kovaPage.current?.state.waiting);
        const session = await page.createCDPSession();
        await session.send('Performance.enable');
        const busy = async () => (await session.send('Performance.getMetrics')).metrics
          .find((m) => m.name === 'TaskDuration').value;
        const before = await busy();
        await new Promise((done) => setTimeout(done, 3000));
        idle = ((await busy()) - before) / 3 * 1000;
      }
      await page.close();
    }
  } finally {
    await browser.close();
    server.close();
  }
  return { load: median(loads), ready: median(ready), frame: median(frames), idle };
}

// --- The figures -----------------------------------------------------------------------------

const families = [];
const panels = largest((p) => fitsNatively(modelText('TRUSS', p)), 4000);
families.push({ name: 'TRUSS', size: `${panels} panels`, text: modelText('TRUSS', panels) });
const storeys = largest((s) => fitsNatively(modelText('FRAME', s)), 4000);
families.push({ name: 'FRAME', size: `${storeys} storeys`, text: modelText('FRAME', storeys) });
let best = { nx: 1, ny: 1 };
for (let ny = 1; ny <= 12; ++ny) {
  const nx = largest((x) => fitsNatively(modelText('QUADS', x, ny)), 4000);
  if (nx * ny > best.nx * best.ny) best = { nx, ny };
}
families.push({ name: 'QUADS', size: `${best.nx} x ${best.ny} elements`,
                text: modelText('QUADS', best.nx, best.ny) });

console.log(`kova natively and on WebAssembly (node ${process.version}), ${RUNS} runs each, medians\n`);
console.log('model  size              native ms   wasm ms   ratio  same listing');
for (const f of families) {
  const natives = [], wasms = [];
  let same = true;
  for (let r = 0; r < RUNS; ++r) {
    const native = nativeRun(f.name, f.text);
    if (native.status !== 0) throw new Error(`native kova failed on ${f.name}`);
    natives.push(native.ms);
    const web = await wasmRun(f.name, f.text);
    if (web.status !== 0) throw new Error(`WebAssembly kova failed on ${f.name}: ${web.status}`);
    wasms.push(web.ms);
    same = same && web.listing.equals(readFileSync(join(work, f.name + '.LST')));
  }
  const n = median(natives), w = median(wasms);
  console.log(`${f.name.padEnd(6)} ${f.size.padEnd(17)} ${n.toFixed(2).padStart(9)} ` +
              `${w.toFixed(2).padStart(9)} ${(w / n).toFixed(2).padStart(7)}  ${same ? 'yes' : 'NO'}`);
}
console.log('\nnative: a kova process (start-up included); wasm: kova.wasm instantiated (compiled once)');
console.log('and run in this node process, its files in memory.\n');

const pageRuns = Math.min(RUNS, 5);
const p = await pageFigures(pageRuns);
console.log(`The page in headless Chromium, ${pageRuns} fresh loads, medians:`);
console.log(`  load event                        ${p.load.toFixed(1).padStart(7)} ms after navigation`);
console.log(`  files read from storage (ready)   ${p.ready.toFixed(1).padStart(7)} ms after navigation`);
console.log(`  kovaop started to its first frame ${p.frame.toFixed(1).padStart(7)} ms`);
console.log(`  load to first frame               ${(p.ready + p.frame).toFixed(1).padStart(7)} ms (ready + first frame)`);
console.log(`  busy while kovaop waits for a key ${p.idle.toFixed(2).padStart(7)} ms a second (main thread)`);
rmSync(work, { recursive: true, force: true });
