"""Drawing routines for the program's own pictures and the sample tour.

Everything here is drawn from scratch with Pillow: navigation buttons, the
program icon, maps, logos, illustrations and the "photographs" of the sample
tour (simple painted scenes with the location and facing written on them).
Every routine is deterministic, so running the generator twice gives the
same files.
"""

import math
import random
import struct

from PIL import Image, ImageDraw, ImageFont

FONT_DIR = "/usr/share/fonts/truetype/dejavu/"


def font(size, bold=False, serif=False):
    name = "DejaVuSerif" if serif else "DejaVuSans"
    if bold:
        name += "-Bold"
    try:
        return ImageFont.truetype(FONT_DIR + name + ".ttf", size)
    except OSError:
        return ImageFont.load_default()


def lerp(a, b, t):
    return tuple(int(round(x + (y - x) * t)) for x, y in zip(a, b))


def vertical_gradient(draw, box, top, bottom):
    x0, y0, x1, y1 = box
    height = max(1, y1 - y0)
    for y in range(y0, y1):
        draw.line([(x0, y), (x1 - 1, y)], fill=lerp(top, bottom, (y - y0) / height))


def centred_text(draw, centre, text, fnt, fill):
    left, top, right, bottom = draw.textbbox((0, 0), text, font=fnt)
    x = centre[0] - (right - left) / 2 - left
    y = centre[1] - (bottom - top) / 2 - top
    draw.text((x, y), text, font=fnt, fill=fill)


def save_gif(image, path):
    """Saves a picture as GIF. A picture with an alpha channel keeps its
    transparent pixels (alpha below one half) as the GIF's transparent colour;
    half-transparent edges are blended over white first."""
    if image.mode != "RGBA":
        image.convert("RGB").convert("P", palette=Image.ADAPTIVE, colors=64).save(path, "GIF")
        return
    alpha = image.split()[3]
    flat = Image.new("RGB", image.size, (255, 255, 255))
    flat.paste(image, mask=alpha)
    pal = flat.convert("P", palette=Image.ADAPTIVE, colors=63)
    palette = pal.getpalette()[:63 * 3] + [255, 0, 255]
    pal.putpalette(palette)
    clear = 63
    pixels = pal.load()
    mask = alpha.load()
    for y in range(image.size[1]):
        for x in range(image.size[0]):
            if mask[x, y] < 128:
                pixels[x, y] = clear
    pal.save(path, "GIF", transparency=clear)


def save_ico(images, path):
    """Writes a classic Windows icon: one 32-bit DIB with an AND mask per size."""
    entries, blobs = [], []
    offset = 6 + 16 * len(images)
    for image in images:
        w, h = image.size
        rgba = image.convert("RGBA")
        rows = []
        for y in range(h - 1, -1, -1):
            rows.append(b"".join(bytes((b, g, r, a)) for r, g, b, a in
                                 (rgba.getpixel((x, y)) for x in range(w))))
        mask_stride = ((w + 31) // 32) * 4
        mask_rows = []
        for y in range(h - 1, -1, -1):
            bits = bytearray(mask_stride)
            for x in range(w):
                if rgba.getpixel((x, y))[3] < 128:
                    bits[x // 8] |= 0x80 >> (x % 8)
            mask_rows.append(bytes(bits))
        header = struct.pack("<IiiHHIIiiII", 40, w, h * 2, 1, 32, 0, 0, 0, 0, 0, 0)
        blob = header + b"".join(rows) + b"".join(mask_rows)
        entries.append(struct.pack("<BBBBHHII", w % 256, h % 256, 0, 0, 1, 32, len(blob), offset))
        blobs.append(blob)
        offset += len(blob)
    with open(path, "wb") as f:
        f.write(struct.pack("<HHH", 0, 1, len(images)) + b"".join(entries) + b"".join(blobs))


# ---------------------------------------------------------------- buttons

ARROWS = {
    # Arrow polygons in a unit square, pointing in the button's direction.
    "Left": [(0.18, 0.5), (0.5, 0.2), (0.5, 0.38), (0.82, 0.38), (0.82, 0.62), (0.5, 0.62), (0.5, 0.8)],
    "Right": [(0.82, 0.5), (0.5, 0.2), (0.5, 0.38), (0.18, 0.38), (0.18, 0.62), (0.5, 0.62), (0.5, 0.8)],
    "Forward": [(0.5, 0.18), (0.8, 0.5), (0.62, 0.5), (0.62, 0.82), (0.38, 0.82), (0.38, 0.5), (0.2, 0.5)],
    "Back": [(0.5, 0.82), (0.8, 0.5), (0.62, 0.5), (0.62, 0.18), (0.38, 0.18), (0.38, 0.5), (0.2, 0.5)],
}

BUTTON_SETS = {
    # name: (shape, face colour, edge colour, arrow colour)
    "Blue Plain": ("square", (40, 90, 170), (20, 50, 110), (255, 255, 255)),
    "Green Round": ("round", (50, 150, 70), (20, 90, 40), (255, 255, 240)),
}


def draw_button(direction, shape, face, edge, arrow, size=40):
    scale = 4
    big = size * scale
    image = Image.new("RGBA", (big, big), (0, 0, 0, 0))
    draw = ImageDraw.Draw(image)
    inset = 2 * scale if shape == "round" else 0
    box = [inset, inset, big - inset - 1, big - inset - 1]
    if shape == "round":
        draw.ellipse(box, fill=edge)
        draw.ellipse([b + (3 * scale if i < 2 else -3 * scale) for i, b in enumerate(box)], fill=face)
    else:
        draw.rectangle(box, fill=edge)
        draw.rectangle([inset + 3 * scale, inset + 3 * scale, big - inset - 3 * scale - 1,
                        big - inset - 3 * scale - 1], fill=face)
    points = [(x * big, y * big) for x, y in ARROWS[direction]]
    draw.polygon(points, fill=arrow)
    return image.resize((size, size), Image.LANCZOS)


# ---------------------------------------------------------------- program icon

def draw_icon(size):
    """A compass rose on a blue disc: the program's icon."""
    scale = 8
    big = size * scale
    image = Image.new("RGBA", (big, big), (0, 0, 0, 0))
    draw = ImageDraw.Draw(image)
    draw.ellipse([0, 0, big - 1, big - 1], fill=(25, 70, 140, 255))
    draw.ellipse([big * 0.08, big * 0.08, big * 0.92, big * 0.92], fill=(235, 242, 250, 255))
    c = big / 2
    long, short = big * 0.40, big * 0.11
    for k in range(4):
        a = k * math.pi / 2
        tip = (c + long * math.sin(a), c - long * math.cos(a))
        side1 = (c + short * math.sin(a + math.pi / 2), c - short * math.cos(a + math.pi / 2))
        side2 = (c + short * math.sin(a - math.pi / 2), c - short * math.cos(a - math.pi / 2))
        colour = (200, 40, 40, 255) if k == 0 else (25, 70, 140, 255)
        draw.polygon([tip, side1, (c, c)], fill=colour)
        draw.polygon([tip, side2, (c, c)], fill=tuple(int(v * 0.7) for v in colour[:3]) + (255,))
    return image.resize((size, size), Image.LANCZOS)


# ---------------------------------------------------------------- scenes

SKY_TOP = (70, 130, 200)
SKY_LOW = (190, 220, 245)
SEA_TOP = (40, 100, 150)
SEA_LOW = (20, 60, 100)


def sky(draw, w, horizon, rng):
    vertical_gradient(draw, (0, 0, w, horizon), SKY_TOP, SKY_LOW)
    for _ in range(rng.randint(2, 4)):
        cx, cy = rng.randint(0, w), rng.randint(15, max(16, horizon // 2))
        for _ in range(4):
            dx, dy = rng.randint(-40, 40), rng.randint(-8, 8)
            rx, ry = rng.randint(25, 45), rng.randint(10, 18)
            draw.ellipse([cx + dx - rx, cy + dy - ry, cx + dx + rx, cy + dy + ry], fill=(248, 250, 252))


def sea(draw, w, top, bottom, rng):
    vertical_gradient(draw, (0, top, w, bottom), SEA_TOP, SEA_LOW)
    for _ in range(40):
        x, y = rng.randint(0, w), rng.randint(top + 4, bottom - 2)
        length = 6 + (y - top) // 6
        draw.line([(x, y), (x + length, y)], fill=(120, 170, 210), width=1)


def boat(draw, x, y, size, colour, rng):
    hull = [(x - size, y), (x + size, y), (x + size * 0.7, y + size * 0.45), (x - size * 0.7, y + size * 0.45)]
    draw.polygon(hull, fill=colour)
    draw.line([(x, y), (x, y - size * 1.6)], fill=(60, 50, 40), width=max(1, size // 10))
    if rng.random() < 0.6:
        draw.polygon([(x + 2, y - size * 1.5), (x + 2, y - 3), (x + size * 0.9, y - 3)], fill=(250, 250, 240))


HOUSE_COLOURS = [(230, 200, 160), (240, 235, 220), (190, 80, 70), (120, 160, 190), (240, 210, 110),
                 (170, 190, 150), (220, 160, 150), (200, 200, 210)]


def houses(draw, x0, x1, base, rng, tall=(60, 120)):
    x = x0
    while x < x1:
        width = rng.randint(40, 80)
        height = rng.randint(*tall)
        colour = rng.choice(HOUSE_COLOURS)
        draw.rectangle([x, base - height, x + width, base], fill=colour, outline=(90, 80, 70))
        roof = (110, 60, 50) if rng.random() < 0.6 else (80, 80, 90)
        draw.polygon([(x - 4, base - height), (x + width + 4, base - height), (x + width // 2, base - height - 22)],
                     fill=roof)
        for wy in range(base - height + 12, base - 22, 26):
            for wx in range(x + 8, x + width - 14, 20):
                draw.rectangle([wx, wy, wx + 10, wy + 13], fill=(70, 90, 120), outline=(250, 250, 250))
        draw.rectangle([x + width // 2 - 6, base - 24, x + width // 2 + 6, base], fill=(90, 60, 40))
        x += width + rng.randint(0, 6)


def tree(draw, x, base, size, rng):
    draw.rectangle([x - size * 0.1, base - size, x + size * 0.1, base], fill=(100, 70, 40))
    green = (40 + rng.randint(0, 30), 110 + rng.randint(0, 40), 40 + rng.randint(0, 20))
    draw.ellipse([x - size * 0.6, base - size * 1.9, x + size * 0.6, base - size * 0.7], fill=green)


def lighthouse(draw, x, base, height):
    width_low, width_top = height * 0.16, height * 0.1
    stripes = 6
    for i in range(stripes):
        t0, t1 = i / stripes, (i + 1) / stripes
        y0, y1 = base - height * t0, base - height * t1
        w0 = width_low + (width_top - width_low) * t0
        w1 = width_low + (width_top - width_low) * t1
        colour = (200, 40, 40) if i % 2 else (250, 250, 250)
        draw.polygon([(x - w0, y0), (x + w0, y0), (x + w1, y1), (x - w1, y1)], fill=colour)
    top = base - height
    draw.rectangle([x - width_top, top - height * 0.12, x + width_top, top], fill=(250, 230, 120), outline=(40, 40, 40))
    draw.polygon([(x - width_top * 1.3, top - height * 0.12), (x + width_top * 1.3, top - height * 0.12),
                  (x, top - height * 0.25)], fill=(40, 40, 40))


def church(draw, x, base, rng):
    draw.rectangle([x - 30, base - 150, x + 30, base], fill=(190, 185, 170), outline=(90, 90, 90))
    draw.polygon([(x - 34, base - 150), (x + 34, base - 150), (x, base - 240)], fill=(90, 90, 100))
    draw.ellipse([x - 14, base - 130, x + 14, base - 102], fill=(250, 250, 240), outline=(40, 40, 40))
    draw.line([(x, base - 116), (x, base - 126)], fill=(0, 0, 0), width=2)
    draw.line([(x, base - 116), (x + 8, base - 116)], fill=(0, 0, 0), width=2)
    draw.rectangle([x - 10, base - 40, x + 10, base], fill=(90, 60, 40))


def stalls(draw, x0, x1, base, rng):
    x = x0
    while x < x1:
        width = rng.randint(50, 70)
        colour = rng.choice([(200, 40, 40), (40, 110, 190), (40, 150, 70), (230, 170, 40)])
        draw.rectangle([x, base - 40, x + width, base], fill=(160, 120, 80))
        for i in range(0, width, 10):
            draw.rectangle([x + i, base - 62, x + i + 5, base - 45], fill=colour)
            draw.rectangle([x + i + 5, base - 62, x + i + 10, base - 45], fill=(250, 250, 250))
        for i in range(4):
            draw.ellipse([x + 6 + i * 12, base - 44, x + 14 + i * 12, base - 36],
                         fill=rng.choice([(230, 120, 30), (200, 30, 30), (120, 180, 40)]))
        x += width + 12


def train(draw, x0, base, length):
    draw.rectangle([x0, base - 50, x0 + length, base - 8], fill=(40, 90, 60), outline=(20, 40, 30))
    for wx in range(x0 + 10, x0 + length - 20, 32):
        draw.rectangle([wx, base - 42, wx + 20, base - 26], fill=(200, 220, 235))
    for wx in range(x0 + 15, x0 + length, 45):
        draw.ellipse([wx, base - 14, wx + 14, base], fill=(30, 30, 30))


def paint_scene(kind, w, h, rng):
    image = Image.new("RGB", (w, h))
    draw = ImageDraw.Draw(image)
    horizon = int(h * rng.uniform(0.42, 0.52))
    sky(draw, w, horizon, rng)
    if kind in ("sea", "gallery", "beach", "hill"):
        if kind == "hill":
            sea(draw, w, horizon, h, rng)
            draw.polygon([(0, h), (0, int(h * 0.72)), (w * 0.4, int(h * 0.8)), (w, int(h * 0.66)), (w, h)],
                         fill=(90, 140, 60))
            houses(draw, int(w * 0.1), int(w * 0.6), int(h * 0.78), rng, tall=(25, 45))
        else:
            sea(draw, w, horizon, h, rng)
            for _ in range(rng.randint(1, 3)):
                boat(draw, rng.randint(40, w - 40), rng.randint(horizon + 15, horizon + 60), rng.randint(8, 18),
                     (rng.randint(100, 220), 60, 50), rng)
        if kind == "beach":
            draw.polygon([(0, h), (0, int(h * 0.78)), (w, int(h * 0.7)), (w, h)], fill=(225, 205, 150))
            for i in range(5):
                y = int(h * 0.86) + i * 9
                draw.rectangle([w * 0.1, y, w * 0.3, y + 6], fill=(160, 150, 130))
        if kind == "gallery":
            draw.rectangle([0, int(h * 0.82), w, h], fill=(60, 60, 70))
            for x in range(0, w, 24):
                draw.line([(x, int(h * 0.62)), (x, int(h * 0.82))], fill=(30, 30, 35), width=3)
            draw.line([(0, int(h * 0.62)), (w, int(h * 0.62))], fill=(30, 30, 35), width=5)
    elif kind == "harbour":
        sea(draw, w, int(h * 0.62), h, rng)
        houses(draw, -10, w, horizon + 40, rng, tall=(40, 80))
        draw.rectangle([0, horizon + 40, w, int(h * 0.62)], fill=(150, 145, 135))
        for _ in range(rng.randint(2, 4)):
            boat(draw, rng.randint(40, w - 40), rng.randint(int(h * 0.7), h - 30), rng.randint(14, 26),
                 rng.choice([(200, 60, 50), (40, 90, 160), (240, 240, 240)]), rng)
    elif kind == "lighthouse":
        sea(draw, w, horizon, h, rng)
        draw.polygon([(w * 0.3, h), (w * 0.45, int(h * 0.72)), (w * 0.75, int(h * 0.7)), (w * 0.9, h)],
                     fill=(110, 100, 90))
        lighthouse(draw, int(w * 0.6), int(h * 0.74), int(h * 0.6))
    else:
        ground = (120, 120, 125) if kind != "park" else (90, 160, 70)
        draw.rectangle([0, horizon, w, h], fill=ground)
        if kind == "park":
            draw.polygon([(w * 0.42, h), (w * 0.48, horizon), (w * 0.52, horizon), (w * 0.62, h)], fill=(200, 185, 150))
            for _ in range(7):
                tree(draw, rng.randint(10, w - 10), rng.randint(horizon + 10, h - 10), rng.randint(30, 60), rng)
        elif kind == "bandstand":
            draw.rectangle([0, horizon, w, h], fill=(90, 160, 70))
            cx, base = w // 2, int(h * 0.8)
            draw.rectangle([cx - 90, base - 20, cx + 90, base], fill=(200, 200, 190))
            for px in range(cx - 80, cx + 81, 40):
                draw.rectangle([px - 3, base - 110, px + 3, base - 20], fill=(40, 90, 60))
            draw.polygon([(cx - 100, base - 110), (cx + 100, base - 110), (cx, base - 170)], fill=(40, 90, 60))
        elif kind == "church":
            houses(draw, -10, w, horizon + 30, rng)
            church(draw, int(w * rng.uniform(0.35, 0.65)), horizon + 30, rng)
        elif kind == "market":
            houses(draw, -10, w, horizon + 20, rng)
            stalls(draw, 10, w - 40, int(h * 0.8), rng)
        elif kind == "station":
            houses(draw, -10, int(w * 0.4), horizon + 20, rng)
            draw.rectangle([0, int(h * 0.72), w, int(h * 0.76)], fill=(80, 70, 60))
            train(draw, int(w * 0.3), int(h * 0.72), int(w * 0.65))
        else:  # street
            houses(draw, -10, w, horizon + 30, rng)
            draw.polygon([(w * 0.3, h), (w * 0.45, horizon + 30), (w * 0.55, horizon + 30), (w * 0.7, h)],
                         fill=(95, 95, 100))
    return image, draw


def caption_strip(image, draw, lines):
    w, h = image.size
    overlay = Image.new("RGBA", image.size, (0, 0, 0, 0))
    odraw = ImageDraw.Draw(overlay)
    strip = 22 * len(lines) + 10
    odraw.rectangle([0, h - strip, w, h], fill=(0, 0, 0, 140))
    image.paste(Image.alpha_composite(image.convert("RGBA"), overlay).convert("RGB"))
    draw = ImageDraw.Draw(image)
    y = h - strip + 6
    for i, text in enumerate(lines):
        draw.text((10, y), text, font=font(17 if i == 0 else 14, bold=(i == 0)), fill=(255, 255, 255))
        y += 22


def draw_photo(kind, title, facing_line, seed, size=(480, 360)):
    rng = random.Random(seed)
    image, draw = paint_scene(kind, size[0], size[1], rng)
    caption_strip(image, draw, [title, facing_line])
    return image


def draw_illustration(kind, title, seed, size=(360, 270)):
    rng = random.Random(seed)
    image, draw = paint_scene(kind, size[0], size[1], rng)
    caption_strip(image, draw, [title])
    return image


def draw_ship(title, seed, size=(360, 270)):
    """An old sailing ship, drawn like an engraving in sepia."""
    rng = random.Random(seed)
    w, h = size
    image = Image.new("RGB", size, (236, 224, 196))
    draw = ImageDraw.Draw(image)
    ink = (90, 60, 35)
    for y in range(int(h * 0.68), h, 7):
        for x in range(rng.randint(0, 20), w, 28):
            draw.arc([x, y, x + 20, y + 8], 180, 360, fill=ink)
    cx, base = w // 2, int(h * 0.7)
    draw.polygon([(cx - 120, base - 20), (cx + 130, base - 20), (cx + 100, base + 12), (cx - 100, base + 12)],
                 outline=ink, fill=(200, 170, 130))
    for mx in (cx - 60, cx + 10, cx + 80):
        draw.line([(mx, base - 20), (mx, base - 150)], fill=ink, width=3)
        for k in range(3):
            top = base - 140 + k * 40
            draw.polygon([(mx - 40, top), (mx + 40, top), (mx + 34, top + 34), (mx - 34, top + 34)],
                         outline=ink, fill=(245, 238, 220))
    draw.line([(cx + 130, base - 20), (cx + 190, base - 70)], fill=ink, width=2)
    draw.rectangle([4, 4, w - 5, h - 5], outline=ink, width=2)
    draw.text((14, 12), title, font=font(16, serif=True), fill=ink)
    return image


# ---------------------------------------------------------------- logos

def draw_logo(name, tagline, colours, emblem, size=(240, 96)):
    w, h = size
    image = Image.new("RGB", size, colours[0])
    draw = ImageDraw.Draw(image)
    draw.rectangle([2, 2, w - 3, h - 3], outline=colours[1], width=3)
    ex, ey, r = 44, h // 2, 28
    draw.ellipse([ex - r, ey - r, ex + r, ey + r], fill=colours[1])
    if emblem == "anchor":
        draw.line([(ex, ey - 18), (ex, ey + 16)], fill=colours[0], width=4)
        draw.line([(ex - 10, ey - 10), (ex + 10, ey - 10)], fill=colours[0], width=4)
        draw.arc([ex - 16, ey - 6, ex + 16, ey + 20], 0, 180, fill=colours[0], width=4)
    elif emblem == "fish":
        draw.ellipse([ex - 18, ey - 9, ex + 10, ey + 9], fill=colours[0])
        draw.polygon([(ex + 8, ey), (ex + 20, ey - 10), (ex + 20, ey + 10)], fill=colours[0])
    elif emblem == "boat":
        draw.polygon([(ex - 18, ey + 4), (ex + 18, ey + 4), (ex + 12, ey + 14), (ex - 12, ey + 14)], fill=colours[0])
        draw.polygon([(ex, ey - 18), (ex, ey + 2), (ex + 14, ey + 2)], fill=colours[0])
    elif emblem == "book":
        draw.rectangle([ex - 16, ey - 14, ex - 1, ey + 14], fill=colours[0])
        draw.rectangle([ex + 1, ey - 14, ex + 16, ey + 14], fill=colours[0])
    elif emblem == "cup":
        draw.rectangle([ex - 12, ey - 10, ex + 8, ey + 14], fill=colours[0])
        draw.arc([ex + 2, ey - 6, ex + 18, ey + 8], 270, 90, fill=colours[0], width=3)
    else:  # "i"
        centred_text(draw, (ex, ey), "i", font(36, bold=True, serif=True), colours[0])
    draw.text((84, 18), name, font=font(17, bold=True), fill=colours[1])
    draw.text((84, 48), tagline, font=font(12), fill=colours[1])
    return image


def draw_title_logo(title, subtitle, size=(420, 90)):
    w, h = size
    image = Image.new("RGB", size, (255, 255, 255))
    draw = ImageDraw.Draw(image)
    vertical_gradient(draw, (0, 0, w, h), (20, 70, 130), (40, 120, 180))
    for x in range(0, w, 30):
        draw.arc([x, h - 22, x + 30, h - 4], 180, 360, fill=(200, 225, 245), width=2)
    lighthouse(draw, 40, h - 10, 62)
    draw.text((80, 10), title, font=font(32, bold=True, serif=True), fill=(255, 255, 255))
    draw.text((82, 52), subtitle, font=font(14), fill=(220, 235, 250))
    return image


# ---------------------------------------------------------------- maps

def draw_label(draw, xy, text, size=13, fill=(30, 30, 30), bold=False):
    centred_text(draw, xy, text, font(size, bold=bold), fill)


def draw_town_map(size=(640, 480)):
    """The street map of the sample town: park, streets, harbour, beach, breakwater."""
    w, h = size
    px = lambda x, y: (x * w / 100, y * h / 100)
    image = Image.new("RGB", size, (238, 232, 214))
    draw = ImageDraw.Draw(image)
    water = (150, 195, 230)
    # Sea along the bottom and the right-hand side, with the harbour basin.
    draw.polygon([px(0, 80), px(40, 78), px(44, 74), px(62, 74), px(64, 80), px(90, 80), px(93, 60), px(100, 50),
                  px(100, 100), px(0, 100)], fill=water)
    draw.rectangle([*px(44, 74), *px(62, 82)], fill=water)
    # Beach.
    draw.polygon([px(4, 80), px(38, 78), px(38, 83), px(4, 86)], fill=(235, 215, 160))
    # Park.
    draw.rectangle([*px(4, 4), *px(33, 28)], fill=(170, 210, 140), outline=(110, 160, 90))
    for tx, ty in [(8, 8), (12, 20), (20, 8), (30, 22), (25, 16), (7, 25)]:
        draw.ellipse([*px(tx - 1.2, ty - 1.6), *px(tx + 1.2, ty + 1.6)], fill=(90, 150, 70))
    # Castle hill.
    draw.ellipse([*px(80, 2), *px(97, 22)], fill=(200, 190, 150), outline=(150, 130, 90))
    # Streets.
    street = (255, 255, 255)
    edge = (170, 160, 140)
    roads = [
        [px(10, 62), px(82, 62)],           # Quay Street
        [px(45, 8), px(45, 73)],            # High Street
        [px(45, 40), px(16, 40)],           # Church Lane
        [px(45, 20), px(90, 20)],           # Station Road
        [px(28, 40), px(22, 77)],           # path down to the beach
        [px(82, 62), px(90, 36), px(90, 20)],
    ]
    for road in roads:
        draw.line(road, fill=edge, width=13)
    for road in roads:
        draw.line(road, fill=street, width=9)
    # Market square.
    draw.rectangle([*px(40, 40), *px(50, 50)], fill=street, outline=edge)
    # Railway and station.
    draw.line([px(60, 13), px(100, 13)], fill=(90, 90, 90), width=3)
    for x in range(60, 100, 2):
        draw.line([px(x, 12), px(x, 14)], fill=(90, 90, 90), width=1)
    draw.rectangle([*px(70, 14.5), *px(80, 18)], fill=(190, 120, 100), outline=(120, 70, 60))
    # Buildings along the streets.
    rng = random.Random(7)
    for x0, x1, y in [(12, 42, 57), (48, 80, 57), (12, 42, 65), (48, 58, 65), (48, 64, 23), (66, 88, 23)]:
        x = x0
        while x < x1:
            bw = rng.uniform(2.5, 4.5)
            draw.rectangle([*px(x, y), *px(min(x + bw, x1), y + 3.5)], fill=(215, 180, 150), outline=(160, 120, 100))
            x += bw + 0.6
    draw.rectangle([*px(24, 33), *px(31, 38)], fill=(200, 200, 200), outline=(120, 120, 120))  # church
    draw.line([px(27.5, 31), px(27.5, 34.5)], fill=(80, 80, 80), width=2)
    draw.line([px(26.3, 32), px(28.7, 32)], fill=(80, 80, 80), width=2)
    # Breakwater and lighthouse rock.
    draw.line([px(64, 87), px(86, 87)], fill=(140, 130, 120), width=8)
    draw.ellipse([*px(85, 82), *px(92, 90)], fill=(150, 140, 120))
    draw.ellipse([*px(87.3, 84.8), *px(89.7, 88)], fill=(250, 250, 250), outline=(200, 40, 40))
    draw.line([px(64, 74), px(64, 87)], fill=(140, 130, 120), width=6)
    # Quays round the basin.
    draw.line([px(44, 74), px(44, 82)], fill=(140, 130, 120), width=4)
    # Labels.
    draw_label(draw, px(18, 15), "Town Park", 14, (40, 90, 40), True)
    draw_label(draw, px(88, 5), "Castle Hill", 12, (110, 90, 50), True)
    draw_label(draw, px(75, 10), "Station", 11)
    draw_label(draw, px(30, 60), "Quay Street", 11, (90, 80, 70))
    draw_label(draw, px(53, 78), "Harbour", 14, (20, 60, 110), True)
    draw_label(draw, px(20, 90), "Beach", 13, (130, 100, 40), True)
    draw_label(draw, px(75, 93), "Breakwater", 11, (60, 60, 70))
    draw_label(draw, px(45, 52.5), "Market Square", 11, (90, 80, 70))
    draw_label(draw, px(80, 70), "Harbour Bay", 15, (20, 60, 110), True)
    # Compass and scale bar.
    cx, cy = px(95, 40)
    draw.polygon([(cx, cy - 18), (cx - 6, cy), (cx + 6, cy)], fill=(200, 40, 40))
    draw.polygon([(cx, cy + 18), (cx - 6, cy), (cx + 6, cy)], fill=(80, 80, 80))
    draw_label(draw, (cx, cy - 27), "N", 12, (30, 30, 30), True)
    x0, y0 = px(4, 95)
    draw.rectangle([x0, y0, x0 + w * 0.125, y0 + 5], fill=(30, 30, 30))
    draw.text((x0, y0 - 16), "200 m", font=font(11), fill=(30, 30, 30))
    draw.rectangle([0, 0, w - 1, h - 1], outline=(120, 110, 90))
    return image


def draw_gallery_map(size=(400, 400)):
    """Plan of the lighthouse's gallery: a ring round the lantern room."""
    w, h = size
    image = Image.new("RGB", size, (150, 195, 230))
    draw = ImageDraw.Draw(image)
    c = w / 2
    draw.ellipse([c - 170, c - 170, c + 170, c + 170], fill=(110, 110, 120))
    draw.ellipse([c - 160, c - 160, c + 160, c + 160], fill=(215, 215, 210))
    draw.ellipse([c - 95, c - 95, c + 95, c + 95], fill=(250, 235, 150), outline=(60, 60, 60), width=4)
    draw_label(draw, (c, c - 12), "Lantern", 18, (60, 50, 20), True)
    draw_label(draw, (c, c + 12), "room", 18, (60, 50, 20), True)
    for k, name in enumerate(["N", "E", "S", "W"]):
        a = k * math.pi / 2
        draw_label(draw, (c + 185 * math.sin(a) * 0.98, c - 185 * math.cos(a) * 0.98), name, 16, (20, 50, 90), True)
    draw.rectangle([c - 10, c + 150, c + 10, c + 166], fill=(120, 80, 50))
    draw_label(draw, (c, c + 135), "stairs", 11, (60, 60, 60))
    draw.rectangle([0, 0, w - 1, h - 1], outline=(60, 60, 70))
    return image


def draw_region_map(size=(400, 300)):
    """A coastline with the town marked on it."""
    w, h = size
    image = Image.new("RGB", size, (150, 195, 230))
    draw = ImageDraw.Draw(image)
    coast = [(0, 0), (w, 0), (w, 60), (330, 90), (300, 150), (250, 170), (210, 230), (150, 250), (90, 240),
             (40, 280), (0, 290)]
    draw.polygon(coast, fill=(225, 225, 195), outline=(120, 120, 100))
    draw.line([(20, 40), (120, 100), (215, 205)], fill=(200, 80, 60), width=3)  # main road
    draw.line([(0, 120), (110, 150), (205, 212)], fill=(60, 60, 60), width=2)    # railway
    draw.ellipse([205, 200, 225, 220], fill=(200, 40, 40), outline=(80, 0, 0))
    draw.text((150, 176), "Harbour Town", font=font(14, bold=True), fill=(30, 30, 30))
    draw.ellipse([30, 30, 42, 42], fill=(60, 60, 60))
    draw.text((46, 26), "Northbury", font=font(12), fill=(30, 30, 30))
    draw.line([(225, 215), (330, 280)], fill=(20, 60, 110), width=1)
    draw.text((282, 258), "ferry", font=font(11), fill=(20, 60, 110))
    draw.text((280, 200), "The Sound", font=font(14, bold=True), fill=(20, 60, 110))
    draw.rectangle([0, 0, w - 1, h - 1], outline=(60, 60, 70))
    return image
