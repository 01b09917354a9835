#!/usr/bin/env python3
"""Quiet positions of match games, for bench/strong_texel.sh.

Reads the PGN files XBoard writes in bench/strong_match.sh (moves in its
xiangqi SAN: piece letter K A E H R C P, optional origin file or rank, 'x',
destination such as e2) and prints one "FEN result" line for each position
reached by a quiet move and left by one (no capture just made or about to be
made), the result being Red's 1, 0.5 or 0. Legal moves come from
`vixdida-cli moves`. A game stops being read at a move that cannot be told
apart; unfinished games are skipped.

usage: bench/match_positions.py <vixdida-cli> <games.pgn>... > positions.txt
"""
import re
import subprocess
import sys

START = "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w - - 0 1"
LETTERS = {"K": "k", "A": "a", "E": "b", "H": "n", "R": "r", "C": "c", "P": "p"}
RESULTS = {"1-0": 1, "0-1": 0, "1/2-1/2": 0.5}
SAN = re.compile(r"^([KAEHRCP]?)([a-i]?)(\d?)x?([a-i]\d)$")


def read_board(fen):
    """{(file, rank): letter} and the side to move, ranks 0 (Red's) to 9."""
    board = {}
    for i, row in enumerate(fen.split()[0].split("/")):
        file = 0
        for ch in row:
            if ch.isdigit():
                file += int(ch)
            else:
                board[(file, 9 - i)] = ch
                file += 1
    return board, fen.split()[1]


def write_fen(board, side):
    rows = []
    for rank in range(9, -1, -1):
        text, empty = "", 0
        for file in range(9):
            piece = board.get((file, rank))
            if piece:
                text += (str(empty) if empty else "") + piece
                empty = 0
            else:
                empty += 1
        rows.append(text + (str(empty) if empty else ""))
    return "/".join(rows) + " " + side + " - - 0 1"


def square(text):
    return ord(text[0]) - ord("a"), int(text[1])


def game_moves(cli, body):
    """The game's moves as ICCS, as far as they can be read."""
    body = re.sub(r"\{[^}]*\}", "", body)
    tokens = [t for t in body.split()
              if not re.match(r"^\d+\.$", t) and t not in RESULTS and t != "*"]
    fen, moves = START, []
    for token in tokens:
        match = SAN.match(token.rstrip("+#"))
        if not match:
            break
        piece, origin_file, origin_rank, dest = match.groups()
        letter = LETTERS[piece or "P"]
        board, side = read_board(fen)
        legal = subprocess.run([cli, "moves", fen], capture_output=True,
                               text=True).stdout.split("\n")[0].split()
        found = [m for m in legal
                 if m[2:] == dest and board.get(square(m[:2]), "").lower() == letter
                 and (not origin_file or m[0] == origin_file)
                 and (not origin_rank or m[1] == origin_rank)]
        if len(found) > 1 and letter == "p":
            found = [m for m in found if m[0] == m[2]]  # a plain soldier move goes straight
        if len(found) != 1:
            break
        move = found[0]
        moves.append(move)
        board[square(move[2:])] = board.pop(square(move[:2]))
        fen = write_fen(board, "b" if side == "w" else "w")
    return moves


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__.strip().splitlines()[-1])
    cli = sys.argv[1]
    for path in sys.argv[2:]:
        with open(path) as f:
            games = re.split(r"\n(?=\[Event )", f.read())
        for game in games:
            result = re.search(r'\[Result "([^"]+)"\]', game)
            if "\n\n" not in game or not result or result.group(1) not in RESULTS:
                continue
            red = RESULTS[result.group(1)]
            fen, captured = START, True
            for move in game_moves(cli, game[game.index("\n\n"):]):
                board, side = read_board(fen)
                capture = square(move[2:]) in board
                if not capture and not captured:
                    print(fen, red)
                captured = capture
                board[square(move[2:])] = board.pop(square(move[:2]))
                fen = write_fen(board, "b" if side == "w" else "w")


if __name__ == "__main__":
    main()
