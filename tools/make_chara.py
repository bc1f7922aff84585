#!/usr/bin/env python3
"""Writes assets/ptn_chara.png, the sheet of field cells, actors, bombs,
blasts, items, score pop-ups and status icons, and assets/icon.png."""
import os
import sys

from pixelart import Canvas
from sprites_bombs import blast, blue_bomb, red_bomb, red_bomb_shape
from sprites_enemies import ghost, pumpkin, skeleton
from sprites_field import exit_door, floor, hard_wall, soft_block
from sprites_girl import girl
from sprites_hud import popup, status_icons
from sprites_items import item

SHEET_W, SHEET_H = 256, 496


def four_by_four(draw):
    """Sixteen cells: direction-major, four frames each."""
    return [draw(d, f) for d in range(4) for f in range(4)]


def big_cells():
    """Sprite numbers 0..110 that have a picture; the others stay clear."""
    cells = {0: floor(), 1: hard_wall(), 2: soft_block()}
    families = [
        (8, lambda d, f: girl(d, f)),
        (24, lambda d, f: girl(d, f, invincible=True)),
        (40, pumpkin),
        (56, skeleton),
        (72, ghost),
    ]
    for base, draw in families:
        for k, c in enumerate(four_by_four(draw)):
            cells[base + k] = c
    for k in range(4):
        cells[88 + k] = red_bomb(k)
        cells[96 + k] = blast(k)
    cells[92] = blue_bomb()
    cells[100] = exit_door()
    for code in range(101, 111):
        cells[code] = item(code)
    return cells


def build_sheet():
    sheet = Canvas(SHEET_W, SHEET_H)
    for index, cell in big_cells().items():
        sheet.paste(cell, 32 * (index % 8), 32 * (index // 8))
    for k, points in enumerate((100, 200, 300, 400, 500)):
        cell = popup(points)
        if points == 500:
            # 116 also lies in the field as the taken exit: it needs its floor.
            cell = cell.over(floor())
        sheet.paste(cell, 32 * k, 448)
    for k, icon in enumerate(status_icons()):
        sheet.paste(icon, 16 * k, 480)
    return sheet


def build_icon():
    return red_bomb_shape(0).scaled(2)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out_dir = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, '..', 'assets')
    build_sheet().img.save(os.path.join(out_dir, 'ptn_chara.png'), optimize=True)
    build_icon().img.save(os.path.join(out_dir, 'icon.png'), optimize=True)


if __name__ == '__main__':
    main()
