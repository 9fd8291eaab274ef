#!/usr/bin/env python3
"""Draws the program icon ORBIS, a globe with a clock face before it, and writes
its 32 x 32 ARGB pixels as resources/orbis_icon_pixels.cpp.

Run from anywhere: python3 resources/draw_orbis_icon.py
The same drawing for the desktop's icon theme (the build runs these):
  python3 resources/draw_orbis_icon.py --png SIZE FILE   a SIZE x SIZE PNG
  python3 resources/draw_orbis_icon.py --svg FILE        the scalable picture
Shapes are sampled 4 x 4 per pixel, so edges are smooth but stay sharp; the
shapes are large and few so that the picture still reads when scaled to 16 x 16.
"""

import math
import os
import struct
import sys
import zlib

SIZE = 32
SUB = 4  # samples per pixel along each axis

# Globe: upper left, partly behind the clock.
GLOBE_C = (13.0, 13.0)
GLOBE_R = 12.5
# Clock: lower right, in front.
CLOCK_C = (22.0, 22.0)
CLOCK_R = 9.0
GAP = 1.2  # transparent ring that separates the clock from the globe

OUTLINE = (20, 40, 90)
OCEAN_LIGHT = (90, 160, 240)
OCEAN_DARK = (25, 80, 180)
LAND = (60, 160, 60)
LAND_DARK = (30, 110, 40)
GRID = (150, 200, 250)
RIM = (40, 40, 48)
DIAL = (255, 255, 250)
TICK = (60, 60, 70)
HAND = (20, 20, 24)
SECOND = (200, 30, 30)

# Land masses as ellipses (centre x, centre y, radius x, radius y) in pixel units.
LAND_BLOBS = [
    (7.5, 8.0, 3.6, 4.2),
    (9.5, 4.8, 3.0, 1.8),
    (9.0, 14.5, 2.2, 4.0),
    (16.5, 6.5, 2.6, 3.0),
    (19.0, 10.0, 2.4, 2.2),
    (15.5, 12.0, 1.6, 2.4),
]


def dist(p, c):
    return math.hypot(p[0] - c[0], p[1] - c[1])


def seg_dist(p, a, b):
    ax, ay = a
    bx, by = b
    px, py = p
    dx, dy = bx - ax, by - ay
    t = ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)
    t = max(0.0, min(1.0, t))
    return math.hypot(px - (ax + t * dx), py - (ay + t * dy))


def mix(c1, c2, t):
    return tuple(round(a + (b - a) * t) for a, b in zip(c1, c2))


def hand_end(angle_deg, length):
    # Clock angles: 0 at twelve, clockwise.
    a = math.radians(angle_deg)
    return (CLOCK_C[0] + math.sin(a) * length, CLOCK_C[1] - math.cos(a) * length)


# Ten past ten, the classic tidy hand position.
HOUR_END = hand_end(-60 + 10 * 0.5, 4.3)
MINUTE_END = hand_end(60, 6.4)


def clock_colour(p):
    d = dist(p, CLOCK_C)
    if d > CLOCK_R:
        return None
    if d > CLOCK_R - 1.4:
        return RIM
    if seg_dist(p, CLOCK_C, HOUR_END) < 1.15:
        return HAND
    if seg_dist(p, CLOCK_C, MINUTE_END) < 0.9:
        return HAND
    if d < 1.2:
        return HAND
    # Ticks at 12, 3, 6 and 9 only: more would blur into a ring at 16 x 16.
    for hour in (0, 3, 6, 9):
        outer = hand_end(hour * 30, CLOCK_R - 1.9)
        inner = hand_end(hour * 30, CLOCK_R - 3.6)
        if seg_dist(p, inner, outer) < 0.7:
            return TICK
    return DIAL


def globe_colour(p):
    d = dist(p, GLOBE_C)
    if d > GLOBE_R:
        return None
    if d > GLOBE_R - 1.3:
        return OUTLINE
    x = (p[0] - GLOBE_C[0]) / GLOBE_R
    y = (p[1] - GLOBE_C[1]) / GLOBE_R
    # Light falls from the upper left.
    shade = max(0.0, min(1.0, 0.5 + 0.55 * (x + y) / 1.4))
    for cx, cy, rx, ry in LAND_BLOBS:
        if ((p[0] - cx) / rx) ** 2 + ((p[1] - cy) / ry) ** 2 <= 1.0:
            return mix(LAND, LAND_DARK, shade)
    # Equator and one meridian ellipse: thin lines that suggest a sphere.
    if abs(y) < 0.045 or abs(math.hypot(x / 0.5, y) - 1.0) < 0.07:
        return mix(GRID, OCEAN_DARK, shade * 0.6)
    return mix(OCEAN_LIGHT, OCEAN_DARK, shade)


def sample(p):
    c = clock_colour(p)
    if c is not None:
        return c
    if dist(p, CLOCK_C) <= CLOCK_R + GAP:
        return None
    return globe_colour(p)


def pixel(px, py, scale=1.0, sub=SUB):
    """Pixel (px, py) of a picture drawn `scale` design units per pixel."""
    r = g = b = a = 0.0
    n = sub * sub
    for sy in range(sub):
        for sx in range(sub):
            c = sample(((px + (sx + 0.5) / sub) * scale, (py + (sy + 0.5) / sub) * scale))
            if c is not None:
                r += c[0]
                g += c[1]
                b += c[2]
                a += 1
    if a == 0:
        return 0
    alpha = round(255 * a / n)
    return (alpha << 24) | (round(r / a) << 16) | (round(g / a) << 8) | round(b / a)


def write_png(size, path):
    # Large pictures need fewer samples per pixel for the same smoothness.
    sub = SUB if size <= 64 else 2
    raw = bytearray()
    for y in range(size):
        raw.append(0)  # no filter
        for x in range(size):
            v = pixel(x, y, SIZE / size, sub)
            raw += bytes(((v >> 16) & 255, (v >> 8) & 255, v & 255, v >> 24))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)  # 8-bit RGBA
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", header))
        f.write(chunk(b"IDAT", zlib.compress(bytes(raw), 9)))
        f.write(chunk(b"IEND", b""))


def hex_colour(c):
    return "#%02x%02x%02x" % c


def write_svg(path):
    """The same shapes as vectors, in the 32 x 32 design units."""
    gx, gy = GLOBE_C
    cx, cy = CLOCK_C
    inner = GLOBE_R - 1.3
    # The globe's light runs along the diagonal: shade 0 to 1 over x + y from
    # -1.4 * 0.5 / 0.55 to +1.4 * 0.5 / 0.55 globe radii (see globe_colour).
    reach = GLOBE_R * 0.5 * 1.4 / 0.55 / 2

    def shading(name, light, dark):
        return (
            f'<linearGradient id="{name}" gradientUnits="userSpaceOnUse" '
            f'x1="{gx - reach:.3f}" y1="{gy - reach:.3f}" x2="{gx + reach:.3f}" y2="{gy + reach:.3f}">'
            f'<stop offset="0" stop-color="{hex_colour(light)}"/>'
            f'<stop offset="1" stop-color="{hex_colour(dark)}"/></linearGradient>'
        )

    def line(a, b, width, colour):
        return (
            f'<line x1="{a[0]:.3f}" y1="{a[1]:.3f}" x2="{b[0]:.3f}" y2="{b[1]:.3f}" '
            f'stroke="{hex_colour(colour)}" stroke-width="{width:.3f}" stroke-linecap="round"/>'
        )

    land = "".join(
        f'<ellipse cx="{x}" cy="{y}" rx="{rx}" ry="{ry}"/>' for x, y, rx, ry in LAND_BLOBS
    )
    ticks = "".join(
        line(hand_end(h * 30, CLOCK_R - 3.6), hand_end(h * 30, CLOCK_R - 1.9), 1.4, TICK)
        for h in (0, 3, 6, 9)
    )
    parts = [
        '<svg xmlns="http://www.w3.org/2000/svg" width="32" height="32" viewBox="0 0 32 32">',
        "<title>Horalux</title>",
        "<defs>",
        shading("ocean", OCEAN_LIGHT, OCEAN_DARK),
        shading("land", LAND, LAND_DARK),
        shading("grid", GRID, mix(GRID, OCEAN_DARK, 0.6)),
        f'<clipPath id="inside"><circle cx="{gx}" cy="{gy}" r="{inner}"/></clipPath>',
        # The clock stands in a transparent ring cut out of the globe.
        '<mask id="gap"><rect width="32" height="32" fill="#fff"/>'
        f'<circle cx="{cx}" cy="{cy}" r="{CLOCK_R + GAP}" fill="#000"/></mask>',
        "</defs>",
        '<g mask="url(#gap)">',
        f'<circle cx="{gx}" cy="{gy}" r="{inner}" fill="url(#ocean)"/>',
        '<g clip-path="url(#inside)">',
        f'<rect x="{gx - GLOBE_R}" y="{gy - 0.045 * GLOBE_R:.3f}" width="{2 * GLOBE_R}" '
        f'height="{0.09 * GLOBE_R:.3f}" fill="url(#grid)"/>',
        f'<ellipse cx="{gx}" cy="{gy}" rx="{0.5 * GLOBE_R}" ry="{GLOBE_R}" fill="none" '
        f'stroke="url(#grid)" stroke-width="{0.07 * GLOBE_R:.3f}"/>',
        f'<g fill="url(#land)">{land}</g>',
        "</g>",
        f'<circle cx="{gx}" cy="{gy}" r="{GLOBE_R - 0.65}" fill="none" '
        f'stroke="{hex_colour(OUTLINE)}" stroke-width="1.3"/>',
        "</g>",
        f'<circle cx="{cx}" cy="{cy}" r="{CLOCK_R}" fill="{hex_colour(RIM)}"/>',
        f'<circle cx="{cx}" cy="{cy}" r="{CLOCK_R - 1.4}" fill="{hex_colour(DIAL)}"/>',
        ticks,
        line(CLOCK_C, HOUR_END, 2.3, HAND),
        line(CLOCK_C, MINUTE_END, 1.8, HAND),
        f'<circle cx="{cx}" cy="{cy}" r="1.2" fill="{hex_colour(HAND)}"/>',
        "</svg>",
    ]
    with open(path, "w") as f:
        f.write("\n".join(parts) + "\n")


def main():
    if len(sys.argv) == 4 and sys.argv[1] == "--png":
        write_png(int(sys.argv[2]), sys.argv[3])
        return
    if len(sys.argv) == 3 and sys.argv[1] == "--svg":
        write_svg(sys.argv[2])
        return
    if len(sys.argv) != 1:
        sys.exit("usage: draw_orbis_icon.py [--png SIZE FILE | --svg FILE]")
    rows = []
    for y in range(SIZE):
        values = [pixel(x, y) for x in range(SIZE)]
        for i in range(0, SIZE, 8):
            rows.append("    " + " ".join(f"0x{v:08X}," for v in values[i:i + 8]))
    out = os.path.join(os.path.dirname(os.path.abspath(__file__)), "orbis_icon_pixels.cpp")
    with open(out, "w") as f:
        f.write("// Generated by resources/draw_orbis_icon.py; edit the script, not this file.\n")
        f.write("// The program icon ORBIS: a globe with a clock face, 32 x 32, 0xAARRGGBB.\n\n")
        f.write("#include <cstdint>\n\n")
        f.write(f"extern const std::uint32_t kOrbisIconPixels[{SIZE * SIZE}];\n")
        f.write(f"const std::uint32_t kOrbisIconPixels[{SIZE * SIZE}] = {{\n")
        f.write("\n".join(rows))
        f.write("\n};\n")


if __name__ == "__main__":
    main()
