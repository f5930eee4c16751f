#!/usr/bin/python3
"""Draws the program's own pictures and writes the Harbour Town sample tour.

Run by hand from the repository root (needs Debian's python3-pil):

    /usr/bin/python3 tools/make_sample_art.py

It (re)writes:
  data/Buttons/<Direction> <Set>.gif   navigation button sets
  data/Roamlet.ico, data/Roamlet Icon.gif
  examples/Harbour Town/...           the sample tour and all its pictures

The outputs are committed; the build does not run this script.
"""

import math
import os
import random
import sys
import wave

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import sample_art as art  # noqa: E402
import sample_tour as tour  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
DATA = os.path.join(ROOT, "data")
SAMPLE = os.path.join(ROOT, "examples", "Harbour Town")


def ensure(path):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    return path


def write_button_set(folder, set_name):
    shape, face, edge, arrow = art.BUTTON_SETS[set_name]
    for direction in ("Left", "Right", "Forward", "Back"):
        image = art.draw_button(direction, shape, face, edge, arrow)
        path = ensure(os.path.join(folder, "%s %s.gif" % (direction, set_name)))
        art.save_gif(image if shape == "round" else image.convert("RGB"), path)


def write_program_data():
    for set_name in art.BUTTON_SETS:
        write_button_set(os.path.join(DATA, "Buttons"), set_name)
    icons = [art.draw_icon(s) for s in (48, 32, 16)]
    art.save_ico(icons, ensure(os.path.join(DATA, "Roamlet.ico")))
    art.save_gif(icons[1], os.path.join(DATA, "Roamlet Icon.gif"))


def write_jpeg(image, relative):
    image.save(ensure(os.path.join(SAMPLE, relative)), "JPEG", quality=72, optimize=True)


def write_gif(image, relative):
    art.save_gif(image, ensure(os.path.join(SAMPLE, relative)))


def write_gulls(relative, seconds=1.6, rate=8000):
    """A few gull-like cries over the wash of the sea, 8-bit mono."""
    rng = random.Random(11)
    frames = bytearray()
    cries = [(0.1, 0.45), (0.6, 0.9), (1.0, 1.25)]
    for i in range(int(seconds * rate)):
        t = i / rate
        value = rng.uniform(-0.12, 0.12) * (0.6 + 0.4 * math.sin(t * 2.5))
        for start, end in cries:
            if start <= t < end:
                u = (t - start) / (end - start)
                pitch = 1400 + 900 * math.sin(u * math.pi) - 500 * u
                value += 0.45 * math.sin(2 * math.pi * pitch * t) * math.sin(u * math.pi)
        frames.append(max(0, min(255, int(128 + 127 * value))))
    with wave.open(ensure(os.path.join(SAMPLE, relative)), "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(1)
        w.setframerate(rate)
        w.writeframes(bytes(frames))


def write_sample_tour():
    write_button_set(os.path.join(SAMPLE, "Buttons"), "Green Round")
    write_gif(art.draw_town_map(), tour.TOWN["map"])
    write_gif(art.draw_gallery_map(), tour.GALLERY["map"])
    write_gif(art.draw_region_map(), tour.SETTINGS["RegionMap"])
    write_gif(art.draw_title_logo("Harbour Town", "A virtual tour of a small fishing port"), tour.SETTINGS["TourLogo"])
    seed = 100
    for level in tour.LEVELS:
        for loc in level["locations"]:
            for sc in loc["scenes"]:
                seed += 1
                facing = "Facing " + tour.FACING_WORDS[sc["facing"]].lower()
                if sc["phrase"]:
                    facing += ": " + sc["phrase"]
                photo = art.draw_photo(sc["kind"], loc["name"], facing, seed)
                write_jpeg(photo, tour.photo_path(loc, sc["facing"]))
    write_gif(art.draw_ship("Mary Ellen, 1887", 5), "Pictures/Schooner.gif")
    write_jpeg(art.draw_illustration("lighthouse", "The lighthouse", 6), "Pictures/Lighthouse.jpg")
    write_jpeg(art.draw_illustration("harbour", "The Anchor Inn, Quay Street", 7), "Pictures/Anchor Inn.jpg")
    logos = [
        ("Logos/Anchor Inn.gif", "The Anchor Inn", "Rooms - Meals - Ales", ((250, 245, 230), (20, 50, 90)), "anchor"),
        ("Logos/Crab Shack.gif", "The Crab Shack", "Fresh from the boats", ((255, 240, 220), (190, 60, 30)), "fish"),
        ("Logos/Market Cafe.gif", "Market Caf\u00e9", "Coffee and cakes", ((245, 235, 220), (100, 60, 30)), "cup"),
        ("Logos/Boat Trips.gif", "Boat Trips", "Round the bay", ((230, 242, 250), (20, 80, 140)), "boat"),
        ("Logos/Quayside Books.gif", "Quayside Books", "New and second-hand", ((240, 245, 235), (40, 90, 50)),
         "book"),
        ("Logos/Tourist Information.gif", "Information", "Tourist centre", ((235, 240, 250), (30, 60, 150)), "i"),
    ]
    for path, name, tagline, colours, emblem in logos:
        write_gif(art.draw_logo(name, tagline, colours, emblem), path)
    write_gulls("Sounds/Gulls.wav")
    with open(ensure(os.path.join(SAMPLE, "Harbour Town.vtr")), "wb") as f:
        f.write(tour.tour_text())


def main():
    write_program_data()
    write_sample_tour()
    total = 0
    for folder, _, files in os.walk(SAMPLE):
        total += sum(os.path.getsize(os.path.join(folder, name)) for name in files)
    print("Sample tour: %.2f MB" % (total / 1e6))


if __name__ == "__main__":
    main()
