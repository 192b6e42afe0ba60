#!/usr/bin/env python3
"""Fails when a source file includes a header of a layer above its own, or
when the folders include each other in a circle.

Each folder belongs to one layer; the layers, lowest first:

  platform   platform/   the terminal, the keyboard, files, the printer
  model      model/      item records, the six-byte real, formats, entries,
                         the data file's layout, file-name rules, error texts,
                         the financial formulas; pure, it includes only itself
  console    console/    the console kit and the program's shared state
  engine     engine/     the repayment engine, its run interface, schedules,
                         the payoff search, the printed report's text; it
                         stands beside the console and includes only the model
  screens    screens/    one folder per task: frame, editor, run, reports,
                         files, finance, help, program
  app        app/        the command line and the program's entry

Within a layer, folders may include each other as long as no circle forms
(screens/run may include screens/reports, but not the other way as well).
Tests and benchmarks are not checked, except the engine's own tests
(tests/engine/), which may include only what the engine may.

  check_layers.py ROOT      check the tree at ROOT
  check_layers.py --self-test
"""
import os
import re
import sys
import tempfile

# (layer, folder); a file belongs to the layer of the folder it is under.
LAYERS = [
    ("platform", "platform/"),
    ("model", "model/"),
    ("console", "console/"),
    ("engine", "engine/"),
    ("engine", "tests/engine/"),
    ("screens", "screens/"),
    ("app", "app/"),
]

ALLOWED = {
    "platform": {"platform"},
    "model": {"model"},
    "console": {"platform", "model", "console"},
    "engine": {"model", "engine"},
    "screens": {"platform", "model", "console", "engine", "screens"},
    "app": {"platform", "model", "console", "engine", "screens", "app"},
}

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')
SOURCE_ENDINGS = (".cpp", ".h", ".inc")


def layer_of(path):
    for name, folder in LAYERS:
        if path.startswith(folder):
            return name
    return None


def folder_of(path):
    return os.path.dirname(path)


def find_circle(edges):
    """A list of folders that include each other round to the first, or None."""
    state = {}
    stack = []

    def visit(node):
        state[node] = "open"
        stack.append(node)
        for nxt in sorted(edges.get(node, ())):
            if state.get(nxt) == "open":
                return stack[stack.index(nxt):] + [nxt]
            if nxt not in state:
                found = visit(nxt)
                if found:
                    return found
        stack.pop()
        state[node] = "done"
        return None

    for node in sorted(edges):
        if node not in state:
            found = visit(node)
            if found:
                return found
    return None


def check(root):
    faults = []
    edges = {}
    for folder, dirs, files in os.walk(root):
        dirs.sort()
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
                    if target is None:
                        continue
                    if target not in ALLOWED[own]:
                        faults.append(f"{rel}:{number}: the {own} layer includes {m.group(1)} ({target})")
                    if not rel.startswith("tests/") and folder_of(rel) != folder_of(m.group(1)):
                        edges.setdefault(folder_of(rel), set()).add(folder_of(m.group(1)))
    circle = find_circle(edges)
    if circle:
        faults.append("the folders include each other in a circle: " + " -> ".join(circle))
    return faults


def self_test():
    with tempfile.TemporaryDirectory() as root:
        def write(path, text):
            os.makedirs(os.path.dirname(os.path.join(root, path)), exist_ok=True)
            with open(os.path.join(root, path), "w") as f:
                f.write(text)
        write("console/console_kit.cpp", '#include "platform/platform.h"\n#include "console/state.h"\n')
        write("screens/editor/item_editor.cpp", '#include "console/console_kit.h"\n')
        write("screens/run/run_modes.cpp", '#include "screens/reports/report_page.h"\n')
        write("engine/engine.cpp", '#include "model/item_set.h"\n')
        if check(root):
            return "a tree whose includes point down was refused"
        cases = {
            "console/console_kit.cpp": '#include "screens/frame/signoff.h"\n',
            "engine/engine.cpp": '#include "console/state.h"\n',
            "model/format.cpp": '#include "platform/platform.h"\n',
            "platform/files.cpp": '#include "console/items.h"\n',
            "tests/engine/engine_test.cpp": '#include "platform/headless.h"\n',
            "screens/reports/report_page.cpp": '#include "screens/run/run_modes.h"\n',
        }
        for path, text in cases.items():
            existed = os.path.exists(os.path.join(root, path))
            before = open(os.path.join(root, path)).read() if existed else None
            write(path, text)
            if not check(root):
                return f"the wrong-way include of {path} passed"
            if existed:
                write(path, before)
            else:
                os.remove(os.path.join(root, path))
    return None


def main(argv):
    if argv[1:] == ["--self-test"]:
        fault = self_test()
        if fault:
            print("check_layers self-test:", fault)
            return 1
        print("check_layers self-test: wrong-way includes and circles are caught")
        return 0
    if len(argv) != 2:
        print(__doc__)
        return 2
    faults = check(argv[1])
    for f in faults:
        print(f)
    if faults:
        print(f"{len(faults)} fault(s) in the layers")
        return 1
    print("every include points to its own layer or below, and the folders form no circle")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
