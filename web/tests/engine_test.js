'use strict';
// The page's engine (rigidsum-web.js, the library and rigidsum-view's
// drawing in WebAssembly) on node, against what the native programs wrote:
// on every end-to-end case that runs input.inp to the end, rigidsum.out and
// rigidsum.dbg byte for byte and the console's warnings line for line; on
// every case of rigidsum-view that writes a drawing, JSON or CSV, those
// byte for byte (the page makes no URDF, SDF or JSBSim file); an
// input of more components than rigidsum's table and a model's faults
// refused in its words; and
// the page, engine included, under 1 MB.
//
//   RIGIDSUM_WEB_PAGE=build-web/page RIGIDSUM_SOURCE_DIR=. node --test web/tests/engine_test.js
const test = require('node:test');
const assert = require('node:assert');
const fs = require('node:fs');
const path = require('node:path');
const vm = require('node:vm');

const PAGE = path.resolve(process.env.RIGIDSUM_WEB_PAGE);
const SOURCE = path.resolve(process.env.RIGIDSUM_SOURCE_DIR);
const CASES = path.join(SOURCE, 'tests', 'e2e');
const VIEW_CASES = path.join(SOURCE, 'apps', 'rigidsum-view', 'e2e');
const PART = {SUMMARY: 0, REPORT: 1, TRACE: 2, DRAWING: 3, JSON: 4, CSV: 5};
const WARNING = 'rigidsum: warning: ';
const NATIVE_NOTE = 'Note: The following floating-point exceptions are signalling:';
const WASM_NOTE = 'Note: the floating-point exceptions are not known in WebAssembly';

const enginePromise = require(path.join(PAGE, 'rigidsum-web.js'))();

// Runs the engine as the page does; every part as bytes, the summary parsed.
function run(engine, name, bytes) {
  const nameBytes = Buffer.from(name + '\0');
  const namePtr = engine._malloc(nameBytes.length), textPtr = engine._malloc(bytes.length + 1);
  engine.HEAPU8.set(nameBytes, namePtr);
  engine.HEAPU8.set(bytes, textPtr);
  const status = engine._rigidsum_web_run(namePtr, textPtr, bytes.length);
  engine._free(namePtr);
  engine._free(textPtr);
  const part = (k) => {
    const at = engine._rigidsum_web_part(k);
    return Buffer.from(engine.HEAPU8.slice(at, at + engine._rigidsum_web_part_size(k)));
  };
  return {
    status,
    summary: JSON.parse(part(PART.SUMMARY).toString()),
    report: part(PART.REPORT), trace: part(PART.TRACE), drawing: part(PART.DRAWING),
    json: part(PART.JSON), csv: part(PART.CSV),
  };
}

function read(...parts) {
  return fs.readFileSync(path.join(...parts));
}

function lines(buffer) {
  return buffer.toString('latin1').split('\n').filter((l) => l !== '');
}

// The first place two buffers differ, for a failure's message.
function difference(want, have) {
  let n = 0;
  while (n < want.length && n < have.length && want[n] === have[n]) ++n;
  return `differ at byte ${n}: expected ${JSON.stringify(want.subarray(n, n + 40).toString('latin1'))}, ` +
      `got ${JSON.stringify(have.subarray(n, n + 40).toString('latin1'))}`;
}

function assertSameBytes(have, want, what) {
  assert.ok(Buffer.compare(have, want) === 0, `${what}: ${difference(want, have)}`);
}

// The file of that name anywhere in `dir`'s expected files ("out/rigidsum.out").
function expectedFile(dir, name) {
  for (const sub of ['', 'out']) {
    const file = path.join(dir, 'expected', sub, name);
    if (fs.existsSync(file)) return file;
  }
  return null;
}

// The cases that run input.inp, as it is in the folder, to the end: no
// typed answers, no setup that changes the input, input.inp on the command
// line or none, status 0 or 1 and both files written.
function casesRunningInput() {
  return fs.readdirSync(CASES).filter((name) => {
    const dir = path.join(CASES, name);
    if (!fs.statSync(dir).isDirectory() || fs.existsSync(path.join(dir, 'stdin'))) return false;
    if (!fs.existsSync(path.join(dir, 'input.inp'))) return false;
    const setup = path.join(dir, 'setup');
    if (fs.existsSync(setup) && read(setup).toString().includes('input.inp')) return false;
    const args = fs.existsSync(path.join(dir, 'args')) ? read(dir, 'args').toString().split(/\s+/).filter(Boolean) : [];
    if (args.length > 0 && args[args.length - 1] !== 'input.inp') return false;
    const status = read(dir, 'expected', 'status').toString().trim();
    return (status === '0' || status === '1') && expectedFile(dir, 'rigidsum.dbg') !== null;
  }).sort();
}

test('the engine gives the console program\'s files and warnings on each case that runs input.inp', async (t) => {
  const engine = await enginePromise;
  const cases = casesRunningInput();
  assert.ok(cases.length >= 40, `only ${cases.length} cases run input.inp`);
  for (const name of cases) {
    await t.test(name, () => {
      const dir = path.join(CASES, name);
      const r = run(engine, 'input.inp', read(dir, 'input.inp'));
      assert.strictEqual(r.status, 0);
      assertSameBytes(r.report, read(expectedFile(dir, 'rigidsum.out')), 'rigidsum.out');
      assertSameBytes(r.trace, read(expectedFile(dir, 'rigidsum.dbg')), 'rigidsum.dbg');
      // The error stream holds the warnings and the note, nothing else.
      const stderr = lines(read(dir, 'expected', 'stderr')).filter((l) => !l.startsWith(NATIVE_NOTE));
      assert.deepStrictEqual(r.summary.warnings, stderr.map((l) => Buffer.from(l, 'latin1').toString()));
      assert.ok(stderr.every((l) => l.startsWith(WARNING)));
      assert.strictEqual(r.summary.note, WASM_NOTE);
      // The console's count line, and the solver's error line when there is one.
      const stdout = read(dir, 'expected', 'stdout').toString();
      const count = stdout.match(/^ +(\d+)  objects read from input file$/m);
      if (count !== null) assert.strictEqual(r.summary.count, Number(count[1]));
      assert.strictEqual(r.summary.structure.principal === null, stdout.includes('Error!  ierr='));
    });
  }
});

test('the example in the page is examples/aircraft.inp, and gives its report and trace', async () => {
  const engine = await enginePromise;
  const context = {};
  vm.runInNewContext(read(PAGE, 'example.js').toString(), context);
  const example = context.RIGIDSUM_EXAMPLE;
  assert.strictEqual(example.name, 'aircraft.inp');
  assertSameBytes(Buffer.from(example.text), read(SOURCE, 'examples', 'aircraft.inp'), 'example.js');
  const r = run(engine, example.name, Buffer.from(example.text));
  assertSameBytes(r.report, read(SOURCE, 'examples', 'aircraft.out'), 'rigidsum.out');
  assertSameBytes(r.trace, read(SOURCE, 'examples', 'aircraft.dbg'), 'rigidsum.dbg');
  assert.deepStrictEqual(r.summary.warnings, []);
  assert.strictEqual(r.summary.count, 22);
  assert.strictEqual(r.summary.components.length, 22);
  assert.strictEqual(r.summary.components[0].name, 'Spinner');
  assert.strictEqual(r.summary.components[0].shape, 'cone frustum');
  // The report's digits: "System weight     2.03556E+03".
  assert.strictEqual(r.summary.structure.weight.text, '2035.56');
  assert.strictEqual(Number(r.summary.structure.weight.exact).toPrecision(6), '2035.56');
});

test('the drawing and the exports are rigidsum-view\'s, byte for byte, on each of its cases', async (t) => {
  const engine = await enginePromise;
  const PAGE_KINDS = ['.svg', '.json', '.csv'];
  let cases = 0;
  for (const name of fs.readdirSync(VIEW_CASES).sort()) {
    const dir = path.join(VIEW_CASES, name);
    if (!fs.statSync(dir).isDirectory()) continue;
    // The cases of the URDF, SDF and JSBSim files alone, which the page does
    // not make, are not the page's.
    const files = fs.readdirSync(path.join(dir, 'expected')).filter((f) => PAGE_KINDS.includes(path.extname(f)));
    if (files.length === 0) continue;
    ++cases;
    await t.test(name, () => {
      const r = run(engine, 'input.inp', read(dir, 'input.inp'));
      for (const file of files) {
        const have = {'.svg': r.drawing, '.json': r.json, '.csv': r.csv}[path.extname(file)];
        assertSameBytes(have, read(dir, 'expected', file), file);
      }
    });
  }
  assert.ok(cases >= 7, `only ${cases} cases of rigidsum-view`);
});

test('a model\'s faults are refused in the console program\'s words, one line each', async () => {
  const engine = await enginePromise;
  const dir = path.join(SOURCE, 'tests', 'model_e2e', '009-every-fault-of-a-model');
  const r = run(engine, 'plane.toml', read(dir, 'plane.toml'));
  assert.strictEqual(r.status, 2);
  assert.deepStrictEqual(r.summary.failure.split('\n'), lines(read(dir, 'expected', 'stderr')));
});

test('more components than rigidsum\'s table are refused in the console program\'s words', async () => {
  const engine = await enginePromise;
  let text = '';
  for (let i = 1; i <= 201; ++i) text += `Tube ${i}\n2 0.1 3 2 0 0 0\n0 0 0 20 0 0 0 0 0\n`;
  const r = run(engine, 'input.inp', Buffer.from(text));
  assert.strictEqual(r.status, 2);
  const stderr = lines(read(CASES, '012-too-many-components', 'expected', 'stderr'));
  assert.deepStrictEqual([r.summary.failure, ...r.summary.warnings], stderr);
  for (const part of [r.report, r.trace, r.drawing, r.json, r.csv]) assert.strictEqual(part.length, 0);
  // The next run is whole again.
  const again = run(engine, 'input.inp', read(CASES, '001-single-tube', 'input.inp'));
  assert.strictEqual(again.status, 0);
  assertSameBytes(again.report, read(CASES, '001-single-tube', 'expected', 'rigidsum.out'), 'rigidsum.out');
});

test('the page with its engine is under 1 MB', () => {
  let total = 0;
  for (const file of fs.readdirSync(PAGE)) total += fs.statSync(path.join(PAGE, file)).size;
  assert.ok(total < 1000000, `the page takes ${total} bytes`);
  // The WebAssembly is inside the script: the page fetches nothing.
  assert.ok(!fs.readdirSync(PAGE).some((f) => f.endsWith('.wasm')));
});
