#!/usr/bin/env python3
"""Checks the include layering of server/.

Lower layers (core, db, http, media, fetch, and app and mail below them) never
include a resource folder; no folders include each other in a cycle. cli/ and
the files at the top (main.cpp, routes.*) put everything together and may
include anything.

usage: check_server_layers.py [SERVER_DIR]   (default: the server/ beside this script)
       check_server_layers.py --self-test
"""
import os
import re
import sys
import tempfile

LOWER = {"core", "db", "http", "media", "fetch", "app", "mail", "tests"}
TOP = {"cli", ""}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"/]+)/', re.M)


def folder_graph(root):
    graph = {}
    for dirpath, _, names in os.walk(root):
        rel = os.path.relpath(dirpath, root)
        top = "" if rel == "." else rel.split(os.sep)[0]
        for name in names:
            if not name.endswith((".cpp", ".h")):
                continue
            path = os.path.join(dirpath, name)
            with open(path, encoding="utf-8", errors="replace") as f:
                text = f.read()
            for target in INCLUDE.findall(text):
                if target != top and os.path.isdir(os.path.join(root, target)):
                    graph.setdefault(top, {}).setdefault(target, os.path.relpath(path, root))
            graph.setdefault(top, {})
    return graph


def find_cycle(graph, nodes):
    state = {}
    stack = []

    def visit(node):
        state[node] = 1
        stack.append(node)
        for nxt in sorted(graph.get(node, {})):
            if nxt not in nodes:
                continue
            if state.get(nxt) == 1:
                return stack[stack.index(nxt):] + [nxt]
            if nxt not in state:
                found = visit(nxt)
                if found:
                    return found
        stack.pop()
        state[node] = 2
        return None

    for node in sorted(nodes):
        if node not in state:
            found = visit(node)
            if found:
                return found
    return None


def problems(root):
    graph = folder_graph(root)
    out = []
    for folder in sorted(graph):
        if folder not in LOWER:
            continue
        for target, where in sorted(graph[folder].items()):
            if target not in LOWER and target not in TOP:
                out.append(f"{where}: the lower layer {folder}/ includes the resource folder {target}/")
    checked = {f for f in graph if f not in TOP}
    cycle = find_cycle(graph, checked)
    if cycle:
        steps = [f"{a}/ -> {b}/ ({graph[a][b]})" for a, b in zip(cycle, cycle[1:])]
        out.append("folders include each other in a cycle: " + ", ".join(steps))
    return out


def self_test():
    cases = [
        ({"media/a.cpp": '#include "notes/n.h"\n', "notes/n.h": ""}, "lower layer media/"),
        ({"auth/a.cpp": '#include "admin/b.h"\n', "admin/b.cpp": '#include "auth/a.h"\n'}, "cycle"),
        ({"auth/a.cpp": '#include "core/c.h"\n', "core/c.h": "", "cli/x.cpp": '#include "auth/a.h"\n'}, None),
    ]
    failed = 0
    for files, expected in cases:
        with tempfile.TemporaryDirectory() as root:
            for rel, text in files.items():
                os.makedirs(os.path.join(root, os.path.dirname(rel)), exist_ok=True)
                with open(os.path.join(root, rel), "w") as f:
                    f.write(text)
            found = problems(root)
            ok = (not found) if expected is None else any(expected in p for p in found)
            if not ok:
                failed += 1
                print(f"self-test: {sorted(files)} expected {expected!r}, got {found}")
    return 1 if failed else 0


def main():
    if sys.argv[1:] == ["--self-test"]:
        return self_test()
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "server")
    found = problems(root)
    for p in found:
        print("server layers: " + p)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
