#!/usr/bin/env python3
"""Writes assets/ptn_font.png: two glyph sets of 16 x 32 cells for the
characters 32..126 plus the name-entry key symbols, the indicator and the
keyboard cursor.

The letters are DejaVu Sans Mono Bold (Debian package fonts-dejavu-core,
licence in DejaVu-LICENSE.txt), rendered large and reduced to hard one-bit
pixels, so the title can stretch them six times over and stay crisp.
"""
import os
import sys

import numpy as np
from PIL import Image, ImageDraw, ImageFont

FONT_PATH = '/usr/share/fonts/truetype/dejavu/DejaVuSansMono-Bold.ttf'
CELL_W, CELL_H = 16, 32
BODY_W = 12              # ink columns 2..13; the outline takes 1 and 14
BASELINE = 25            # first row below the letters' feet
CAP_HEIGHT = 20
OVERSAMPLE = 8

# (outline, top colour, bottom colour) of each glyph set
SET0 = ((30, 36, 72), (255, 255, 255), (168, 196, 232))
SET1 = ((96, 28, 8), (255, 248, 120), (255, 132, 24))


def letter_mask(font, ch, metrics):
    """The character as a boolean CELL_H x CELL_W mask, placed on the baseline."""
    ascent, cap_px, advance = metrics
    big_w = advance
    big_h = ascent + font.getmetrics()[1]
    img = Image.new('L', (big_w, big_h), 0)
    ImageDraw.Draw(img).text((0, 0), ch, font=font, fill=255)
    # scale so the cap height becomes CAP_HEIGHT rows and the advance BODY_W columns
    scale_y = CAP_HEIGHT / cap_px
    out_h = round(big_h * scale_y)
    small = img.resize((BODY_W, out_h), Image.BOX)
    ink = np.array(small) >= 100
    mask = np.zeros((CELL_H, CELL_W), bool)
    top = BASELINE - round(ascent * scale_y)
    for y in range(out_h):
        ty = top + y
        if 0 <= ty < CELL_H:
            mask[ty, 2:2 + BODY_W] = ink[y]
    return mask


def font_metrics(font):
    ascent = font.getmetrics()[0]
    bbox = font.getbbox('H')
    cap_px = bbox[3] - bbox[1]
    advance = round(font.getlength('M'))
    return ascent, cap_px, advance


def colourise(mask, colours):
    """Gradient-filled body with a one-pixel outline, fully opaque or clear."""
    outline, top, bottom = colours
    cell = np.zeros((CELL_H, CELL_W, 4), np.uint8)
    grow = mask.copy()
    grow[1:, :] |= mask[:-1, :]
    grow[:-1, :] |= mask[1:, :]
    grow[:, 1:] |= mask[:, :-1]
    grow[:, :-1] |= mask[:, 1:]
    cell[grow & ~mask] = outline + (255,)
    for y in range(CELL_H):
        t = min(1.0, max(0.0, (y - (BASELINE - CAP_HEIGHT)) / CAP_HEIGHT))
        # two flat bands instead of a smooth ramp: reads as pixel art
        colour = top if t < 0.5 else bottom
        cell[y][mask[y]] = colour + (255,)
    return cell


def symbol(rows):
    """A key symbol from rows of 'X' pixels, 12 wide, centred on the letters."""
    mask = np.zeros((CELL_H, CELL_W), bool)
    top = BASELINE - CAP_HEIGHT // 2 - len(rows) // 2 - 1
    for dy, row in enumerate(rows):
        for dx, v in enumerate(row):
            if v == 'X':
                mask[top + dy, 2 + dx] = True
    return mask


CLEAR_SYMBOL = ['....XXXXXXXX', '...XXXXXXXXX', '..XXX.XXX.XX', '.XXXXX.X.XXX',
                'XXXXXXX.XXXX', '.XXXXX.X.XXX', '..XXX.XXX.XX', '...XXXXXXXXX',
                '....XXXXXXXX']
LEFT_SYMBOL = ['....X.......', '...XX.......', '..XXX.......', '.XXXXXXXXXXX',
               'XXXXXXXXXXXX', '.XXXXXXXXXXX', '..XXX.......', '...XX.......',
               '....X.......']
RIGHT_SYMBOL = [row[::-1] for row in LEFT_SYMBOL]
ENTRY_SYMBOL = ['..........XX', '..........XX', '..........XX', '...X......XX',
                '..XX......XX', '.XXXXXXXXXXX', 'XXXXXXXXXXXX', '.XXXXXXXXXXX',
                '..XX........', '...X........']


def indicator():
    """An arrow under the name slot being edited."""
    mask = np.zeros((CELL_H, CELL_W), bool)
    for k in range(4):
        mask[26 + k, 7 - k:9 + k] = True
    mask[30, 3:13] = True
    return mask


def cursor(colour, dark):
    """A frame round the key under it, so the key stays readable."""
    cell = np.zeros((CELL_H, CELL_W, 4), np.uint8)
    ring = np.zeros((CELL_H, CELL_W), bool)
    ring[0, :] = ring[-1, :] = True
    ring[:, 0] = ring[:, -1] = True
    corners = np.zeros_like(ring)
    for ys, xs in ((slice(0, 6), slice(0, 2)), (slice(0, 2), slice(0, 6)),
                   (slice(0, 6), slice(14, 16)), (slice(0, 2), slice(10, 16)),
                   (slice(26, 32), slice(0, 2)), (slice(30, 32), slice(0, 6)),
                   (slice(26, 32), slice(14, 16)), (slice(30, 32), slice(10, 16))):
        corners[ys, xs] = True
    cell[ring] = dark + (255,)
    cell[corners] = colour + (255,)
    return cell


def build_sheet():
    font = ImageFont.truetype(FONT_PATH, 24 * OVERSAMPLE)
    metrics = font_metrics(font)
    sheet = np.zeros((448, 256, 4), np.uint8)

    def put(index_in_set, set_no, cell):
        x = (index_in_set % 16) * CELL_W
        y = (index_in_set // 16) * CELL_H + 224 * set_no
        sheet[y:y + CELL_H, x:x + CELL_W] = cell

    for set_no, colours in enumerate((SET0, SET1)):
        for code in range(32, 127):
            put(code - 32, set_no, colourise(letter_mask(font, chr(code), metrics), colours))
    # set 0: CLEAR in the cell of code 127, then LEFT, RIGHT, ENTRY, indicator
    put(95, 0, colourise(symbol(CLEAR_SYMBOL), SET0))
    put(96, 0, colourise(symbol(LEFT_SYMBOL), SET0))
    put(97, 0, colourise(symbol(RIGHT_SYMBOL), SET0))
    put(98, 0, colourise(symbol(ENTRY_SYMBOL), SET0))
    put(99, 0, colourise(indicator(), ((10, 60, 70), (130, 250, 255), (60, 210, 230))))
    # set 1: the keyboard cursor in the fourth special cell
    put(99, 1, cursor((255, 200, 40), (200, 90, 20)))
    return Image.fromarray(sheet, 'RGBA')


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out_dir = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, '..', 'assets')
    build_sheet().save(os.path.join(out_dir, 'ptn_font.png'), optimize=True)


if __name__ == '__main__':
    main()
