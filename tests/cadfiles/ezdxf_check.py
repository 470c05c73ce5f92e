#!/usr/bin/env python3
"""Another DXF reader (Debian's python3-ezdxf) opens a DXF written by varnek-cli without recovery
and finds the same LINE, ARC, CIRCLE and POINT entities, on the same layers, in the same colours,
as the drawing varnek-cli lists.
Usage: ezdxf_check.py VARNEK_CLI DRAWING"""
import os
import subprocess
import sys
import tempfile

try:
    import ezdxf
except ImportError:
    print("ezdxf check skipped: python3-ezdxf is not installed")
    sys.exit(0)

cli, drawing = sys.argv[1], sys.argv[2]
# The DXF colour number of each colour varnek lists (rrggbb).
DXF_NUMBER = {"000000": 0, "ff0000": 1, "ffff00": 2, "00ff00": 3, "a6caf0": 4, "0000ff": 5, "ff00ff": 6,
              "ffffff": 7, "808080": 8, "bf0000": 9, "804000": 10, "00ffff": 11, "008000": 12, "000080": 13,
              "800080": 14, "c0c0c0": 15}


def listed(path):
    out = subprocess.run([cli, "drawing", path, "--list"], check=True, capture_output=True, text=True).stdout
    rows = []
    for line in out.splitlines()[1:]:
        f = line.split()
        kind, layer, colour = int(f[1]), f[2], DXF_NUMBER.get(f[3], 3)
        p = [float(v) for v in f[6:12]] if kind != 5 else []
        if kind == 1:
            rows.append(("LINE", layer, colour, p))
        elif kind == 2 and p[4] == 0 and p[5] == 360:
            rows.append(("CIRCLE", layer, colour, p[:4]))
        elif kind == 2:
            rows.append(("ARC", layer, colour, p))
        elif kind == 4:
            rows.append(("POINT", layer, colour, p[:3]))
    return rows


def found(doc):
    rows = []
    for e in doc.modelspace():
        kind = e.dxftype()
        d = e.dxf
        if kind == "LINE":
            p = [*d.start, *d.end]
        elif kind == "ARC":
            p = [*d.center, d.radius, d.start_angle, d.end_angle]
        elif kind == "CIRCLE":
            p = [*d.center, d.radius]
        elif kind == "POINT":
            p = list(d.location)
        else:
            continue
        rows.append((kind, d.layer, d.color, p))
    return rows


with tempfile.TemporaryDirectory() as folder:
    dxf = os.path.join(folder, "written.dxf")
    subprocess.run([cli, "drawing", drawing, "--save", dxf], check=True, capture_output=True)
    want = listed(drawing)
    doc = ezdxf.readfile(dxf)  # the strict reader: raises on a file it cannot read as it is
    got = found(doc)

problems = []
if len(got) != len(want):
    problems.append(f"{len(want)} entities expected, ezdxf found {len(got)}")
for w, g in zip(want, got):
    if w[:3] != g[:3] or len(w[3]) != len(g[3]) or any(abs(a - b) > 1e-4 for a, b in zip(w[3], g[3])):
        problems.append(f"expected {w}, ezdxf found {g}")
for p in problems:
    print("FAIL", p)
if not want:
    print("FAIL the drawing has no entities to compare")
    sys.exit(1)
print(f"ezdxf read {len(got)} entities" if not problems else "")
sys.exit(1 if problems else 0)
