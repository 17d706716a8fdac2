#!/usr/bin/env bash
# The C++ compiler's work on the engine, counted in instructions
# (valgrind), which a busy machine does not blur the way it blurs timings.
#   bench/engine_units.sh          the two units of unity/ and the single
#                                  unit all.cpp of a one-job build, as build.rs
#                                  compiles them, clang++ and g++, each
#                                  without and with a precompiled header of
#                                  the standard headers the sources include
#                                  (clang++'s -fpch-instantiate-templates and
#                                  -fpch-codegen did no better by hand)
#   bench/engine_units.sh --costs  what each source adds to a unit with all
#                                  the others, for balancing the two units
# COMPILERS (default "clang++ g++") picks the compilers.
# "total" is the compiler work of a clean build (CPU), "longest" the chain
# that bounds its wall time (the header, then the heaviest unit). It takes
# minutes: valgrind slows each compiler some fiftyfold.
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
. "$ROOT/scripts/lib.sh"
need_packages valgrind clang g++
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
SRC=$ROOT/engine/src

# Instructions of one command, written to $1.
count() {
  local out=$1
  shift
  valgrind --tool=callgrind --trace-children=yes --callgrind-out-file=/dev/null \
    --log-file="$out.vg.%p" "$@" >/dev/null 2>&1
  cat "$out".vg.* | awk '/Collected :/ { s += $4 } END { print s }' >"$out"
}

# A compiler that counts: build.rs runs it for each unit. It logs the count
# and the unit to $COUNT_LOG, and the flags before "-c unit -o object" to
# $COUNT_LOG.flags.
cat >"$WORK/counting-cxx" <<EOF2
#!/bin/sh
log=$WORK/vg.\$\$
valgrind --tool=callgrind --trace-children=yes --callgrind-out-file=/dev/null \\
  --log-file="\$log.%p" "\$@"
status=\$?
for a in "\$@"; do case "\$a" in */unity/*.cpp) unit=\$a ;; esac; done
echo "\$(cat "\$log".* | awk '/Collected :/ { s += \$4 } END { print s }') \$unit" >>"\$COUNT_LOG"
n=\$((\$# - 4))
echo "\$@" | cut -d' ' -f1-\$n >"\$COUNT_LOG.flags"
exit \$status
EOF2
chmod +x "$WORK/counting-cxx"

# build CXX JOBS LOG: a clean build of the bridge under the counting compiler.
build() {
  COUNT_LOG=$3 CXX="$WORK/counting-cxx $1" CARGO_BUILD_JOBS=$2 CARGO_TARGET_DIR=$3.target \
    cargo build -q --manifest-path "$ROOT/derive/Cargo.toml" -p tlvcore-derive
}

if [ "${1:-}" = "--costs" ]; then
  build clang++ 2 "$WORK/plain"
  read -r -a cmd <<<"$(cat "$WORK/plain.flags")"
  mapfile -t sources < <(cd "$SRC" && find . -name '*.cpp' ! -name '*_test.cpp' | sed 's|^\./||' | sort)
  # All the sources in one unit, and all but one, compiled alike.
  for s in "${sources[@]}"; do echo "#include \"$SRC/$s\""; done >"$WORK/all.cpp"
  count "$WORK/all.ir" "${cmd[@]}" -c "$WORK/all.cpp" -o "$WORK/all.o" &
  for s in "${sources[@]}"; do
    n=${s//\//_}
    for o in "${sources[@]}"; do [ "$o" = "$s" ] || echo "#include \"$SRC/$o\""; done >"$WORK/$n.cpp"
    count "$WORK/$n.ir" "${cmd[@]}" -c "$WORK/$n.cpp" -o "$WORK/$n.o" &
  done
  wait
  all=$(cat "$WORK/all.ir")
  echo "clang++ -O0, one unit: $(awk -v a="$all" 'BEGIN { printf "%.2f", a / 1e9 }') G instructions"
  echo "source, then what it adds in 10M instructions"
  for s in "${sources[@]}"; do
    awk -v a="$all" -v s="$s" '{ c = int((a - $1) / 1e7 + 0.5); if (c < 1) c = 1; printf "%-28s %4d\n", s, c }' "$WORK/${s//\//_}.ir"
  done
  exit 0
fi

# Every configuration at once: the counts do not depend on the load.
COMPILERS=${COMPILERS:-clang++ g++}
for cxx in $COMPILERS; do
  for jobs in 1 2; do
    (
      t=$WORK/units-$cxx-$jobs
      build "$cxx" "$jobs" "$t"
      # The same units over a header of every standard header the sources include.
      read -r -a cmd <<<"$(cat "$t.flags")"
      grep -rhoE '^#include <[^>]+>' "$SRC" --include='*.cpp' --include='*.h' --exclude='*_test.cpp' |
        sort -u >"$t.std.h"
      ext=pch
      [ "$cxx" = g++ ] && ext=h.gch
      count "$t.pch-build" "${cmd[@]}" -x c++-header "$t.std.h" -o "$t.std.$ext"
      i=0
      while read -r _ unit; do
        if [ "$cxx" = g++ ]; then use=(-include "$t.std.h"); else use=(-include-pch "$t.std.pch"); fi
        count "$t.pch-unit.$i" "${cmd[@]}" "${use[@]}" -c "$unit" -o "$t.pch.$i.o" &
        i=$((i + 1))
      done <"$t"
      wait
      cat "$t".pch-unit.? >"$t.pch-units"
    ) &
  done
done
wait

printf '%-8s %5s  %-14s %9s %9s\n' compiler units header total_G longest_G
for cxx in $COMPILERS; do
  for jobs in 1 2; do
    t=$WORK/units-$cxx-$jobs
    awk -v c="$cxx" -v n="$jobs" '{ s += $1; if ($1 > m) m = $1 }
      END { printf "%-8s %5d  %-14s %9.2f %9.2f\n", c, n, "none", s / 1e9, m / 1e9 }' "$t"
    p=$(cat "$t.pch-build")
    awk -v c="$cxx" -v n="$jobs" -v p="$p" '{ s += $1; if ($1 > m) m = $1 }
      END { printf "%-8s %5d  %-14s %9.2f %9.2f\n", c, n, "precompiled", (s + p) / 1e9, (m + p) / 1e9 }' "$t.pch-units"
  done
done
