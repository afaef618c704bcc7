#!/usr/bin/python3
"""Times the line solver side by side with a SAT-based counter on the same boards.

The SAT counter is a benchmark peer only (python3-pycosat): each cell takes exactly one
pair's colour, a used edge joins two cells of one colour, an end point has one used
edge and every other open cell two; the bridge is two extra nodes, its vertical
crossing required, its horizontal one optional, never both by one pair. Cycles are
cut lazily: a model with a closed loop gets a clause against that loop and is solved
again. A solution found is blocked and the solver asked again, so it counts up to 2.

Both sides time the same thing: the count in a running process, from the board in
memory to its answer. Ours is `tangle-levels solve FILE... --size CxR --mode M`, many
boards to a process, whose printed count time covers building the solver's board and
counting (not the process start nor reading the file); the peer's covers building the
clauses and every solver call (not the Python start nor reading the file).

  /usr/bin/python3 bench/sat_side_by_side.py [--tool build/default/tangle-levels] [--per-group N]
"""
import argparse
import glob
import json
import os
import re
import statistics
import subprocess
import sys
import time

try:
    import pycosat
except ImportError:
    sys.exit("needs python3-pycosat (apt-get install python3-pycosat)")

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
PACK_SIZES = {1: (4, 5), 2: (5, 6), 3: (5, 6), 4: (6, 7), 5: (6, 7), 6: (6, 7), 7: (7, 8), 8: (7, 8),
              9: (7, 8), 10: (7, 8), 11: (8, 10), 12: (8, 10), 13: (8, 10), 14: (8, 10), 15: (8, 10)}


def read_level(path, columns, rows):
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
    frozen = {(x, y) for x in range(columns) for y in range(rows)} - covered
    if bridge:
        frozen.discard(bridge)
    return ends, bridge, frozen


class Counter:
    def __init__(self, columns, rows, ends, bridge, frozen):
        self.clauses, self.count = [], 0
        self.k = len(ends)
        cells = [(x, y) for y in range(rows) for x in range(columns) if (x, y) not in frozen]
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
            for (dx, dy, layer) in ((1, 0, "H"), (0, 1, "V")):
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
        from itertools import combinations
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

    def solutions(self, limit=2):
        clauses, found = list(self.clauses), 0
        while found < limit:
            model = pycosat.solve(clauses)
            if model == "UNSAT":
                break
            cuts = self.loop_cuts(model)
            if cuts:
                clauses += cuts
                continue
            found += 1
            clauses.append([-v if model[v - 1] > 0 else v for v in self.edges.values()])
        return found


def sat_count(path, columns, rows):
    board = read_level(path, columns, rows)
    start = time.perf_counter()
    found = Counter(columns, rows, *board).solutions(2)
    return found, (time.perf_counter() - start) * 1000


def ours(tool, files, columns, rows):
    """Our count and its time per (path, mode), solved in one process per mode and chunk,
    so our side runs warm as the peer's does."""
    results = {}
    by_mode = {}
    for path, mode in files:
        by_mode.setdefault(mode, []).append(path)
    for mode, paths in by_mode.items():
        for start in range(0, len(paths), 200):
            chunk = paths[start:start + 200]
            out = subprocess.run([tool, "solve", *chunk, "--size", f"{columns}x{rows}", "--mode", str(mode)],
                                 capture_output=True, text=True).stdout
            counts = re.findall(r"^solutions: (\S+)", out, re.M)
            millis = [float(v) for v in re.findall(r"count ([0-9.]+) ms", out)]
            if len(counts) != len(chunk) or len(millis) != len(chunk):
                sys.exit(f"{tool} did not solve every board of {chunk[0]} and on")
            for path, count, ms in zip(chunk, counts, millis):
                results[(path, mode)] = ({"0": 0, "1": 1, "2+": 2}.get(count, -1), ms)
    return results


def groups(per_group):
    by_size = {}
    for pack, size in PACK_SIZES.items():
        files = sorted(glob.glob(os.path.join(ROOT, "data/Data/1", str(pack), "lv_*")))
        by_size.setdefault(f"shipped {size[0]}x{size[1]}", (size, []))[1].extend((f, 1) for f in files)
    for folder in sorted(glob.glob(os.path.join(ROOT, "bench/boards/*x*"))):
        columns, rows = (int(v) for v in os.path.basename(folder).split("x"))
        files = sorted(glob.glob(os.path.join(folder, "m*")))
        by_size[f"generated {columns}x{rows}"] = ((columns, rows), [(f, int(os.path.basename(f)[1])) for f in files])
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
    args = parser.parse_args()
    print("| boards | n | ours median ms | ours p99 ms | ours max ms | SAT median ms | SAT p99 ms | "
          "SAT / ours (medians) | SAT / ours (sums) | counts differ |")
    print("|---|---|---|---|---|---|---|---|---|---|")
    for name, (columns, rows), files in groups(args.per_group):
        mine, theirs, differ = [], [], 0
        our_results = ours(args.tool, files, columns, rows)
        for path, mode in files:
            a, ta = our_results[(path, mode)]
            b, tb = sat_count(path, columns, rows)
            mine.append(ta)
            theirs.append(tb)
            differ += a != b
        print(f"| {name} | {len(files)} | {statistics.median(mine):.3f} | {quantile(mine, 0.99):.3f} | "
              f"{max(mine):.3f} | {statistics.median(theirs):.2f} | {quantile(theirs, 0.99):.2f} | "
              f"{statistics.median(theirs) / statistics.median(mine):.1f} | {sum(theirs) / sum(mine):.1f} | {differ} |",
              flush=True)


if __name__ == "__main__":
    main()
