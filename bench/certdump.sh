#!/bin/sh
# certdump over the system CA bundle beside OpenSSL printing the same
# certificates in one process (crl2pkcs7 | pkcs7 -print_certs -text), and
# certdump over the bundle as one PKCS#7 file, timed by hyperfine. Skips,
# saying so, where hyperfine or openssl is not installed.
set -u
cd "$(dirname "$0")/.."

BUNDLE=${BUNDLE:-/etc/ssl/certs/ca-certificates.crt}
for tool in hyperfine openssl; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "certdump.sh: skipped, $tool is not installed (apt-get install $tool)"
        exit 0
    fi
done
cargo build --quiet --release -p certdump || exit 1
P7=$(mktemp)
trap 'rm -f "$P7"' EXIT
openssl crl2pkcs7 -nocrl -certfile "$BUNDLE" -out "$P7" || exit 1
# -i: the PKCS#7 file is read by BER (OpenSSL leaves its SET OF unsorted),
# which certdump reports with exit status 3.
hyperfine -N -i --warmup 3 --runs 20 \
    "target/release/certdump --text $BUNDLE" \
    "target/release/certdump --json $BUNDLE" \
    "target/release/certdump $BUNDLE" \
    "target/release/certdump --text $P7"
hyperfine --warmup 3 --runs 20 \
    "openssl crl2pkcs7 -nocrl -certfile $BUNDLE | openssl pkcs7 -print_certs -text -noout" \
    "openssl pkcs7 -in $P7 -print_certs -text -noout"
