#!/usr/bin/env bash
# The C++ compiler's work on the engine, counted in instructions
# (valgrind), which a busy machine does not blur the way it blurs timings.
#   bench/engine_units.sh          1 to 4 unity units as build.rs makes them,
#                                  clang++ and g++, each without and with a
#                                  precompiled header of the standard headers
#                                  the sources include (clang++'s
#                                  -fpch-instantiate-templates and
#                                  -fpch-codegen did no better by hand)
#   bench/engine_units.sh --costs  what each source adds to a unit with all
#                                  the others, as build.rs's COSTS table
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

# A compiler that counts: build.rs runs it for each unit, under its own flags.
cat >"$WORK/counting-cxx" <<EOF
#!/bin/sh
case " \$* " in *" --version "*) exec "\$@" ;; esac
log=$WORK/vg.\$\$
valgrind --tool=callgrind --trace-children=yes --callgrind-out-file=/dev/null \\
  --log-file="\$log.%p" "\$@"
status=\$?
for a in "\$@"; do case "\$a" in *unit-*.cpp) unit=\$a ;; esac; done
echo "\$(cat "\$log".* | awk '/Collected :/ { s += \$4 } END { print s }') \$unit" >>"\$COUNT_LOG"
exit \$status
EOF
chmod +x "$WORK/counting-cxx"

# The engine's objects dir of a cargo target dir.
obj_dir() { ls -d "$1"/debug/build/tlvcore-derive-*/out/engine-obj; }
# The command build.rs compiled with there (its stamp: compiler, flags, unit
# count), less the counting wrapper.
flags_of() { sed "s|^$WORK/counting-cxx ||; s/ *units=[0-9]*\$//" "$(obj_dir "$1")/flags"; }

if [ "${1:-}" = "--costs" ]; then
  # A plain build, for the compiler command build.rs uses.
  t=$WORK/t
  CXX=clang++ TLVCORE_DERIVE_UNITS=1 CARGO_TARGET_DIR=$t \
    cargo build -q --manifest-path "$ROOT/engine/Cargo.toml" -p tlvcore-derive
  read -r -a cmd <<<"$(flags_of "$t")"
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
  echo "// clang++ -O0, one unit: $(awk -v a="$all" 'BEGIN { printf "%.2f", a / 1e9 }') G instructions"
  echo "const COSTS: [(&str, u64); ${#sources[@]}] = ["
  for s in "${sources[@]}"; do
    awk -v a="$all" -v s="$s" '{ c = int((a - $1) / 1e7 + 0.5); if (c < 1) c = 1; printf "    (\"%s\", %d),\n", s, c }' "$WORK/${s//\//_}.ir"
  done
  echo "];"
  exit 0
fi

# Every configuration at once: the counts do not depend on the load.
COMPILERS=${COMPILERS:-clang++ g++}
for cxx in $COMPILERS; do
  for n in 1 2 3 4; do
    (
      t=$WORK/t-$cxx-$n
      COUNT_LOG=$WORK/units-$cxx-$n CXX="$WORK/counting-cxx $cxx" TLVCORE_DERIVE_UNITS=$n \
        CARGO_TARGET_DIR=$t cargo build -q --manifest-path "$ROOT/engine/Cargo.toml" -p tlvcore-derive
      # The same units over a header of every standard header the sources include.
      read -r -a cmd <<<"$(flags_of "$t")"
      grep -rhoE '^#include <[^>]+>' "$SRC" --include='*.cpp' --include='*.h' --exclude='*_test.cpp' |
        sort -u >"$t/std.h"
      ext=pch
      [ "$cxx" = g++ ] && ext=h.gch
      count "$WORK/pch-build-$cxx-$n" "${cmd[@]}" -x c++-header "$t/std.h" -o "$t/std.$ext"
      for unit in "$(obj_dir "$t")"/unit-*.cpp; do
        if [ "$cxx" = g++ ]; then use=(-include "$t/std.h"); else use=(-include-pch "$t/std.pch"); fi
        count "$unit.ir" "${cmd[@]}" "${use[@]}" -c "$unit" -o "$unit.pch.o" &
      done
      wait
      cat "$(obj_dir "$t")"/unit-*.cpp.ir >"$WORK/pch-units-$cxx-$n"
    ) &
  done
done
wait

printf '%-8s %5s  %-14s %9s %9s\n' compiler units header total_G longest_G
for cxx in $COMPILERS; do
  for n in 1 2 3 4; do
    awk -v c="$cxx" -v n="$n" '{ s += $1; if ($1 > m) m = $1 }
      END { printf "%-8s %5d  %-14s %9.2f %9.2f\n", c, n, "none", s / 1e9, m / 1e9 }' "$WORK/units-$cxx-$n"
    p=$(cat "$WORK/pch-build-$cxx-$n")
    awk -v c="$cxx" -v n="$n" -v p="$p" '{ s += $1; if ($1 > m) m = $1 }
      END { printf "%-8s %5d  %-14s %9.2f %9.2f\n", c, n, "precompiled", (s + p) / 1e9, (m + p) / 1e9 }' "$WORK/pch-units-$cxx-$n"
  done
done
