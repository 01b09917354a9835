#!/usr/bin/env python3
"""Scores positions with a UCI xiangqi engine, for tuning our evaluation
against its judgement (bench/strong_texel.cpp reads the result).

Reads "FEN result" lines (as `strong_selfplay --positions` writes them) and
writes "FEN result score" lines, the score being the engine's at a fixed depth
in centipawns from Red's view (a mate counts as +-MATE_CP). Runs several
engine processes at once, each on its own share of the lines.

usage: bench/label_positions.py <in> <out> [--engine CMD] [--depth D] [--jobs N]
"""
import argparse
import os
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor

MATE_CP = 3000


def score_share(command, depth, lines):
    engine = subprocess.Popen(command, shell=True, stdin=subprocess.PIPE,
                              stdout=subprocess.PIPE, text=True, bufsize=1)

    def send(text):
        engine.stdin.write(text + "\n")
        engine.stdin.flush()

    def wait_for(word):
        while True:
            line = engine.stdout.readline()
            if not line:
                sys.exit(f"label_positions: the engine stopped ({command})")
            if line.startswith(word):
                return line

    send("uci")
    wait_for("uciok")
    send("setoption name UCI_Variant value xiangqi")
    send("isready")
    wait_for("readyok")
    out = []
    for line in lines:
        fields = line.split()
        fen, result = " ".join(fields[:-1]), fields[-1]
        send("position fen " + fen)
        send(f"go depth {depth}")
        score = None
        while True:
            reply = engine.stdout.readline()
            if not reply:
                sys.exit(f"label_positions: the engine stopped at {fen}")
            words = reply.split()
            if words and words[0] == "bestmove":
                break
            if "score" in words:
                i = words.index("score")
                if words[i + 1] == "cp":
                    score = int(words[i + 2])
                elif words[i + 1] == "mate":
                    score = MATE_CP if int(words[i + 2]) > 0 else -MATE_CP
        if score is None:
            continue
        red_to_move = fields[1] != "b"
        out.append(f"{fen} {result} {score if red_to_move else -score}\n")
    send("quit")
    engine.wait()
    return out


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("input")
    parser.add_argument("output")
    parser.add_argument("--engine", default="/usr/games/fairy-stockfish")
    parser.add_argument("--depth", type=int, default=8)
    parser.add_argument("--jobs", type=int, default=2)
    args = parser.parse_args()
    with open(args.input) as f:
        lines = [line for line in f if line.strip()]
    shares = [lines[i::args.jobs] for i in range(args.jobs)]
    with ThreadPoolExecutor(args.jobs) as pool:
        results = list(pool.map(lambda share: score_share(args.engine, args.depth, share), shares))
    with open(args.output + ".part", "w") as f:
        for share in results:
            f.writelines(share)

    os.replace(args.output + ".part", args.output)
    print(f"label_positions: {sum(map(len, results))} of {len(lines)} positions scored")


if __name__ == "__main__":
    main()
