#!/usr/bin/env python3
"""The page in a real browser: Debian's Chromium, headless, driven by
chromium-driver through Selenium, the page served by a static server on
127.0.0.1 that this test starts and stops (and from file://).

    page_test.py PAGE_DIR SOURCE_DIR                 the tests
    page_test.py PAGE_DIR SOURCE_DIR --screenshot F  a picture of the page
                                                     with the example, at
                                                     1280 pixels wide, down
                                                     to the drawing's end

The tests open examples/aircraft.inp and check that every total shown is the
number examples/aircraft.out prints, download rigidsum.out and rigidsum.dbg
and compare them with the console program's, open a faulty input and see its
warnings in the console program's words, paste a text, work the page with
the keyboard alone, and read it at 1280 and at 400 pixels wide.
"""
import decimal
import functools
import http.server
import os
import shutil
import sys
import tempfile
import threading
import time
import unittest

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import WebDriverWait

PAGE = SOURCE = None
WAIT = 30  # seconds for anything the page does
WASM_NOTE = "Note: the floating-point exceptions are not known in WebAssembly"


def chromium_binary():
    for path in ("/usr/lib/chromium/chromium", shutil.which("chromium")):
        if path and os.path.exists(path):
            return path
    raise RuntimeError("no chromium")


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


class StaticServer:
    """The page's folder on 127.0.0.1, on a port of the system's choosing."""

    def __init__(self, directory):
        handler = functools.partial(QuietHandler, directory=directory)
        self.server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        self.thread = threading.Thread(target=self.server.serve_forever, kwargs={"poll_interval": 0.1}, daemon=True)
        self.thread.start()
        self.url = "http://127.0.0.1:%d/" % self.server.server_address[1]

    def stop(self):
        self.server.shutdown()
        self.server.server_close()
        self.thread.join(timeout=10)


def start_browser(downloads, profile, width=1280, height=1000):
    options = webdriver.ChromeOptions()
    options.binary_location = chromium_binary()
    for flag in ("--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
                 "--disable-background-networking", "--disable-component-update", "--disable-sync",
                 "--user-data-dir=" + profile, "--window-size=%d,%d" % (width, height)):
        options.add_argument(flag)
    if os.geteuid() == 0:
        options.add_argument("--no-sandbox")  # Chromium's sandbox refuses to run as root
    options.add_experimental_option("prefs", {"download.default_directory": downloads,
                                              "download.prompt_for_download": False})
    options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
    driver = webdriver.Chrome(service=Service(executable_path=shutil.which("chromedriver")), options=options)
    driver.set_page_load_timeout(WAIT)
    driver.set_script_timeout(WAIT)
    driver.execute_cdp_cmd("Browser.setDownloadBehavior", {"behavior": "allow", "downloadPath": downloads})
    return driver


def report_values(report):
    """The numbers of the report's system section by label, as Decimals."""
    values = {}
    for line in report.decode("latin-1").splitlines():
        for label in ("System weight", "Ixx0,Iyy0,Izz0", "xbap,ybar,zbar", "Ixx,Iyy,Izz", "Ixy,Ixz,Iyz"):
            if line.startswith(" " + label):
                values[label] = [decimal.Decimal(v) for v in line[len(label) + 1:].split()]
        if line.startswith(" eigenvalue"):
            values.setdefault("eigenvalue", []).append(decimal.Decimal(line.split()[2]))
        if line.startswith(" eigenvector"):
            values.setdefault("eigenvector", []).append([decimal.Decimal(v) for v in line.split()[2:]])
    return values


def console_warnings(case):
    """The warning lines of an end-to-end case's expected error stream."""
    with open(os.path.join(SOURCE, "tests", "e2e", case, "expected", "stderr"), "rb") as f:
        return [l for l in f.read().decode().splitlines() if l.startswith("rigidsum: warning: ")]


class PageTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.work = tempfile.mkdtemp(prefix="rigidsum-page-test-")
        cls.downloads = os.path.join(cls.work, "downloads")
        os.mkdir(cls.downloads)
        cls.server = StaticServer(PAGE)
        cls.driver = start_browser(cls.downloads, os.path.join(cls.work, "profile"))

    @classmethod
    def tearDownClass(cls):
        try:
            cls.driver.quit()
        finally:
            cls.server.stop()
            shutil.rmtree(cls.work, ignore_errors=True)

    # ---- helpers

    def load(self, url=None):
        self.driver.get(url or self.server.url + "index.html")
        WebDriverWait(self.driver, WAIT).until(
            lambda d: d.find_element(By.TAG_NAME, "body").get_attribute("data-engine") == "ready")

    def by_id(self, element_id):
        return self.driver.find_element(By.ID, element_id)

    def wait_for_status(self, words):
        WebDriverWait(self.driver, WAIT).until(lambda d: words in self.by_id("status").text)

    def shown(self, key):
        return self.driver.find_element(By.CSS_SELECTOR, 'td[data-key="%s"]' % key).text

    def download(self, link_id, name):
        path = os.path.join(self.downloads, name)
        if os.path.exists(path):
            os.remove(path)
        self.by_id(link_id).click()
        deadline = time.monotonic() + WAIT
        while time.monotonic() < deadline:
            partial = [n for n in os.listdir(self.downloads) if n.endswith(".crdownload")]
            if os.path.exists(path) and not partial:
                with open(path, "rb") as f:
                    return f.read()
            time.sleep(0.05)
        self.fail("%s was not downloaded" % name)

    def severe_console_messages(self):
        return [e for e in self.driver.get_log("browser") if e["level"] == "SEVERE"]

    def open_file(self, path):
        self.by_id("file").send_keys(path)

    # ---- tests

    def test_example_totals_are_the_reports_and_the_files_are_the_consoles(self):
        self.load()
        self.open_file(os.path.join(SOURCE, "examples", "aircraft.inp"))
        self.wait_for_status("22 components read from aircraft.inp")
        with open(os.path.join(SOURCE, "examples", "aircraft.out"), "rb") as f:
            report = f.read()
        want = report_values(report)
        D = decimal.Decimal
        self.assertEqual(D(self.shown("weight")), want["System weight"][0])
        for k in range(3):
            self.assertEqual(D(self.shown("cg.%d" % k)), want["xbap,ybar,zbar"][k])
            self.assertEqual(D(self.shown("inertia_origin.%d" % k)), want["Ixx0,Iyy0,Izz0"][k])
            self.assertEqual(D(self.shown("inertia_cg.%d" % k)), want["Ixx,Iyy,Izz"][k])
            self.assertEqual(D(self.shown("products_cg.%d" % k)), want["Ixy,Ixz,Iyz"][k])
        rows = self.driver.find_elements(By.CSS_SELECTOR, "#principal tbody tr")
        self.assertEqual(len(rows), 3)
        for k, row in enumerate(rows):
            cells = [D(c.text) for c in row.find_elements(By.TAG_NAME, "td")]
            self.assertEqual(cells[0], want["eigenvalue"][k])
            self.assertEqual(cells[1:], want["eigenvector"][k])
        # The seventeen digits behind the six.
        self.assertEqual(round(float(self.driver.find_element(
            By.CSS_SELECTOR, 'td[data-key="weight"]').get_attribute("title")), 2), 2035.56)

        components = self.driver.find_elements(By.CSS_SELECTOR, "#components tbody tr")
        self.assertEqual(len(components), 22)
        first = [c.text for c in components[0].find_elements(By.CSS_SELECTOR, "th, td")]
        self.assertEqual(first[:3], ["1", "Spinner", "cone frustum (3)"])
        self.assertEqual(D(first[3]), D(report.decode().split("Weight, lbs.")[1].split()[0]))

        self.assertTrue(self.by_id("no-warnings").is_displayed())
        self.assertEqual(self.by_id("note").text, WASM_NOTE)
        self.assertTrue(self.driver.execute_script(
            "const i = document.getElementById('drawing'); return i.complete && i.naturalWidth > 0;"))

        self.assertEqual(self.download("download-out", "rigidsum.out"), report)
        with open(os.path.join(SOURCE, "examples", "aircraft.dbg"), "rb") as f:
            self.assertEqual(self.download("download-dbg", "rigidsum.dbg"), f.read())
        drawing = self.download("download-svg", "aircraft.svg")
        self.assertTrue(drawing.startswith(b"<?xml") and b"Spinner" in drawing)
        self.assertEqual(self.severe_console_messages(), [])

    def test_faulty_input_shows_the_consoles_warnings(self):
        self.load()
        case = os.path.join(SOURCE, "tests", "e2e", "705-decimal-comma", "input.inp")
        self.open_file(case)
        self.wait_for_status("read from input.inp")
        want = console_warnings("705-decimal-comma")
        self.assertGreaterEqual(len(want), 3)
        self.assertEqual(self.by_id("warnings").text.splitlines(), want)
        self.assertFalse(self.by_id("no-warnings").is_displayed())
        with open(os.path.join(SOURCE, "tests", "e2e", "705-decimal-comma", "expected", "rigidsum.out"), "rb") as f:
            self.assertEqual(self.download("download-out", "rigidsum.out"), f.read())

    def test_pasted_text_with_a_typo_stops_the_reading_there(self):
        self.load()
        text = ("Base plate\n10 0.1 0.5 8 0 0 0\n0 0 0 12 0 0 0 0 0\n"
                "Upright tube\n2 0.1 1 0.8.75 0 0 0\n6 0 0.25 6 0 20.25 0 0 0\n"
                "Lamp, 3 lb\n1 3 0 0 0 0 0\n6 0 21 0 0 0 0 0 0\n")
        self.by_id("text").send_keys(text)
        name = self.by_id("name")
        name.clear()
        name.send_keys("bracket.inp")
        self.by_id("compute").click()
        self.wait_for_status("1 component read from bracket.inp")
        self.assertEqual(self.by_id("warnings").text,
                         'rigidsum: warning: bracket.inp, line 5: item 4, "0.8.75", is not a number; '
                         'reading stopped there, 1 component read')
        self.assertEqual(len(self.driver.find_elements(By.CSS_SELECTOR, "#components tbody tr")), 1)

    def test_a_dropped_file_is_opened(self):
        self.load()
        with open(os.path.join(SOURCE, "tests", "e2e", "701-typo-stops-reading", "input.inp"), "rb") as f:
            text = f.read().decode("latin-1")
        self.driver.execute_script(
            "const t = new DataTransfer(); t.items.add(new File([arguments[0]], 'dropped.inp'));"
            "document.getElementById('drop').dispatchEvent("
            "new DragEvent('drop', {dataTransfer: t, bubbles: true, cancelable: true}));", text)
        self.wait_for_status("read from dropped.inp")
        self.assertEqual(self.by_id("name").get_attribute("value"), "dropped.inp")
        want = [l.replace("input.inp", "dropped.inp") for l in console_warnings("701-typo-stops-reading")]
        self.assertEqual(self.by_id("warnings").text.splitlines(), want)

    def test_more_components_than_the_table_are_refused(self):
        self.load()
        text = "".join("Tube %d\n2 0.1 3 2 0 0 0\n0 0 0 20 0 0 0 0 0\n" % i for i in range(1, 202))
        self.driver.execute_script("document.getElementById('text').value = arguments[0];", text)
        self.by_id("compute").click()
        self.wait_for_status("not computed")
        self.assertEqual(self.by_id("failure").text,
                         "rigidsum: input.inp: 201 complete components, more than the limit of 200")
        self.assertFalse(self.by_id("output").is_displayed())

    def test_a_model_runs_as_the_console_runs_it_and_a_faulty_one_is_refused(self):
        self.load()
        self.open_file(os.path.join(SOURCE, "examples", "aircraft.toml"))
        self.wait_for_status("22 components read from aircraft.toml")
        # The model of the example computes the example's very files.
        for suffix, link in (("out", "download-out"), ("dbg", "download-dbg")):
            with open(os.path.join(SOURCE, "examples", "aircraft." + suffix), "rb") as f:
                self.assertEqual(self.download(link, "rigidsum." + suffix), f.read())
        case = os.path.join(SOURCE, "tests", "model_e2e", "002-model-error-keeps-earlier-files")
        self.open_file(os.path.join(case, "plane.toml"))
        self.wait_for_status("not computed")
        with open(os.path.join(case, "expected", "stderr"), "rb") as f:
            self.assertEqual(self.by_id("failure").text, f.read().decode().strip())
        self.assertFalse(self.by_id("output").is_displayed())

    def test_keyboard_alone(self):
        self.load()
        order = []
        for _ in range(12):
            ActionChains(self.driver).send_keys(Keys.TAB).perform()
            active = self.driver.switch_to.active_element
            order.append(active.get_attribute("id") or active.get_attribute("class"))
            if order[-1] == "example":
                break
        self.assertEqual(order, ["skip", "file", "text", "name", "compute", "example"])
        ActionChains(self.driver).send_keys(Keys.ENTER).perform()
        self.wait_for_status("22 components read from aircraft.inp")
        # Ctrl+Enter in the text computes it too.
        text = self.by_id("text")
        text.send_keys(Keys.CONTROL, Keys.END)
        text.send_keys(Keys.CONTROL, Keys.ENTER)
        self.wait_for_status("22 components read from aircraft.inp")
        # Every control has a label; every table a caption or a heading
        # that names it, and header cells.
        unlabelled = self.driver.execute_script(
            "return [...document.querySelectorAll('input, textarea')].filter(e => e.labels.length === 0)"
            ".map(e => e.id);")
        self.assertEqual(unlabelled, [])
        for table in self.driver.find_elements(By.TAG_NAME, "table"):
            name = self.driver.execute_script(
                "const t = arguments[0], l = t.getAttribute('aria-labelledby');"
                "return l ? document.getElementById(l).textContent : t.caption && t.caption.textContent;", table)
            self.assertTrue(name and name.strip(), table.get_attribute("id"))
            self.assertTrue(table.find_elements(By.CSS_SELECTOR, "th[scope]"))

    def test_readable_at_1280_and_400_pixels(self):
        for width in (1280, 400):
            self.driver.set_window_size(width, 900)
            self.load()
            self.by_id("example").click()
            self.wait_for_status("22 components read from aircraft.inp")
            inner, scroll = self.driver.execute_script(
                "return [window.innerWidth, document.documentElement.scrollWidth];")
            self.assertLessEqual(scroll, inner, "the page scrolls sideways at %d pixels" % width)
            drawing = self.by_id("drawing").size["width"]
            self.assertLessEqual(drawing, inner)
            self.assertGreater(drawing, inner / 2)
        self.driver.set_window_size(1280, 1000)

    def test_from_a_file_on_disk_nothing_fetched(self):
        self.load("file://" + os.path.join(PAGE, "index.html"))
        self.by_id("example").click()
        self.wait_for_status("22 components read from aircraft.inp")
        self.assertEqual(self.shown("weight"), "2035.56")
        entries = self.driver.execute_script(
            "return performance.getEntriesByType('resource').map(e => e.name);")
        self.assertTrue(all(e.startswith("file://") for e in entries), entries)
        self.assertEqual(self.severe_console_messages(), [])


def screenshot(path):
    work = tempfile.mkdtemp(prefix="rigidsum-page-shot-")
    server = StaticServer(PAGE)
    driver = start_browser(work, os.path.join(work, "profile"), 1280, 1000)
    try:
        driver.get(server.url + "index.html")
        WebDriverWait(driver, WAIT).until(
            lambda d: d.find_element(By.TAG_NAME, "body").get_attribute("data-engine") == "ready")
        driver.find_element(By.ID, "example").click()
        WebDriverWait(driver, WAIT).until(lambda d: "22 components" in d.find_element(By.ID, "status").text)
        # The computing time differs from run to run: the picture shows none.
        driver.execute_script("const s = document.getElementById('status');"
                              "s.textContent = s.textContent.replace(/, computed and drawn in .* ms/, ', computed and drawn');")
        # From the top of the page to the end of the drawing.
        bottom = driver.execute_script(
            "const r = document.getElementById('drawing').getBoundingClientRect(); return r.bottom + scrollY;")
        driver.set_window_size(1280, int(bottom) + 40)
        driver.execute_script("window.scrollTo(0, 0);")
        driver.save_screenshot(path)
        try:  # a third of the bytes in 128 colours, where Pillow is there
            from PIL import Image
            Image.open(path).convert("RGB").quantize(colors=128, dither=Image.Dither.NONE).save(path, optimize=True)
        except ImportError:
            pass
    finally:
        driver.quit()
        server.stop()
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    if len(sys.argv) < 3:
        print(__doc__)
        sys.exit(2)
    PAGE, SOURCE = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    if sys.argv[3:4] == ["--screenshot"]:
        screenshot(os.path.abspath(sys.argv[4]))
        sys.exit(0)
    unittest.main(argv=sys.argv[:1] + sys.argv[3:], verbosity=2)
