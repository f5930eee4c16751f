#!/usr/bin/env python3
"""Compiles a tour with pages for phones and checks every page of the site
in headless Chromium at phone and desktop window sizes: text size, no
horizontal scrolling, finger-sized scene buttons, map spots on their maps,
pictures, console errors and the page's landmarks.

  check_phone_pages.py --cli ROAMLET-CLI --tour TOUR [--work DIR] [--keep]
  check_phone_pages.py --site FOLDER      (a site compiled already)

Exits 0 when every check passes, 1 naming each failure, 77 (skipped) when
Chromium or chromedriver is missing."""

import argparse
import re
import shutil
import subprocess
import sys
import tempfile
from collections import defaultdict
from dataclasses import dataclass
from pathlib import Path

from page_kinds import LOCATION_PAGES, PAGE_KINDS, page_kind, pages_by_kind
from webdriver import ChromeDriver, WebDriverError

SKIPPED = 77

# Window sizes by name: the page gets exactly these CSS pixels.
SIZES = {320: (320, 740), 360: (360, 740), 1280: (1280, 900)}


@dataclass
class Visit:
    """One page loaded at one size."""
    session: object
    probes: str
    site: Path
    page: Path

    def probe(self, name, *args):
        answer = self.session.run_async(
            "const done = arguments[arguments.length - 1];"
            f"const probes = {self.probes};"
            "Promise.resolve(probes[arguments[0]](...arguments[1]))"
            ".then(done, e => done({error: String(e && e.stack || e)}));", name, list(args))
        if isinstance(answer, dict) and "error" in answer:
            raise WebDriverError(f"probe {name} failed: {answer['error']}")
        return answer


def structure(visit):
    return visit.probe("structure")


def text_size(visit):
    return visit.probe("textSize", 16)


def overflow(visit):
    return visit.probe("overflow")


def nav_targets(visit):
    return visit.probe("navTargets", 44)


def map_spots(visit):
    answer = visit.probe("mapSpots")
    failures = answer["failures"]
    for element, href in answer["links"]:
        target = visit.site / href if href and not re.match(r"[a-z][a-z0-9+.-]*:|[/#?]", href, re.I) else None
        if target is None or not target.is_file():
            failures.append((element, f"leads to {href!r}, which is no page of the site"))
        elif page_kind(target.name) not in LOCATION_PAGES:
            failures.append((element, f"leads to {href!r}, which is no location page"))
    return failures


def pictures(visit):
    return visit.probe("pictures")


def console_errors(visit):
    return [("console", entry["message"]) for entry in visit.session.browser_log() if entry["level"] == "SEVERE"]


@dataclass
class Check:
    name: str
    sizes: tuple
    kinds: frozenset   # empty: every page
    measure: object


# Run in this order on each page; the console is read last, so that it
# holds what the page logged while the others looked at it.
CHECKS = [
    Check("doctype, viewport, html[lang], one h1 and a main", (360,), frozenset(), structure),
    Check("body text at least 16 px", (320, 360), frozenset(), text_size),
    Check("no horizontal scrolling", (320, 360, 1280), frozenset(), overflow),
    Check("scene buttons at least 44x44 px", (360, 1280), frozenset({"scene"}), nav_targets),
    Check("map spots inside their map and leading to location pages", (320, 360, 1280), frozenset({"home"}),
          map_spots),
    Check("pictures load, undistorted, no wider than their files", (320, 360, 1280), frozenset(), pictures),
    Check("no console errors", (320, 360, 1280), frozenset(), console_errors),
]


def compile_site(cli, tour, folder):
    command = [cli, "compile", tour, "--output", str(folder), "--empty-folder", "--phone-pages"]
    result = subprocess.run(command, capture_output=True, text=True)
    if result.returncode != 0:
        sys.exit(f"FAIL: {' '.join(command)} exited with {result.returncode}:\n{result.stdout}{result.stderr}")


def check_site(site, chromedriver, chromium):
    """Every page at every size through the checks: the pages, and the
    failures as {(check, element, problem): {page: [size, ...]}}."""
    by_kind = pages_by_kind(site)
    pages = [site / name for names in by_kind.values() for name in names]
    failures = defaultdict(lambda: defaultdict(list))
    for kind, _ in PAGE_KINDS:
        if not by_kind[kind]:
            failures[("every kind of page in the site", kind, "no such page")]["-"] = []
    probes = (Path(__file__).with_name("page_probes.js")).read_text()
    with ChromeDriver(chromedriver, chromium) as driver, driver.session() as session:
        print(f"Chromium {session.browser_version}, {len(pages)} pages: "
              + ", ".join(f"{kind} {len(names)}" for kind, names in by_kind.items()))
        for size, (width, height) in SIZES.items():
            got = session.set_viewport(width, height)
            if got != (width, height):
                raise WebDriverError(f"asked for a {width}x{height} window, the page got {got[0]}x{got[1]}")
            for page in pages:
                kind = page_kind(page.name)
                session.browser_log()   # what earlier pages logged late
                session.open(page.as_uri())
                visit = Visit(session, probes, site, page)
                for check in CHECKS:
                    if size in check.sizes and (not check.kinds or kind in check.kinds):
                        for element, problem in check.measure(visit):
                            failures[(check.name, element, problem)][page.name].append(size)
    return pages, failures


def report(pages, failures, everything):
    """Per check, each problem once with the sizes and the pages it is found
    at, the most frequent first; returns the exit status."""
    names = lambda items, most: ", ".join(items[:most]) + (f" and {len(items) - most} more" if len(items) > most else "")
    limit = None if everything else 12
    by_check = defaultdict(lambda: defaultdict(list))
    for (check, element, problem), at in failures.items():
        for page, sizes in at.items():
            by_check[check][(element, problem, tuple(sizes))].append(page)
    summary = []
    order = ["every kind of page in the site"] + [check.name for check in CHECKS]
    for check in sorted(by_check, key=order.index):
        found = sorted(by_check[check].items(), key=lambda item: -len(item[1]))
        failing = {page for _, on in found for page in on}
        print(f"FAIL {check}: {len(failing)} of {len(pages)} pages")
        for (element, problem, sizes), on in found[:limit]:
            at = f" [at {', '.join(map(str, sizes))} px]" if sizes else ""
            print(f"    {element}: {problem}{at}, on {names(sorted(on), limit or len(on))}")
        if limit and len(found) > limit:
            print(f"    ... and {len(found) - limit} more problems (--all shows them)")
        summary.append(f"FAIL {check}: {len(failing)} of {len(pages)} pages")
    summary += [f"ok   {check.name}" for check in CHECKS if check.name not in by_check]
    print("\n" + "\n".join(summary))
    return 1 if failures else 0


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--cli", help="roamlet-cli to compile the tour with")
    parser.add_argument("--tour", help="the tour to compile with --phone-pages")
    parser.add_argument("--site", help="check this compiled site instead of compiling")
    parser.add_argument("--work", help="folder for the temporary site (default: the system's)")
    parser.add_argument("--keep", action="store_true", help="keep the compiled site and say where")
    parser.add_argument("--all", action="store_true", help="every problem and page, not the first dozen")
    parser.add_argument("--chromium", default="/usr/bin/chromium")
    parser.add_argument("--chromedriver", default="/usr/bin/chromedriver")
    args = parser.parse_args()
    if not args.site and not (args.cli and args.tour):
        parser.error("give --site, or --cli and --tour")
    for tool in (args.chromium, args.chromedriver):
        if not shutil.which(tool):
            print(f"SKIP: {tool} is missing (Debian packages chromium and chromium-driver)")
            return SKIPPED
    if args.site:
        return report(*check_site(Path(args.site).resolve(), args.chromedriver, args.chromium), args.all)
    if args.work:
        Path(args.work).mkdir(parents=True, exist_ok=True)
    folder = Path(tempfile.mkdtemp(prefix="phone-pages-", dir=args.work))
    try:
        compile_site(args.cli, args.tour, folder)
        return report(*check_site(folder, args.chromedriver, args.chromium), args.all)
    finally:
        if args.keep:
            print(f"The compiled site is kept in {folder}")
        else:
            shutil.rmtree(folder, ignore_errors=True)


if __name__ == "__main__":
    try:
        sys.exit(main())
    except (OSError, WebDriverError) as e:
        sys.exit(f"FAIL: {e}")
