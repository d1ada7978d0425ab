#!/usr/bin/env python3
"""Fails, naming each file, when clang-format would change a source of the
product, its tests, benchmarks or fuzzers. The layout is the root
.clang-format's (a folder may carry its own)."""
import argparse
import pathlib
import shutil
import subprocess
import sys

HERE = pathlib.Path(__file__).resolve().parent
SOURCE_SUFFIXES = {".h", ".hpp", ".c", ".cc", ".cpp", ".inc"}
FOLDERS = ("platform", "utilities", "memapi", "widgets", "transport", "core", "component", "addons", "host",
           "tests", "bench", "fuzz")
BATCH = 200


def sources(root, excluded):
    for top in FOLDERS:
        folder = root / top
        if folder.is_dir():
            yield from sorted(p for p in folder.rglob("*")
                              if p.suffix in SOURCE_SUFFIXES and p.is_file() and not excluded(p.relative_to(root)))


def unformatted(clang_format, files):
    """The files clang-format would change, as its warnings name them."""
    named = set()
    for start in range(0, len(files), BATCH):
        batch = files[start:start + BATCH]
        result = subprocess.run([clang_format, "--dry-run", "-Werror", *batch], capture_output=True, text=True)
        if result.returncode == 0:
            continue
        found = {f for f in batch if f"{f}:" in result.stderr}
        if not found:
            raise SystemExit(f"clang-format failed without naming a file:\n{result.stderr}")
        named |= found
    return sorted(named)


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("root", nargs="?", default=HERE.parent, type=pathlib.Path, help="source root to check")
    parser.add_argument("--clang-format", default=shutil.which("clang-format") or "clang-format")
    parser.add_argument("--exclude", action="append", default=[], help="a folder, relative to the root, left unchecked")
    args = parser.parse_args()
    root = args.root.resolve()
    excluded = [pathlib.PurePosixPath(e) for e in args.exclude]
    files = [str(p) for p in sources(root, lambda path: any(e in path.parents for e in excluded))]
    if not files:
        raise SystemExit(f"no sources found under {root}: nothing was checked")
    faults = [pathlib.Path(f).relative_to(root).as_posix() for f in unformatted(args.clang_format, files)]
    for fault in faults:
        print(f"{fault}: not formatted as clang-format would")
    if faults:
        print(f"{len(faults)} file(s) to format: clang-format -i <file>")
        return 1
    print(f"all {len(files)} sources are formatted")
    return 0


if __name__ == "__main__":
    sys.exit(main())
