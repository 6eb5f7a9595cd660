#!/usr/bin/env bash
# Inputs that grow with a user's history: a settings file of N exclusions read by `ashvale scan
# --config`, and an undo journal of N recorded files listed by `ashvale restore --list`. Each at three
# sizes, with the time and the peak resident memory: both should grow in step with N, not faster.
#   bench/large_inputs.sh [ASHVALE]
set -euo pipefail
cd "$(dirname "$0")/.."
ashvale=${1:-build/bin/ashvale}
[ -x "$ashvale" ] || tools/build >/dev/null
scratch=$(mktemp -d /var/tmp/ashvale-inputs.XXXXXX)
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/empty" "$scratch/state/ashvale"
measure() { # label, command...
  /usr/bin/time -f "%e s  %M KB" "${@:2}" 2>&1 >/dev/null | tail -1 | sed "s/^/$1  /"
}
echo "load $(cut -d' ' -f1 /proc/loadavg)"
for n in 10000 30000 100000; do
  python3 - "$n" > "$scratch/settings.ini" <<'PY'
import sys
n = int(sys.argv[1])
print("[Common]\r\nID=Veltrano Ashvale\r\n[ExcludeFiles]\r\nNum=%d\r" % n)
for i in range(n):
    print("%d=FILE%d.TXT\r" % (i, i))
PY
  measure "settings, $n exclusions:" "$ashvale" scan --config "$scratch/settings.ini" "$scratch/empty"
done
for files in 100000 300000 1000000; do
  python3 - "$files" > "$scratch/state/ashvale/AshvaleUndo.journal" <<'PY'
import sys
n = int(sys.argv[1])
per = n // 20
for b in range(20):
    print("B\t%d" % (1700000000 + b * 100000))
    for i in range(b * per, (b + 1) * per):
        print("F\t%%2Fhome%%2Fu%%2Fbuild%%2Ffile%07d.tmp\t%%2Fhome%%2Fu%%2F.local%%2Fshare%%2FTrash\t"
              "file%07d.tmp\t1024\t2049\t%d\t448\t32768\t1700000000\t123456789\t1700000000\t5\t0" % (i, i, i))
PY
  size=$(du -m "$scratch/state/ashvale/AshvaleUndo.journal" | cut -f1)
  XDG_STATE_HOME="$scratch/state" measure "journal, $files files ($size MB):" "$ashvale" restore --list
done
