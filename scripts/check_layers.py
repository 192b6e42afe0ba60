#!/usr/bin/env python3
"""Fails when a source file includes a header of a layer above its own.

Layers, lowest first: platform, model (the item records, the six-byte real,
number formats), core (shared state and the console kit), engine (the pure
repayment engine and its schedule), screens (ui, run modes, reports, files,
finance, help), app. The engine stands beside core, not above it: it may
include the model only, so that it runs with no console. Tests and
benchmarks are not checked, except the engine's own tests, which may include
only what the engine may.

  check_layers.py ROOT      check the tree at ROOT
  check_layers.py --self-test
"""
import os
import re
import sys
import tempfile

# (layer, path prefixes); the first prefix that matches a file decides.
LAYERS = [
    ("platform", ["platform/"]),
    ("model", ["core/real48.", "core/format.", "core/item_set.", "core/item_limits.", "core/short_string."]),
    ("core", ["core/"]),
    ("engine", ["engine/engine.", "engine/schedule", "engine/plan.", "tests/engine/"]),
    ("screens", ["ui/", "engine/", "reports/", "files/", "finance/", "help/"]),
    ("app", ["app/"]),
]

ALLOWED = {
    "platform": {"platform"},
    "model": {"model"},
    "core": {"platform", "model", "core"},
    "engine": {"model", "engine"},
    "screens": {"platform", "model", "core", "engine", "screens"},
    "app": {"platform", "model", "core", "engine", "screens", "app"},
}

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')
SOURCE_ENDINGS = (".cpp", ".h", ".inc")


def layer_of(path):
    for name, prefixes in LAYERS:
        if any(path.startswith(p) for p in prefixes):
            return name
    return None


def check(root):
    faults = []
    for folder, _, files in os.walk(root):
        rel_folder = os.path.relpath(folder, root)
        if rel_folder.startswith(("build", ".git")):
            continue
        for f in sorted(files):
            if not f.endswith(SOURCE_ENDINGS):
                continue
            rel = os.path.normpath(os.path.join(rel_folder, f)).replace(os.sep, "/")
            own = layer_of(rel)
            if own is None:
                continue
            with open(os.path.join(folder, f), encoding="utf-8", errors="replace") as src:
                for number, line in enumerate(src, 1):
                    m = INCLUDE.match(line)
                    if not m:
                        continue
                    target = layer_of(m.group(1))
                    if target is not None and target not in ALLOWED[own]:
                        faults.append(f"{rel}:{number}: the {own} layer includes {m.group(1)} ({target})")
    return faults


def self_test():
    with tempfile.TemporaryDirectory() as root:
        def write(path, text):
            os.makedirs(os.path.dirname(os.path.join(root, path)), exist_ok=True)
            with open(os.path.join(root, path), "w") as f:
                f.write(text)
        write("core/console_kit.cpp", '#include "platform/platform.h"\n#include "core/state.h"\n')
        write("ui/item_editor.cpp", '#include "core/console_kit.h"\n')
        if check(root):
            return "a tree whose includes point down was refused"
        cases = {
            "core/console_kit.cpp": '#include "ui/signoff.h"\n',
            "engine/engine.cpp": '#include "core/state.h"\n',
            "platform/files.cpp": '#include "core/items.h"\n',
            "tests/engine/engine_test.cpp": '#include "platform/headless.h"\n',
        }
        for path, text in cases.items():
            write(path, text)
            if not check(root):
                return f"the wrong-way include of {path} passed"
            os.remove(os.path.join(root, path))
    return None


def main(argv):
    if argv[1:] == ["--self-test"]:
        fault = self_test()
        if fault:
            print("check_layers self-test:", fault)
            return 1
        print("check_layers self-test: wrong-way includes are caught")
        return 0
    if len(argv) != 2:
        print(__doc__)
        return 2
    faults = check(argv[1])
    for f in faults:
        print(f)
    if faults:
        print(f"{len(faults)} include(s) point to a higher layer")
        return 1
    print("every include points to its own layer or below")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
