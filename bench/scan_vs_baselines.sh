#!/usr/bin/env bash
# Side-by-side timing of `ashvale scan` against baselines, round robin, warm cache, best of RUNS, on
# two corpora: the large corpus of make_corpus.py (330 000 entries) and one of about 100 000 files
# (five small corpora). ashvale runs twice: with the floor's twelve patterns (a settings file that
# holds just them: the same work) and with its own default types. Baselines: the same-work floor
# (walk -B -V -a -m once: hidden folders entered, version-control folders not, one buffer per depth,
# match and stat of the matches), the bare traversal (walk -m walk), fd with one case-insensitive
# regex and GNU find -iname.
#
#   bench/scan_vs_baselines.sh [RUNS] [LARGE_CORPUS] [100K_CORPUS]
#
# A corpus must not lie below the temporary folder: that folder is excluded from scans by default.
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-7}
large=${2:-/var/tmp/ashvale-bench/large}
medium=${3:-/var/tmp/ashvale-bench/100k}
shared=${SHARED_DIR:-../shared}
. bench/lib.sh

if [ ! -d "$large" ]; then
  echo "Making the large corpus in $large (a few minutes)..." >&2
  python3 "$shared/bench/make_corpus.py" "$large" large >&2
fi
make_100k_corpus "$medium" "$shared"
command -v fdfind >/dev/null || { [ "$(id -u)" -eq 0 ] && apt-get install -y -qq fd-find >/dev/null; }
tools/build >/dev/null
mkdir -p build/bench
cc -O2 -o build/bench/walk "$shared/bench/walk.c"
write_same_patterns
regex='^(.*\...\$|.*\.~.*|.*\.bak|.*\.gid|.*\.tmp|~.*\..*|.*\.syd|.*\.ms|.*\.diz|.*\.---|mscreate\.dir|0.......\.nch)$'
find_args=""
for p in "${patterns[@]}"; do
  [ -n "$find_args" ] && find_args+=" -o"
  find_args+=" -iname '$p'"
done

for corpus in "$large" "$medium"; do
  mapfile -t t < <(round_robin "$runs" \
    "build/bench/walk -B -V -a -m once '$corpus'" \
    "build/bin/ashvale scan --config '$same' '$corpus'" \
    "build/bench/walk -m walk '$corpus'" \
    "fdfind -H -I -t f -j1 -i '$regex' '$corpus'" \
    "find '$corpus' -type f \\( $find_args \\) -printf '%p\\t%s\\n'" \
    "build/bin/ashvale scan '$corpus'")
  echo "corpus: $corpus ($(find "$corpus" -type f | wc -l) files), round robin, best of $runs, warm, load $(load_now)"
  printf '  %-36s %8s s\n' "walk -B -V -a -m once (same work)" "${t[0]}" "ashvale scan, the same patterns" "${t[1]}" \
    "walk -m walk (traversal)" "${t[2]}" "fdfind -j1" "${t[3]}" "find -iname" "${t[4]}" \
    "ashvale scan, its default types" "${t[5]}"
  median=$(paired_median_ratio "$runs" "build/bench/walk -B -V -a -m once '$corpus'" \
    "build/bin/ashvale scan --config '$same' '$corpus'")
  echo "  ashvale / same-work floor, median of $runs back-to-back pairs on one processor = $median"
  printf '  ashvale / same-work floor (best times) = %.3f   / traversal = %.2f   / fd = %.2f   / find = %.2f\n' \
    "$(echo "${t[1]} / ${t[0]}" | bc -l)" "$(echo "${t[1]} / ${t[2]}" | bc -l)" \
    "$(echo "${t[1]} / ${t[3]}" | bc -l)" "$(echo "${t[1]} / ${t[4]}" | bc -l)"
done
