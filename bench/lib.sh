# Shared by the benchmark scripts: the best wall time of RUNS runs of a command, after one warm-up
# run, output discarded.
best_time() {
  local best=""
  "$@" >/dev/null 2>&1 || true
  for _ in $(seq "$runs"); do
    local start end t
    start=$(date +%s.%N)
    "$@" >/dev/null 2>&1 || true
    end=$(date +%s.%N)
    t=$(echo "$end - $start" | bc -l)
    if [ -z "$best" ] || (( $(echo "$t < $best" | bc -l) )); then best=$t; fi
  done
  printf '%.3f' "$best"
}
