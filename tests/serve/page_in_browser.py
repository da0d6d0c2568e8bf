"""The page of `veldorin serve` in a real browser: headless Chromium driven through Selenium.

A real description is pasted into the page and read; the area the page shows must be the area
`veldorin import --json` gives for the same text; a call edited in the table changes the closure
at once; the keyboard alone reads a description and moves between courses; a description holding
markup shows it as text and runs none of it; the page fits a phone's width. The page as read is
kept as a picture (for the README).

Usage: page_in_browser.py VELDORIN DESCRIPTION [PICTURE]
Chromium and its driver are found on PATH, or where VELDORIN_CHROMIUM and VELDORIN_CHROMEDRIVER
say.
"""

import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest

from selenium import webdriver
from selenium.webdriver.chrome.options import Options
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import WebDriverWait

VELDORIN = None
DESCRIPTION = None
PICTURE = None
WAIT = 30  # seconds for anything the page does


def find_program(setting, names):
    chosen = os.environ.get(setting)
    if chosen:
        return chosen
    for name in names:
        found = shutil.which(name)
        if found:
            return found
    raise RuntimeError("none of %s is on PATH; name it in %s" % (", ".join(names), setting))


def numbers_in(text):
    return [float(n.replace(",", "")) for n in re.findall(r"-?[\d,]*\d(?:\.\d+)?", text)]


class PageInBrowser(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.scratch = tempfile.mkdtemp(prefix="veldorin-page-")
        cls.server = subprocess.Popen(
            [VELDORIN, "serve", "--port", "0"],
            stdout=subprocess.PIPE,
            stderr=subprocess.PIPE,
            cwd=cls.scratch,
            text=True,
        )
        first = cls.server.stdout.readline()
        match = re.fullmatch(r"VELDORIN at (http://127\.0\.0\.1:\d+/)\n", first)
        if not match:
            cls.server.kill()
            raise RuntimeError("the server's first line: %r" % first)
        cls.url = match.group(1)

        options = Options()
        options.binary_location = find_program("VELDORIN_CHROMIUM", ["chromium", "chromium-browser"])
        for flag in (
            "--headless",
            "--disable-gpu",
            "--disable-quic",
            "--no-first-run",
            "--disable-background-networking",
            "--disable-component-update",
            "--disable-sync",
            "--user-data-dir=" + os.path.join(cls.scratch, "profile"),
            "--window-size=1280,1500",
        ):
            options.add_argument(flag)
        # The sandbox cannot start as root, and only then is it left out.
        if os.geteuid() == 0:
            options.add_argument("--no-sandbox")
        service = Service(find_program("VELDORIN_CHROMEDRIVER", ["chromedriver"]))
        cls.browser = webdriver.Chrome(service=service, options=options)
        cls.browser.set_script_timeout(WAIT)

    @classmethod
    def tearDownClass(cls):
        cls.browser.quit()
        cls.server.terminate()
        cls.server.wait(timeout=WAIT)
        cls.server.stdout.close()
        cls.server.stderr.close()
        shutil.rmtree(cls.scratch, ignore_errors=True)

    def setUp(self):
        self.browser.get(self.url)
        self.wait = WebDriverWait(self.browser, WAIT)

    def by_id(self, name):
        return self.browser.find_element(By.ID, name)

    def paste(self, text):
        deed = self.by_id("deed")
        deed.clear()
        deed.send_keys(text)

    def read_and_wait(self):
        self.browser.execute_script("document.getElementById('area').textContent = ''")
        self.by_id("read").click()
        self.wait_until_drawn()

    def wait_until_drawn(self):
        self.wait.until(lambda b: self.by_id("area").text != "")
        self.wait.until(
            lambda b: b.execute_script(
                "const d = document.getElementById('drawing');"
                "return d.src.startsWith('blob:') && d.complete && d.naturalWidth > 0;"
            )
        )

    def imported(self, text):
        deed = os.path.join(self.scratch, "deed.txt")
        with open(deed, "w", encoding="utf-8") as f:
            f.write(text)
        run = subprocess.run(
            [VELDORIN, "import", "--json", deed, "-o", os.path.join(self.scratch, "DEED")],
            capture_output=True,
            text=True,
            cwd=self.scratch,
        )
        self.assertIn(run.returncode, (0, 1), run.stderr)
        return json.loads(run.stdout)

    def test_area_is_the_one_import_gives(self):
        with open(DESCRIPTION, encoding="utf-8") as f:
            text = f.read()
        self.paste(text)
        self.read_and_wait()
        expected = self.imported(text)["area"]
        acres, square_feet = numbers_in(self.by_id("area").text)
        self.assertAlmostEqual(acres, round(expected["acres"], 4), places=4)
        self.assertEqual(square_feet, round(expected["square_feet"]))
        self.assertTrue(self.by_id("closure").text.startswith("Gap in closure"))
        # Every call is in the table, and one read from damaged words is marked.
        rows = self.browser.find_elements(By.CSS_SELECTOR, "#calls tbody tr")
        self.assertEqual(len(rows), len(self.imported(text)["calls"]))
        self.assertTrue(self.browser.find_elements(By.CSS_SELECTOR, "#calls tr.repaired"))
        if PICTURE:
            self.browser.set_window_size(1280, 1500)
            self.browser.save_screenshot(PICTURE)

    def test_an_edited_call_is_checked_at_once(self):
        with open(DESCRIPTION, encoding="utf-8") as f:
            self.paste(f.read())
        self.read_and_wait()
        before = self.by_id("closure").text
        course = self.browser.find_elements(By.CSS_SELECTOR, "input.course")[0]
        text = course.get_attribute("value")
        # Ten feet more on the first course: a long gap, and the search for the wrong call.
        bearing, distance = re.fullmatch(r"(.*[EW])([\d.]+)", text).groups()
        longer = bearing + "%g" % (float(distance) + 10)
        course.send_keys(Keys.END, Keys.BACKSPACE * len(text), longer)
        self.wait.until(lambda b: self.by_id("closure").text != before)
        gap = numbers_in(self.by_id("closure").text)[0]
        self.assertGreater(gap, 5)
        self.wait.until(lambda b: "closes worse than" in self.by_id("blunders").text)
        self.assertIn("Course 1", self.by_id("blunders").text)
        # A text that is no course is refused by the server, and said; the plat stays as it was.
        closure = self.by_id("closure").text
        course.send_keys("X")
        self.wait.until(lambda b: course.get_attribute("aria-invalid") == "true")
        self.assertNotEqual(self.by_id("message").text, "")
        self.assertEqual(self.by_id("closure").text, closure)

    def test_the_keyboard_alone(self):
        with open(DESCRIPTION, encoding="utf-8") as f:
            self.paste(f.read())
        self.by_id("deed").send_keys(Keys.TAB)
        self.assertEqual(self.browser.switch_to.active_element.get_attribute("id"), "read")
        self.browser.switch_to.active_element.send_keys(Keys.ENTER)
        self.wait_until_drawn()
        courses = self.browser.find_elements(By.CSS_SELECTOR, "input.course")
        courses[0].click()
        courses[0].send_keys(Keys.ENTER)
        self.assertEqual(self.browser.switch_to.active_element, courses[1])

    def test_markup_in_a_description_is_text(self):
        text = (
            "<script>window.ran = 'script'</script><img src=x onerror=\"window.ran = 'img'\">\n"
            "Beginning at a point; thence N. 0° E. 100 feet <b>bold</b>; thence East 100 feet; "
            "thence South 100 feet; thence West 100 feet to the point of beginning."
        )
        self.paste(text)
        self.read_and_wait()
        self.assertIsNone(self.browser.execute_script("return window.ran"))
        page = self.browser.find_element(By.TAG_NAME, "body").text
        self.assertIn("<b>bold</b", page)
        self.assertEqual(self.browser.find_elements(By.CSS_SELECTOR, "#calls b, #calls script, #calls img"), [])
        acres, square_feet = numbers_in(self.by_id("area").text)
        self.assertEqual(square_feet, 10000)

    def test_a_phone_width_needs_no_sideways_scrolling(self):
        with open(DESCRIPTION, encoding="utf-8") as f:
            self.paste(f.read())
        self.read_and_wait()
        try:
            for width in (1024, 390):
                self.browser.set_window_size(width, 900)
                self.wait.until(lambda b: b.execute_script("return window.innerWidth") <= width)
                overflow = self.browser.execute_script(
                    "return document.documentElement.scrollWidth - window.innerWidth"
                )
                self.assertLessEqual(overflow, 0, "at %d pixels" % width)
                self.assertTrue(self.by_id("area").is_displayed())
        finally:
            self.browser.set_window_size(1280, 1500)


if __name__ == "__main__":
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    VELDORIN, DESCRIPTION = sys.argv[1], sys.argv[2]
    PICTURE = sys.argv[3] if len(sys.argv) > 3 else None
    unittest.main(argv=sys.argv[:1], verbosity=2)
