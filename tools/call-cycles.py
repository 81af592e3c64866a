#!/usr/bin/env python3
"""Call cycles between source files: file A has a function that calls one in
file B, and B (directly or through other files) calls back into A.

The calls are gcc's own (-fcallgraph-info), so only direct calls count: a call
through a function pointer or a virtual function is what breaks a cycle.

  python3 tools/call-cycles.py src/shell/*.cpp src/authoring/*.cpp src/authoring/image/*.cpp
  python3 tools/call-cycles.py build/callgraph/*.ci

Sources (.cpp, .cc, .c) are compiled at -O0 (nothing inlined away) with
--flags into a scratch folder; .ci files are read as they are. A function
belongs to the source file that defines it; functions defined in headers
(inline, templates) pass on the calls they make; functions outside the files
given are left out. Prints every
cycle with the calls that make it and exits 1, or prints "no call cycles"
and exits 0.
"""
import argparse
import concurrent.futures
import os
import re
import subprocess
import sys
import tempfile

SOURCE_ENDINGS = (".cpp", ".cc", ".c")
NODE = re.compile(r'^node: \{ title: "([^"]*)" label: "((?:[^"\\]|\\.)*)"(.*)\}$')
EDGE = re.compile(r'^edge: \{ sourcename: "([^"]*)" targetname: "([^"]*)"')


def compile_sources(sources, cxx, flags, scratch, jobs):
    def one(i, source):
        out = os.path.join(scratch, "%d.o" % i)
        cmd = [cxx] + flags + ["-O0", "-fcallgraph-info", "-c", source, "-o", out]
        done = subprocess.run(cmd, capture_output=True, text=True)
        if done.returncode != 0:
            raise SystemExit("call-cycles: %s failed:\n%s" % (" ".join(cmd), done.stderr))
        return os.path.join(scratch, "%d.ci" % i)

    with concurrent.futures.ThreadPoolExecutor(max_workers=jobs) as pool:
        return list(pool.map(lambda a: one(*a), enumerate(sources)))


def read_graphs(ci_files):
    """(definitions: title -> (file, name), calls: [(caller title, callee title)])"""
    definitions, calls = {}, []
    for ci in ci_files:
        with open(ci, encoding="utf-8", errors="replace") as f:
            for line in f:
                line = line.rstrip("\n")
                m = NODE.match(line)
                if m:
                    title, label, rest = m.groups()
                    if "ellipse" in rest:  # declared here, defined elsewhere
                        continue
                    name, _, where = label.rpartition("\\n")
                    path = re.sub(r":\d+:\d+$", "", where)
                    definitions[title] = (os.path.normpath(path), name)
                    continue
                m = EDGE.match(line)
                if m:
                    calls.append(m.groups())
    return definitions, calls


def file_graph(definitions, calls, files):
    """file -> {file: [(caller name, callee name)]}, among the given files only.

    A function defined elsewhere (a header's inline function or template, in
    whatever unit it was compiled) passes the call on: A calls an inline H,
    H calls a function of B, so A calls into B.
    """
    callees = {}
    for caller, callee in calls:
        callees.setdefault(caller, set()).add(callee)

    def reached(title, seen):
        for callee in callees.get(title, ()):
            if callee in seen or callee not in definitions:
                continue
            seen.add(callee)
            if definitions[callee][0] in files:
                yield callee
            else:
                yield from reached(callee, seen)

    graph = {f: {} for f in files}
    for caller, (path, name) in definitions.items():
        if path not in files:
            continue
        for callee in reached(caller, {caller}):
            target, callee_name = definitions[callee]
            if target != path:
                graph[path].setdefault(target, []).append((name, callee_name))
    return graph


def cycles(graph):
    """The strongly connected groups of more than one file (Tarjan)."""
    index, low, stack, on_stack, groups = {}, {}, [], set(), []

    def visit(v):
        index[v] = low[v] = len(index)
        stack.append(v)
        on_stack.add(v)
        for w in graph[v]:
            if w not in index:
                visit(w)
                low[v] = min(low[v], low[w])
            elif w in on_stack:
                low[v] = min(low[v], index[w])
        if low[v] == index[v]:
            group = []
            while True:
                w = stack.pop()
                on_stack.discard(w)
                group.append(w)
                if w == v:
                    break
            if len(group) > 1:
                groups.append(sorted(group))

    sys.setrecursionlimit(10000)
    for v in sorted(graph):
        if v not in index:
            visit(v)
    return sorted(groups)


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("inputs", nargs="+", help="source files to compile, or .ci files")
    parser.add_argument("--cxx", default=os.environ.get("CXX", "g++"))
    parser.add_argument("--flags", default="-std=c++17 -Isrc -I/usr/include/stb", help="compiler flags (default: %(default)s)")
    parser.add_argument("-j", "--jobs", type=int, default=2)
    args = parser.parse_args(argv)

    sources = [os.path.normpath(os.path.abspath(p)) for p in args.inputs if p.endswith(SOURCE_ENDINGS)]
    ci_files = [p for p in args.inputs if p.endswith(".ci")]
    if len(sources) + len(ci_files) != len(args.inputs):
        parser.error("give source files (%s) or .ci files" % " ".join(SOURCE_ENDINGS))
    with tempfile.TemporaryDirectory() as scratch:
        ci_files += compile_sources(sources, args.cxx, args.flags.split(), scratch, args.jobs)
        definitions, calls = read_graphs(ci_files)
    files = set(sources) or {f for f, _ in definitions.values() if f.endswith(SOURCE_ENDINGS)}
    graph = file_graph(definitions, calls, files)
    found = cycles(graph)
    if not found:
        print("no call cycles among %d files" % len(files))
        return 0
    here = os.getcwd()
    shown = lambda f: os.path.relpath(f, here)
    for n, group in enumerate(found, 1):
        print("cycle %d: %s" % (n, " ".join(shown(f) for f in group)))
        for a in group:
            for b in group:
                for caller, callee in sorted(set(graph[a].get(b, []))):
                    print("  %s -> %s: %s calls %s" % (shown(a), shown(b), caller, callee))
    return 1


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
