#!/usr/bin/env python3
"""Times our Sudoku solver (tangle-levels sudoku-solve) side by side with Debian's
qqwing (--solve --count-solutions) on the same puzzles, and checks that both find the
same solution counts.

For each puzzle set it prints the whole-run time of each program (the best of a few
runs, process start included), the median time per puzzle that each program reports
for itself (qqwing's --timer, our --timer on), and the ratios. qqwing is only a peer to time against: the game never uses it. When it is
missing the script says how to install it (apt-get install qqwing) and stops.

usage: bench/sudoku_vs_qqwing.py [--levels PATH] [--rounds N] [SET ...]
SET is a file of puzzles, one per line (81 characters, 0 or . for an empty cell);
default: the game's stored puzzles and the hard sets in bench/.
"""
import argparse
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)


def stored_puzzles():
    """The 44 puzzles of the game's lists, read from its data source file."""
    with open(os.path.join(ROOT, "src", "sudoku", "data.cpp"), encoding="utf-8") as source:
        return re.findall(r'"([0-9]{81})\|[0-9]{81}"', source.read())


def read_set(path):
    with open(path, encoding="utf-8") as lines:
        return [line.strip() for line in lines if line.strip()]


def run(command, puzzles):
    """Runs a solver on the puzzles; returns (seconds, stdout, stderr)."""
    text = "".join(p.replace("0", ".") + "\n" for p in puzzles)
    start = time.perf_counter()
    done = subprocess.run(command, input=text, capture_output=True, text=True, check=False)
    took = time.perf_counter() - start
    if done.returncode != 0:
        sys.exit(f"{command[0]} failed ({done.returncode}): {done.stderr.strip()[:300]}")
    return took, done.stdout, done.stderr


def our_counts(stdout):
    return [line.split()[0] for line in stdout.splitlines() if line]


def qqwing_counts(stdout):
    counts = []
    for line in stdout.splitlines():
        if "no solutions" in line:
            counts.append("0")
        elif "unique" in line:
            counts.append("1")
        elif re.search(r"has \d+ solutions", line):
            counts.append("2+")
    return counts


def per_puzzle_us(text, unit_pattern, scale):
    return [float(m) * scale for m in re.findall(unit_pattern, text)]


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--levels", default=os.path.join(ROOT, "build", "default", "tangle-levels"))
    parser.add_argument("--rounds", type=int, default=3, help="whole runs per program and set (the best counts)")
    parser.add_argument("sets", nargs="*")
    args = parser.parse_args()

    qqwing = shutil.which("qqwing")
    if not qqwing:
        sys.exit("qqwing is not installed; it is a benchmark peer only: sudo apt-get install qqwing")
    if not os.access(args.levels, os.X_OK):
        sys.exit(f"no {args.levels}; build first: cmake --preset default && cmake --build --preset default")

    sets = [(path, read_set(path)) for path in args.sets]
    if not sets:
        sets = [("stored (44)", stored_puzzles())]
        for name in ("sudoku_tough_puzzles.txt", "sudoku_expert_puzzles.txt"):
            sets.append((name, read_set(os.path.join(HERE, name))))

    print(f"{'set':28} {'n':>5} {'ours run':>9} {'qqwing run':>10} {'ratio':>6} "
          f"{'ours med us':>11} {'qqwing med us':>13} {'ratio':>6}")
    for name, puzzles in sets:
        ours_runs, qq_runs = [], []
        # Whole runs as a user would start them (no per-puzzle timers).
        for _ in range(args.rounds):
            took, out, _ = run([args.levels, "sudoku-solve"], puzzles)
            ours_runs.append(took)
            ours = our_counts(out)
            took, out, _ = run([qqwing, "--solve", "--count-solutions", "--one-line"], puzzles)
            qq_runs.append(took)
            theirs = qqwing_counts(out)
        # Then once more with each program timing every puzzle itself.
        _, _, err = run([args.levels, "sudoku-solve", "--timer", "on"], puzzles)
        ours_times = per_puzzle_us(err, r"time ([0-9.]+) us", 1.0)
        _, out, _ = run([qqwing, "--solve", "--count-solutions", "--timer", "--one-line"], puzzles)
        qq_times = per_puzzle_us(out, r"Time: ([0-9.]+) milliseconds", 1000.0)
        if ours != theirs:
            differ = sum(a != b for a, b in zip(ours, theirs)) + abs(len(ours) - len(theirs))
            print(f"  {name}: solution counts differ on {differ} puzzles", file=sys.stderr)
        ours_median = statistics.median(ours_times)
        qq_median = statistics.median(qq_times)
        print(f"{name:28} {len(puzzles):>5} {min(ours_runs):>8.3f}s {min(qq_runs):>9.3f}s "
              f"{min(qq_runs) / min(ours_runs):>5.1f}x {ours_median:>11.2f} {qq_median:>13.2f} "
              f"{qq_median / ours_median:>5.1f}x")


if __name__ == "__main__":
    main()
