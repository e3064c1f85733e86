// The web page in headless Chromium, served from 127.0.0.1: each program in the browser
// against the same program built natively. kova's files, kovaop's and kovaip's screens (pixel
// for pixel against the headless backend driven by the same keys), the model file kovaip
// stores, the F12 picture, and the files kept over a reload; the model name box feeding all
// three programs, the reasons of failures, the text viewer, the hidden scratch files and
// Delete all.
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
import { figuresDiffer, withoutFactorLine } from './figures.mjs';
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
// kovaip: a title, then undone, redone and undone again with Ctrl+Z and Ctrl+Y.
const KOVAIP_UNDO = ['key F4', 'line UNDO ME', 'key Ctrl+Z', 'key Ctrl+Y', 'key Ctrl+Z'];
// kovaip: a node typed at (3, 4), which lies at screen pixel (244, 307), moved by two clicks.
const KOVAIP_MOVE = ['key F2', 'key F3', 'key F1', 'line 1 3 4', 'line', 'key F3',
                     'click left 244 307', 'click left 400 100'];

let server, browser, page, work, downloads;

// The date and time the headless backend shows (4 March 2026, 9:05:06), in the page too, so
// that the screens' headers agree. Within that second the milliseconds run with the real
// clock: the page's file storage takes a file rewritten by a later run by its time differing,
// and runs a few hundred milliseconds apart must not write the same time.
function fixedClock() {
  const RealDate = Date;
  const fixed = new RealDate(2026, 2, 4, 9, 5, 6).getTime();
  const now = () => fixed + (Math.floor(performance.now()) % 1000);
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

function nativeKova(folder, name, options = []) {
  execFileSync(join(NATIVE, 'analysis/kova'), options, { cwd: folder, input: name + '\n' });
}

// Runs a graphical program headless over the script lines, with the command-line arguments;
// returns its exit status.
function nativeScript(program, folder, lines, args = []) {
  writeFileSync(join(folder, 'run.kvs'), lines.join('\n') + '\n');
  const run = spawnSync(join(NATIVE, program), args,
                        { cwd: folder, env: { ...process.env, KOVA_SCRIPT: 'run.kvs' } });
  return run.status;
}

// --- The page -----------------------------------------------------------------------------

const KEY_NAMES = {
  enter: 'Enter', backspace: 'Backspace', tab: 'Tab', escape: 'Escape', esc: 'Escape',
  space: 'Space', up: 'ArrowUp', down: 'ArrowDown', left: 'ArrowLeft', right: 'ArrowRight',
  home: 'Home', end: 'End', pgup: 'PageUp', pgdn: 'PageDown', insert: 'Insert', delete: 'Delete',
};

// Presses one key of a script's key line: "Ctrl+Z" holds Control down for the letter.
async function pressKey(name) {
  const ctrl = /^ctrl\+([a-z])$/i.exec(name);
  if (!ctrl) return page.keyboard.press(puppeteerKey(name));
  await page.keyboard.down('Control');
  await page.keyboard.press(ctrl[1].toLowerCase());
  await page.keyboard.up('Control');
}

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
      for (const name of rest) await pressKey(name);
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

async function setModelName(name) {
  await page.$eval('#kova-name', (box, value) => { box.value = value; }, name);
}

// Starts a graphical program with `name` in the model name box (empty: none).
async function startProgram(program, name = '') {
  await setModelName(name);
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
  // Not a black screen: a line says where to start.
  const start = await canvasPixels();
  let lit = 0;
  for (let k = 0; k < start.rgba.length; k += 4) if (start.rgba[k] > 0) ++lit;
  assert.ok(lit > 200, `${lit} pixels of the start screen are lit`);
  assert.match(await page.$eval('#screen-box', (box) => box.textContent), /Click the screen/);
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
  // The name goes on kova's command line, as the native `kova plate`: kova does not ask.
  assert.doesNotMatch(text.split('--- kova ---').pop(), /ENTER MODEL FILE NAME/);
  assert.match(text, /CALCULATING STRESSES/);
});

test('repeated runs: kova is fetched once, the console panel takes each run in a few appends and keeps the last of it', async () => {
  // Every change of the panel is counted; a run that printed character by character into it
  // would change it thousands of times.
  await page.evaluate(() => {
    window.consoleChanges = 0;
    new MutationObserver((records) => { window.consoleChanges += records.length; })
      .observe(document.getElementById('console'), { childList: true, characterData: true,
                                                      subtree: true });
  });
  const panel = () => page.evaluate(() => ({ shown: window.kovaPage.consolePanelText(),
                                             kept: window.kovaPage.consoleText() }));
  const runs = 12;
  for (let k = 0; k < runs; ++k) {
    await page.click('#run-kova');
    assert.equal(await untilDone(), 0);
  }
  // The panel catches up at the next frame.
  await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => setTimeout(done))));
  const { shown, kept } = await panel();
  const changes = await page.evaluate(() => window.consoleChanges);
  const printed = kept.split('--- kova ---').pop().length;
  assert.ok(printed > 500, `a run printed ${printed} characters`);
  assert.ok(changes <= 4 * runs, `${changes} changes of the panel for ${runs} runs`);
  assert.equal(shown, kept);
  // The page compiles kova's WebAssembly once, for its own file module, and every run
  // instantiates that.
  const fetched = await page.evaluate(() => performance.getEntriesByType('resource')
    .filter((entry) => entry.name.endsWith('/kova.wasm')).length);
  assert.equal(fetched, 1);
  assert.match(shown, /CALCULATING STRESSES\n(.|\n)* RESULTS IN PLATE.LST, PLATE.MSH AND PLATE.NVL\n$/);
  // However long the output, the panel keeps its last 200000 characters.
  await page.evaluate(() => new Promise((done) => {
    window.kovaPage.consoleWriteForTest('x'.repeat(150000) + 'y'.repeat(150000) + 'END');
    requestAnimationFrame(() => setTimeout(done));
  }));
  const long = await panel();
  assert.equal(long.shown.length, 200000);
  assert.equal(long.shown, long.kept);
  assert.ok(long.shown.endsWith('y'.repeat(150000) + 'END') && long.shown.startsWith('x'));
});

test('kova takes the model name whole, blanks and all, as on its command line', async () => {
  // A typed answer counts up to its first blank and for 20 characters; a name on the command
  // line is used whole.
  const name = 'a plate model with a long name';
  const native = nativeFolder('kova-whole-name');
  copyFileSync(join(ROOT, 'examples/PLATE.ANA'), join(native, name + '.ana'));
  execFileSync(join(NATIVE, 'analysis/kova'), [name], { cwd: native });
  const input = await page.$('#upload');
  await input.uploadFile(join(native, name + '.ana'));
  await page.waitForFunction((n) => window.kovaPage.fileNames().includes(n), {}, name + '.ana');
  await setModelName(name);
  await page.click('#run-kova');
  assert.equal(await untilDone(), 0);
  const listing = name.toUpperCase() + '.LST';
  assert.ok((await pageFile(listing)).equals(readFileSync(join(native, listing))), listing);
  await setModelName('');
});

test('kova with a name that has no analysis file ends with status 2 and says which file', async () => {
  await page.$eval('#kova-name', (box) => { box.value = ''; });
  await page.type('#kova-name', 'nosuch');
  await page.click('#run-kova');
  assert.equal(await untilDone(), 2);
  const text = await page.evaluate(() => window.kovaPage.consoleText());
  assert.match(text.split('--- kova ---').pop(), /NOSUCH\.ANA/);
  // The status says why, in kova's own words, not just the status.
  assert.equal(await page.$eval('#status', (s) => s.textContent),
               'kova ended with status 2: INPUT ERROR - CANNOT OPEN FILE NOSUCH.ANA');
  // It leaves what the native kova leaves.
  const native = nativeFolder('kova-nosuch');
  spawnSync(join(NATIVE, 'analysis/kova'), { cwd: native, input: 'nosuch\n' });
  assert.deepEqual((await pageFileNames()).filter((name) => name.startsWith('NOSUCH')),
                   readdirSync(native).sort());
});

test('kova with the reactions box ticked writes the listing of kova --reactions', async () => {
  const native = nativeFolder('kova-reactions');
  copyFileSync(join(ROOT, 'examples/PLATE.ANA'), join(native, 'PLATE.ANA'));
  nativeKova(native, 'PLATE', ['--reactions']);
  assert.match(readFileSync(join(native, 'PLATE.LST'), 'latin1'), / R E A C T I O N S /);

  await setModelName('plate');
  await page.click('#kova-reactions');
  await page.click('#run-kova');
  assert.equal(await untilDone(), 0);
  await page.click('#kova-reactions');
  assert.ok((await pageFile('PLATE.LST')).equals(readFileSync(join(native, 'PLATE.LST'))),
            'PLATE.LST differs');
  assert.equal(await page.$eval('#status', (s) => s.textContent), 'kova ended with status 0');
});

test('an empty name box: kova asks for a name, kovaip starts with a new model', async () => {
  await setModelName('');
  const asked = await page.evaluate(() => window.kovaPage.asked);
  await page.click('#run-kova');
  assert.equal(await page.$eval('#status', (s) => s.textContent),
               'Type the model name for kova first');
  assert.equal(await page.evaluate(() => window.kovaPage.asked), asked, 'kova started');

  const native = nativeFolder('kovaip-new');
  assert.equal(nativeScript('input/kovaip', native, ['key F8', 'snapshot new.png']), 3);
  await startProgram('kovaip');
  await play(['key F8']);
  assert.doesNotMatch(await page.$eval('#status', (s) => s.textContent), /Type the model name/);
  assertSamePicture(await canvasPixels(), decodePng(readFileSync(join(native, 'new.png'))),
                    'kovaip without a name');
  await page.click('#stop');
  await untilDone();
});

// A plane stress plate of 60 x 8 elements: its skyline needs more than the 11500 reals of the
// standard pool.
function plateBeyondThePool() {
  const nx = 60, ny = 8;
  let text = 'PLATE BEYOND THE STANDARD POOL\n' + `${(nx + 1) * (ny + 1)} 1 1\n`;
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

test('kova takes a model beyond the standard pool when larger models are ticked', async () => {
  const native = nativeFolder('kova-large');
  writeFileSync(join(native, 'BIG.ANA'), plateBeyondThePool());
  const input = await page.$('#upload');
  await input.uploadFile(join(native, 'BIG.ANA'));
  await page.waitForFunction(() => window.kovaPage.fileNames().includes('BIG.ANA'));
  // The page's kova takes its sparse solver (Eigen's) as the native one takes CHOLMOD: the
  // same files, but for the line naming the factor and the last digit of a rounding.
  execFileSync(join(NATIVE, 'analysis/kova'), ['--pool', 'auto', 'BIG'], { cwd: native });

  // (The ticked run comes first: the page's test clock stands nearly still, and a file written
  // again within its second would not reach the browser's storage as new.)
  await setModelName('big');
  await page.click('#kova-pool-auto');
  await page.click('#run-kova');
  assert.equal(await untilDone(), 0);
  for (const file of ['BIG.LST', 'BIG.MSH', 'BIG.NVL']) {
    const text = (bytes) => withoutFactorLine(bytes.toString('latin1'));
    assert.equal(figuresDiffer(text(await pageFile(file)), text(readFileSync(join(native, file)))),
                 undefined, file);
  }
  assert.match((await pageFile('BIG.LST')).toString(), /^SPARSE SOLVER EIGEN, TERMS IN FACTOR/m);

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

test('kovaip takes Ctrl+Z and Ctrl+Y from the canvas, not the browser, as the native kovaip does', async () => {
  const native = nativeFolder('kovaip-undo');
  assert.equal(nativeScript('input/kovaip', native, [...KOVAIP_UNDO, 'snapshot undone.png']), 3);
  const expected = decodePng(readFileSync(join(native, 'undone.png')));

  await startProgram('kovaip');
  // Whether the page let the browser act on the keys: a listener behind the canvas's own.
  await page.evaluate(() => {
    window.kovaKeysLeft = [];
    document.addEventListener('keydown', (e) => {
      if (!e.ctrlKey || e.key.length !== 1) return;
      window.kovaKeysLeft.push(e.key + (e.defaultPrevented ? '' : ' to the browser'));
    });
  });
  await play(KOVAIP_UNDO);
  assertSamePicture(await canvasPixels(), expected, 'the screen after the undo');
  assert.deepEqual(await page.evaluate(() => window.kovaKeysLeft), ['z', 'y', 'z']);
  await page.click('#stop');
  await untilDone();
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

test('the name box opens its model in kovaip and kovaop as their command line does', async () => {
  // kovaip recalls DEMO.MOD, which the page's kovaip stored above.
  const editor = nativeFolder('kovaip-named');
  copyFileSync(join(work, 'kovaip', 'DEMO.MOD'), join(editor, 'DEMO.MOD'));
  assert.equal(nativeScript('input/kovaip', editor, ['key F8', 'snapshot named.png'], ['DEMO']), 3);
  await startProgram('kovaip', 'demo');
  await play(['key F8']);
  assertSamePicture(await canvasPixels(), decodePng(readFileSync(join(editor, 'named.png'))),
                    'kovaip demo');
  await page.click('#stop');
  await untilDone();

  // kovaop opens PLATE's results without its name question.
  const viewer = nativeFolder('kovaop-named');
  copyFileSync(join(ROOT, 'examples/PLATE.ANA'), join(viewer, 'PLATE.ANA'));
  nativeKova(viewer, 'PLATE');
  assert.equal(nativeScript('output/kovaop', viewer, ['key F1', 'key F1', 'snapshot named.png'],
                            ['PLATE']), 3);
  await startProgram('kovaop', 'plate');
  await play(['key F1', 'key F1']);
  assertSamePicture(await canvasPixels(), decodePng(readFileSync(join(viewer, 'named.png'))),
                    'kovaop plate');
  await page.click('#stop');
  await untilDone();
  await setModelName('');
});

test('a graphical program that fails says why in the status', async () => {
  // kovaop finds no mesh file of NOSUCH: it asks, and E leaves with status 2.
  await startProgram('kovaop', 'nosuch');
  await play([]);
  await page.keyboard.type('E');
  await page.keyboard.press('Enter');
  assert.equal(await untilDone(), 2);
  // A nodal values file missing beside its mesh file: the reason is kovaop's message.
  const half = nativeFolder('half');
  writeFileSync(join(half, 'HALF.MSH'), 'T\n     2     1     1\n0 0\n1 0\n     1     2\n');
  await (await page.$('#upload')).uploadFile(join(half, 'HALF.MSH'));
  await page.waitForFunction(() => window.kovaPage.fileNames().includes('HALF.MSH'));
  await startProgram('kovaop', 'half');
  assert.equal(await untilDone(), 2);
  assert.equal(await page.$eval('#status', (s) => s.textContent),
               'kovaop ended with status 2: cannot find nodal values file HALF.NVL');
  await setModelName('');
});

test('scratch files are hidden until asked for, text files open in the page', async () => {
  const listed = () => page.$$eval('#files tbody tr',
                                   (rows) => rows.map((r) => r.cells[0].textContent));
  assert.ok((await listed()).includes('PLATE.LST'));
  assert.ok(!(await listed()).some((name) => /\.(ELM|LOD)$/.test(name)), String(await listed()));
  assert.ok((await pageFileNames()).includes('PLATE.ELM'));  // still there
  await page.click('#show-scratch');
  assert.ok((await listed()).includes('PLATE.ELM') && (await listed()).includes('PLATE.LOD'));
  await page.click('#show-scratch');
  assert.ok(!(await listed()).includes('PLATE.ELM'));

  const buttons = (name) => page.evaluate((n) => [...document.querySelectorAll('#files tbody tr')]
    .find((r) => r.cells[0].textContent === n).cells[2].textContent, name);
  assert.match(await buttons('PLATE.LST'), /View/);
  assert.match(await buttons('PLATE.ANA'), /View/);
  assert.doesNotMatch(await buttons('DEMO.MOD'), /View/);
  assert.equal(await page.$eval('#viewer', (v) => v.hidden), true);
  const view = await page.evaluateHandle(() => [...document.querySelectorAll('#files tbody tr')]
    .find((r) => r.cells[0].textContent === 'PLATE.LST').querySelectorAll('button')[1]);
  assert.equal(await view.evaluate((b) => b.textContent), 'View');
  await view.click();
  assert.equal(await page.$eval('#viewer', (v) => v.hidden), false);
  assert.equal(await page.$eval('#viewer-title', (t) => t.textContent), 'PLATE.LST');
  assert.equal(await page.$eval('#viewer-text', (t) => t.textContent),
               (await pageFile('PLATE.LST')).toString('latin1'));
  await page.click('#viewer-close');
  assert.equal(await page.$eval('#viewer', (v) => v.hidden), true);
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

// The page's answers to a dialog, recorded: each dialog's message, answered yes or no.
function answering() {
  const dialogs = { asked: [], yes: false };
  dialogs.handler = async (dialog) => {
    dialogs.asked.push(dialog.message());
    await (dialogs.yes ? dialog.accept() : dialog.dismiss());
  };
  page.on('dialog', dialogs.handler);
  dialogs.until = async (n) => {
    for (let k = 0; dialogs.asked.length < n; ++k) {
      if (k > WAIT_MS / 50) throw new Error(`${n} questions expected, ${dialogs.asked.length} asked`);
      await new Promise((r) => setTimeout(r, 50));
    }
  };
  dialogs.done = () => page.off('dialog', dialogs.handler);
  return dialogs;
}

async function running() {
  return page.evaluate(() => {
    const run = window.kovaPage.current;
    return run && !run.ended ? run.program : null;
  });
}

test('kovaip in the page refuses a store name that leaves the folder', async () => {
  const message = "Error - ../A.MOD is outside the page's folder - Nothing stored";
  // The glyphs to expect: the native kovaip shows the same text as its title, behind "TITLE: ".
  const native = nativeFolder('kovaip-outside');
  assert.equal(nativeScript('input/kovaip', native, ['key F4', 'line ' + message, 'snapshot title.png']), 3);
  const title = decodePng(readFileSync(join(native, 'title.png')));

  await startProgram('kovaip');
  await play(['key F1', 'key F2', 'line ../A']);
  const screen = await canvasPixels();
  const ink = (picture, x, y) => {
    const k = 4 * (y * picture.width + x);
    return picture.rgba[k] + picture.rgba[k + 1] + picture.rgba[k + 2] > 0;
  };
  let differing = 0;
  for (let y = 0; y < 8; ++y) {
    for (let x = 0; x < 640; ++x) {
      const expected = x < 8 * message.length && ink(title, 56 + x, 20 + y);
      if (ink(screen, x, 40 + y) !== expected) ++differing;
    }
  }
  assert.equal(differing, 0, 'the prompt line does not show the refusal');
  const outside = (path) => page.evaluate((p) => window.kovaPage.current.module.FS.analyzePath(p).exists, path);
  assert.ok(!(await outside('/A.MOD')) && !(await outside('/A.ANA')));

  // An absolute name too; a name inside the folder is stored.
  await play(['key Space', 'key F2', 'line /tmp/B', 'key Space', 'key F2', 'line inside']);
  assert.ok(!(await outside('/tmp/B.MOD')));
  assert.ok((await pageFileNames()).includes('INSIDE.MOD'));
  await page.click('#stop');
  await untilDone();
});

test('a start while kovaip runs asks first, saying that its unstored changes will be lost', async () => {
  const dialogs = answering();
  try {
    await startProgram('kovaip');
    await play(['key F4', 'line NOT STORED']);
    // Declined: kovaip runs on and takes keys.
    await page.click('#run-kovaop');
    await dialogs.until(1);
    await page.$eval('#kova-name', (box) => { box.value = ''; });
    await page.type('#kova-name', 'plate');
    await page.click('#run-kova');
    await dialogs.until(2);
    await page.click('#run-kovaip');
    await dialogs.until(3);
    assert.equal(await running(), 'kovaip');
    assert.match(dialogs.asked[0], /^kovaip is running: starting kovaop stops it, and its unstored changes will be lost/);
    assert.match(dialogs.asked[1], /^kovaip is running: starting kova stops it, and its unstored changes will be lost/);
    assert.match(dialogs.asked[2], /^kovaip is running: starting it again stops it, and its unstored changes will be lost/);
    await page.focus('#screen');
    await play(['key F10']);
    // Agreed: kovaop starts.
    dialogs.yes = true;
    await startProgram('kovaop', 'plate');
    assert.equal(dialogs.asked.length, 4);
    // Stopping any other program asks nothing.
    await page.click('#run-kova');
    assert.equal(await untilDone(), 0);
    assert.equal(dialogs.asked.length, 4);
  } finally {
    dialogs.done();
  }
});

test('a start over a kovaip without unstored changes asks nothing', async () => {
  const dialogs = answering();
  try {
    // An empty model, then one stored: neither holds anything to lose.
    await startProgram('kovaip');
    await startProgram('kovaop', 'plate');
    await startProgram('kovaip');
    await play(['key F4', 'line STORED', 'key F1', 'key F2', 'line noloss']);
    await startProgram('kovaop', 'plate');
    assert.deepEqual(dialogs.asked, []);
    await page.click('#stop');
    await untilDone();
  } finally {
    dialogs.done();
  }
});

test('a reload or a closed tab asks first only while kovaip holds unstored changes', async () => {
  // Whether the page asks the browser to question leaving it.
  const leavingAsks = () => page.evaluate(() => {
    const event = new Event('beforeunload', { cancelable: true });
    window.dispatchEvent(event);
    return event.defaultPrevented;
  });
  assert.equal(await leavingAsks(), false, 'nothing runs');
  await startProgram('kovaip');
  await untilWaiting();
  assert.equal(await leavingAsks(), false, 'kovaip with its new, empty model');
  await play(['key F4', 'line NOT STORED']);
  await untilWaiting();
  assert.equal(await leavingAsks(), true, 'kovaip with a changed title');

  // A real reload: the browser's own question comes, and declined, kovaip runs on.
  const question = new Promise((resolve) => {
    page.once('dialog', async (dialog) => {
      const type = dialog.type();
      await dialog.dismiss();
      resolve(type);
    });
  });
  await page.evaluate(() => { setTimeout(() => window.location.reload(), 0); });
  assert.equal(await question, 'beforeunload');
  assert.equal(await running(), 'kovaip');

  // Once stored nothing would be lost; nor with another program running.
  await page.focus('#screen');
  await play(['key F1', 'key F2', 'line left']);
  await untilWaiting();
  assert.equal(await leavingAsks(), false, 'kovaip after a store');
  await startProgram('kovaop');
  await untilWaiting();
  assert.equal(await leavingAsks(), false, 'kovaop');
  await page.click('#stop');
  await untilDone();
});

test('an upload or an example that would replace a file asks first', async () => {
  const dialogs = answering();
  try {
    const folder = nativeFolder('upload');
    copyFileSync(join(ROOT, 'examples/TRUSS.ANA'), join(folder, 'plate.ana'));
    const truss = readFileSync(join(ROOT, 'examples/TRUSS.ANA'));
    const plate = readFileSync(join(ROOT, 'examples/PLATE.ANA'));
    assert.ok((await pageFile('PLATE.ANA')).equals(plate));
    const input = await page.$('#upload');
    // Declined: the file in the folder stays.
    await input.uploadFile(join(folder, 'plate.ana'));
    await dialogs.until(1);
    assert.equal(dialogs.asked[0], 'PLATE.ANA is already in the folder. Replace it with plate.ana?');
    await page.waitForFunction(() => /not added/.test(document.getElementById('status').textContent));
    assert.ok(!(await pageFileNames()).includes('plate.ana'));
    assert.ok((await pageFile('PLATE.ANA')).equals(plate));
    // Agreed: the upload takes its place.
    dialogs.yes = true;
    await input.uploadFile(join(folder, 'plate.ana'));
    await page.waitForFunction(() => window.kovaPage.fileNames().includes('plate.ana'));
    assert.ok(!(await pageFileNames()).includes('PLATE.ANA'));
    assert.ok((await pageFile('plate.ana')).equals(truss));
    // The example buttons ask as well; a name not in the folder asks nothing.
    dialogs.yes = false;
    const example = (name) => page.evaluate((n) => [...document.querySelectorAll('#examples button')]
      .find((b) => b.textContent === n).click(), name);
    await example('PLATE.ANA');
    await dialogs.until(3);
    assert.equal(dialogs.asked[2], 'plate.ana is already in the folder. Replace it with PLATE.ANA?');
    await example('CYLINDER.ANA');
    await page.waitForFunction(() => window.kovaPage.fileNames().includes('CYLINDER.ANA'));
    assert.equal(dialogs.asked.length, 3);
    assert.ok((await pageFile('plate.ana')).equals(truss));
  } finally {
    dialogs.done();
  }
});

test('Delete all asks first, then deletes every file, the hidden ones too', async () => {
  const before = await pageFileNames();
  assert.ok(before.length > 5 && before.includes('PLATE.ELM'), String(before));
  let question = '';
  page.once('dialog', (dialog) => { question = dialog.message(); dialog.dismiss(); });
  await page.click('#delete-all');
  assert.match(question, /^Delete all \d+ files/);
  assert.match(question, /PLATE\.ELM/);
  assert.deepEqual(await pageFileNames(), before);
  assert.equal(await page.$eval('#status', (s) => s.textContent), 'Nothing deleted');

  page.once('dialog', (dialog) => dialog.accept());
  await page.click('#delete-all');
  await page.waitForFunction(() => window.kovaPage.fileNames().length === 0, { timeout: WAIT_MS });
  // The list is drawn again once the storage has been written: wait for it too.
  await page.waitForFunction(() => document.querySelectorAll('#files tbody tr').length === 0,
                             { timeout: WAIT_MS });
  await page.reload();
  await page.waitForFunction(() => window.kovaPage.ready, { timeout: WAIT_MS });
  assert.deepEqual(await pageFileNames(), []);
});
