#!/bin/sh
# The WPG fixtures, written here record by record (no Debian program
# writes WPG; libwpg's wpg2svg reads it, and the tests compare with its
# drawing): shapes.wpg has a line, a rectangle, a polygon and an ellipse,
# which wpg2svg draws too; curves.wpg a polyline, a curve and markers;
# bitmap.wpg a one-bit bitmap. Run in this folder.
set -eu
/usr/bin/python3 - <<'PY'
import struct
def record(kind, data):
    if len(data) < 0xFF:
        return bytes([kind, len(data)]) + data
    return bytes([kind, 0xFF]) + struct.pack("<H", len(data)) + data
def words(*values):
    return struct.pack("<%dh" % len(values), *values)
header = bytes([0xFF, ord("W"), ord("P"), ord("C"), 16, 0, 0, 0, 1, 0x16, 1, 0, 0, 0, 0, 0])
start = record(0x0F, bytes([1, 0]) + words(2400, 1800))
end = record(0x10, b"")
body = b""
body += record(0x02, bytes([1, 0]) + words(12))                     # solid black line, 12 wide
body += record(0x01, bytes([1, 4]) + b"")                           # solid fill, dark red
body += record(0x05, words(100, 100, 2300, 100))
body += record(0x07, words(1500, 1000, 600, 400))
body += record(0x08, words(3, 200, 1000, 800, 1000, 500, 1600))
body += record(0x01, bytes([1, 2]))                                 # dark green
body += record(0x09, words(1800, 500, 300, 200, 0, 0, 359, 0))
open("shapes.wpg", "wb").write(header + start + body + end)
curves = record(0x02, bytes([1, 0]) + words(12))
curves += record(0x06, words(4, 100, 300, 500, 700, 900, 300, 1300, 700))
curves += record(0x13, words(0, 0) + words(4, 1000, 1200, 1200, 1700, 1400, 1700, 1600, 1200))
curves += record(0x03, bytes([5, 1]) + words(80))
curves += record(0x04, words(3, 2000, 1500, 2150, 1500, 2300, 1500))
open("curves.wpg", "wb").write(header + start + curves + end)
# A 16 x 8 bitmap of depth 1, stripes, each row run-length coded.
rows = b""
for y in range(8):
    rows += bytes([0x82, 0xF0 if y % 2 else 0x0F])                  # two bytes repeated
bitmap = record(0x14, words(0, 300, 300, 1900, 1100, 16, 8, 1, 75, 75) + rows)
frame = record(0x02, bytes([1, 0]) + words(4)) + record(0x01, bytes([0xFF, 0])) + record(0x07, words(200, 200, 1800, 900))
open("bitmap.wpg", "wb").write(header + start + frame + bitmap + end)
PY
