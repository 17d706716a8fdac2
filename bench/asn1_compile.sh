#!/usr/bin/env bash
# What `tlvderive asn1` takes for a module of 2,500 to 20,000 lines, written
# by a generator in the shapes of the published modules (tagged OPTIONAL
# components, CHOICEs, SEQUENCE OF, ENUMERATED, OID values, a parameterized
# type used throughout): the best of five runs of each size, and the time
# per thousand lines, which stays flat where the front end is linear. The
# 10,000-line figure is the one to keep well under a second.
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
. "$ROOT/scripts/lib.sh"
tlvderive=${TLVDERIVE:-$ROOT/build/tlvderive}
[ -x "$tlvderive" ] || build_engine
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT

# A module of about $1 lines.
module() {
  python3 - "$1" <<'PY'
import sys
target = int(sys.argv[1])
out = ["Bench {1 2 3 4} DEFINITIONS IMPLICIT TAGS ::= BEGIN",
       "ALGORITHM ::= CLASS { &id OBJECT IDENTIFIER UNIQUE, &Type OPTIONAL }",
       "  WITH SYNTAX { IDENTIFIED BY &id [PARAMS &Type] }",
       "AlgorithmIdentifier {ALGORITHM:Set} ::= SEQUENCE {",
       "  algorithm  ALGORITHM.&id({Set}),",
       "  parameters ALGORITHM.&Type({Set}{@algorithm}) OPTIONAL }",
       "id-bench OBJECT IDENTIFIER ::= { iso(1) identified-organization(3) 6 1 4 1 99999 }"]
k = 0
while len(out) < target - 1:
    n = f"Record{k}"
    out += [f"-- record {k}",
            f"{n} ::= SEQUENCE {{",
            f"  version       [0] EXPLICIT INTEGER {{ v1(0), v2(1) }} DEFAULT v1,",
            f"  serial        INTEGER,",
            f"  algorithm     AlgorithmIdentifier {{{{Known}}}},",
            f"  name          [1] UTF8String (SIZE (1..64)) OPTIONAL,",
            f"  flags         BIT STRING {{ a(0), b(1), c(2) }},",
            f"  choice        CHOICE {{ text [2] IA5String, number [3] INTEGER (0..255) }},",
            f"  entries       SEQUENCE SIZE (1..MAX) OF Entry{k},",
            f"  ... }}",
            f"Entry{k} ::= SEQUENCE {{ id OBJECT IDENTIFIER, critical BOOLEAN DEFAULT FALSE,",
            f"  value OCTET STRING, state State{k} OPTIONAL }}",
            f"State{k} ::= ENUMERATED {{ on(0), off(1), unknown(2), ... }}",
            f"id-record{k} OBJECT IDENTIFIER ::= {{ id-bench {k} }}"]
    k += 1
out.append("END")
print("\n".join(out))
PY
}

ms() { python3 -c "import sys; print(f'{float(sys.argv[1])*1000:.1f}')" "$1"; }

echo "tlvderive asn1, best of 5 runs"
printf "%8s %8s %10s %14s\n" lines bytes ms "ms/1000 lines"
for lines in 2500 5000 10000 20000; do
  file="$WORK/bench$lines.asn1"
  module "$lines" >"$file"
  mkdir -p "$WORK/out$lines"
  best=
  for _ in 1 2 3 4 5; do
    start=$(date +%s.%N)
    "$tlvderive" asn1 "$file" -o "$WORK/out$lines" 2>/dev/null
    end=$(date +%s.%N)
    t=$(python3 -c "print($end - $start)")
    if [ -z "$best" ] || python3 -c "import sys; sys.exit(0 if $t < $best else 1)"; then best=$t; fi
  done
  count=$(wc -l <"$file")
  per=$(python3 -c "print(f'{$best * 1000 * 1000 / $count:.2f}')")
  printf "%8s %8s %10s %14s\n" "$count" "$(wc -c <"$file")" "$(ms "$best")" "$per"
done
