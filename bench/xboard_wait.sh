# Sourced by the match scripts. wait_for_final_score <pid> <log>: waits for an
# xboard match running in the background until its log shows the final score
# (xboard may linger after the last game), ends it, and prints that line.
wait_for_final_score() {
  local match=$1 log=$2
  while kill -0 "$match" 2>/dev/null; do
    if grep -q 'final score' "$log" 2>/dev/null; then
      sleep 5
      kill "$match" 2>/dev/null || true
      break
    fi
    sleep 2
  done
  wait "$match" 2>/dev/null || true
  grep 'final score' "$log" || echo "no final score (timed out?)"
}
