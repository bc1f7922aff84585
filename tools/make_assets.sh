#!/usr/bin/env bash
# Regenerates every file in assets/ and the contact sheet docs/sprites.png.
# Needs Debian's python3-pil, python3-numpy, lame and fonts-dejavu-core.
set -euo pipefail
cd "$(dirname "$0")"
py=/usr/bin/python3
$py make_chara.py
$py make_font.py
$py make_maps.py
$py make_sounds.py
$py make_contact_sheet.py
