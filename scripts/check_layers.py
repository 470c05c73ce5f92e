#!/usr/bin/env python3
"""Checks that every #include in SRC runs downward through the layers of SRC/layers.txt.

Usage: check_layers.py [SRC]   (default: the src folder next to this script's folder)

A file in folder F may include headers of F itself and of the folders on earlier lines of
layers.txt. An include of a folder on a later line, or of another folder on F's own line, is
reported as "path:line: F may not include X/...", as is a folder of SRC missing from layers.txt.
Exit status 0 when every include runs downward, 1 otherwise.
"""
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^/"]+)/[^"]*"')


def read_layers(src):
    """Folder name -> number of its line in layers.txt (comments and blank lines left out)."""
    layer_of = {}
    number = 0
    with open(os.path.join(src, 'layers.txt'), encoding='utf-8') as f:
        for line in f:
            folders = line.split('#', 1)[0].split()
            if folders:
                number += 1
                for folder in folders:
                    layer_of[folder] = number
    return layer_of


def main():
    src = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'src')
    layer_of = read_layers(src)
    problems = []
    for folder in sorted(os.listdir(src)):
        top = os.path.join(src, folder)
        if not os.path.isdir(top):
            continue
        if folder not in layer_of:
            problems.append('%s: folder %s is not in layers.txt' % (top, folder))
            continue
        for root, _, names in os.walk(top):
            for name in sorted(names):
                if not name.endswith(('.h', '.hpp', '.cpp', '.cc')):
                    continue
                path = os.path.join(root, name)
                with open(path, encoding='latin-1') as f:
                    for number, text in enumerate(f, 1):
                        m = INCLUDE.match(text)
                        if not m:
                            continue
                        used = m.group(1)
                        if used == folder or used not in layer_of and not os.path.isdir(os.path.join(src, used)):
                            continue
                        if used not in layer_of or layer_of[used] >= layer_of[folder]:
                            problems.append('%s:%d: %s may not include %s' % (path, number, folder, text.strip()[len('#include '):]))
    for p in problems:
        print(p)
    if problems:
        print('%d include(s) against the layers of %s' % (len(problems), os.path.join(src, 'layers.txt')))
        return 1
    return 0


if __name__ == '__main__':
    sys.exit(main())
