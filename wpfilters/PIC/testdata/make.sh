#!/bin/sh
# The PIC fixtures, written here opcode by opcode (no outside program
# writes the format): chart.pic draws a red filled triangle (0x30), a
# green outlined square (0xD0), a blue line and a text; run in this folder.
set -eu
/usr/bin/python3 - <<'PY'
import struct
signature = bytes([0x01,0x00,0x00,0x00,0x01,0x00,0x08,0x00,0x44,0x00,0x00,0x00,0x00,0x0C,0x7F,0x09,0x06])
def points(*pts):
    return bytes([len(pts) - 1]) + b"".join(struct.pack(">hh", x, y) for x, y in pts)
chart = signature
chart += b"\xB6" + b"\x30" + points((0, 0), (1200, 0), (600, 1000))          # red, filled
chart += b"\xB5" + b"\xD0" + points((1400, 0), (2400, 0), (2400, 1000), (1400, 1000))  # green
chart += b"\xB4" + b"\xA0" + struct.pack(">hh", 0, 1200) + b"\xA2" + struct.pack(">hh", 2400, 1200)
chart += b"\xB0" + b"\xAC" + struct.pack(">hh", 72, 108) + b"\xA0" + struct.pack(">hh", 100, 1300)
chart += b"\xA8\x00CHART\x00" + b"\x60"
open("chart.pic", "wb").write(chart)
PY
