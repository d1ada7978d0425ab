#!/usr/bin/env python3
"""Fails, naming file and line, on an #include "..." that points to a higher layer,
from a folder held closer than its layer to a file it may not use, or from
any layer to the stand-in add-ons of the tests.

The layer order is read from cmake/layers.txt.
"""
import argparse
import pathlib
import re
import sys

HERE = pathlib.Path(__file__).resolve().parent
SOURCE_SUFFIXES = {".h", ".hpp", ".c", ".cc", ".cpp", ".inc"}
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
# Folders that may include from below their own folder only the layers up to
# the first named here, plus the files listed. The simulated device shares no
# message, bulk or memory code with the editor core, so that a framing or
# layout fault is never mirrored on both sides: of the core it may use only
# the description syntax reader.
RESTRICTED = {"host/device": ("transport", {"core/description/CIniFileJob.h"})}
# Headers that only tests, benchmarks and fuzzers include (those folders are
# no layer, so they are never checked), with the sources that implement them.
# The remote control's switch is one: nothing of the product may turn it on.
# The others reach members that the product never sets or calls from outside.
TEST_ONLY = {
    "core/description/ScopedRemoteCtrlMode.h": {"core/description/RemoteCtrlMode.cpp"},
    "core/control/CPrmCtrlTestAccess.h": set(),
    "core/memapi/TalvoIMemAPITestAccess.h": set(),
    "core/voicememory/CLibraryFileTestAccess.h": set(),
    "core/voicememory/CVoiceBanksTestAccess.h": set(),
}
# Folders of test support that no layer may include: the stand-in add-ons are
# the least of an add-on for tests, never part of the product.
TEST_SUPPORT = ("tests/support/addons/standins",)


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


def folder_of(relative):
    return next((f for f in RESTRICTED if relative.startswith(f + "/")), None)


def restricted_may_include(relative, included, target, layers):
    folder = folder_of(relative)
    if folder is None or included.startswith(folder + "/"):
        return True
    highest, files = RESTRICTED[folder]
    return layers[target] <= layers[highest] or included in files


def is_test_support(included):
    return any(included.startswith(folder + "/") for folder in TEST_SUPPORT)


def upward_includes(root, layers):
    """Yields (file, line number, included path, fault); counts the files read."""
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
                if match and is_test_support(match.group(1)):
                    yield relative, number, match.group(1), "only tests may use the stand-in add-ons"
                    continue
                target = match and layer_of(match.group(1), layers)
                if not target:
                    continue
                included = match.group(1)
                if layers[target] > layers[layer]:
                    fault = f"{layer} (layer {layers[layer]}) may not use {target} (layer {layers[target]})"
                elif not restricted_may_include(relative, included, target, layers):
                    fault = f"{folder_of(relative)} may not use that file of {target}"
                elif included in TEST_ONLY and relative not in TEST_ONLY[included]:
                    fault = "only tests, benchmarks and fuzzers may use that file"
                else:
                    continue
                yield relative, number, included, fault
    if checked == 0:
        raise SystemExit(f"no sources found under {root}: nothing was checked")


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("root", nargs="?", default=HERE.parent, type=pathlib.Path, help="source root to check")
    parser.add_argument("--layers", default=HERE.parent / "cmake" / "layers.txt", type=pathlib.Path)
    args = parser.parse_args()
    layers = read_layers(args.layers)
    faults = 0
    for relative, number, included, fault in upward_includes(args.root.resolve(), layers):
        print(f'{relative}:{number}: includes "{included}": {fault}')
        faults += 1
    if faults:
        print(f"{faults} include(s) point up")
        return 1
    print("every include points down")
    return 0


if __name__ == "__main__":
    sys.exit(main())
