#!/usr/bin/env bash
# Side-by-side timing of `ashvale scan` (default ticked types) against baselines on the benchmark
# corpus: the same-work floor (walk -B -D -a -m once: dot folders skipped, one buffer per depth,
# match and stat of the matches), the bare traversal (walk -m walk), fd and GNU find. Warm cache,
# best of N.
#
#   bench/scan_vs_baselines.sh [CORPUS_DIR] [RUNS]
#
# The corpus must not lie below the temporary folder: that folder is excluded from scans by default.
set -euo pipefail
cd "$(dirname "$0")/.."
corpus=${1:-/var/tmp/ashvale-bench/large}
runs=${2:-5}
shared=${SHARED_DIR:-../shared}

if [ ! -d "$corpus" ]; then
  echo "Making the large corpus in $corpus (a few minutes)..." >&2
  python3 "$shared/bench/make_corpus.py" "$corpus" large >&2
fi
command -v fdfind >/dev/null || { [ "$(id -u)" -eq 0 ] && apt-get install -y -qq fd-find >/dev/null; }
tools/build >/dev/null
mkdir -p build/bench
cc -O2 -o build/bench/walk "$shared/bench/walk.c"

patterns=('*.??$' '*.~*' '*.bak' '*.gid' '*.tmp' '~*.*' '*.syd' '*.ms' '*.diz' '*.---' 'mscreate.dir' '0???????.nch')
regex='^(.*\...\$|.*\.~.*|.*\.bak|.*\.gid|.*\.tmp|~.*\..*|.*\.syd|.*\.ms|.*\.diz|.*\.---|mscreate\.dir|0.......\.nch)$'
find_args=()
for p in "${patterns[@]}"; do
  [ ${#find_args[@]} -gt 0 ] && find_args+=(-o)
  find_args+=(-iname "$p")
done

. bench/lib.sh

same=$(best_time build/bench/walk -B -D -a -m once "$corpus")
floor=$(best_time build/bench/walk -m walk "$corpus")
fd=$(best_time fdfind -H -I -t f -j1 -i "$regex" "$corpus")
find=$(best_time find "$corpus" -type f \( "${find_args[@]}" \) -printf '%p\t%s\n')
ashvale=$(best_time build/bin/ashvale scan "$corpus")

echo "corpus: $corpus, best of $runs, warm"
printf '%-28s %8s s\n' "walk -B -D -a -m once (same work)" "$same" "walk -m walk (traversal)" "$floor" "fdfind -j1" "$fd" "find -iname" "$find" "ashvale scan" "$ashvale"
printf 'ashvale / same-work floor = %.2f   ashvale / traversal = %.2f   ashvale / fd = %.2f   ashvale / find = %.2f\n' \
  "$(echo "$ashvale / $same" | bc -l)" "$(echo "$ashvale / $floor" | bc -l)" "$(echo "$ashvale / $fd" | bc -l)" "$(echo "$ashvale / $find" | bc -l)"
