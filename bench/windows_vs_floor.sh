#!/usr/bin/env bash
# Under Wine, against Wine's own floors: `ashvale.exe scan` with the floor's twelve patterns against
# walk_win.exe (the same work: FindFirstFileExW with FIND_FIRST_EX_LARGE_FETCH, every folder once,
# dot folders entered, version-control folders skipped), on the small corpus of
# ../shared/bench/make_corpus.py (about 20 000 files) in the prefix's C: drive; and the time to a
# shown window of Kestrin.exe (as shipped in the portable folder, and as built) against a minimal Qt
# Widgets window, both taken by startup_win.exe.
# Each shipped program (stripped, in the portable folder) and as built. Per-round ratios, with the
# load. Needs a build of tools/test-windows.
#   bench/windows_vs_floor.sh [ROUNDS]
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD rounds=${1:-7}
shared=${SHARED_DIR:-../shared}
bin=$root/build-windows/build/bin
[ -x "$bin/walk_win.exe" ] || { echo "build the Windows programs first: tools/test-windows" >&2; exit 2; }
export WINEPREFIX=$root/build-windows/wine WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
export HOME=$root/build-windows/ashvale-wine-home
export XDG_DATA_HOME=$HOME/data XDG_CONFIG_HOME=$HOME/config XDG_CACHE_HOME=$HOME/cache XDG_STATE_HOME=$HOME/state
mkdir -p "$XDG_DATA_HOME"
ln -sfn "$bin" "$WINEPREFIX/dosdevices/d:"
wineserver -p >/dev/null 2>&1 </dev/null &
trap 'wineserver -k >/dev/null 2>&1 || true' EXIT
corpus=$WINEPREFIX/drive_c/ashvale-bench/small
[ -d "$corpus" ] || python3 "$shared/bench/make_corpus.py" "$corpus" small >/dev/null
patterns=('*.??$' '*.~*' '*.bak' '*.gid' '*.tmp' '~*.*' '*.syd' '*.ms' '*.diz' '*.---' 'mscreate.dir' '0???????.nch')
{
  printf '[Common]\r\nID=Veltrano Ashvale\r\n[Types]\r\nNum=%d\r\n' "${#patterns[@]}"
  for i in "${!patterns[@]}"; do printf '%d=%s\r\n' "$i" "${patterns[$i]}"; done
} >"$WINEPREFIX/drive_c/ashvale-bench/same-patterns.ini"
cd "$WINEPREFIX/drive_c"
seconds() { # the wall time of a command, to the millisecond
  local begun=$(date +%s%N)
  "$@" >/dev/null 2>&1 </dev/null
  awk -v b="$begun" -v e="$(date +%s%N)" 'BEGIN { printf "%.3f", (e - b) / 1e9 }'
}
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.3f", a / b }'; }
wine 'D:\walk_win.exe' 'C:\ashvale-bench\small' >/dev/null 2>&1 </dev/null # warm the cache and the server
# The shipped programs (the portable folder, stripped) beside the build's own (with their debug
# information): users run the first.
portable=$(ls -d "$root"/build-windows/build/portable/Ashvale-*-windows)
ln -sfn "$portable" "$WINEPREFIX/dosdevices/e:"
echo "== scan of the small corpus: ashvale.exe scan (the twelve patterns), shipped and as built / walk_win.exe"
for round in $(seq "$rounds"); do
  floor=$(seconds wine 'D:\walk_win.exe' 'C:\ashvale-bench\small')
  shipped=$(seconds wine 'E:\ashvale.exe' scan --config 'C:\ashvale-bench\same-patterns.ini' 'C:\ashvale-bench\small')
  built=$(seconds wine 'D:\ashvale.exe' scan --config 'C:\ashvale-bench\same-patterns.ini' 'C:\ashvale-bench\small')
  echo "round $round: floor $floor s, shipped $shipped s (ratio $(ratio "$shipped" "$floor")), as built $built s (ratio $(ratio "$built" "$floor")), load $(cut -d' ' -f1 /proc/loadavg)"
done
# The minimal window starts from the portable folder too, on the same Qt.
cp "$bin/minimal_window.exe" "$portable/"
start() { QT_QPA_PLATFORM=windows wine 'D:\startup_win.exe' "$1" 2>/dev/null </dev/null | tr -d '\r'; }
echo "== start-up to a shown window (ms): Kestrin.exe shipped and as built / minimal_window.exe"
for round in $(seq "$rounds"); do
  minimal=$(start 'E:\minimal_window.exe')
  shipped=$(start 'E:\Kestrin.exe')
  built=$(start 'D:\Kestrin.exe')
  echo "round $round: minimal $minimal ms, shipped $shipped ms (ratio $(ratio "$shipped" "$minimal")), as built $built ms (ratio $(ratio "$built" "$minimal")), load $(cut -d' ' -f1 /proc/loadavg)"
done
rm -f "$portable/minimal_window.exe" "$WINEPREFIX/dosdevices/e:"
