#!/usr/bin/env python3
"""Writes assets/map_data.txt from the stage layouts in tools/stages.txt.

stages.txt is the editable source: plain LF text, one "stage N" line before
each layout of 21 rows of 35 cells. The game's file wants CR LF line ends and
one "Z" line before every stage and after the last; this tool adds both and
refuses a layout that breaks the format's limits.
"""
import os
import sys

WIDTH, HEIGHT = 35, 21
CELLS = set(' +#0123@PpMBbSsRDL')
SPAWNS = set('0123')
# the start cells, and where a retry moves enemies out of them
START_FREE = [(1, 1), (1, 2), (2, 1), (1, 3), (1, 4), (2, 3)]
HEADER = 'KABLOOMIX VELTO stage map: 12 stages of 35 x 21 cells, one line per row'


def read_stages(path):
    stages, current = [], None
    with open(path, encoding='ascii') as f:
        for line in f:
            line = line.rstrip('\n')
            if line.startswith('#') and current is None:
                continue
            if line.startswith('stage '):
                current = []
                stages.append(current)
            elif line == '':
                current = None
            elif current is not None:
                current.append(line)
            else:
                raise ValueError('row outside a stage: %r' % line)
    return stages


def check(number, rows):
    def fail(why):
        raise ValueError('stage %d: %s' % (number, why))
    if len(rows) != HEIGHT:
        fail('%d rows' % len(rows))
    for y, row in enumerate(rows):
        if len(row) != WIDTH:
            fail('row %d has %d cells' % (y, len(row)))
        bad = set(row) - CELLS
        if bad:
            fail('row %d holds %r' % (y, ''.join(sorted(bad))))
    for x in range(WIDTH):
        if rows[0][x] != '+' or rows[-1][x] != '+':
            fail('outline open in column %d' % x)
    for y in range(HEIGHT):
        if rows[y][0] != '+' or rows[y][-1] != '+':
            fail('outline open in row %d' % y)
    text = ''.join(rows)
    if sum(text.count(c) for c in SPAWNS) > 10:
        fail('more than 10 spawns')
    if text.count('@') != 1:
        fail('needs exactly one exit')
    for x, y in START_FREE:
        if rows[y][x] != ' ':
            fail('start cell (%d, %d) is not floor' % (x, y))
    seen, todo = {(1, 1)}, [(1, 1)]
    while todo:
        x, y = todo.pop()
        for nx, ny in ((x + 1, y), (x - 1, y), (x, y + 1), (x, y - 1)):
            if rows[ny][nx] != '+' and (nx, ny) not in seen:
                seen.add((nx, ny))
                todo.append((nx, ny))
    ex = text.index('@')
    if (ex % WIDTH, ex // WIDTH) not in seen:
        fail('exit cannot be reached')


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out_dir = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, '..', 'assets')
    stages = read_stages(os.path.join(here, 'stages.txt'))
    if len(stages) != 12:
        raise ValueError('%d stages, want 12' % len(stages))
    for number, rows in enumerate(stages, 1):
        check(number, rows)
    assert 'Z' not in HEADER
    parts = [HEADER + '\r\n']
    for rows in stages:
        parts.append('Z\r\n')
        parts.extend(row + '\r\n' for row in rows)
    parts.append('Z\r\n')
    with open(os.path.join(out_dir, 'map_data.txt'), 'wb') as f:
        f.write(''.join(parts).encode('ascii'))


if __name__ == '__main__':
    main()
