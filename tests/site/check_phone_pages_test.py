#!/usr/bin/env python3
"""The phone-page checks over a small hand-written site: each fault is found
on its page and element, and the faultless pages pass. Exits 77 (skipped)
when Chromium or chromedriver is missing."""

import shutil
import sys
import tempfile
import unittest
from pathlib import Path

from check_phone_pages import CHECKS, SKIPPED, check_site

CHROMIUM, CHROMEDRIVER = "/usr/bin/chromium", "/usr/bin/chromedriver"

HEAD = """<!DOCTYPE html>
<html lang="en"><head><meta charset="windows-1252">
<meta name="viewport" content="width=device-width, initial-scale=1"><title>Page</title>
<style>
 body { font-size: 16px; margin: 8px; }
 img { max-width: 100%; height: auto; }
 .map { position: relative; display: inline-block; max-width: 100%; }
 .map img { display: block; }
 .map a { position: absolute; width: 44px; height: 44px; transform: translate(-50%, -50%); }
 nav.scene a { display: inline-flex; align-items: center; min-width: 44px; min-height: 44px; }
</style></head>
<body><header>Harbour Town</header><main><h1>Page</h1>
"""
FOOT = "</main><footer>Footer</footer></body></html>\n"

PICTURES = {"map.svg": (640, 480), "photo.svg": (480, 360), "button.svg": (40, 40)}

PAGES = {
    "index.htm": """<p>Pick a place.</p><div class="map"><img src="map.svg" width="640" height="480" alt="Map">
<a class="spot" href="location1.htm" style="left: 50%; top: 50%">A</a>
<a class="spot" href="location1n.htm" style="left: 0%; top: 50%">B</a>
<a class="spot" href="info1.htm" style="left: 30%; top: 30%">C</a>
<a class="spot" href="location9.htm" style="left: 70%; top: 30%">D</a></div>""",
    "location1n.htm": """<nav class="scene"><a href="location1.htm"><img src="button.svg" width="40" height="40" alt="Turn left"></a>
<img src="photo.svg" width="480" height="360" alt="Photo">
<a href="location1.htm" style="display: inline; min-width: 0; min-height: 0">x</a></nav><p>A scene.</p>""",
    "location1.htm": """<p>All faces of the place.</p><img src="photo.svg" width="480" height="360" alt="Photo">""",
    "info1.htm": """<p>Text <small>in small print</small>.</p>
<img src="missing.svg" alt="Gone"><img src="photo.svg" alt="Stretched" style="width: 300px; height: 300px">
<img src="button.svg" alt="Enlarged" style="width: 80px"><div style="width: 500px">Wide</div>
<script>console.error("an error of the page")</script><h1>Second</h1>""",
}
# A page as the classic compiler writes them.
CLASSIC = {"links.htm": "<html><head><title>Links</title></head><body style='font-size: 10pt'><h1>Links</h1><p>Text</p></body></html>\n"}

# (page, check, element the failure names, from its start)
EXPECTED = {
    ("index.htm", "map_spots", 'a.spot[href="location1n.htm"]'),
    ("index.htm", "map_spots", 'a.spot[href="info1.htm"]'),
    ("index.htm", "map_spots", 'a.spot[href="location9.htm"]'),
    ("location1n.htm", "nav_targets", 'a[href="location1.htm"] "x"'),
    ("info1.htm", "text_size", "small"),
    ("info1.htm", "pictures", 'img[src="missing.svg"]'),
    ("info1.htm", "pictures", 'img[src="photo.svg"] "Stretched"'),
    ("info1.htm", "pictures", 'img[src="button.svg"] "Enlarged"'),
    ("info1.htm", "overflow", "html"),
    ("info1.htm", "overflow", 'div "Wide"'),
    ("info1.htm", "console_errors", "console"),
    ("info1.htm", "structure", "h1"),
    ("links.htm", "structure", "html"),
    ("links.htm", "structure", "main"),
    ("links.htm", "structure", "<!DOCTYPE html>"),
    ("links.htm", "structure", 'meta[name="viewport"]'),
    ("links.htm", "text_size", 'p "Text"'),
}


def write_site(folder):
    for name, (width, height) in PICTURES.items():
        (folder / name).write_text(f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}">'
                                   f'<rect width="{width}" height="{height}" fill="#8ab"/></svg>')
    for name, body in PAGES.items():
        (folder / name).write_text(HEAD + body + FOOT, encoding="cp1252")
    for name, page in CLASSIC.items():
        (folder / name).write_text(page, encoding="cp1252")


class PhonePageChecks(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.folder = Path(tempfile.mkdtemp(prefix="phone-page-checks-"))
        write_site(cls.folder)
        _, failures = check_site(cls.folder, CHROMEDRIVER, CHROMIUM)
        measures = {check.name: check.measure.__name__ for check in CHECKS}
        cls.found = [(page, measures[check], element)
                     for (check, element, _), at in failures.items() if check in measures for page in at]

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.folder, ignore_errors=True)

    def test_each_fault_is_found_on_its_element(self):
        for page, check, element in sorted(EXPECTED):
            with self.subTest(page=page, check=check, element=element):
                self.assertTrue(any(f[:2] == (page, check) and f[2].startswith(element) for f in self.found))

    def test_nothing_else_is_found(self):
        unexpected = [f for f in self.found
                      if not any(f[:2] == e[:2] and f[2].startswith(e[2]) for e in EXPECTED)]
        self.assertEqual(unexpected, [])


if __name__ == "__main__":
    if not (shutil.which(CHROMIUM) and shutil.which(CHROMEDRIVER)):
        print("SKIP: Chromium or chromedriver is missing (Debian packages chromium and chromium-driver)")
        sys.exit(SKIPPED)
    unittest.main()
