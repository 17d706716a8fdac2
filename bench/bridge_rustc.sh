#!/usr/bin/env bash
# rustc's work on the bridge crate's own Rust, counted in instructions
# (valgrind, the linker it runs included), which a busy machine does not
# blur the way it blurs timings: the compile of derive/build.rs and of
# derive/src/lib.rs, each with the exact command of a clean
# `cargo build -p tlvcore-derive`, incrementally (as a workspace member
# builds) and not (as a dependency from a registry builds).
#   bench/bridge_rustc.sh             the working tree
#   bench/bridge_rustc.sh --against REV   the two files of git revision REV
#                                     beside them
# It takes a few minutes: valgrind slows rustc some fiftyfold.
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
. "$ROOT/scripts/lib.sh"
need_packages valgrind
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
cd "$ROOT"

# Tree i's two files are in $WORK/tree$i.
labels=(current)
mkdir -p "$WORK/tree0"
# build.rs includes toolchain.rs beside it, where a revision has one.
cp derive/build.rs derive/toolchain.rs derive/src/lib.rs "$WORK/tree0/"
case "${1:-}" in
  --against)
    rev=${2:?usage: bench/bridge_rustc.sh [--against REV]}
    labels+=("$rev")
    mkdir -p "$WORK/tree1"
    # Trees from before the crate had a folder of its own keep it in engine/.
    dir=derive
    git cat-file -e "$rev:derive/build.rs" 2>/dev/null || dir=engine
    git show "$rev:$dir/build.rs" >"$WORK/tree1/build.rs"
    git show "$rev:$dir/src/lib.rs" >"$WORK/tree1/lib.rs"
    git show "$rev:$dir/toolchain.rs" >"$WORK/tree1/toolchain.rs" 2>/dev/null || rm -f "$WORK/tree1/toolchain.rs"
    ;;
  "") ;;
  *) echo "usage: bench/bridge_rustc.sh [--against REV]" >&2; exit 2 ;;
esac

# The two rustc commands of a clean build, and the engine archive the
# bridge links, from a build of the working tree.
CARGO_TARGET_DIR="$WORK/target" cargo build -v -p tlvcore-derive 2>"$WORK/log" >/dev/null
command_of() { sed -n "s/^ *Running \`\(.*rustc --crate-name $1 .*\)\`\$/\1/p" "$WORK/log"; }
bs_cmd=$(command_of build_script_build)
lib_cmd=$(command_of tlvcore_derive)

# Instructions of one compile: $1 the command, $2 the file in place of the
# tree's, $3 "incr" or "full".
count() {
  local cmd=$1 file=$2 mode=$3 run
  run=$(mktemp -d "$WORK/run.XXXX")
  cmd=$(sed -e "s| derive/build.rs | $file |; s| derive/src/lib.rs | $file |" \
    -e "s|--out-dir [^ ]*|--out-dir $run|" <<<"$cmd")
  if [ "$mode" = incr ]; then
    cmd=$(sed "s|-C incremental=[^ ]*|-C incremental=$run/inc|" <<<"$cmd")
  else
    cmd=$(sed "s|-C incremental=[^ ]*||" <<<"$cmd")
  fi
  eval "valgrind --tool=callgrind --trace-children=yes --callgrind-out-file=/dev/null \
    --log-file=$run/vg.%p $cmd" >/dev/null 2>&1
  cat "$run"/vg.* | awk '/Collected :/ { s += $4 } END { printf "%.0f", s / 1e6 }'
  rm -rf "$run"
}

# Every count at once: they are independent, and valgrind runs each on one core.
for i in "${!labels[@]}"; do
  for f in build.rs lib.rs; do
    if [ "$f" = build.rs ]; then c=$bs_cmd; else c=$lib_cmd; fi
    for mode in incr full; do
      count "$c" "$WORK/tree$i/$f" $mode >"$WORK/result.$i.$f.$mode" &
    done
  done
done
wait
printf '%-12s %-10s %14s %14s\n' tree file incremental_M full_M
for i in "${!labels[@]}"; do
  for f in build.rs lib.rs; do
    printf '%-12s %-10s %14s %14s\n' "${labels[$i]}" "$f" \
      "$(cat "$WORK/result.$i.$f.incr")" "$(cat "$WORK/result.$i.$f.full")"
  done
done
