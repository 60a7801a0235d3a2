#!/bin/sh
# The PICT fixtures. No Debian program writes QuickDraw drawing records
# (netpbm's ppmtopict and ImageMagick write pixel maps only), so v1.pict
# and v2.pict are written here record by record; pixmap.pict is what
# ppmtopict writes, whose pixel map the filter reads past. Run in this
# folder.
set -eu
/usr/bin/python3 - <<'PY'
import struct
def rect(top, left, bottom, right):
    return struct.pack(">hhhh", top, left, bottom, right)
header = b"\0" * 512
frame = rect(0, 0, 200, 300)
v1 = header + struct.pack(">H", 0) + frame + b"\x11\x01"
v1 += b"\x07" + struct.pack(">hh", 2, 2)                         # PnSize 2 x 2
v1 += b"\x30" + rect(10, 10, 90, 140)                            # frameRect
v1 += b"\x0E" + struct.pack(">I", 0x000000FF)                    # FgColor red
v1 += b"\x51" + rect(20, 160, 90, 290)                           # paintOval
v1 += b"\x0E" + struct.pack(">I", 0x00FF0000)                    # FgColor blue
v1 += b"\x20" + struct.pack(">hhhh", 120, 10, 190, 290)          # Line
v1 += b"\x0E" + struct.pack(">I", 0)
v1 += b"\x28" + struct.pack(">hh", 115, 20) + b"\x04PICT"        # LongText
v1 += b"\x60" + rect(100, 150, 190, 290) + struct.pack(">hh", 0, 90)   # frameArc
v1 += b"\xFF"
open("v1.pict", "wb").write(v1)
v2 = header + struct.pack(">H", 0) + frame + b"\x00\x11\x02\xFF"
v2 += b"\x0C\x00" + b"\xFF\xFE\x00\x00" + b"\0" * 20               # header opcode
v2 += b"\x00\x1A" + struct.pack(">HHH", 0, 0x8000, 0)              # RGBFgCol green
v2 += b"\x00\x31" + rect(20, 20, 100, 120)                        # paintRect
v2 += b"\x00\x1A" + struct.pack(">HHH", 0, 0, 0)
v2 += b"\x00\xA1" + struct.pack(">hh", 100, 3) + b"abc" + b"\0"     # LongComment, padded
v2 += b"\x81\x00" + struct.pack(">I", 6) + b"123456"                # skipped by its length
# A PackBitsRect of 16 x 4: rows alternately 0xFF00 and 0x00FF.
bits = b""
for y in range(4):
    row = bytes([0xFF, 0x00]) if y % 2 == 0 else bytes([0x00, 0xFF])
    packed = bytes([1]) + row
    bits += bytes([len(packed)]) + packed
pb = struct.pack(">H", 2) + rect(0, 0, 4, 16) + rect(0, 0, 4, 16) + rect(120, 150, 160, 290) + struct.pack(">h", 0) + bits
if len(pb) % 2: pb += b"\0"
v2 += b"\x00\x98" + pb
v2 += b"\x00\x71" + struct.pack(">h", 10 + 12) + rect(120, 10, 190, 130) + struct.pack(">hhhhhh", 190, 10, 120, 70, 190, 130)
v2 += b"\x00\xFF"
open("v2.pict", "wb").write(v2)
PY
# A picture as netpbm writes it: a pixel map.
/usr/bin/python3 -c "
from PIL import Image
im = Image.new('RGB', (20, 10), (200, 30, 30)); im.save('pixmap.ppm')"
ppmtopict pixmap.ppm > pixmap.pict 2>/dev/null
rm pixmap.ppm
