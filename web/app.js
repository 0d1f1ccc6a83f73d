// The page: hands an input file's bytes to the engine (rigidsum-web.js, the
// library compiled to WebAssembly) and places what it returns. Every number
// and every message comes from the engine as text; nothing is computed here.
'use strict';

(function () {
  const PART = {SUMMARY: 0, REPORT: 1, TRACE: 2, DRAWING: 3, JSON: 4, CSV: 5};
  const $ = (id) => document.getElementById(id);
  let engine = null;   // the WebAssembly module, once it is ready
  let waiting = null;  // an input given before it was
  let urls = [];       // the object URLs of the last run's files

  // The bytes of one part of the last run.
  function part(which) {
    const at = engine._rigidsum_web_part(which), size = engine._rigidsum_web_part_size(which);
    return engine.HEAPU8.slice(at, at + size);
  }

  function text(bytes) {
    return new TextDecoder().decode(bytes);
  }

  // Has the engine run the input file `name` whose content is `bytes` (a
  // Uint8Array); returns its status (0 computed, 2 refused) and the time it took.
  function compute(name, bytes) {
    const nameBytes = new TextEncoder().encode(name + '\0');
    const namePtr = engine._malloc(nameBytes.length), textPtr = engine._malloc(bytes.length + 1);
    engine.HEAPU8.set(nameBytes, namePtr);
    engine.HEAPU8.set(bytes, textPtr);
    const start = performance.now();
    const status = engine._rigidsum_web_run(namePtr, textPtr, bytes.length);
    const elapsed = performance.now() - start;
    engine._free(namePtr);
    engine._free(textPtr);
    return {status, elapsed};
  }

  // Runs the input file and shows what it gives.
  function run(name, bytes) {
    if (engine === null) {
      waiting = {name, bytes};
      return;
    }
    const {status, elapsed} = compute(name, bytes);
    show(status, JSON.parse(text(part(PART.SUMMARY))), name, elapsed);
  }

  function setValue(cell, value) {
    cell.textContent = value.text;
    if (value.exact !== '') cell.title = value.exact;
    else cell.removeAttribute('title');
  }

  function cell(row, value, tag) {
    const c = document.createElement(tag || 'td');
    if (typeof value === 'string') c.textContent = value;
    else setValue(c, value);
    row.appendChild(c);
    return c;
  }

  function offer(id, which, type, fileName) {
    const blob = new Blob([part(which)], {type});
    const url = URL.createObjectURL(blob);
    urls.push(url);
    const link = $(id);
    link.href = url;
    if (fileName) link.download = fileName;
    return url;
  }

  // The input's name without its extension, for the drawing and the exports.
  function baseName(name) {
    const base = name.replace(/^.*[\\/]/, '');
    const dot = base.lastIndexOf('.');
    return (dot > 0 ? base.slice(0, dot) : base) || 'input';
  }

  function show(status, summary, name, elapsed) {
    for (const url of urls) URL.revokeObjectURL(url);
    urls = [];
    const components = summary.count === 1 ? 'component' : 'components';
    const warnings = summary.warnings.join('\n');
    if (status !== 0) {
      $('output').hidden = true;
      $('failure').hidden = false;
      $('failure').textContent = summary.failure + (warnings ? '\n' + warnings : '');
      $('status').textContent = summary.count + ' complete ' + components + ' in ' + name + ': not computed.';
      return;
    }
    $('failure').hidden = true;
    $('warnings').textContent = warnings;
    $('warnings').hidden = warnings === '';
    $('no-warnings').hidden = warnings !== '';
    $('note').textContent = summary.note;

    const s = summary.structure;
    for (const td of document.querySelectorAll('#totals td[data-key], #inertias td[data-key]')) {
      const [key, index] = td.dataset.key.split('.');
      setValue(td, index === undefined ? s[key] : s[key][Number(index)]);
    }
    const principal = $('principal').tBodies[0];
    principal.replaceChildren();
    $('principal').parentElement.hidden = s.principal === null;
    $('no-principal').hidden = s.principal !== null;
    $('no-principal').textContent = summary.solver_note;
    if (s.principal !== null) {
      s.principal.forEach((p, k) => {
        const row = principal.insertRow();
        cell(row, String(k + 1), 'th').scope = 'row';
        cell(row, p.moment);
        for (const c of p.axis) cell(row, c);
      });
    }

    const rows = $('components').tBodies[0];
    rows.replaceChildren();
    for (const c of summary.components) {
      const row = rows.insertRow();
      if (c.warned) row.className = 'warned';
      cell(row, String(c.number), 'th').scope = 'row';
      cell(row, c.name + (c.warned ? ' (see the warnings)' : ''));
      cell(row, c.shape + ' (' + c.code + ')');
      cell(row, c.weight);
      for (const v of c.cg) cell(row, v);
      for (const v of c.inertia) cell(row, v);
    }

    const base = baseName(name);
    offer('download-out', PART.REPORT, 'application/octet-stream');
    offer('download-dbg', PART.TRACE, 'application/octet-stream');
    $('drawing').src = offer('download-svg', PART.DRAWING, 'image/svg+xml', base + '.svg');
    offer('download-json', PART.JSON, 'application/json', base + '.json');
    offer('download-csv', PART.CSV, 'text/csv', base + '.csv');

    $('output').hidden = false;
    $('status').textContent = summary.count + ' ' + components + ' read from ' + name + ', computed and drawn in ' +
        elapsed.toFixed(1) + ' ms.';
  }

  function runText() {
    run($('name').value.trim() || 'input.inp', new TextEncoder().encode($('text').value));
  }

  function runFile(file) {
    file.arrayBuffer().then((buffer) => {
      const bytes = new Uint8Array(buffer);
      $('name').value = file.name;
      $('text').value = text(bytes);
      run(file.name, bytes);
    }, (error) => {
      $('status').textContent = 'Cannot read ' + file.name + ': ' + error.message;
    });
  }

  $('file').addEventListener('change', () => {
    if ($('file').files.length > 0) runFile($('file').files[0]);
  });
  $('compute').addEventListener('click', runText);
  $('example').addEventListener('click', () => {
    $('name').value = RIGIDSUM_EXAMPLE.name;
    $('text').value = RIGIDSUM_EXAMPLE.text;
    runText();
  });
  // Ctrl+Enter in the text computes it.
  $('text').addEventListener('keydown', (e) => {
    if (e.key === 'Enter' && (e.ctrlKey || e.metaKey)) {
      e.preventDefault();
      runText();
    }
  });

  // A file dropped on the box, or anywhere on the page, is opened rather
  // than shown by the browser in place of the page; dragged text is left to
  // the browser (into the text box).
  const drop = $('drop');
  const hasFiles = (e) => e.dataTransfer !== null && Array.from(e.dataTransfer.types).includes('Files');
  document.addEventListener('dragover', (e) => {
    if (!hasFiles(e)) return;
    e.preventDefault();
    drop.classList.add('over');
  });
  document.addEventListener('dragleave', (e) => {
    if (e.relatedTarget === null) drop.classList.remove('over');
  });
  document.addEventListener('drop', (e) => {
    drop.classList.remove('over');
    if (!hasFiles(e)) return;
    e.preventDefault();
    if (e.dataTransfer.files.length > 0) runFile(e.dataTransfer.files[0]);
  });

  RigidsumEngine().then((module) => {
    engine = module;
    window.rigidsumEngine = module;  // for measuring it (web/bench/measure.py)
    // The browser compiles each WebAssembly function when it is first
    // called: one run of the example, not shown, has that done before the
    // first input comes.
    compute(RIGIDSUM_EXAMPLE.name, new TextEncoder().encode(RIGIDSUM_EXAMPLE.text));
    $('compute').disabled = false;
    $('example').disabled = false;
    $('status').textContent = 'Ready: open, drop or paste an input file.';
    document.body.dataset.engine = 'ready';
    if (waiting !== null) run(waiting.name, waiting.bytes);
  }, (error) => {
    $('status').textContent = 'The engine did not start: ' + error;
  });
})();
