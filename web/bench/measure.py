#!/usr/bin/env python3
"""Measures the page in headless Chromium: its size, and how long the
engine takes on examples/aircraft.inp, served from 127.0.0.1 as the page
test serves it (web/tests/page_test.py starts the server and the browser).

    measure.py PAGE_DIR SOURCE_DIR [RUNS]

Prints the bytes of the page's files, then the times: of the first run of
the page's engine once the page has loaded (the page runs the example once,
unseen, as it loads); of the first run of a fresh engine (which includes
compiling the WebAssembly functions it calls for the first time); and the
mean of RUNS runs after it (default 2000), for the reading and computation
alone and for the page's whole run (the report, the trace, the drawing, the
exports and the summary too).
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests"))
import page_test  # noqa: E402
import tempfile  # noqa: E402
import shutil  # noqa: E402

from selenium.webdriver.common.by import By  # noqa: E402
from selenium.webdriver.support.ui import WebDriverWait  # noqa: E402

MEASURE = r"""
const [text, runs] = arguments;
const e = window.rigidsumEngineForMeasuring;
const bytes = new TextEncoder().encode(text), name = new TextEncoder().encode('aircraft.inp\0');
// The same addresses in both instances: they start alike.
const t = e._malloc(bytes.length + 1), n = e._malloc(name.length);
e.HEAPU8.set(bytes, t); e.HEAPU8.set(name, n);
const pt = window.rigidsumEngine._malloc(bytes.length + 1), pn = window.rigidsumEngine._malloc(name.length);
window.rigidsumEngine.HEAPU8.set(bytes, pt); window.rigidsumEngine.HEAPU8.set(name, pn);
const time = (f, count) => { const s = performance.now(); for (let i = 0; i < count; ++i) f(); return (performance.now() - s) / count; };
const result = {};
const page = window.rigidsumEngine;  // the page's, which ran the example once as the page loaded
result.page_first_run = time(() => page._rigidsum_web_run(pn, pt, bytes.length), 1);
result.first_compute = time(() => e._rigidsum_web_compute_only(t, bytes.length), 1);
result.first_run = time(() => e._rigidsum_web_run(n, t, bytes.length), 1);
result.compute = time(() => e._rigidsum_web_compute_only(t, bytes.length), runs);
result.run = time(() => e._rigidsum_web_run(n, t, bytes.length), Math.max(1, runs / 10));
e._free(t); e._free(n);
return result;
"""


def main(argv):
    if len(argv) < 3:
        print(__doc__)
        return 2
    page, source = os.path.abspath(argv[1]), os.path.abspath(argv[2])
    runs = int(argv[3]) if len(argv) > 3 else 2000
    total = 0
    for name in sorted(os.listdir(page)):
        size = os.path.getsize(os.path.join(page, name))
        total += size
        print("%-18s %9d bytes" % (name, size))
    print("%-18s %9d bytes (%.2f MB)" % ("the page", total, total / 1e6))

    with open(os.path.join(source, "examples", "aircraft.inp")) as f:
        text = f.read()
    work = tempfile.mkdtemp(prefix="rigidsum-measure-")
    server = page_test.StaticServer(page)
    driver = page_test.start_browser(work, os.path.join(work, "profile"))
    try:
        driver.get(server.url + "index.html")
        WebDriverWait(driver, 30).until(
            lambda d: d.find_element(By.TAG_NAME, "body").get_attribute("data-engine") == "ready")
        # A second instance of the engine, in the same page, that no run has warmed.
        driver.execute_async_script(
            "const done = arguments[0];"
            "RigidsumEngine().then(m => { window.rigidsumEngineForMeasuring = m; done(); });")
        r = driver.execute_script(MEASURE, text, runs)
    finally:
        driver.quit()
        server.stop()
        shutil.rmtree(work, ignore_errors=True)
    print("aircraft.inp, first in a fresh engine: reading and computing %.3f ms, the whole run %.3f ms"
          % (r["first_compute"], r["first_run"]))
    print("aircraft.inp, the page's first run after it loaded: the whole run %.3f ms" % r["page_first_run"])
    print("aircraft.inp, mean of %d runs:  reading and computing %.4f ms" % (runs, r["compute"]))
    print("aircraft.inp, mean of %d runs:  the whole run (report, trace, drawing, exports) %.4f ms"
          % (max(1, runs // 10), r["run"]))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
