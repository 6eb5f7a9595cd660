#!/usr/bin/env bash
# Cold cache: `ashvale scan` with the floor's twelve patterns against fd on two threads and the
# single-threaded same-work floor (walk -B -V -a -m once), on the large corpus. fd runs in two forms:
# `fdfind -H -I -E .git -E .hg -E .svn -E .bzr -j2` reads the folders the scan reads (dot folders
# entered, version-control folders not), and `fdfind -H -I -E '.*/' -j2` enters no dot folder at
# all (-E '.*/' excludes every folder whose name starts with a dot), so it reads about 17 300 of the
# 29 400 folders. The page cache is dropped before every command (needs root); round robin, RUNS
# passes, each time shown with the per-pass ratios and their medians.
#   bench/scan_cold.sh [RUNS] [CORPUS]
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-5}
corpus=${2:-/var/tmp/ashvale-bench/large}
shared=${SHARED_DIR:-../shared}
. bench/lib.sh
[ -w /proc/sys/vm/drop_caches ] || { echo "Dropping the page cache needs root." >&2; exit 2; }
[ -d "$corpus" ] || python3 "$shared/bench/make_corpus.py" "$corpus" large >&2
command -v fdfind >/dev/null || apt-get install -y -qq fd-find >/dev/null
tools/build >/dev/null
mkdir -p build/bench
cc -O2 -o build/bench/walk "$shared/bench/walk.c"
regex='^(.*\...\$|.*\.~.*|.*\.bak|.*\.gid|.*\.tmp|~.*\..*|.*\.syd|.*\.ms|.*\.diz|.*\.---|mscreate\.dir|0.......\.nch)$'
write_same_patterns
sameFolders="-H -I -E .git -E .hg -E .svn -E .bzr"
noDotFolders="-H -I -E '.*/'"
names=("fd same folders" "fd no dot folders" "walk -B -V -a -m once" "ashvale scan")
commands=("fdfind $sameFolders -j2 -t f -i '$regex' '$corpus'" "fdfind $noDotFolders -j2 -t f -i '$regex' '$corpus'"
  "build/bench/walk -B -V -a -m once '$corpus'" "build/bin/ashvale scan --config '$same' '$corpus'")
declare -a best=()
declare -a toFd=() toFdNoDots=() toFloor=() last=()
echo "corpus: $corpus, cold (page cache dropped before each command), round robin, $runs passes"
echo "  folders: fd same folders $(eval "fdfind $sameFolders -t d . '$corpus'" | wc -l)," \
  "fd no dot folders $(eval "fdfind $noDotFolders -t d . '$corpus'" | wc -l) (the root not counted)"
for pass in $(seq "$runs"); do
  line="  pass $pass:"
  for i in "${!commands[@]}"; do
    sync
    echo 3 >/proc/sys/vm/drop_caches
    start=$EPOCHREALTIME
    eval "${commands[$i]}" >/dev/null 2>&1 || true
    t=$(echo "$EPOCHREALTIME - $start" | bc -l)
    line+=$(printf '  %s %.3f' "${names[$i]}" "$t")
    last[$i]=$t
    if [ -z "${best[$i]:-}" ] || (($(echo "$t < ${best[$i]}" | bc -l))); then best[$i]=$t; fi
  done
  toFd+=("$(echo "scale=3; $t / ${last[0]}" | bc -l)")
  toFdNoDots+=("$(echo "scale=3; $t / ${last[1]}" | bc -l)")
  toFloor+=("$(echo "scale=3; $t / ${last[2]}" | bc -l)")
  echo "$line (load $(load_now))"
done
echo "  per pass: ashvale / fd same folders ${toFd[*]} (median $(median "${toFd[@]}"))"
echo "            ashvale / fd no dot folders ${toFdNoDots[*]} (median $(median "${toFdNoDots[@]}"))"
echo "            ashvale / floor ${toFloor[*]} (median $(median "${toFloor[@]}"))"
printf '  best: %s %.3f s, %s %.3f s, %s %.3f s, %s %.3f s\n' "${names[0]}" "${best[0]}" "${names[1]}" \
  "${best[1]}" "${names[2]}" "${best[2]}" "${names[3]}" "${best[3]}"
