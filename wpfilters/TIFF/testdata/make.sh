#!/bin/sh
# Makes the TIFF fixtures with outside writers (Pillow, libtiff's tiffcp
# and tiffset, netpbm's pnmtotiff); run in this folder. Small pictures of
# odd widths, in each compression, depth, colour model and byte order.
set -eu
/usr/bin/python3 - <<'PY'
from PIL import Image, ImageDraw
def scene(mode, size, colors):
    im = Image.new("RGB", size, (255, 255, 255))
    d = ImageDraw.Draw(im)
    for i in range(colors):
        c = ((i * 97) % 256, (i * 53) % 256, (i * 181) % 256)
        d.rectangle([i * 3 % size[0], i * 2 % size[1], i * 3 % size[0] + 6, i * 2 % size[1] + 4], fill=c)
    d.line([0, size[1] - 1, size[0] - 1, 0], fill=(0, 0, 0))
    return im
bilevel = Image.new("1", (53, 21), 1)
d = ImageDraw.Draw(bilevel)
d.ellipse([2, 2, 50, 18], outline=0)
d.text((8, 5), "Kes", fill=0)
d.rectangle([40, 8, 52, 20], fill=0)
for name, compression in [("none", None), ("packbits", "packbits"), ("lzw", "tiff_lzw"), ("ccitt", "tiff_ccitt")]:
    bilevel.save("bilevel-%s.tif" % name, compression=compression)
grey = Image.new("L", (47, 19))
for y in range(19):
    for x in range(47):
        grey.putpixel((x, y), (x * 5 + y * 3) % 256)
for name, compression in [("none", None), ("packbits", "packbits"), ("lzw", "tiff_lzw")]:
    grey.save("grey8-%s.tif" % name, compression=compression)
palette = scene("RGB", (41, 23), 40).convert("P", palette=Image.ADAPTIVE, colors=200)
for name, compression in [("none", None), ("packbits", "packbits"), ("lzw", "tiff_lzw")]:
    palette.save("palette8-%s.tif" % name, compression=compression)
scene("RGB", (41, 23), 12).save("rgb.tif")
# A strip long enough that its LZW codes fill the table and clear it.
noise = Image.new("L", (160, 120))
seed = 1
for y in range(120):
    for x in range(160):
        seed = (seed * 1103515245 + 12345) & 0x7FFFFFFF
        noise.putpixel((x, y), (seed >> 16) & 0xFF)
noise.save("noise.tif")
# Four-bit sources for netpbm: grey of 16 levels and a 16-colour picture.
g4 = Image.new("L", (39, 17))
for y in range(17):
    for x in range(39):
        g4.putpixel((x, y), ((x + 2 * y) % 16) * 17)
g4.save("grey4.pgm")
scene("RGB", (39, 17), 14).quantize(colors=16).convert("RGB").save("sixteen.ppm")
PY
# One strip of LZW, and the same pictures in the other byte order.
tiffcp -c lzw -r 1000 noise.tif noise-lzw.tif
for f in bilevel-none bilevel-packbits bilevel-lzw grey8-lzw palette8-packbits; do
    tiffcp -B $f.tif $f-mm.tif
done
# WhiteIsZero: the same bits read the other way round.
cp bilevel-ccitt.tif bilevel-ccitt-wiz.tif
tiffset -s 262 0 bilevel-ccitt-wiz.tif
cp bilevel-none.tif bilevel-none-wiz.tif
tiffset -s 262 0 bilevel-none-wiz.tif
cp grey8-none.tif grey8-wiz.tif
tiffset -s 262 0 grey8-wiz.tif
# Four bits: netpbm writes grey of maxval 15 and 16-colour palettes so.
pamdepth 15 grey4.pgm | pnmtotiff -none > grey4-none.tif 2>/dev/null
pnmtotiff -packbits -indexbits=4 sixteen.ppm > palette4-packbits.tif 2>/dev/null
# A reduced image first, then the full one.
tiffcp bilevel-none.tif grey8-none.tif two.tif
tiffset -d 0 -s 254 1 two.tif
rm noise.tif grey4.pgm sixteen.ppm
# FillOrder 2: each byte's first pixel in its low bit.
for f in none packbits lzw ccitt; do
    tiffcp -f lsb2msb bilevel-$f.tif bilevel-$f-lsb.tif
done
