// The KOVA page: runs kova, kovaip and kovaop (WebAssembly modules) in this tab on one set of
// files that lives in the browser's storage. Every program mounts that storage (IDBFS) at
// /kova, reads it when it starts and stores it back whenever it waits for the user and when it
// ends, so a model stored by kovaip is analysed by kova and shown by kovaop, and is still there
// after a reload. Between runs the page keeps its own module of kova (never started) for the
// file list, uploads and downloads.
'use strict';

(function () {
  const FOLDER = '/kova';
  const EXAMPLES = ['PLATE.ANA', 'TRUSS.ANA', 'FRAME.ANA', 'CYLINDER.ANA'];
  const CONSOLE_LIMIT = 200000;  // characters kept in the console panel
  const PROGRAMS = {
    kova: () => window.KovaModule,
    kovaip: () => window.KovaIpModule,
    kovaop: () => window.KovaOpModule,
  };

  const $ = (id) => document.getElementById(id);

  // What the page is doing; the tests read it.
  const page = {
    ready: false,    // the files are loaded
    asked: 0,        // the number of the last run asked for (state.serial when it starts)
    current: null,   // the run in progress: { program, state, module }
    last: null,      // the last run started
    downloads: [],   // names of the files offered for download, in order
  };
  window.kovaPage = page;

  let filesModule = null;

  // --- Files ------------------------------------------------------------------------------

  // One module's file system calls into the browser's storage run one after another.
  function syncfs(module, populate) {
    const run = () => new Promise((resolve, reject) => {
      module.FS.syncfs(populate, (error) => (error ? reject(error) : resolve()));
    });
    module.kovaSyncChain = (module.kovaSyncChain || Promise.resolve()).then(run, run);
    return module.kovaSyncChain;
  }

  // preRun of every module: the shared folder, read from storage before main starts.
  function mountFiles(module) {
    const FS = module.FS;
    FS.mkdir(FOLDER);
    FS.mount(FS.filesystems.IDBFS, {}, FOLDER);
    FS.chdir(FOLDER);
    module.addRunDependency('kova-files');
    FS.syncfs(true, (error) => {
      if (error) note('The stored files could not be read: ' + error);
      module.removeRunDependency('kova-files');
    });
  }

  // The file system to show and change: the running program's own while it runs (it stores
  // its files itself, and would otherwise store over changes made beside it), the page's
  // between runs.
  function activeModule() {
    return page.current && !page.current.ended ? page.current.module : filesModule;
  }

  function fileNames(module) {
    const FS = module.FS;
    return FS.readdir(FOLDER)
      .filter((name) => name !== '.' && name !== '..')
      .filter((name) => FS.isFile(FS.stat(FOLDER + '/' + name).mode))
      .sort();
  }

  function refreshList() {
    const module = activeModule();
    if (!module) return;
    const body = $('files').tBodies[0];
    body.textContent = '';
    for (const name of fileNames(module)) {
      const row = body.insertRow();
      row.insertCell().textContent = name;
      row.insertCell().textContent = module.FS.stat(FOLDER + '/' + name).size;
      const actions = row.insertCell();
      actions.append(button('Download', () => offer(name, readFile(name))));
      actions.append(' ');
      actions.append(button('Delete', () => removeFile(name)));
    }
  }

  function button(label, action) {
    const b = document.createElement('button');
    b.type = 'button';
    b.textContent = label;
    b.addEventListener('click', action);
    return b;
  }

  function readFile(name) {
    return activeModule().FS.readFile(FOLDER + '/' + baseName(name));
  }

  function baseName(path) {
    return String(path).split('/').pop();
  }

  // Stores bytes as FOLDER/name in the active file system and in the browser's storage.
  async function writeFile(name, bytes) {
    const module = activeModule();
    module.FS.writeFile(FOLDER + '/' + name, bytes);
    await syncfs(module, false);
    refreshList();
  }

  async function removeFile(name) {
    const module = activeModule();
    module.FS.unlink(FOLDER + '/' + name);
    await syncfs(module, false);
    refreshList();
  }

  // Hands bytes to the browser as a download named `name`.
  function offer(name, bytes) {
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([bytes], { type: 'application/octet-stream' }));
    link.download = name;
    document.body.append(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 60000);
    page.downloads.push(name);
  }

  async function upload(files) {
    for (const file of files) {
      const name = baseName(file.name);
      if (!name || name === '.' || name === '..') continue;
      await writeFile(name, new Uint8Array(await file.arrayBuffer()));
      note('Added ' + name);
    }
  }

  async function addExample(name) {
    const response = await fetch('examples/' + name);
    if (!response.ok) {
      note('The example ' + name + ' could not be fetched');
      return;
    }
    await writeFile(name, new Uint8Array(await response.arrayBuffer()));
    note('Added ' + name);
  }

  // --- Console panel and status ------------------------------------------------------------

  let consoleText = '';
  function consoleWrite(text) {
    consoleText += text;
    if (consoleText.length > CONSOLE_LIMIT) consoleText = consoleText.slice(-CONSOLE_LIMIT);
    const box = $('console');
    box.textContent = consoleText;
    box.scrollTop = box.scrollHeight;
  }

  function note(text) {
    $('status').textContent = text;
  }

  // --- The screen --------------------------------------------------------------------------

  // The canvas scaled by the largest whole factor that fits beside the panels.
  function fit() {
    const canvas = $('screen');
    const box = $('screen-box');
    const room = Math.max(box.clientWidth, canvas.width);
    const height = Math.max(window.innerHeight - 20, canvas.height);
    const factor = Math.max(1, Math.floor(Math.min(room / canvas.width, height / canvas.height)));
    canvas.style.width = canvas.width * factor + 'px';
    canvas.style.height = canvas.height * factor + 'px';
  }

  // Each graphical run gets a canvas of its own, so that no key of a stopped program's
  // listeners reaches the next one.
  function freshCanvas() {
    const old = $('screen');
    const canvas = document.createElement('canvas');
    canvas.id = 'screen';
    canvas.tabIndex = 0;
    canvas.width = old.width;
    canvas.height = old.height;
    canvas.addEventListener('mousedown', () => canvas.focus());
    old.replaceWith(canvas);
    fit();
    return canvas;
  }

  // --- Runs --------------------------------------------------------------------------------

  function setRunning(running) {
    $('stop').disabled = !running;
  }

  // Ends the run in progress: a program stopped while it waits never resumes; its files are
  // stored as they are.
  async function stop() {
    const run = page.current;
    if (!run || run.ended) return;
    run.module.kovaStopped = true;
    await ended(run, null);
  }

  // Runs are numbered as they are asked for, so that the page (and a test) can tell a run
  // from the one before it even while that one is still being stopped.
  let runsAsked = 0;

  async function ended(run, status) {
    if (run.ended) return;
    run.ended = true;
    run.state.running = false;
    run.state.exitStatus = status;
    try {
      await syncfs(run.module, false);
    } catch (error) {
      note('The files could not be stored: ' + error);
    }
    if (page.current === run) page.current = null;
    try {
      await syncfs(filesModule, true);
    } catch (error) {
      note('The stored files could not be read: ' + error);
    }
    refreshList();
    run.state.done = true;
    setRunning(false);
    note(run.program + (status === null ? ' stopped'
                                        : status === 'aborted' ? ' failed'
                                                               : ' ended with status ' + status));
  }

  // `args`: the program's command-line options (kova's --pool auto).
  async function start(program, typedName, args = []) {
    const serial = ++runsAsked;
    page.asked = serial;
    await stop();
    await syncfs(filesModule, false).catch(() => {});
    if (serial !== runsAsked) return;  // another start was asked for meanwhile
    const graphical = program !== 'kova';
    const state = { program, serial, running: true, waiting: false, pushed: 0, waits: 0,
                    frames: 0, exitStatus: undefined, done: false, startedAt: performance.now() };
    const run = { program, state, module: null, ended: false };
    page.current = page.last = run;
    consoleWrite('\n--- ' + program + ' ---\n');
    note(program + ' is starting');
    setRunning(true);

    const module = {
      arguments: args,
      preRun: [mountFiles],
      stdout: (c) => consoleWrite(String.fromCharCode(c)),
      stderr: (c) => consoleWrite(String.fromCharCode(c)),
      onExit: (status) => { setTimeout(() => ended(run, status), 0); },
      onAbort: () => { setTimeout(() => ended(run, 'aborted'), 0); },
      kovaState: state,
    };
    if (graphical) {
      module.canvas = freshCanvas();
      module.kovaFit = fit;
      // Whenever the program waits for the user: its files into storage, and into the list.
      module.kovaSync = () => syncfs(module, false).then(refreshList);
      module.kovaSaved = (path) => {
        offer(baseName(path), module.FS.readFile(path));
        refreshList();
      };
    } else {
      // kova reads the name typed in the box; the panel shows it after the question.
      const typed = Array.from(new TextEncoder().encode(typedName + '\n'));
      let echoed = false;
      module.stdin = () => {
        if (!echoed) {
          consoleWrite(typedName + '\n');
          echoed = true;
        }
        return typed.length ? typed.shift() : null;
      };
    }
    run.module = module;
    try {
      await PROGRAMS[program]()(module);
    } catch (error) {
      if (!run.ended) {
        consoleWrite(program + ' could not start: ' + error + '\n');
        await ended(run, 'aborted');
      }
      return;
    }
    if (graphical && !run.ended) {
      note(program + ' is running: click the screen to give it the keys');
      module.canvas.focus();
    }
  }

  // --- Start-up ----------------------------------------------------------------------------

  async function open() {
    filesModule = await window.KovaModule({
      noInitialRun: true,
      preRun: [mountFiles],
      stdout: () => {},
      stderr: () => {},
    });
    refreshList();
    page.ready = true;
    note('Ready');
  }

  $('run-kovaip').addEventListener('click', () => start('kovaip'));
  $('run-kovaop').addEventListener('click', () => start('kovaop'));
  $('run-kova').addEventListener('click', () => {
    const name = $('kova-name').value.trim();
    if (!name) {
      note('Type the model name first');
      $('kova-name').focus();
      return;
    }
    start('kova', name, $('kova-pool-auto').checked ? ['--pool', 'auto'] : []);
  });
  $('kova-name').addEventListener('keydown', (e) => {
    if (e.key === 'Enter') $('run-kova').click();
  });
  $('stop').addEventListener('click', stop);
  $('upload').addEventListener('change', async (e) => {
    await upload(e.target.files);
    e.target.value = '';
  });
  for (const name of EXAMPLES) {
    $('examples').append(' ', button(name, () => addExample(name)));
  }
  window.addEventListener('resize', fit);
  // A graphical program ends from inside a resumed wait: the exit it throws to unwind itself
  // reaches the page, which has already taken the status (onExit).
  window.addEventListener('error', (e) => {
    if (e.error && e.error.name === 'ExitStatus') e.preventDefault();
  });
  window.addEventListener('unhandledrejection', (e) => {
    if (e.reason && e.reason.name === 'ExitStatus') e.preventDefault();
  });
  $('screen').addEventListener('mousedown', () => $('screen').focus());
  fit();

  // For the tests: the files as the page sees them.
  page.fileNames = () => fileNames(activeModule());
  page.readFile = (name) => Array.from(readFile(name));
  page.consoleText = () => consoleText;

  open().catch((error) => note('The page could not start: ' + error));
})();
