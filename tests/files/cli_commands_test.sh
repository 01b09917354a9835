#!/usr/bin/env bash
# The notation, judge, xq2fen, fen2xq, search, pgn2fen and pgn commands: output and exit
# statuses.
# usage: cli_commands_test.sh <vixdida-cli>
set -u
cli=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
start="rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR"
passed=0
failed=0

# expect <status> <expected stdout> <command...>; a command that hangs fails.
expect() {
  local status=$1 want=$2
  shift 2
  local got rc
  got=$(timeout 10 "$cli" "$@" 2>/dev/null)
  rc=$?
  if [ "$rc" -eq "$status" ] && [ "$got" = "$want" ]; then
    passed=$((passed + 1))
  else
    failed=$((failed + 1))
    echo "FAIL: $* -> status $rc, output '$got' (want $status, '$want')"
  fi
}

expect 0 "1.炮二平五" notation "$start w - - 0 1" h2e2
expect 0 "  马８进７" notation "$start b - - 0 1" h9g7
expect 0 "2.马二进三" notation "$start w - - 0 1" h0g2 3
expect 0 "  马８进７" notation "$start w - - 0 1" h9g7
expect 0 "" notation "$start w - - 0 1" e5e6
expect 2 "" notation "$start w - - 0 1" h2
expect 2 "" notation "nonsense" h2e2
expect 2 "" notation "$start w - - 0 1" h2e2 0

# judge: the verdict after the moves; a bad FEN, a malformed or illegal move,
# or a move after the end exits 2.
checks="4k4/7R1/9/9/9/9/9/9/9/3K5 w - - 0 1"
cycle="h8h9 e9e8 h9h8 e8e9"
expect 0 "ongoing" judge "$start w - - 0 1"
expect 0 "ongoing" judge "$checks" $cycle h8h9 e9e8 h9h8
expect 0 "black-wins perpetual-check" judge "$checks" $cycle $cycle
expect 0 "red-wins mate" judge "4k4/R8/9/9/9/9/9/9/1R7/3K5 w - - 119 1" b1b9
expect 0 "draw move-limit" judge "4k4/R8/9/9/9/9/9/9/1R7/3K5 w - - 119 1" a8a9
expect 2 "" judge "$checks" $cycle $cycle h8h9
expect 2 "" judge "$checks" h8h7 e9e8 h7h1 e8e8
expect 2 "" judge "$checks" h8h9 e9d9
expect 2 "" judge "$checks" h8
expect 2 "" judge "nonsense" h8h9
expect 2 "" judge

expect 0 "" fen2xq "$start b - - 0 1" "$work/black.xq"
expect 0 "$start b - - 0 1" xq2fen "$work/black.xq"
expect 0 "" fen2xq "4k4/9/9/9/9/9/9/9/9/3K5 w - - 0 1" "$work/red.xq"
expect 0 "4k4/9/9/9/9/9/9/9/9/3K5 w - - 0 1" xq2fen "$work/red.xq"
printf 'vix_' > "$work/short.xq"
expect 1 "" xq2fen "$work/short.xq"
expect 1 "" xq2fen "$work/missing.xq"
expect 2 "" fen2xq "nonsense" "$work/bad.xq"
expect 1 "" fen2xq "$start w - - 0 1" "$work/red.xq/inside.xq"
expect 1 "" fen2xq "$start w - - 0 1" "$work"
expect 2 "" xq2fen

# Game records: the FEN after the last move, the game in another format, and
# refusals that name the move (exit 1, the message on standard error).
printf '[Event "x"]\n1. h2e2 {中炮} h9g7 (1... h7e7) 2. 马二进三 *\n' > "$work/game.pgn"
expect 0 "rnbakab1r/9/1c4nc1/p1p1p1p1p/9/9/P1P1P1P1P/1C2C1N2/9/RNBAKAB1R b - - 3 1" \
  pgn2fen "$work/game.pgn"
moves=$("$cli" pgn "$work/game.pgn" --format wxf | tail -n 1)
if [ "$moves" = "1. C2.5 H8+7 2. H2+3 *" ]; then passed=$((passed + 1)); else
  failed=$((failed + 1))
  echo "FAIL: pgn --format wxf wrote '$moves'"
fi
printf '1. h2e2 h9g7 2. h2h9\n' > "$work/illegal.pgn"
expect 1 "" pgn2fen "$work/illegal.pgn"
message=$("$cli" pgn2fen "$work/illegal.pgn" 2>&1 >/dev/null)
if [ "$message" = "棋谱第 3 步「h2h9」不是合法的着法！" ]; then passed=$((passed + 1)); else
  failed=$((failed + 1))
  echo "FAIL: pgn2fen refusal said '$message'"
fi
expect 1 "" pgn2fen "$work/missing.pgn"
expect 2 "" pgn "$work/game.pgn" --format san
expect 2 "" pgn2fen

# search: one line per iteration, its expected line last (times left out),
# then the move. A mate found at depth 2 ends the think and the line.
got=$("$cli" search "5k3/9/9/9/9/9/9/9/r8/3K4r b - - 0 1" --depth 3 | sed 's/ time [0-9]*//')
want=$'depth 1 score 439 best a1e1 nodes 33 pv a1e1\ndepth 2 score 9999 best a1e1 nodes 53 pv a1e1\nbestmove a1e1'
if [ "$got" = "$want" ]; then passed=$((passed + 1)); else
  failed=$((failed + 1))
  echo "FAIL: search printed '$got'"
fi

# check <description> <command...>: the command succeeds.
check() {
  local what=$1
  shift
  if "$@"; then passed=$((passed + 1)); else
    failed=$((failed + 1))
    echo "FAIL: $what"
  fi
}

# A FIFO is neither written nor waited on; a link is followed and stays.
mkfifo "$work/fifo.xq"
expect 1 "" fen2xq "$start w - - 0 1" "$work/fifo.xq"
expect 1 "" xq2fen "$work/fifo.xq"
check "the FIFO stays a FIFO" test -p "$work/fifo.xq"
message=$(timeout 10 "$cli" fen2xq "$start w - - 0 1" "$work/fifo.xq" 2>&1 >/dev/null)
check "fen2xq says why it refused: '$message'" grep -q "not a regular file" <<<"$message"
ln -s black.xq "$work/link.xq"
expect 0 "" fen2xq "$start w - - 0 1" "$work/link.xq"
check "the link stays a link" test -L "$work/link.xq"
expect 0 "$start w - - 0 1" xq2fen "$work/black.xq"

size=$(stat -c %s "$work/black.xq")
if [ "$size" -eq 272 ]; then passed=$((passed + 1)); else
  failed=$((failed + 1))
  echo "FAIL: saved file has $size bytes"
fi

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
