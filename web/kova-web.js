// The KOVA page: runs kova, kovaip and kovaop (WebAssembly modules) in this tab on one set of
// files that lives in the browser's storage. Every program mounts that storage (IDBFS) at
// /kova, reads it when it starts and stores it back whenever it waits for the user and when it
// ends, so a model stored by kovaip is analysed by kova and shown by kovaop, and is still there
// after a reload. Between runs the page keeps its own module of kova (never started) for the
// file list, uploads and downloads. The model name box feeds all three programs.
'use strict';

(function () {
  const FOLDER = '/kova';
  const EXAMPLES = ['PLATE.ANA', 'TRUSS.ANA', 'FRAME.ANA', 'FRAMES.ANA', 'CYLINDER.ANA'];
  const CONSOLE_LIMIT = 200000;  // characters kept in the console panel
  // kova's scratch files, hidden from the list unless asked for.
  const SCRATCH = /\.(ELM|LOD)$/i;
  // Files the page shows as text.
  const TEXT_FILES = /\.(ANA|LST|MSH|NVL|FRC|KVS|TXT)$/i;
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

  // preRun of every module: the shared folder, read from storage before main starts. A run
  // takes it from the page's module instead, which holds what storage holds whenever a run
  // starts (start() stores it first): the same files with the same times, so that storing the
  // run's files writes only what the run changed. Reading storage took longer than a small
  // model's analysis.
  function mountFiles(module) {
    const FS = module.FS;
    FS.mkdir(FOLDER);
    FS.mount(FS.filesystems.IDBFS, {}, FOLDER);
    FS.chdir(FOLDER);
    if (filesModule && module !== filesModule && copyFiles(filesModule, module)) return;
    module.addRunDependency('kova-files');
    FS.syncfs(true, (error) => {
      if (error) note('The stored files could not be read: ' + error);
      module.removeRunDependency('kova-files');
    });
  }

  // Copies the folder's files, their modes and times, from one module to another; false (and
  // nothing copied) when the folder holds anything but files.
  function copyFiles(from, to) {
    const entries = from.FS.readdir(FOLDER)
      .filter((name) => name !== '.' && name !== '..')
      .map((name) => ({ path: FOLDER + '/' + name, stat: from.FS.stat(FOLDER + '/' + name) }));
    if (!entries.every((entry) => from.FS.isFile(entry.stat.mode))) return false;
    for (const { path, stat } of entries) {
      to.FS.writeFile(path, from.FS.readFile(path));
      to.FS.chmod(path, stat.mode);
      to.FS.utime(path, stat.mtime.getTime(), stat.mtime.getTime());
    }
    return true;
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
    const scratch = $('show-scratch').checked;
    for (const name of fileNames(module)) {
      if (!scratch && SCRATCH.test(name)) continue;
      const row = body.insertRow();
      row.insertCell().textContent = name;
      row.insertCell().textContent = module.FS.stat(FOLDER + '/' + name).size;
      const actions = row.insertCell();
      actions.append(button('Download', () => offer(name, readFile(name))));
      if (TEXT_FILES.test(name)) {
        actions.append(' ');
        actions.append(button('View', () => view(name)));
      }
      actions.append(' ');
      actions.append(button('Delete', () => removeFile(name)));
    }
  }

  // Shows a text file in the page, below the file list.
  function view(name) {
    $('viewer-title').textContent = name;
    $('viewer-text').textContent = new TextDecoder().decode(readFile(name));
    $('viewer').hidden = false;
    $('viewer').scrollIntoView({ block: 'nearest' });
  }

  // Every file of the folder, the hidden scratch files too, once the user has said yes.
  async function removeAll() {
    const module = activeModule();
    const names = fileNames(module);
    if (!names.length) {
      note('There are no files to delete');
      return;
    }
    if (!window.confirm('Delete all ' + names.length + ' files (' + names.join(', ') +
                        ')? They cannot be brought back.')) {
      note('Nothing deleted');
      return;
    }
    for (const name of names) module.FS.unlink(FOLDER + '/' + name);
    await syncfs(module, false);
    refreshList();
    $('viewer').hidden = true;
    note('Deleted ' + names.length + ' files');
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

  // Adds a file to the folder. One of the same name in any case (the programs find a file
  // whatever the case of its name) is replaced only when the user agrees; then every such file
  // goes. True when the file was added.
  async function addFile(name, bytes) {
    const module = activeModule();
    const same = fileNames(module).filter((n) => n.toUpperCase() === name.toUpperCase());
    if (same.length) {
      const replace = window.confirm(same.join(', ') + (same.length > 1 ? ' are' : ' is') +
                                     ' already in the folder. Replace ' +
                                     (same.length > 1 ? 'them' : 'it') + ' with ' + name + '?');
      if (!replace) {
        note(name + ' not added: ' + same.join(', ') + ' kept as it was');
        return false;
      }
      for (const old of same) module.FS.unlink(FOLDER + '/' + old);
    }
    await writeFile(name, await bytes());
    note('Added ' + name);
    return true;
  }

  async function upload(files) {
    for (const file of files) {
      const name = baseName(file.name);
      if (!name || name === '.' || name === '..') continue;
      await addFile(name, async () => new Uint8Array(await file.arrayBuffer()));
    }
  }

  async function addExample(name) {
    const response = await fetch('examples/' + name);
    if (!response.ok) {
      note('The example ' + name + ' could not be fetched');
      return;
    }
    const bytes = new Uint8Array(await response.arrayBuffer());
    await addFile(name, async () => bytes);
  }

  // --- Console panel and status ------------------------------------------------------------

  // Programs print a character at a time. What they print waits in `consoleText` and reaches
  // the panel once a frame, appended as one text node, and the panel scrolls then: a run costs
  // the page in proportion to what it prints, however much the panel already holds. The panel
  // keeps the last CONSOLE_LIMIT characters, dropping its oldest nodes; `consoleText` keeps at
  // most twice as many, cut back to the limit when it grows past that.
  let consoleText = '';
  let unshown = 0;  // characters at the end of consoleText not yet in the panel
  let shown = 0;    // characters in the panel
  let frameAsked = false;
  function consoleWrite(text) {
    consoleText += text;
    unshown += text.length;
    if (consoleText.length > 2 * CONSOLE_LIMIT) consoleText = consoleText.slice(-CONSOLE_LIMIT);
    if (!frameAsked) {
      frameAsked = true;
      requestAnimationFrame(consoleFlush);
    }
  }

  function consoleFlush() {
    frameAsked = false;
    if (!unshown) return;
    const box = $('console');
    const text = consoleText.slice(-Math.min(unshown, CONSOLE_LIMIT));
    unshown = 0;
    box.append(text);
    shown += text.length;
    while (shown > CONSOLE_LIMIT) {
      const oldest = box.firstChild;
      const excess = shown - CONSOLE_LIMIT;
      if (oldest.length > excess) {
        oldest.deleteData(0, excess);
        shown -= excess;
      } else {
        shown -= oldest.length;
        oldest.remove();
      }
    }
    box.scrollTop = box.scrollHeight;
  }

  function note(text) {
    $('status').textContent = text;
  }

  // The line of a run's output that says why it failed: kova's error message (not the stop
  // line behind it), otherwise the first line on the error stream, otherwise the last line.
  function reasonOf(run) {
    const lines = (text) => text.split('\n').map((line) => line.trim()).filter((line) => line);
    const output = lines(run.output).filter((line) => line !== 'ERROR - CHECK FILENAME.LST FILE');
    return output.find((line) => /ERROR/.test(line)) || lines(run.errors)[0] ||
           output[output.length - 1] || '';
  }

  // --- The screen --------------------------------------------------------------------------

  // Before the first program runs, the screen says where to start.
  function drawStartHint() {
    const canvas = $('screen');
    const g = canvas.getContext('2d');
    g.fillStyle = '#000';
    g.fillRect(0, 0, canvas.width, canvas.height);
    g.textAlign = 'center';
    g.textBaseline = 'middle';
    g.fillStyle = '#fff';
    g.font = '20px monospace';
    g.fillText('Choose a program above', canvas.width / 2, canvas.height / 2 - 14);
    g.fillStyle = '#aaa';
    g.font = '14px monospace';
    g.fillText('kovaip builds a model, kova analyses it, kovaop shows the results',
               canvas.width / 2, canvas.height / 2 + 14);
  }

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

  // Each program's WebAssembly is compiled once, when the page first starts it (kova when the
  // page opens); every run after that only instantiates it. A program that cannot be loaded
  // is tried again at its next start.
  const compiled = {};
  function instantiateWasm(program, module) {
    return (imports, receive) => {
      compiled[program] = compiled[program] ||
        fetch(program + '.wasm', { credentials: 'same-origin' })
          .then((response) => {
            if (!response.ok) throw new Error(program + '.wasm: ' + response.status);
            return response.arrayBuffer();
          })
          .then((bytes) => WebAssembly.compile(bytes));
      compiled[program]
        .then((wasm) => WebAssembly.instantiate(wasm, imports))
        .then((instance) => receive(instance), (error) => {
          delete compiled[program];
          note(program + ' could not be loaded: ' + error);
          if (module.onAbort) module.onAbort(error);
        });
      return {};
    };
  }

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
    const reason = status !== null && status !== 0 ? reasonOf(run) : '';
    note(run.program + (status === null ? ' stopped'
                                        : status === 'aborted' ? ' failed'
                                                               : ' ended with status ' + status) +
         (reason ? ': ' + reason : ''));
  }

  // Whether kovaip runs with changes it has not stored: unless it said, when it last waited,
  // that its model holds nothing unstored.
  function kovaipUnstored() {
    const run = page.current;
    return Boolean(run && !run.ended && run.program === 'kovaip' && run.state.unstored !== false);
  }

  // Stopping kovaip loses what it has not stored: a start asks first.
  function mayStop(program) {
    if (!kovaipUnstored()) return true;
    if (program === 'kovaip') {
      return window.confirm('kovaip is running: starting it again stops it, and its unstored ' +
                            'changes will be lost. Start kovaip again?');
    }
    return window.confirm('kovaip is running: starting ' + program + ' stops it, and its ' +
                          'unstored changes will be lost. Stop kovaip and start ' + program + '?');
  }

  // Starts `program`; `name` is the model name, which each program takes whole on its command
  // line, `options` kova's options.
  async function start(program, name, options = []) {
    if (!mayStop(program)) {
      note('kovaip goes on running');
      if (page.current && page.current.module.canvas) page.current.module.canvas.focus();
      return;
    }
    const serial = ++runsAsked;
    page.asked = serial;
    await stop();
    await syncfs(filesModule, false).catch(() => {});
    if (serial !== runsAsked) return;  // another start was asked for meanwhile
    const graphical = program !== 'kova';
    const state = { program, serial, running: true, waiting: false, pushed: 0, waits: 0,
                    frames: 0, exitStatus: undefined, done: false, startedAt: performance.now() };
    const run = { program, state, module: null, ended: false, output: '', errors: '' };
    page.current = page.last = run;
    consoleWrite('\n--- ' + program + ' ---\n');
    note(program + ' is starting');
    setRunning(true);

    const module = {
      preRun: [mountFiles],
      stdout: (c) => {
        run.output += String.fromCharCode(c);
        consoleWrite(String.fromCharCode(c));
      },
      stderr: (c) => {
        run.errors += String.fromCharCode(c);
        consoleWrite(String.fromCharCode(c));
      },
      onExit: (status) => {
        state.exitedAt = performance.now();
        setTimeout(() => ended(run, status), 0);
      },
      onAbort: () => { setTimeout(() => ended(run, 'aborted'), 0); },
      kovaState: state,
    };
    module.arguments = name ? [...options, name] : options;
    if (graphical) {
      module.canvas = freshCanvas();
      module.kovaFit = fit;
      // Whenever the program waits for the user: its files into storage, and into the list.
      module.kovaSync = () => syncfs(module, false).then(refreshList);
      module.kovaSaved = (path) => {
        offer(baseName(path), module.FS.readFile(path));
        refreshList();
      };
    }
    module.instantiateWasm = instantiateWasm(program, module);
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
    const module = {
      noInitialRun: true,
      preRun: [mountFiles],
      stdout: () => {},
      stderr: () => {},
    };
    module.instantiateWasm = instantiateWasm('kova', module);
    filesModule = await window.KovaModule(module);
    refreshList();
    page.ready = true;
    note('Ready');
    setTimeout(readySparseSolver, 0);
  }

  // The engine first compiles a program quickly and optimises each function once it has run
  // for a while; a function already running keeps its first code. The sparse solver's
  // factorisation is one long call, so the page analyses a small plate of its own with it when
  // it opens (in memory, apart from the folder), and a first large model gets the optimised
  // code.
  function readySparseSolver() {
    const nx = 30, ny = 15;
    const node = (i, j) => i * (ny + 1) + j + 1;
    const lines = ['WARM', `${(nx + 1) * (ny + 1)} 1 1`];
    for (let i = 0; i <= nx; ++i) {
      for (let j = 0; j <= ny; ++j) lines.push(`${node(i, j)} ${+!i} ${+!i} 1 ${i} ${j} 0 0`);
    }
    lines.push('0', '1 1', `${node(nx, ny)} 2 -1`, `3 ${nx * ny} 1`, '1 2E5 0.3');
    for (let i = 0, k = 1; i < nx; ++i) {
      for (let j = 0; j < ny; ++j) {
        lines.push(`${k++} ${node(i, j)} ${node(i + 1, j)} ${node(i + 1, j + 1)} ${node(i, j + 1)} 1 0`);
      }
    }
    const module = {
      arguments: ['--solver', 'sparse', 'WARM'],
      preRun: [(m) => m.FS.writeFile('/WARM.ANA', lines.join('\n') + '\n')],
      stdin: () => null,
      stdout: () => {},
      stderr: () => {},
      onExit: () => {},
    };
    module.instantiateWasm = instantiateWasm('kova', module);
    window.KovaModule(module).catch(() => {});
  }

  const modelName = () => $('kova-name').value.trim();
  // An empty name starts kovaip with a new model and lets kovaop ask; kova needs one.
  $('run-kovaip').addEventListener('click', () => start('kovaip', modelName()));
  $('run-kovaop').addEventListener('click', () => start('kovaop', modelName()));
  $('run-kova').addEventListener('click', () => {
    const name = modelName();
    if (!name) {
      note('Type the model name for kova first');
      $('kova-name').focus();
      return;
    }
    const options = [];
    if ($('kova-reactions').checked) options.push('--reactions');
    if ($('kova-pool-auto').checked) options.push('--pool', 'auto');
    start('kova', name, options);
  });
  $('kova-name').addEventListener('keydown', (e) => {
    if (e.key === 'Enter') $('run-kova').click();
  });
  $('stop').addEventListener('click', stop);
  $('show-scratch').addEventListener('change', refreshList);
  $('delete-all').addEventListener('click', removeAll);
  $('viewer-close').addEventListener('click', () => { $('viewer').hidden = true; });
  $('upload').addEventListener('change', async (e) => {
    await upload(e.target.files);
    e.target.value = '';
  });
  for (const name of EXAMPLES) {
    $('examples').append(' ', button(name, () => addExample(name)));
  }
  window.addEventListener('resize', fit);
  // A reload or a closed tab would lose what kovaip has not stored: the browser asks first.
  window.addEventListener('beforeunload', (e) => {
    if (!kovaipUnstored()) return;
    e.preventDefault();
    e.returnValue = '';
  });
  // A graphical program ends from inside a resumed wait: the exit it throws to unwind itself
  // reaches the page, which has already taken the status (onExit).
  window.addEventListener('error', (e) => {
    if (e.error && e.error.name === 'ExitStatus') e.preventDefault();
  });
  window.addEventListener('unhandledrejection', (e) => {
    if (e.reason && e.reason.name === 'ExitStatus') e.preventDefault();
  });
  $('screen').addEventListener('mousedown', () => $('screen').focus());
  drawStartHint();
  fit();

  // For the tests: the files as the page sees them.
  page.fileNames = () => fileNames(activeModule());
  page.readFile = (name) => Array.from(readFile(name));
  page.consoleText = () => consoleText.slice(-CONSOLE_LIMIT);
  page.consolePanelText = () => $('console').textContent;
  page.consoleWriteForTest = consoleWrite;

  open().catch((error) => note('The page could not start: ' + error));
})();
