#!/usr/bin/env python3
"""The kinds of page a compiled site holds, told by file name (the names the
compiler gives its pages). Run on a site folder, it prints one page of each
kind, tab-separated: KIND PAGE."""

import re
import sys
from pathlib import Path

PAGE_KINDS = [
    ("home", r"index"),
    ("scene", r"location\d+(n|ne|e|se|s|sw|w|nw)"),
    ("panoramic", r"location\d+"),
    ("information", r"info\d+"),
    ("business", r"business\d+"),
    ("business list", r"blist\d+"),
    ("links", r"links"),
    ("site map", r"sitemap"),
    ("acknowledgements", r"acknowledgements"),
    ("local information", r"local"),
]
LOCATION_PAGES = {"scene", "panoramic"}
OTHER = "other"


def page_kind(name):
    stem, _, extension = name.rpartition(".")
    if extension.lower() not in ("htm", "html"):
        return None
    return next((kind for kind, pattern in PAGE_KINDS if re.fullmatch(pattern, stem, re.IGNORECASE)), OTHER)


def pages_by_kind(site):
    """{kind: [page file names, in number order]} for every kind, empty where
    the site has none, and the other pages last."""
    number_order = lambda name: [int(part) if part.isdigit() else part for part in re.split(r"(\d+)", name.lower())]
    names = sorted((p.name for p in Path(site).iterdir()), key=number_order)
    return {kind: [n for n in names if page_kind(n) == kind] for kind in [k for k, _ in PAGE_KINDS] + [OTHER]}


if __name__ == "__main__":
    for kind, pages in pages_by_kind(sys.argv[1]).items():
        if pages:
            print(f"{kind}\t{pages[0]}")
