// The page's kova (its WebAssembly module) run in this node process, for the tests and the
// benchmarks that hold it against the native kova.
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { join } from 'node:path';
import { performance } from 'node:perf_hooks';

// The run function of the web build in `web`: compiles kova.wasm once; each run instantiates
// it, writes NAME.ANA in its memory file system, answers its question with `typed` and runs
// main with `options`. Gives the exit status, the time, the console and the module (its FS).
export function pageKova(web) {
  const factory = createRequire(import.meta.url)(join(web, 'kova.js'));
  const wasm = new WebAssembly.Module(readFileSync(join(web, 'kova.wasm')));
  return async (name, text, { options = [], typed = null } = {}) => {
    const input = typed === null ? [] : Array.from(Buffer.from(typed + '\n'));
    let status = null, console = '';
    const start = performance.now();
    const module = await factory({
      instantiateWasm: (imports, done) => {
        WebAssembly.instantiate(wasm, imports).then((instance) => done(instance));
        return {};
      },
      arguments: options,
      preRun: [(m) => m.FS.writeFile('/' + name + '.ANA', text)],
      stdin: () => (input.length ? input.shift() : null),
      stdout: (c) => { console += String.fromCharCode(c); },
      stderr: (c) => { console += String.fromCharCode(c); },
      onExit: (code) => { status = code; },
      quit: (code, toThrow) => { throw toThrow; },
    });
    return { status, ms: performance.now() - start, console, module };
  };
}
