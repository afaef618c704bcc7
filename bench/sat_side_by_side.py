#!/usr/bin/python3
"""Times the line solver side by side with a SAT-based counter on the same boards.

The SAT counters are benchmark peers only (python3-pycosat, and the cadical program
when installed): each cell takes exactly one
pair's colour, a used edge joins two cells of one colour, an end point has one used
edge and every other open cell two; the bridge is two extra nodes, its vertical
crossing required, its horizontal one optional, never both by one pair. Cycles are
cut lazily: a model with a closed loop gets a clause against that loop and is solved
again. A solution found is blocked and the solver asked again, so it counts up to 2.
The hexagon boards use the same clauses on the hexagon's cells and six neighbours.

Both sides time the same thing: the count in a running process, from the board in
memory to its answer. Ours is `tangle-levels solve FILE... --size CxR --mode M
--difficulty no`, many boards to a process, whose printed count time covers building
the solver's board and counting (not the process start nor reading the file); pycosat's covers building the
clauses and every solver call (not the Python start nor reading the file). CaDiCaL is
a program, not a module, so its time also holds one process start per solver call (a
few milliseconds; the "cadical start" column is that of an empty problem). Peak memory
is the largest resident size of our tool's processes over the group, and that of the
Python process (the clauses and pycosat) after the group.

The groups: the shipped Bridge and Hexagon packs, and the generated boards of
bench/boards/<C>x<R>/m<mode>_<n>. Those were made by the game's generator for that
size and mode with its twelve-line limit lifted (so that a large board can be made at
all), and sorted by this script's counter asked for up to 3 solutions: unique, exactly
two and loose (3 or more) boards, taken in turn from each mode.

  /usr/bin/python3 bench/sat_side_by_side.py [--tool build/default/tangle-levels] [--per-group N] [--groups A,B]
"""
import argparse
import glob
import json
import os
import re
import resource
import shutil
import statistics
import subprocess
import sys
import time
from itertools import combinations

try:
    import pycosat
except ImportError:
    sys.exit("needs python3-pycosat (apt-get install python3-pycosat)")

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
HEX_PACK_SIZES = {1: (5, 5), 2: (5, 5), 3: (5, 5), 4: (7, 7), 5: (7, 7), 6: (7, 7), 7: (9, 9), 8: (9, 9),
                  9: (9, 9), 10: (9, 9), 11: (11, 9), 12: (11, 9), 13: (11, 9), 14: (11, 9), 15: (11, 9)}
PACK_SIZES = {1: (4, 5), 2: (5, 6), 3: (5, 6), 4: (6, 7), 5: (6, 7), 6: (6, 7), 7: (7, 8), 8: (7, 8),
              9: (7, 8), 10: (7, 8), 11: (8, 10), 12: (8, 10), 13: (8, 10), 14: (8, 10), 15: (8, 10)}


def hex_cells(columns, rows):
    """The cells of the hexagon cut from the columns x rows rectangle (the board's own rule)."""
    centre = (rows - 1) // 2
    return {(x, y) for y in range(rows) for x in range(columns)
            if (x < y + columns - centre if y < centre else x >= y - centre)}


def board_cells(columns, rows, hexagon):
    return hex_cells(columns, rows) if hexagon else {(x, y) for x in range(columns) for y in range(rows)}


def read_level(path, columns, rows, hexagon=False):
    """End points in line order, the bridge (or None) and the frozen cells."""
    data = json.load(open(path))
    bridge = None
    if "lines" in data:
        lines = json.loads(data["lines"])
        if data.get("bridge"):
            bridge = tuple(int(v) for v in data["bridge"].split("-"))
    else:
        lines = data
    ends, covered = [], set()
    for key in sorted(lines, key=int):
        cells = [tuple(int(v) for v in p.split("-")) for p in lines[key]]
        ends.append((cells[0], cells[-1]))
        covered.update(cells)
    frozen = board_cells(columns, rows, hexagon) - covered
    if bridge:
        frozen.discard(bridge)
    return ends, bridge, frozen


class Counter:
    def __init__(self, columns, rows, ends, bridge, frozen, hexagon=False):
        self.clauses, self.count = [], 0
        self.k = len(ends)
        cells = sorted((c for c in board_cells(columns, rows, hexagon) if c not in frozen), key=lambda c: (c[1], c[0]))
        # The forward half of the neighbour steps: each edge once.
        steps = ((1, 0, "H"), (0, 1, "V"), (1, 1, "D")) if hexagon else ((1, 0, "H"), (0, 1, "V"))
        # Nodes: the open cells, and the bridge's two crossings in place of its cell.
        nodes = [c for c in cells if c != bridge]
        if bridge:
            nodes += ["V", "H"]
        self.colour = {n: [self.new() for _ in range(self.k)] for n in nodes}
        self.edges, self.edge_nodes = {}, {}
        incident = {n: [] for n in nodes}

        def add_edge(a, b):
            v = self.new()
            self.edges[(a, b)] = v
            self.edge_nodes[v] = (a, b)
            incident[a].append(v)
            incident[b].append(v)

        cell_set = set(cells)
        for (x, y) in cells:
            for (dx, dy, layer) in steps:
                n = (x + dx, y + dy)
                if n not in cell_set:
                    continue
                a = layer if (x, y) == bridge else (x, y)
                b = layer if n == bridge else n
                add_edge(a, b)
        end_of = {}
        for i, (a, b) in enumerate(ends):
            end_of[a] = end_of[b] = i
        for n in nodes:
            col = self.colour[n]
            optional = n == "H"
            if not optional:
                self.clauses.append(col[:])
            for i in range(self.k):
                for j in range(i + 1, self.k):
                    self.clauses.append([-col[i], -col[j]])
            if n in end_of:
                self.clauses.append([col[end_of[n]]])
                self.exactly(incident[n], 1)
            elif n == "H":
                # Both sides or neither; uncoloured exactly when unused.
                e = incident[n]
                if len(e) < 2:
                    for v in e:
                        self.clauses.append([-v])
                    for c in col:
                        self.clauses.append([-c])
                else:
                    self.clauses += [[-e[0], e[1]], [e[0], -e[1]], [-e[0]] + col]
                    for c in col:
                        self.clauses.append([-c, e[0]])
            else:
                self.exactly(incident[n], 2)
        if bridge:
            for i in range(self.k):
                self.clauses.append([-self.colour["V"][i], -self.colour["H"][i]])
        for (a, b), v in self.edges.items():
            for i in range(self.k):
                self.clauses += [[-v, -self.colour[a][i], self.colour[b][i]], [-v, self.colour[a][i], -self.colour[b][i]]]
        self.nodes, self.end_of = nodes, end_of

    def new(self):
        self.count += 1
        return self.count

    def exactly(self, lits, n):
        if len(lits) < n:
            self.clauses.append([])
            return
        for group in combinations(lits, n + 1):
            self.clauses.append([-v for v in group])
        for group in combinations(lits, len(lits) - n + 1):
            self.clauses.append(list(group))

    def loop_cuts(self, model):
        """Clauses against every closed loop of used edges in the model."""
        used = [v for v in self.edges.values() if model[v - 1] > 0]
        adjacent = {}
        for v in used:
            a, b = self.edge_nodes[v]
            adjacent.setdefault(a, []).append((b, v))
            adjacent.setdefault(b, []).append((a, v))
        seen, cuts = set(), []
        for start in adjacent:
            if start in seen:
                continue
            stack, component_edges, has_end = [start], set(), False
            seen.add(start)
            while stack:
                n = stack.pop()
                has_end = has_end or n in self.end_of
                for m, v in adjacent[n]:
                    component_edges.add(v)
                    if m not in seen:
                        seen.add(m)
                        stack.append(m)
            if not has_end:
                cuts.append([-v for v in component_edges])
        return cuts

    def solutions(self, limit=2, solve=None):
        solve = solve or pycosat_solve
        clauses, found = list(self.clauses), 0
        while found < limit:
            model = solve(clauses, self.count)
            if model is None:
                break
            cuts = self.loop_cuts(model)
            if cuts:
                clauses += cuts
                continue
            found += 1
            clauses.append([-v if model[v - 1] > 0 else v for v in self.edges.values()])
        return found


def pycosat_solve(clauses, variables):
    model = pycosat.solve(clauses)
    return None if model == "UNSAT" else model


def cadical_solve(clauses, variables):
    """One call of the cadical program on the clauses in DIMACS form; the model or None."""
    text = "p cnf %d %d\n" % (variables, len(clauses)) + "".join(
        " ".join(map(str, c)) + " 0\n" for c in clauses)
    out = subprocess.run(["cadical", "-q"], input=text, capture_output=True, text=True).stdout
    if "s SATISFIABLE" not in out:
        return None
    model = [0] * variables
    for line in out.splitlines():
        if line.startswith("v "):
            for v in map(int, line[2:].split()):
                if v != 0:
                    model[abs(v) - 1] = v
    return model


def sat_count(path, columns, rows, hexagon, solve=None):
    board = read_level(path, columns, rows, hexagon)
    start = time.perf_counter()
    found = Counter(columns, rows, *board, hexagon=hexagon).solutions(2, solve)
    return found, (time.perf_counter() - start) * 1000


def cadical_start():
    """The time of one cadical call on an empty problem, in ms (median of 5)."""
    times = []
    for _ in range(5):
        start = time.perf_counter()
        cadical_solve([], 0)
        times.append((time.perf_counter() - start) * 1000)
    return statistics.median(times)


def ours(tool, files, columns, rows):
    """Our count and its time per (path, mode), solved in one process per mode and chunk,
    so our side runs warm as the peer's does, and the largest resident size (MB) of those
    processes."""
    results, peak = {}, 0
    by_mode = {}
    for path, mode in files:
        by_mode.setdefault(mode, []).append(path)
    for mode, paths in by_mode.items():
        for start in range(0, len(paths), 200):
            chunk = paths[start:start + 200]
            run = subprocess.run(["/usr/bin/time", "-f", "peak %M", tool, "solve", *chunk, "--size",
                                  f"{columns}x{rows}", "--mode", str(mode), "--difficulty", "no"],
                                 capture_output=True, text=True)
            out = run.stdout
            peak = max([peak] + [int(v) / 1024 for v in re.findall(r"^peak (\d+)", run.stderr, re.M)])
            counts = re.findall(r"^solutions: (\S+)", out, re.M)
            millis = [float(v) for v in re.findall(r"count ([0-9.]+) ms", out)]
            if len(counts) != len(chunk) or len(millis) != len(chunk):
                sys.exit(f"{tool} did not solve every board of {chunk[0]} and on")
            for path, count, ms in zip(chunk, counts, millis):
                results[(path, mode)] = ({"0": 0, "1": 1, "2+": 2}.get(count, -1), ms)
    return results, peak


def groups(per_group):
    by_size = {}
    for pack, size in PACK_SIZES.items():
        files = sorted(glob.glob(os.path.join(ROOT, "data/Data/1", str(pack), "lv_*")))
        by_size.setdefault(f"shipped {size[0]}x{size[1]}", (size, []))[1].extend((f, 1) for f in files)
    for folder in sorted(glob.glob(os.path.join(ROOT, "bench/boards/*x*")),
                         key=lambda f: tuple(int(v) for v in os.path.basename(f).split("x"))):
        columns, rows = (int(v) for v in os.path.basename(folder).split("x"))
        files = sorted(glob.glob(os.path.join(folder, "m*")))
        by_size[f"generated {columns}x{rows}"] = ((columns, rows), [(f, int(os.path.basename(f)[1])) for f in files])
    for pack, size in HEX_PACK_SIZES.items():
        files = sorted(glob.glob(os.path.join(ROOT, "data/Data/10", str(pack), "lv_*")))
        by_size.setdefault(f"hexagon {size[0]}x{size[1]}", (size, []))[1].extend((f, 10) for f in files)
    for name, (size, files) in by_size.items():
        step = max(1, len(files) // per_group) if per_group else 1
        yield name, size, files[::step]


def quantile(values, q):
    values = sorted(values)
    return values[min(len(values) - 1, int(q * (len(values) - 1) + 0.5))]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--tool", default=os.path.join(ROOT, "build/default/tangle-levels"))
    parser.add_argument("--per-group", type=int, default=0, help="boards per group (0: all)")
    parser.add_argument("--groups", default="", help="only the groups whose names contain one of these words")
    parser.add_argument("--no-cadical", action="store_true", help="leave CaDiCaL out")
    args = parser.parse_args()
    cadical = shutil.which("cadical") is not None and not args.no_cadical
    if cadical:
        print(f"cadical start: {cadical_start():.1f} ms per call")
    print("| boards | n | ours median ms | ours p99 ms | ours max ms | ours peak MB | pycosat median ms | "
          "pycosat p99 ms | pycosat max ms | pycosat peak MB | pycosat / ours (medians) | "
          + ("CaDiCaL median ms | CaDiCaL / ours (medians) | " if cadical else "") + "counts differ |")
    print("|---" * (13 if cadical else 11) + "|")
    wanted = [w for w in args.groups.split(",") if w]
    for name, (columns, rows), files in groups(args.per_group):
        if wanted and not any(w in name for w in wanted):
            continue
        hexagon = name.startswith("hexagon")
        mine, theirs, cads, differ = [], [], [], 0
        our_results, peak = ours(args.tool, files, columns, rows)
        for path, mode in files:
            a, ta = our_results[(path, mode)]
            b, tb = sat_count(path, columns, rows, hexagon)
            mine.append(ta)
            theirs.append(tb)
            differ += a != b
            if cadical:
                c, tc = sat_count(path, columns, rows, hexagon, cadical_solve)
                cads.append(tc)
                differ += a != c and a == b
        sat_peak = resource.getrusage(resource.RUSAGE_SELF).ru_maxrss / 1024
        row = (f"| {name} | {len(files)} | {statistics.median(mine):.3f} | {quantile(mine, 0.99):.3f} | "
               f"{max(mine):.3f} | {peak:.0f} | {statistics.median(theirs):.2f} | {quantile(theirs, 0.99):.2f} | "
               f"{max(theirs):.2f} | {sat_peak:.0f} | {statistics.median(theirs) / statistics.median(mine):.1f} | ")
        if cadical:
            row += f"{statistics.median(cads):.2f} | {statistics.median(cads) / statistics.median(mine):.1f} | "
        print(row + f"{differ} |", flush=True)


if __name__ == "__main__":
    main()
