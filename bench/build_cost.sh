#!/usr/bin/env bash
# What every user pays on a clean build: wall and CPU time of a clean
# `cargo build` of the bridge crate, engine included, on all cores and on one
# (taskset -c 0), for the C++ flags and unity grouping build.rs uses.
#   bench/build_cost.sh           the shipped configuration
#   bench/build_cost.sh --matrix  also g++, -O1/-O2/-Os and 0 (one unit
#                                 per source), 1 and 3 unity units
# RUNS (default 3) sets the runs per configuration. Needs hyperfine.
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
. "$ROOT/scripts/lib.sh"
need_packages hyperfine g++
RUNS=${RUNS:-3}
TARGET=$(mktemp -d)
trap 'rm -rf "$TARGET"' EXIT
CSV=$TARGET.csv

configs=("default|")
if [ "${1:-}" = "--matrix" ]; then
  configs+=("g++|CXX=g++" "-O1|CXXFLAGS=-O1" "-O2|CXXFLAGS=-O2" "-Os|CXXFLAGS=-Os"
            "per-source|TLVCORE_DERIVE_UNITS=0" "1 unit|TLVCORE_DERIVE_UNITS=1"
            "3 units|TLVCORE_DERIVE_UNITS=3")
fi

printf '%-12s %-6s %9s %9s\n' config cores wall_s cpu_s
for config in "${configs[@]}"; do
  name=${config%%|*}
  vars=${config#*|}
  for cores in all 1; do
    pin=""
    [ "$cores" = 1 ] && pin="taskset -c 0"
    hyperfine --style none --runs "$RUNS" --export-csv "$CSV" \
      --prepare "rm -rf '$TARGET/t'" \
      "env $vars CARGO_TARGET_DIR='$TARGET/t' $pin cargo build -q --manifest-path '$ROOT/engine/Cargo.toml' -p tlvcore-derive" \
      >/dev/null
    # CSV columns: command,mean,stddev,median,user,system,min,max
    tail -n 1 "$CSV" | awk -F, -v n="$name" -v c="$cores" \
      '{ printf "%-12s %-6s %9.2f %9.2f\n", n, c, $2, $5 + $6 }'
  done
done
