#!/usr/bin/env python3
"""Reads an X window dump (xwd, 24 or 32 bits a pixel), writes it as a PNG and prints how many of its
pixels are not black. Usage: xwd-check.py shot.xwd shot.png"""
import struct
import sys
import zlib


def main(source, target):
    data = open(source, "rb").read()
    header = struct.unpack(">25I", data[:100])
    header_size, width, height = header[0], header[4], header[5]
    bits_per_pixel, bytes_per_line, colormap_entries = header[11], header[12], header[19]
    byte_order = header[7]
    # Xvfb at depth 24 packs 3 bytes a pixel (its lines padded further).
    if bits_per_pixel not in (24, 32):
        sys.exit(f"{source}: {bits_per_pixel} bits a pixel, 24 or 32 expected")
    step = bits_per_pixel // 8
    pixels = data[header_size + colormap_entries * 12:]
    rows = []
    lit = 0
    for y in range(height):
        row = pixels[y * bytes_per_line:y * bytes_per_line + width * step]
        rgb = bytearray()
        for x in range(0, width * step, step):
            # LSBFirst: B, G, R(, pad); MSBFirst: (pad,) R, G, B.
            last = x + step - 1
            b, g, r = (row[x], row[x + 1], row[x + 2]) if byte_order == 0 else (row[last], row[last - 1], row[last - 2])
            rgb += bytes((r, g, b))
            lit += (r | g | b) > 16
        rows.append(b"\0" + bytes(rgb))
    png = b"\x89PNG\r\n\x1a\n"
    for kind, body in ((b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)),
                       (b"IDAT", zlib.compress(b"".join(rows), 6)), (b"IEND", b"")):
        png += struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))
    open(target, "wb").write(png)
    print(lit)


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
