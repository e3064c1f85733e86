// The web page in headless Chromium, served from 127.0.0.1: each program in the browser
// against the same program built natively. kova's files, kovaop's and kovaip's screens (pixel
// for pixel against the headless backend driven by the same keys), the model file kovaip
// stores, the F12 picture, and the files kept over a reload.
//
// Needs the native build (build/, or KOVA_NATIVE_BUILD) and the web build (build/web, or
// KOVA_WEB_BUILD); scripts/test runs it after the native tests.
import assert from 'node:assert/strict';
import { execFileSync, spawnSync } from 'node:child_process';
import { copyFileSync, existsSync, mkdtempSync, readdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { after, before, test } from 'node:test';
import { fileURLToPath } from 'node:url';

import { launchBrowser, serve } from './browser.mjs';
import { decodePng } from './png.mjs';

const ROOT = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
const NATIVE = process.env.KOVA_NATIVE_BUILD || join(ROOT, 'build');
const WEB = process.env.KOVA_WEB_BUILD || join(ROOT, 'build/web');
const WAIT_MS = 60000;

// kovaop: the plate's deformed shape (the name typed with a correction), then back out and exit.
const KOVAOP_PLOT = ['type PLATX', 'key Backspace', 'line E', 'key F1', 'key F1'];
const KOVAOP_EXIT = ['key F10', 'key F10', 'line Y'];
// kovaip: a title, plane stress, one material set, and a store as DEMO.
const KOVAIP_MODEL = ['key F4', 'line WEB DEMO PLATE', 'key F2', 'key F1', 'key F3', 'key F2',
                      'key F1', 'line 1', 'line 2E5,0.3', 'key Space', 'key F10', 'key F10',
                      'key F1', 'key F2', 'line demo'];
// kovaip: a node typed at (3, 4), which lies at screen pixel (244, 307), moved by two clicks.
const KOVAIP_MOVE = ['key F2', 'key F3', 'key F1', 'line 1 3 4', 'line', 'key F3',
                     'click left 244 307', 'click left 400 100'];

let server, browser, page, work, downloads;

// The date and time the headless backend shows (4 March 2026, 9:05:06), in the page too, so
// that the screens' headers agree. The clock creeps a millisecond a second, so that files
// written one after another still get times of their own.
function fixedClock() {
  const RealDate = Date;
  const fixed = new RealDate(2026, 2, 4, 9, 5, 6).getTime();
  const now = () => fixed + Math.floor(performance.now() / 1000);
  window.Date = class extends RealDate {
    constructor(...args) {
      if (args.length) super(...args);
      else super(now());
    }
    static now() {
      return now();
    }
  };
}

// --- Native runs --------------------------------------------------------------------------

function nativeFolder(name) {
  const folder = join(work, name);
  execFileSync('mkdir', ['-p', folder]);
  return folder;
}

function nativeKova(folder, name) {
  execFileSync(join(NATIVE, 'analysis/kova'), { cwd: folder, input: name + '\n' });
}

// Runs a graphical program headless over the script lines; returns its exit status.
function nativeScript(program, folder, lines) {
  writeFileSync(join(folder, 'run.kvs'), lines.join('\n') + '\n');
  const run = spawnSync(join(NATIVE, program), { cwd: folder, env: { ...process.env, KOVA_SCRIPT: 'run.kvs' } });
  return run.status;
}

// --- The page -----------------------------------------------------------------------------

const KEY_NAMES = {
  enter: 'Enter', backspace: 'Backspace', tab: 'Tab', escape: 'Escape', esc: 'Escape',
  space: 'Space', up: 'ArrowUp', down: 'ArrowDown', left: 'ArrowLeft', right: 'ArrowRight',
  home: 'Home', end: 'End', pgup: 'PageUp', pgdn: 'PageDown', insert: 'Insert', delete: 'Delete',
};

function puppeteerKey(name) {
  if (name.length === 1) return name;
  return KEY_NAMES[name.toLowerCase()] || name.toUpperCase();
}

// Waits until the running program waits for input having taken every key given so far.
async function untilWaiting() {
  try {
    await page.waitForFunction(() => {
      const run = window.kovaPage.current;
      return run && run.state.waiting;
    }, { timeout: WAIT_MS });
  } catch (error) {
    // Say where the program was: its state and the end of the console panel.
    const where = await page.evaluate(() => JSON.stringify(window.kovaPage.last?.state) + '\n' +
                                            window.kovaPage.consoleText().slice(-2000));
    throw new Error(error.message + '; the program: ' + where);
  }
}

// Waits for the end of the last run asked for; its exit status (null when it was stopped).
async function untilDone() {
  await page.waitForFunction(() => {
    const page = window.kovaPage;
    return page.last && page.last.state.serial === page.asked && page.last.state.done;
  }, { timeout: WAIT_MS });
  return page.evaluate(() => window.kovaPage.last.state.exitStatus);
}

// Plays script lines on the canvas as the user would type them, each when the program waits.
async function play(lines) {
  for (const line of lines) {
    await untilWaiting();
    const [command, ...rest] = line.split(' ');
    const text = line.slice(command.length + 1);
    if (command === 'key') {
      for (const name of rest) await page.keyboard.press(puppeteerKey(name));
    } else if (command === 'line') {
      await page.keyboard.type(text);
      await page.keyboard.press('Enter');
    } else if (command === 'type') {
      await page.keyboard.type(text);
    } else if (command === 'click') {
      // The middle of the framebuffer pixel, on the canvas as the page scaled it.
      const box = await page.$eval('#screen', (c) => {
        const r = c.getBoundingClientRect();
        return { left: r.left, top: r.top, scale: r.width / c.width };
      });
      for (let k = 0; k + 2 < rest.length; k += 3) {
        const [button, x, y] = [rest[k], Number(rest[k + 1]), Number(rest[k + 2])];
        await page.mouse.click(box.left + (x + 0.5) * box.scale, box.top + (y + 0.5) * box.scale,
                               { button });
      }
    } else {
      throw new Error('cannot play ' + line);
    }
  }
  await untilWaiting();
}

async function startProgram(program) {
  await page.click('#run-' + program);
  await page.waitForFunction((p) => {
    const run = window.kovaPage.current;
    return run && run.program === p && run.state.serial === window.kovaPage.asked;
  }, { timeout: WAIT_MS }, program);
  await page.focus('#screen');
}

async function canvasPixels() {
  const { width, height, data } = await page.evaluate(() => {
    const canvas = document.getElementById('screen');
    const pixels = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    let text = '';
    for (let k = 0; k < pixels.length; k += 0x8000) {
      text += String.fromCharCode.apply(null, pixels.subarray(k, k + 0x8000));
    }
    return { width: canvas.width, height: canvas.height, data: btoa(text) };
  });
  return { width, height, rgba: new Uint8Array(Buffer.from(data, 'base64')) };
}

function assertSamePicture(actual, expected, what) {
  assert.equal(actual.width, expected.width, what + ': width');
  assert.equal(actual.height, expected.height, what + ': height');
  let differing = 0, first = null;
  for (let k = 0; k < expected.rgba.length; k += 4) {
    if (actual.rgba[k] !== expected.rgba[k] || actual.rgba[k + 1] !== expected.rgba[k + 1] ||
        actual.rgba[k + 2] !== expected.rgba[k + 2]) {
      if (!first) first = { x: (k / 4) % expected.width, y: Math.floor(k / 4 / expected.width) };
      ++differing;
    }
  }
  assert.equal(differing, 0, `${what}: ${differing} pixels differ, the first at ${JSON.stringify(first)}`);
}

async function pageFile(name) {
  return Buffer.from(await page.evaluate((n) => window.kovaPage.readFile(n), name));
}

async function pageFileNames() {
  return page.evaluate(() => window.kovaPage.fileNames());
}

async function untilDownloaded(name) {
  for (let k = 0; k < WAIT_MS / 100; ++k) {
    if (existsSync(join(downloads, name))) return readFileSync(join(downloads, name));
    await new Promise((r) => setTimeout(r, 100));
  }
  throw new Error(`${name} was not downloaded (the folder holds ${readdirSync(downloads)})`);
}

before(async () => {
  for (const file of ['index.html', 'kova.js', 'kovaip.js', 'kovaop.js']) {
    assert.ok(existsSync(join(WEB, file)), `the web build has no ${file} (scripts/web --build)`);
  }
  work = mkdtempSync(join(tmpdir(), 'kova-web-test-'));
  downloads = nativeFolder('downloads');
  server = await serve(WEB);
  browser = await launchBrowser();
  const session = await browser.target().createCDPSession();
  await session.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads });
  page = await browser.newPage();
  page.on('pageerror', (error) => console.log('page error:', error.message));
  await page.evaluateOnNewDocument(fixedClock);
  // Room for the screen at twice its size beside the panels.
  await page.setViewport({ width: 2000, height: 1100 });
});

after(async () => {
  await browser?.close();
  server?.close();
  if (work) rmSync(work, { recursive: true, force: true });
});

test('the page loads with an empty file list and a sharp, whole-factor screen', async () => {
  await page.goto(server.url);
  await page.waitForFunction(() => window.kovaPage.ready, { timeout: WAIT_MS });
  assert.deepEqual(await pageFileNames(), []);
  const screen = await page.$eval('#screen', (c) => ({
    width: c.width, height: c.height, cssWidth: parseFloat(c.style.width),
    cssHeight: parseFloat(c.style.height), rendering: getComputedStyle(c).imageRendering,
  }));
  assert.equal(screen.rendering, 'pixelated');
  assert.deepEqual([screen.width, screen.height], [640, 480]);
  assert.deepEqual([screen.cssWidth, screen.cssHeight], [1280, 960]);
});

test('kova analyses an uploaded PLATE.ANA: listing and result files equal the native ones', async () => {
  const native = nativeFolder('kova');
  copyFileSync(join(ROOT, 'examples/PLATE.ANA'), join(native, 'PLATE.ANA'));
  nativeKova(native, 'PLATE');

  const input = await page.$('#upload');
  await input.uploadFile(join(ROOT, 'examples/PLATE.ANA'));
  await page.waitForFunction(() => window.kovaPage.fileNames().includes('PLATE.ANA'));
  await page.type('#kova-name', 'plate');  // any case, as at the console
  await page.click('#run-kova');
  assert.equal(await untilDone(), 0);
  for (const file of ['PLATE.LST', 'PLATE.MSH', 'PLATE.NVL']) {
    assert.ok((await pageFile(file)).equals(readFileSync(join(native, file))), file + ' differs');
  }
  const text = await page.evaluate(() => window.kovaPage.consoleText());
  assert.match(text, / ENTER MODEL FILE NAME - plate\n/);
  assert.match(text, /CALCULATING STRESSES/);
});

test('kova with a name that has no analysis file ends with status 2 and says which file', async () => {
  await page.$eval('#kova-name', (box) => { box.value = ''; });
  await page.type('#kova-name', 'nosuch');
  await page.click('#run-kova');
  assert.equal(await untilDone(), 2);
  const text = await page.evaluate(() => window.kovaPage.consoleText());
  assert.match(text.split('--- kova ---').pop(), /NOSUCH\.ANA/);
  // It leaves what the native kova leaves.
  const native = nativeFolder('kova-nosuch');
  spawnSync(join(NATIVE, 'analysis/kova'), { cwd: native, input: 'nosuch\n' });
  assert.deepEqual((await pageFileNames()).filter((name) => name.startsWith('NOSUCH')),
                   readdirSync(native).sort());
});

// A plane stress plate of 60 x 8 elements: its skyline needs more than the 11500 reals of the
// specified pool.
function plateBeyondThePool() {
  const nx = 60, ny = 8;
  let text = 'PLATE BEYOND THE SPECIFIED POOL\n' + `${(nx + 1) * (ny + 1)} 1 1\n`;
  for (let i = 0; i <= nx; ++i) {
    for (let j = 0; j <= ny; ++j) {
      const fixed = i === 0 ? 1 : 0;
      text += `${i * (ny + 1) + j + 1} ${fixed} ${fixed} 1 ${i} ${j} 0 0\n`;
    }
  }
  text += `0\n1 ${ny + 1}\n`;
  for (let j = 0; j <= ny; ++j) text += `${nx * (ny + 1) + j + 1} 2 -1\n`;
  text += `3 ${nx * ny} 1\n1 2E5 0.3\n`;
  let k = 1;
  for (let i = 0; i < nx; ++i) {
    for (let j = 0; j < ny; ++j) {
      const n = i * (ny + 1) + j + 1;
      text += `${k++} ${n} ${n + ny + 1} ${n + ny + 2} ${n + 1} 1 0\n`;
    }
  }
  return text;
}

test('kova takes a model beyond the specified pool when larger models are ticked', async () => {
  const native = nativeFolder('kova-large');
  writeFileSync(join(native, 'BIG.ANA'), plateBeyondThePool());
  const input = await page.$('#upload');
  await input.uploadFile(join(native, 'BIG.ANA'));
  await page.waitForFunction(() => window.kovaPage.fileNames().includes('BIG.ANA'));
  // The page's kova has no sparse solver: its files are those of the native skyline under
  // --pool auto.
  execFileSync(join(NATIVE, 'analysis/kova'), ['--pool', 'auto', '--solver', 'skyline', 'BIG'],
               { cwd: native });

  // (The ticked run comes first: the page's test clock stands nearly still, and a file written
  // again within its second would not reach the browser's storage as new.)
  await page.$eval('#kova-name', (box) => { box.value = ''; });
  await page.type('#kova-name', 'big');
  await page.click('#kova-pool-auto');
  await page.click('#run-kova');
  assert.equal(await untilDone(), 0);
  for (const file of ['BIG.LST', 'BIG.MSH', 'BIG.NVL']) {
    assert.ok((await pageFile(file)).equals(readFileSync(join(native, file))), file + ' differs');
  }

  // Without the option: ERROR 1 and the line that says how to lift the limit.
  await page.click('#kova-pool-auto');
  await page.click('#run-kova');
  assert.equal(await untilDone(), 1);
  const plain = (await page.evaluate(() => window.kovaPage.consoleText())).split('--- kova ---').pop();
  assert.match(plain, / ERROR 1 - OUT OF SPACE, MODEL IS TOO LARGE \([1-7]\)\n \(kova --pool auto big lifts this limit\)\n ERROR - CHECK FILENAME.LST FILE\n$/);
});

test('kovaop shows the deformed plate pixel for pixel as the headless backend, F12 downloads it', async () => {
  const native = nativeFolder('kovaop');
  copyFileSync(join(ROOT, 'examples/PLATE.ANA'), join(native, 'PLATE.ANA'));
  nativeKova(native, 'PLATE');
  const status = nativeScript('output/kovaop', native,
                              [...KOVAOP_PLOT, 'snapshot deformed.png', ...KOVAOP_EXIT]);
  assert.equal(status, 0);
  const expected = decodePng(readFileSync(join(native, 'deformed.png')));

  await startProgram('kovaop');
  // Which keys the page kept from the browser.
  await page.evaluate(() => {
    window.keptKeys = [];
    document.addEventListener('keydown', (e) => window.keptKeys.push([e.code, e.defaultPrevented]));
  });
  await play(KOVAOP_PLOT);
  assertSamePicture(await canvasPixels(), expected, 'the deformed plot');
  const kept = await page.evaluate(() => window.keptKeys);
  for (const code of ['Backspace', 'F1', 'Enter', 'KeyP']) {
    assert.ok(kept.some(([c, prevented]) => c === code && prevented), `${code} reached the browser`);
  }

  await page.keyboard.press('F12');
  const png = decodePng(await untilDownloaded('KOVA0001.PNG'));
  assertSamePicture(png, expected, 'the F12 picture');

  await play(KOVAOP_EXIT.slice(0, -1));
  await page.keyboard.type('Y');
  await page.keyboard.press('Enter');
  assert.equal(await untilDone(), 0);
  assert.ok((await pageFileNames()).includes('KOVA0001.PNG'));
});

test('kovaip stores a model typed by keys: DEMO.MOD and the screen equal the native ones', async () => {
  const native = nativeFolder('kovaip');
  const status = nativeScript('input/kovaip', native, [...KOVAIP_MODEL, 'snapshot stored.png']);
  assert.equal(status, 3);  // the script ends while kovaip waits for a key
  const expected = decodePng(readFileSync(join(native, 'stored.png')));

  await startProgram('kovaip');
  await play(KOVAIP_MODEL);
  assertSamePicture(await canvasPixels(), expected, 'the screen after the store');
  // The program waits at its message: the files are already in the browser's storage.
  assert.ok((await pageFile('DEMO.MOD')).equals(readFileSync(join(native, 'DEMO.MOD'))),
            'DEMO.MOD differs');
  await page.click('#stop');
  await untilDone();
  assert.ok((await pageFile('DEMO.MOD')).equals(readFileSync(join(native, 'DEMO.MOD'))));
});

test('kovaip recalls an uploaded model file as the native kovaip does', async () => {
  const native = nativeFolder('kovaip-recall');
  copyFileSync(join(work, 'kovaip', 'DEMO.MOD'), join(native, 'UPLOAD.MOD'));
  const recall = ['key F1', 'key F1', 'line upload'];
  assert.equal(nativeScript('input/kovaip', native, [...recall, 'snapshot recalled.png']), 3);
  const expected = decodePng(readFileSync(join(native, 'recalled.png')));

  const input = await page.$('#upload');
  await input.uploadFile(join(native, 'UPLOAD.MOD'));
  await page.waitForFunction(() => window.kovaPage.fileNames().includes('UPLOAD.MOD'));
  await startProgram('kovaip');
  await play(recall);
  assertSamePicture(await canvasPixels(), expected, 'the screen after the recall');
  await page.click('#stop');
  assert.equal(await untilDone(), null);
});

test('kovaip takes clicks in framebuffer pixels on the screen shown twice as large', async () => {
  const native = nativeFolder('kovaip-move');
  assert.equal(nativeScript('input/kovaip', native, [...KOVAIP_MOVE, 'snapshot moved.png']), 3);
  const expected = decodePng(readFileSync(join(native, 'moved.png')));

  await startProgram('kovaip');
  await play(KOVAIP_MOVE);
  assertSamePicture(await canvasPixels(), expected, 'the screen after the move');
  await page.click('#stop');
  await untilDone();
});

test('a file of the list downloads as it is', async () => {
  const row = await page.evaluateHandle(() => [...document.querySelectorAll('#files tbody tr')]
    .find((r) => r.cells[0].textContent === 'DEMO.MOD'));
  const download = await row.$('button');
  assert.equal(await download.evaluate((b) => b.textContent), 'Download');
  await download.click();
  assert.ok((await untilDownloaded('DEMO.MOD')).equals(await pageFile('DEMO.MOD')));
});

test('a reload keeps the files', async () => {
  const before = await pageFileNames();
  const listing = await pageFile('PLATE.LST');
  await page.reload();
  await page.waitForFunction(() => window.kovaPage.ready, { timeout: WAIT_MS });
  assert.deepEqual(await pageFileNames(), before);
  assert.ok(before.includes('DEMO.MOD') && before.includes('KOVA0001.PNG'), String(before));
  assert.ok((await pageFile('PLATE.LST')).equals(listing));
});
