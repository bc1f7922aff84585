#!/usr/bin/env python3
"""Writes docs/sprites.png: both sheets enlarged on a checkerboard, every
cell framed and numbered with the index the game draws it by."""
import os
import sys

from PIL import Image, ImageDraw, ImageFont

SCALE = 3
PAD = 24
LABEL_FONT = '/usr/share/fonts/truetype/dejavu/DejaVuSansMono-Bold.ttf'


def chara_cells():
    for i in range(112):
        yield i, (32 * (i % 8), 32 * (i // 8), 32, 32)
    for k in range(5):
        yield 112 + k, (32 * k, 448, 32, 32)
    for k in range(7):
        yield 117 + k, (16 * k, 480, 16, 16)


def font_cells():
    for set_no in (0, 1):
        for k in range(100):
            yield 100 * set_no + k, (16 * (k % 16), 32 * (k // 16) + 224 * set_no, 16, 32)


def checkerboard(w, h, size=12):
    img = Image.new('RGBA', (w, h), (58, 58, 66, 255))
    d = ImageDraw.Draw(img)
    for y in range(0, h, size):
        for x in range((y // size) % 2 * size, w, 2 * size):
            d.rectangle([x, y, x + size - 1, y + size - 1], fill=(72, 72, 82, 255))
    return img


def panel(sheet, cells, title, font, title_font):
    w, h = sheet.size[0] * SCALE, sheet.size[1] * SCALE
    img = checkerboard(w, h + 30)
    img.alpha_composite(sheet.resize((w, h), Image.NEAREST), (0, 30))
    d = ImageDraw.Draw(img)
    d.text((4, 4), title, font=title_font, fill=(255, 255, 255, 255))
    for index, (x, y, cw, ch) in cells:
        box = [x * SCALE, 30 + y * SCALE, (x + cw) * SCALE - 1, 30 + (y + ch) * SCALE - 1]
        d.rectangle(box, outline=(255, 255, 255, 70))
        d.text((box[0] + 2, box[1] + 1), str(index), font=font, fill=(0, 0, 0, 255))
        d.text((box[0] + 1, box[1]), str(index), font=font, fill=(255, 255, 120, 255))
    return img


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    assets = os.path.join(here, '..', 'assets')
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, '..', 'docs', 'sprites.png')
    font = ImageFont.truetype(LABEL_FONT, 11)
    title_font = ImageFont.truetype(LABEL_FONT, 18)
    chara = Image.open(os.path.join(assets, 'ptn_chara.png')).convert('RGBA')
    glyphs = Image.open(os.path.join(assets, 'ptn_font.png')).convert('RGBA')
    left = panel(chara, chara_cells(), 'ptn_chara.png', font, title_font)
    right = panel(glyphs, font_cells(), 'ptn_font.png', font, title_font)
    img = Image.new('RGBA', (left.size[0] + right.size[0] + 3 * PAD,
                             max(left.size[1], right.size[1]) + 2 * PAD), (30, 30, 36, 255))
    img.alpha_composite(left, (PAD, PAD))
    img.alpha_composite(right, (left.size[0] + 2 * PAD, PAD))
    img.convert('RGB').save(out, optimize=True)


if __name__ == '__main__':
    main()
