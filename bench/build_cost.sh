#!/usr/bin/env bash
# What every user pays on a clean build: wall and CPU time (user+sys) of a
# clean `cargo build` of the bridge crate, engine included, on all cores and
# on one (taskset -c 0), for the C++ flags and unity files build.rs uses
# (two units side by side; one, unity/all.cpp, when cargo runs one job, as
# it does under taskset -c 0).
#   bench/build_cost.sh               the shipped configuration
#   bench/build_cost.sh --matrix      also clang++ and g++ by name, -O1/-O2/-Os
#                                     and the single unit on all cores
#   bench/build_cost.sh --against REV the build script of git revision REV
#                                     beside the current one, same sources
#   bench/build_cost.sh --tree REV    the whole crate (engine sources and
#                                     build script) of git revision REV
#                                     beside the current one
#   bench/build_cost.sh --as-dependency
#                                     also the crate as a user's build gets
#                                     it: packaged, from a registry (a local
#                                     directory source), under the profile
#                                     cargo gives dependencies, with no
#                                     incremental compile
# The machine may be shared: the configurations run interleaved, RUNS
# (default 5) clean builds each, and the medians are printed. For compiler
# work that noise cannot blur, bench/engine_units.sh counts instructions.
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
. "$ROOT/scripts/lib.sh"
need_packages time g++
RUNS=${RUNS:-5}
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT

# A copy of the tracked files as they are in the working tree, so that a
# configuration with another build script builds the same engine sources.
copy_tree() {
  mkdir -p "$1"
  (cd "$ROOT" && git ls-files -z | xargs -0 tar -cf -) | tar -xf - -C "$1"
}
copy_tree "$WORK/current"

# The bridge crate of a tree: derive/, or engine/ in trees from before the
# crate and the engine had folders of their own.
bridge_dir() {
  if [ -f "$1/derive/Cargo.toml" ]; then echo "$1/derive"; else echo "$1/engine"; fi
}

# name|directory|environment
configs=("current|$WORK/current|")
case "${1:-}" in
  --matrix)
    d=$WORK/current
    configs+=("clang++|$d|CXX=clang++" "g++|$d|CXX=g++" "-O1|$d|CXXFLAGS=-O1" "-O2|$d|CXXFLAGS=-O2"
              "-Os|$d|CXXFLAGS=-Os" "one unit|$d|CARGO_BUILD_JOBS=1") ;;
  --against)
    rev=${2:?usage: bench/build_cost.sh --against REV}
    copy_tree "$WORK/rev"
    git -C "$ROOT" show "$rev:derive/build.rs" >"$WORK/rev/derive/build.rs" ||
      { echo "bench/build_cost.sh: $rev has no derive/build.rs; use --tree $rev" >&2; exit 2; }
    git -C "$ROOT" show "$rev:derive/toolchain.rs" >"$WORK/rev/derive/toolchain.rs" 2>/dev/null || true
    configs+=("$rev|$WORK/rev|") ;;
  --tree)
    rev=${2:?usage: bench/build_cost.sh --tree REV}
    mkdir -p "$WORK/rev"
    git -C "$ROOT" archive "$rev" | tar -xf - -C "$WORK/rev"
    configs+=("$rev|$WORK/rev|") ;;
  --as-dependency)
    # The packaged crate in a directory source that stands in for crates.io,
    # and an empty crate of a user's that depends on it.
    CARGO_TARGET_DIR="$WORK/package" cargo package -q --offline --no-verify --allow-dirty \
      --manifest-path "$WORK/current/derive/Cargo.toml" -p tlvcore-derive 2>/dev/null
    crate=$(ls "$WORK"/package/package/tlvcore-derive-*.crate)
    mkdir -p "$WORK/vendor" "$WORK/user/src"
    tar -xzf "$crate" -C "$WORK/vendor"
    unpacked=$(basename "$crate" .crate)
    sum=$(sha256sum "$crate" | cut -d' ' -f1)
    echo "{\"files\":{},\"package\":\"$sum\"}" >"$WORK/vendor/$unpacked/.cargo-checksum.json"
    printf '[package]\nname = "user"\nversion = "0.1.0"\nedition = "2021"\n\n[dependencies]\ntlvcore-derive = "0.1"\n' \
      >"$WORK/user/Cargo.toml"
    : >"$WORK/user/src/lib.rs"
    configs+=("dependency|$WORK/user|") ;;
  "") ;;
  *) echo "usage: bench/build_cost.sh [--matrix | --against REV | --tree REV | --as-dependency]" >&2; exit 2 ;;
esac

: >"$WORK/times"
for _ in $(seq "$RUNS"); do
  for i in "${!configs[@]}"; do
    IFS='|' read -r _ dir vars <<<"${configs[$i]}"
    for cores in all 1; do
      pin=()
      [ "$cores" = 1 ] && pin=(taskset -c 0)
      rm -rf "$WORK/target"
      # shellcheck disable=SC2086 # $vars is a list of NAME=value words
      if [ "$dir" = "$WORK/user" ]; then
        what=(--offline --manifest-path "$dir/Cargo.toml"
              --config 'source.crates-io.replace-with="vendored"'
              --config "source.vendored.directory=\"$WORK/vendor\"")
      else
        what=(--manifest-path "$(bridge_dir "$dir")/Cargo.toml" -p tlvcore-derive)
      fi
      /usr/bin/time -o "$WORK/t" -f "%e %U %S" env $vars CARGO_TARGET_DIR="$WORK/target" \
        "${pin[@]}" cargo build -q "${what[@]}"
      echo "$i $cores $(cat "$WORK/t")" >>"$WORK/times"
    done
  done
done

med() { sort -n | awk '{ v[NR] = $1 } END { printf "%.2f", NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
printf '%-12s %-6s %9s %9s\n' config cores wall_s cpu_s
for i in "${!configs[@]}"; do
  name=${configs[$i]%%|*}
  for cores in all 1; do
    wall=$(awk -v i="$i" -v c="$cores" '$1 == i && $2 == c { print $3 }' "$WORK/times" | med)
    cpu=$(awk -v i="$i" -v c="$cores" '$1 == i && $2 == c { print $4 + $5 }' "$WORK/times" | med)
    printf '%-12s %-6s %9s %9s\n' "$name" "$cores" "$wall" "$cpu"
  done
done
