#!/usr/bin/env bash
# The main job: expand one Rust item with one derive through tlvderive,
# building it first. Usage: scripts/expand.sh [Derive] [FILE]
# (defaults: DerSequence on scripts/sample.rs).
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
. "$ROOT/scripts/lib.sh"
need_packages g++ cmake make
build_engine >/dev/null
exec "$ROOT/build/tlvderive" "${1:-DerSequence}" "${2:-$ROOT/scripts/sample.rs}"
