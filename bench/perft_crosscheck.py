#!/usr/bin/env python3
"""Compare `vixdida-cli perft` with an independent UCI xiangqi engine.

Manual use only (not part of the test suite). The reference engine must speak
UCI, know `UCI_Variant xiangqi` and answer `go perft N` with
"Nodes searched: N" (fairy-stockfish does).

Positions: random legal play from the three start boards, and random
placements of few or many pieces (clustered round the generals, generals on
one file, stalemates).

  bench/perft_crosscheck.py --cli build/cli/vixdida-cli [--engine fairy-stockfish]
      [--games 60] [--sparse 200] [--dense 50] [--cornered 50] [--depth 3] [--deep 20] [--seed 1]
"""

import argparse
import random
import shutil
import subprocess
import sys

STARTS = {
    "standard": "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR",
    "one-horse": "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/R1BAKABNR",
    "two-horse": "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/R1BAKAB1R",
}


class Reference:
    def __init__(self, path):
        self.proc = subprocess.Popen([path], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                     text=True, bufsize=1)
        self.send("uci")
        self.until("uciok")
        self.send("setoption name UCI_Variant value xiangqi")
        self.send("isready")
        self.until("readyok")

    def send(self, line):
        self.proc.stdin.write(line + "\n")
        self.proc.stdin.flush()

    def until(self, prefix):
        lines = []
        while True:
            line = self.proc.stdout.readline()
            if not line:
                raise RuntimeError("reference engine exited")
            line = line.rstrip("\n")
            lines.append(line)
            if line.startswith(prefix):
                return lines

    def divide(self, fen, depth):
        """(total, {move: nodes}) for the position."""
        self.send(f"position fen {fen}")
        self.send(f"go perft {depth}")
        lines = self.until("Nodes searched:")
        moves = {}
        for line in lines[:-1]:
            if ": " in line:
                m, n = line.split(": ", 1)
                if n.strip().isdigit():
                    moves[to_iccs(m.strip())] = int(n)
        return int(lines[-1].split(":")[1]), moves

    def fen_after(self, fen, move):
        self.send(f"position fen {fen} moves {move}")
        self.send("d")
        for line in self.until("Checkers:"):
            if line.startswith("Fen: "):
                return line[5:]
        raise RuntimeError("no Fen line")

    def close(self):
        self.send("quit")
        self.proc.wait()


def to_iccs(move):
    """a1..i10 (ranks from 1) to ICCS files a..i, ranks from 0."""
    i = 2 if move[2].isalpha() else 3
    a, b = move[:i], move[i:]
    return a[0] + str(int(a[1:]) - 1) + b[0] + str(int(b[1:]) - 1)


def ours(cli, fen, depth):
    out = subprocess.run([cli, "perft", fen, str(depth)], capture_output=True, text=True)
    if out.returncode != 0:
        raise RuntimeError(f"vixdida-cli perft failed on {fen}: {out.stderr.strip()}")
    lines = out.stdout.strip().splitlines()
    moves = {}
    for line in lines[:-1]:
        m, n = line.split()
        moves[m] = int(n)
    return int(lines[-1].split()[1]), moves


# ---- a board as a 10x9 grid, row 0 = Black's back rank, for sparse positions


def to_fen(grid, side):
    rows = []
    for r in range(10):
        s, empty = "", 0
        for f in range(9):
            c = grid[r][f]
            if c == ".":
                empty += 1
                continue
            if empty:
                s += str(empty)
            empty = 0
            s += c
        if empty:
            s += str(empty)
        rows.append(s)
    return "/".join(rows) + (" w" if side == "w" else " b")


def find(grid, c):
    for r in range(10):
        for f in range(9):
            if grid[r][f] == c:
                return r, f
    return None


def attacked(grid, red):
    """True when the general of `red` is attacked or faces the other one."""
    k = find(grid, "K" if red else "k")
    if k is None:
        return True
    enemy = str.lower if red else str.upper
    kr, kf = k

    def at(r, f):
        return grid[r][f] if 0 <= r < 10 and 0 <= f < 9 else None

    for dr, df in ((0, 1), (0, -1), (1, 0), (-1, 0)):
        r, f, screens = kr + dr, kf + df, 0
        while 0 <= r < 10 and 0 <= f < 9:
            c = grid[r][f]
            if c != ".":
                if screens == 0 and (c == enemy("r") or (df == 0 and c == enemy("k"))):
                    return True
                if screens == 1:
                    if c == enemy("c"):
                        return True
                    break
                screens += 1
            r, f = r + dr, f + df
    fwd = -1 if red else 1
    for r, f in ((kr + fwd, kf), (kr, kf - 1), (kr, kf + 1)):
        if at(r, f) == enemy("p"):
            return True
    for dr, df in ((2, 1), (2, -1), (-2, 1), (-2, -1), (1, 2), (1, -2), (-1, 2), (-1, -2)):
        # The horse's leg is next to the horse, diagonal to the general.
        leg = (kr + (1 if dr > 0 else -1), kf + (1 if df > 0 else -1))
        if at(kr + dr, kf + df) == enemy("n") and at(*leg) == ".":
            return True
    return False


def squares_for(c, rng):
    red = c.isupper()
    t = c.lower()
    own = range(7, 10) if red else range(0, 3)
    if t == "k":
        return [(r, f) for r in own for f in (3, 4, 5)]
    if t == "a":
        pts = [(0, 3), (0, 5), (1, 4), (2, 3), (2, 5)]
        return [(9 - r, f) if red else (r, f) for r, f in pts]
    if t == "b":
        pts = [(0, 2), (0, 6), (2, 0), (2, 4), (2, 8), (4, 2), (4, 6)]
        return [(9 - r, f) if red else (r, f) for r, f in pts]
    if t == "p":
        pts = [(r, f) for r in range(0, 5) for f in range(9)]
        pts += [(r, f) for r in (5, 6) for f in (0, 2, 4, 6, 8)]
        return [(r, f) for r, f in pts] if red else [(9 - r, f) for r, f in pts]
    # Horses, chariots and cannons: mostly near one of the generals.
    if rng.random() < 0.6:
        rows = range(0, 4) if rng.random() < 0.5 else range(6, 10)
        return [(r, f) for r in rows for f in range(2, 7)]
    return [(r, f) for r in range(10) for f in range(9)]


def random_position(rng, most, cornered=None):
    """`cornered` ("w" or "b"): that side moves and has only its general, guards
    and soldiers, the other side up to `most` pieces of any kind."""
    while True:
        grid = [["."] * 9 for _ in range(10)]
        pieces = ["K", "k"]
        pool = list("AABBNNRRCCPPPPP") + list("aabbnnrrccppppp")
        rng.shuffle(pool)
        if cornered:
            weak = str.isupper if cornered == "w" else str.islower
            pool = [c for c in pool if not weak(c)][:most] + [
                c for c in pool if weak(c) and c.lower() in "abp"][: rng.randint(0, 2)]
            most = len(pool)
        pieces += pool[: rng.randint(1, most)]
        if rng.random() < 0.1:  # a file full of soldiers
            pieces += ["P"] * 5 if rng.random() < 0.5 else ["p"] * 5
            pieces = [p for i, p in enumerate(pieces) if p.lower() != "p" or i >= len(pieces) - 5]
        ok = True
        for c in pieces:
            free = [(r, f) for r, f in squares_for(c, rng) if grid[r][f] == "."]
            if not free:
                ok = False
                break
            r, f = rng.choice(free)
            grid[r][f] = c
        if not ok:
            continue
        if rng.random() < 0.2:  # generals on one file, maybe facing
            kr, kf = find(grid, "K")
            br, bf = find(grid, "k")
            if grid[br][kf] == ".":
                grid[br][bf], grid[br][kf] = ".", "k"
        side = cornered or rng.choice("wb")
        # The side that just moved may not be left attacked.
        if attacked(grid, red=(side == "b")):
            continue
        return to_fen(grid, side)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--cli", required=True)
    ap.add_argument("--engine",
                    default=shutil.which("fairy-stockfish") or "/usr/games/fairy-stockfish")
    ap.add_argument("--games", type=int, default=60, help="random games per start board")
    ap.add_argument("--plies", type=int, default=80, help="longest random game")
    ap.add_argument("--sparse", type=int, default=200)
    ap.add_argument("--dense", type=int, default=50, help="random placements of up to 32 pieces")
    ap.add_argument("--cornered", type=int, default=50,
                    help="placements where the side to move has at most two moves")
    ap.add_argument("--depth", type=int, default=3)
    ap.add_argument("--deep", type=int, default=20, help="positions also run at depth + 1")
    ap.add_argument("--seed", type=int, default=1)
    a = ap.parse_args()
    rng = random.Random(a.seed)
    ref = Reference(a.engine)

    positions = []
    for name, board in STARTS.items():
        for _ in range(a.games):
            fen = board + " w - - 0 1"
            for _ in range(rng.randint(0, a.plies)):
                _, moves = ref.divide(fen, 1)
                if not moves:
                    break
                fen = ref.fen_after(fen, rng.choice(sorted(moves)))
            positions.append((name, " ".join(fen.split()[:2])))
    for _ in range(a.sparse):
        positions.append(("sparse", random_position(rng, 7)))
    for _ in range(a.dense):
        positions.append(("dense", random_position(rng, 30)))
    # Few legal moves for the side to move: stalemates and mates.
    found = 0
    while found < a.cornered:
        fen = random_position(rng, 5, rng.choice("wb"))
        if ref.divide(fen, 1)[0] <= 2:
            positions.append(("cornered", fen))
            found += 1

    mismatches = 0
    compared = 0
    no_moves = 0
    deep = set(rng.sample(range(len(positions)), min(a.deep, len(positions))))
    for i, (name, fen) in enumerate(positions):
        top = a.depth + (1 if i in deep else 0)
        for d in range(1, top + 1):
            theirs, their_moves = ref.divide(fen, d)
            mine, my_moves = ours(a.cli, fen, d)
            compared += 1
            if d == 1 and theirs == 0:
                no_moves += 1
            if theirs != mine:
                mismatches += 1
                print(f"MISMATCH {name} depth {d}: ours {mine} reference {theirs}  {fen}")
                for m in sorted(set(their_moves) | set(my_moves)):
                    if their_moves.get(m) != my_moves.get(m):
                        print(f"  {m}: ours {my_moves.get(m)} reference {their_moves.get(m)}")
                break
    ref.close()
    print(f"positions {len(positions)} (placed {a.sparse + a.dense + a.cornered}, no legal move {no_moves}), "
          f"perft runs {compared}, mismatches {mismatches}")
    return 1 if mismatches else 0


if __name__ == "__main__":
    sys.exit(main())
