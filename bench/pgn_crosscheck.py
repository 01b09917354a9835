#!/usr/bin/env python3
"""Replay the game records vixdida-cli writes in an independent UCI xiangqi
engine, and check the three move formats against each other.

Manual use only (not part of the test suite). The reference engine must speak
UCI, know `UCI_Variant xiangqi` and print "Fen: ..." for `d` (fairy-stockfish
does); it numbers ranks 1..10, ICCS 0..9.

Games: random legal play from the standard start, and from a set-up position
with Black to move. Each game is written as ICCS, then rewritten by
`vixdida-cli pgn --format F` in each format and read back; the ICCS moves must
come back the same from every format. The moves are then given to the
reference engine from the game's start; its position after the last move must
be the one `vixdida-cli pgn2fen` prints (an illegal move would stop it there).

  bench/pgn_crosscheck.py --cli build/cli/vixdida-cli [--engine fairy-stockfish]
      [--games 20] [--plies 120] [--seed 1]
"""

import argparse
import os
import random
import re
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from perft_crosscheck import Reference  # noqa: E402

START = "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w - - 0 1"
BLACK_FIRST = "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C2C4/9/RNBAKABNR b - - 1 1"


def run(cli, *args):
    done = subprocess.run([cli, *args], capture_output=True, text=True)
    if done.returncode != 0:
        raise RuntimeError(f"{' '.join(args)}: {done.stderr.strip()}")
    return done.stdout


def board_and_side(fen):
    return " ".join(fen.split()[:2])


def write_pgn(path, start, moves):
    with open(path, "w", encoding="utf-8") as f:
        if start != START:
            f.write(f'[FEN "{start}"]\n\n')
        f.write(" ".join(moves) + " *\n")


def iccs_moves(pgn_text):
    return re.findall(r"\b([A-I][0-9]-[A-I][0-9])\b", pgn_text.split("\n\n", 1)[1])


def to_reference(move):
    """H2-E2 -> h3e3."""
    m = move.replace("-", "").lower()
    return f"{m[0]}{int(m[1]) + 1}{m[2]}{int(m[3]) + 1}"


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--cli", required=True)
    parser.add_argument("--engine", default="fairy-stockfish")
    parser.add_argument("--games", type=int, default=20)
    parser.add_argument("--plies", type=int, default=120)
    parser.add_argument("--seed", type=int, default=1)
    args = parser.parse_args()
    engine = shutil.which(args.engine) or args.engine
    rng = random.Random(args.seed)
    reference = Reference(engine)
    work = tempfile.mkdtemp()
    faults = 0
    total_plies = 0
    for game in range(args.games):
        start = START if game % 2 == 0 else BLACK_FIRST
        moves, fen = [], start
        path = os.path.join(work, "game.pgn")
        for _ in range(args.plies):
            listed = run(args.cli, "moves", fen).split("\n")
            if listed[1] == "legal 0":
                break
            # `moves` lists the pseudo-legal moves: the record refuses the others.
            candidates = listed[0].split()
            rng.shuffle(candidates)
            for move in candidates:
                write_pgn(path, start, moves + [move])
                try:
                    fen = run(args.cli, "pgn2fen", path).strip()
                except RuntimeError:
                    continue
                moves.append(move)
                break
        total_plies += len(moves)
        iccs = run(args.cli, "pgn", path, "--format", "iccs")
        expected = iccs_moves(iccs)
        for fmt in ("chinese", "wxf"):
            written = os.path.join(work, f"game.{fmt}.pgn")
            with open(written, "w", encoding="utf-8") as f:
                f.write(run(args.cli, "pgn", path, "--format", fmt))
            again = iccs_moves(run(args.cli, "pgn", written, "--format", "iccs"))
            if again != expected:
                faults += 1
                print(f"game {game}: {fmt} read back differently", file=sys.stderr)
        theirs = reference.fen_after(start, " ".join(to_reference(m) for m in expected))
        if board_and_side(theirs) != board_and_side(fen):
            faults += 1
            print(f"game {game}: reference {theirs} != ours {fen}", file=sys.stderr)
    reference.close()
    shutil.rmtree(work)
    print(f"{args.games} games, {total_plies} plies: {faults} faults")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
