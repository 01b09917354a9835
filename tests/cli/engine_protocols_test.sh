#!/usr/bin/env bash
# The ucci and uci commands over a real pipe: handshakes, a think equal to
# the search command's, stop and end of input during a think, bad lines.
# usage: engine_protocols_test.sh <vixdida-cli>
set -u
cli=$1
passed=0
failed=0

check() {  # check <what> <condition result 0/1>
  if [ "$2" -eq 0 ]; then
    passed=$((passed + 1))
  else
    failed=$((failed + 1))
    echo "FAIL: $1"
  fi
}

# session <protocol> <script>: feeds the script (lines, "sleep N" pauses)
# to the engine; prints its output then "status <exit status>". A hang is
# cut off after 20 s.
session() {
  local protocol=$1 script=$2
  {
    while IFS= read -r line; do
      case $line in
        sleep\ *) sleep "${line#sleep }" ;;
        *) printf '%s\n' "$line" ;;
      esac
    done <<<"$script"
  } | timeout 20 "$cli" "$protocol"
  echo "status $?"
}

out=$(session ucci $'ucci\nisready\nquit')
want=$'id name vixdida 1.1\nid author vixdida developers\noption usemillisec type check default true\noption newgame type button\noption level type combo default classic var classic var strong\noption hash type spin default 64 min 1 max 4096\nucciok\nreadyok\nbye\nstatus 0'
check "ucci handshake: $out" "$([ "$out" = "$want" ]; echo $?)"

out=$(session uci $'uci\nisready\nquit')
want=$'id name vixdida 1.1\nid author vixdida developers\noption name UCI_Variant type combo default xiangqi var xiangqi\noption name Level type combo default classic var classic var strong\noption name Hash type spin default 64 min 1 max 4096\nuciok\nreadyok\nstatus 0'
check "uci handshake: $out" "$([ "$out" = "$want" ]; echo $?)"

# The same think as `vixdida-cli search`, after moves given to the session.
fen="rnbakab1r/9/1c4nc1/p1p1p1p1p/9/9/P1P1P1P1P/1C2C4/9/RNBAKABNR w - - 0 1"
search=$("$cli" search "$fen" --depth 5)
want_move=$(sed -n 's/^bestmove //p' <<<"$search")
want_score=$(sed -n 's/^depth 5 score \([-0-9]*\) .*/\1/p' <<<"$search")
# The line the search reports at depth 5, or its best move while it reports none.
want_pv=$(sed -n 's/^depth 5 .* pv \(.*\)$/\1/p' <<<"$search")
want_pv=${want_pv:-$(sed -n 's/^depth 5 .* best \([a-i][0-9][a-i][0-9]\) .*/\1/p' <<<"$search")}
# think <protocol> <lines...>: sends the lines, waits for the answer of the
# think, then quits; prints the output.
think() {
  local protocol=$1 line out=
  shift
  coproc engine { timeout 20 "$cli" "$protocol"; }
  printf '%s\n' "$@" >&"${engine[1]}"
  while IFS= read -r -u "${engine[0]}" line; do
    out+=$line$'\n'
    case $line in bestmove*) break ;; esac
  done
  echo quit >&"${engine[1]}"
  wait "$engine_PID"
  printf '%s' "$out"
}

for protocol in ucci uci; do
  out=$(think $protocol "position startpos moves h2e2 h9g7" "go depth 5")
  got_move=$(sed -n 's/^bestmove //p' <<<"$out")
  got_score=$(sed -n 's/^info depth 5 score \(cp \)\{0,1\}\([-0-9]*\) .*/\2/p' <<<"$out")
  check "$protocol depth 5: $got_move $got_score, search says $want_move $want_score" \
    "$([ -n "$want_move" ] && [ "$got_move" = "$want_move" ] && [ "$got_score" = "$want_score" ]; echo $?)"
  # One standard info line per iteration, with the search's line.
  score='score [-0-9]+'
  [ $protocol = uci ] && score='score (cp|mate) [-0-9]+'
  info="^info depth [1-5] $score time [0-9]+ nodes [0-9]+ pv( [a-i][0-9][a-i][0-9])+\$"
  check "$protocol info lines: $out" \
    "$([ "$(grep -cE "$info" <<<"$out")" -eq 5 ] && [ "$(grep -c '^info' <<<"$out")" -eq 5 ]; echo $?)"
  got_pv=$(sed -n 's/^info depth 5 .* pv \(.*\)$/\1/p' <<<"$out")
  check "$protocol pv '$got_pv', search says '$want_pv'" \
    "$([ -n "$want_pv" ] && [ "$got_pv" = "$want_pv" ]; echo $?)"
done

# Stop during an endless think: one answer, then the session goes on.
for protocol in ucci uci; do
  out=$(session $protocol $'position startpos\ngo infinite\nsleep 0.5\nisready\nstop\nsleep 0.2\nisready\nquit')
  check "$protocol stop: $out" \
    "$([ "$(grep -c '^bestmove [a-i][0-9][a-i][0-9]$' <<<"$out")" -eq 1 ] &&
      [ "$(grep -c '^readyok$' <<<"$out")" -eq 2 ] && grep -qx 'status 0' <<<"$out"; echo $?)"
done

# End of input during a deep think: cancelled, answered, clean exit.
out=$(session ucci $'position startpos\ngo depth 51\nsleep 0.3')
check "end of input during a think: $out" \
  "$([ "$(tail -n 2 <<<"$out" | head -n 1 | cut -d' ' -f1)" = bestmove ] &&
    [ "$(tail -n 1 <<<"$out")" = "status 0" ]; echo $?)"

# Bad lines: each answered by an info string; the last good position stays.
out=$(session uci $'position startpos moves h2e2\nposition fen rnbakabnr/9 w\nposition startpos moves h0h5\nfrobnicate\ngo depth abc\ngo depth 1\nsleep 0.3\nquit')
check "bad lines: $out" \
  "$([ "$(grep -c '^info string ' <<<"$out")" -ge 4 ] &&
    grep -q '^bestmove [a-i][0-9][a-i][0-9]$' <<<"$out" && grep -qx 'status 0' <<<"$out"; echo $?)"
moves_black=$("$cli" moves "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C2C4/9/RNBAKABNR b - - 0 1" | head -n 1)
answer=$(sed -n 's/^bestmove //p' <<<"$out")
check "answer $answer is Black's, after h2e2" "$(grep -qw -- "$answer" <<<"$moves_black"; echo $?)"

# A 50 MB line with raw control bytes: a short, printable answer.
out=$({ printf '\001\033[2J'; head -c 50000000 /dev/zero | tr '\0' x; printf '\nisready\nquit\n'; } |
  timeout 20 "$cli" uci)
check "huge line: $(cut -c1-120 <<<"$out")" \
  "$([ "$(head -n 1 <<<"$out")" = "info string unknown command '\\x01\\x1b[2J$(printf 'x%.0s' {1..75})...'" ] &&
    [ "$(LC_ALL=C awk 'length > 400' <<<"$out" | wc -l)" -eq 0 ] &&
    [ "$(LC_ALL=C grep -c '[[:cntrl:]]' <<<"$out")" -eq 0 ] && grep -qx readyok <<<"$out"; echo $?)"

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
