#!/usr/bin/env python3
"""Draws the program's icon: packaging/icons/xrbqj.svg (scalable) and
xrbqj-48.png (48 px), both from the one list of shapes below, so that the two
never differ. Run it again after changing a shape; it needs only Python."""
import os
import struct
import zlib

SIZE = 48
# (kind, fill, geometry) in a 48 x 48 view; drawn in order.
SHAPES = [
    ("roundrect", "#1d4f8c", (2, 2, 44, 44, 8)),            # the tile
    ("polygon", "#ffffff", [(12, 7), (30, 7), (37, 14), (37, 41), (12, 41)]),  # a sheet
    ("polygon", "#b8c9e0", [(30, 7), (30, 14), (37, 14)]),  # its folded corner
    ("rect", "#8aa4c8", (16, 11, 10, 2)),                   # a heading
    ("rect", "#8aa4c8", (16, 15, 8, 2)),
    ("rect", "#2e9d5b", (16, 29, 4, 8)),                    # a small bar chart
    ("rect", "#2e9d5b", (22, 24, 4, 13)),
    ("rect", "#e0a100", (28, 19, 4, 18)),
    ("rect", "#1d4f8c", (15, 37, 18, 1)),                   # its base line
]


def svg():
    out = ['<?xml version="1.0" encoding="UTF-8"?>',
           f'<svg xmlns="http://www.w3.org/2000/svg" width="{SIZE}" height="{SIZE}" viewBox="0 0 {SIZE} {SIZE}">']
    for kind, fill, g in SHAPES:
        if kind == "roundrect":
            x, y, w, h, r = g
            out.append(f'  <rect x="{x}" y="{y}" width="{w}" height="{h}" rx="{r}" ry="{r}" fill="{fill}"/>')
        elif kind == "rect":
            x, y, w, h = g
            out.append(f'  <rect x="{x}" y="{y}" width="{w}" height="{h}" fill="{fill}"/>')
        else:
            points = " ".join(f"{px},{py}" for px, py in g)
            out.append(f'  <polygon points="{points}" fill="{fill}"/>')
    out.append("</svg>")
    return "\n".join(out) + "\n"


def inside(kind, g, x, y):
    if kind == "rect":
        gx, gy, w, h = g
        return gx <= x < gx + w and gy <= y < gy + h
    if kind == "roundrect":
        gx, gy, w, h, r = g
        if not (gx <= x < gx + w and gy <= y < gy + h):
            return False
        cx = min(max(x, gx + r), gx + w - r)
        cy = min(max(y, gy + r), gy + h - r)
        return (x - cx) ** 2 + (y - cy) ** 2 <= r * r
    # polygon, even-odd rule
    hit = False
    n = len(g)
    for i in range(n):
        (x1, y1), (x2, y2) = g[i], g[(i + 1) % n]
        if (y1 > y) != (y2 > y) and x < x1 + (y - y1) * (x2 - x1) / (y2 - y1):
            hit = not hit
    return hit


def png():
    samples = 4  # per axis, for smooth edges
    rows = []
    for py in range(SIZE):
        row = bytearray([0])  # filter: none
        for px in range(SIZE):
            acc = [0.0, 0.0, 0.0, 0.0]
            for sy in range(samples):
                for sx in range(samples):
                    x = px + (sx + 0.5) / samples
                    y = py + (sy + 0.5) / samples
                    colour = None
                    for kind, fill, g in SHAPES:
                        if inside(kind, g, x, y):
                            colour = fill
                    if colour:
                        r, gr, b = (int(colour[i:i + 2], 16) for i in (1, 3, 5))
                        acc[0] += r
                        acc[1] += gr
                        acc[2] += b
                        acc[3] += 1
            n = samples * samples
            covered = acc[3]
            if covered:
                row += bytes([round(acc[0] / covered), round(acc[1] / covered), round(acc[2] / covered),
                              round(255 * covered / n)])
            else:
                row += bytes(4)
        rows.append(bytes(row))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(b"".join(rows), 9))
            + chunk(b"IEND", b""))


here = os.path.dirname(os.path.abspath(__file__))
with open(os.path.join(here, "xrbqj.svg"), "w", encoding="utf-8") as f:
    f.write(svg())
with open(os.path.join(here, "xrbqj-48.png"), "wb") as f:
    f.write(png())
