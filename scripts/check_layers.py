#!/usr/bin/env python3
"""Fails, naming file and line, on an #include "..." that points to a higher layer.

The layer order is read from cmake/layers.txt.
"""
import argparse
import pathlib
import re
import sys

HERE = pathlib.Path(__file__).resolve().parent
SOURCE_SUFFIXES = {".h", ".hpp", ".c", ".cc", ".cpp", ".inc"}
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')


def read_layers(path):
    names = [line.strip() for line in path.read_text().splitlines()]
    return {name: rank for rank, name in enumerate(n for n in names if n and not n.startswith("#"))}


def layer_of(path, layers):
    """The longest layer path that holds path, or None."""
    parts = pathlib.PurePosixPath(path).parts
    for length in range(len(parts), 0, -1):
        candidate = "/".join(parts[:length])
        if candidate in layers:
            return candidate
    return None


def upward_includes(root, layers):
    """Yields (file, line number, included path, own layer, included layer); counts the files read."""
    checked = 0
    tops = sorted({pathlib.PurePosixPath(name).parts[0] for name in layers})
    for top in tops:
        folder = root / top
        if not folder.is_dir():
            continue
        for source in sorted(p for p in folder.rglob("*") if p.suffix in SOURCE_SUFFIXES and p.is_file()):
            checked += 1
            relative = source.relative_to(root).as_posix()
            layer = layer_of(relative, layers)
            for number, text in enumerate(source.read_text(errors="replace").splitlines(), start=1):
                match = INCLUDE.match(text)
                target = match and layer_of(match.group(1), layers)
                if target and layers[target] > layers[layer]:
                    yield relative, number, match.group(1), layer, target
    if checked == 0:
        raise SystemExit(f"no sources found under {root}: nothing was checked")


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("root", nargs="?", default=HERE.parent, type=pathlib.Path, help="source root to check")
    parser.add_argument("--layers", default=HERE.parent / "cmake" / "layers.txt", type=pathlib.Path)
    args = parser.parse_args()
    layers = read_layers(args.layers)
    faults = 0
    for relative, number, included, own, target in upward_includes(args.root.resolve(), layers):
        print(f'{relative}:{number}: includes "{included}": {own} (layer {layers[own]}) '
              f'may not use {target} (layer {layers[target]})')
        faults += 1
    if faults:
        print(f"{faults} include(s) point up")
        return 1
    print("every include points down")
    return 0


if __name__ == "__main__":
    sys.exit(main())
