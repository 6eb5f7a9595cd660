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

# Round robin: every pass runs each command once, in turn, so a change of load falls on all of them
# alike; after one warm-up pass, prints the best wall time of each command, one per line, in order.
# Each command is one string, run by eval, output discarded.
#   round_robin RUNS "cmd one" "cmd two" ...
round_robin() {
  local passes=$1 cmd i start t
  shift
  local -a best=()
  for cmd in "$@"; do eval "$cmd" >/dev/null 2>&1 || true; done
  for _ in $(seq "$passes"); do
    i=0
    for cmd in "$@"; do
      start=$EPOCHREALTIME
      eval "$cmd" >/dev/null 2>&1 || true
      t=$(echo "$EPOCHREALTIME - $start" | bc -l)
      if [ -z "${best[$i]:-}" ] || (($(echo "$t < ${best[$i]}" | bc -l))); then best[$i]=$t; fi
      i=$((i + 1))
    done
  done
  printf '%.4f\n' "${best[@]}"
}

# The load average over the last minute, to print beside the figures.
load_now() { cut -d' ' -f1 /proc/loadavg; }

# The corpus of about 100 000 files: five small corpora of make_corpus.py with seeds 1 to 5.
make_100k_corpus() {
  local target=$1 shared=$2 seed
  [ -d "$target" ] && return 0
  echo "Making the 100 000-file corpus in $target..." >&2
  for seed in 1 2 3 4 5; do
    python3 "$shared/bench/make_corpus.py" "$target/part$seed" small --seed "$seed" >/dev/null
  done
}

# The median, over RUNS passes, of candidate time / baseline time, each pass running the baseline
# and then the candidate, both held to the same processor (the first this shell may use): virtual
# processors can differ in speed, and the ratio of best times can pair runs from different ones.
# A candidate with threads gets one processor too: this compares the work per core.
#   paired_median_ratio RUNS "baseline command" "candidate command"
paired_median_ratio() {
  local passes=$1 baseline=$2 candidate=$3 start middle cpu
  cpu=$(taskset -pc $$ | sed 's/.*: *//; s/[-,].*//')
  for _ in $(seq "$passes"); do
    start=$EPOCHREALTIME
    eval "taskset -c $cpu $baseline" >/dev/null 2>&1 || true
    middle=$EPOCHREALTIME
    eval "taskset -c $cpu $candidate" >/dev/null 2>&1 || true
    echo "($EPOCHREALTIME - $middle) / ($middle - $start)" | bc -l
  done | sort -n | awk '{r[NR] = $1} END {printf "%.3f\n", r[int((NR + 1) / 2)]}'
}

# The median of the numbers given.
median() { printf '%s\n' "$@" | sort -n | awk '{v[NR]=$1} END {print (NR % 2) ? v[(NR+1)/2] : (v[NR/2] + v[NR/2+1]) / 2}'; }

# Per-round ratios of a command against a floor: each round runs the two back to back (the order
# alternating, so neither always meets the warmer cache or the quieter moment), and takes the
# ratio of their wall times and of their CPU times (user + system), both to the microsecond
# (bench/rtime.c). Prints "WALL_MEDIAN CPU_MEDIAN WALL_RATIOS CPU_RATIOS", the lists
# comma-separated, each ratio to 3 places.
#   round_ratios ROUNDS "floor cmd" "cmd"
round_ratios() {
  local rounds=$1 floor=$2 cmd=$3 r
  local -a walls=() cpus=()
  mkdir -p build/bench
  [ build/bench/rtime -nt bench/rtime.c ] || cc -O2 -o build/bench/rtime bench/rtime.c
  timed() { build/bench/rtime bash -c "$1" 2>&1 >/dev/null | tail -1; }
  eval "$floor" >/dev/null 2>&1 || true
  eval "$cmd" >/dev/null 2>&1 || true
  for r in $(seq "$rounds"); do
    local a b
    if ((r % 2)); then a=$(timed "$floor"); b=$(timed "$cmd"); else b=$(timed "$cmd"); a=$(timed "$floor"); fi
    read -r aw au as <<<"$a"
    read -r bw bu bs <<<"$b"
    walls+=("$(echo "scale=3; $bw / $aw" | bc -l)")
    cpus+=("$(echo "scale=3; ($bu + $bs) / ($au + $as)" | bc -l)")
  done
  local IFS=,
  echo "$(median "${walls[@]}") $(median "${cpus[@]}") ${walls[*]} ${cpus[*]}"
}

# The floor's twelve patterns, and a settings file that holds just them, so that `ashvale scan
# --config "$same"` does the floor's work. Sets `patterns` and `same`.
write_same_patterns() {
  patterns=('*.??$' '*.~*' '*.bak' '*.gid' '*.tmp' '~*.*' '*.syd' '*.ms' '*.diz' '*.---' 'mscreate.dir' '0???????.nch')
  same=build/bench/same-patterns.ini
  {
    printf '[Common]\nID=Veltrano Ashvale\n[Types]\nNum=%d\n' "${#patterns[@]}"
    for i in "${!patterns[@]}"; do printf '%d=%s\n' "$i" "${patterns[$i]}"; done
  } >"$same"
}
