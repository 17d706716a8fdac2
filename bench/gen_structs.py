#!/usr/bin/env python3
"""Writes two crates with the same N structures: `derived` through the
derives, `handwritten` with the expansions tlvderive prints in their place,
so that compiling one against the other isolates what the macros cost.

usage: gen_structs.py TLVDERIVE TLVCORE_DIR OUT_DIR N
"""
import os
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor

DERIVES = ["DerSequence", "ToDerSequence", "ToStatic"]


def fields(i):
    # A mix like real protocol structures: plain, tagged, optional, defaulted,
    # borrowed and nested fields, in a few recurring layouts.
    shape = i % 4
    if shape == 0:
        return "<'a>", [
            ("", "id", "u32"),
            ("#[tag_explicit(0)]\n    #[optional]", "name", "Option<OctetString<'a>>"),
            ("#[default(false)]", "critical", "bool"),
            ("", "algorithm", "Oid<'a>"),
        ]
    if shape == 1:
        return "", [
            ("", "version", "u32"),
            ("#[tag_explicit(1)]\n    #[default(0)]", "level", "u32"),
            ("", "enabled", "bool"),
        ]
    if shape == 2:
        return "<'a>", [
            ("", "serial", "Integer<'a>"),
            ("#[tag_implicit(2)]\n    #[optional]", "bits", "Option<BitString<'a>>"),
            ("", "value", "Any<'a>"),
            ("#[tag_explicit(3)]", "payload", "OctetString<'a>"),
            ("", "count", "u32"),
        ]
    prev_generic = fields(i - 1)[0] if i > 0 else ""
    prev = f"S{i - 1}{prev_generic}" if i > 0 else "u32"
    return "<'a>", [
        ("", "inner", prev),
        ("#[optional]", "extra", "Option<Oid<'a>>"),
        ("#[tag_explicit(4)]\n    #[optional]", "note", "Option<OctetString<'a>>"),
    ]


def item(i, with_derives):
    generics, fs = fields(i)
    derive = ", ".join((DERIVES if with_derives else []) + ["Debug", "Clone", "PartialEq"])
    lines = [f"#[derive({derive})]", f"pub struct S{i}{generics} {{"]
    for attrs, name, ty in fs:
        if attrs and with_derives:
            lines.append(f"    {attrs}")
        lines.append(f"    pub {name}: {ty},")
    lines.append("}")
    return "\n".join(lines) + "\n"


def expand(tlvderive, i):
    text = item(i, True)
    out = [item(i, False)]
    for d in DERIVES:
        r = subprocess.run([tlvderive, d], input=text, capture_output=True, text=True)
        if r.returncode != 0:
            sys.exit(f"tlvderive {d} failed on S{i}:\n{r.stderr}")
        out.append(r.stdout)
    return "\n".join(out)


def write_crate(path, name, tlvcore, body):
    os.makedirs(os.path.join(path, "src"), exist_ok=True)
    with open(os.path.join(path, "Cargo.toml"), "w") as f:
        f.write(
            f'[package]\nname = "{name}"\nversion = "0.0.0"\nedition = "2021"\n'
            f'publish = false\n\n'
            # The emitted ToDer impls are compiled under the user's own std
            # feature.
            f'[features]\ndefault = ["std"]\nstd = []\n\n[dependencies]\ntlvcore = {{ path = "{tlvcore}" }}\n\n'
            "[workspace]\n"
        )
    with open(os.path.join(path, "src", "lib.rs"), "w") as f:
        f.write("#![allow(unused, clippy::all)]\nuse tlvcore::*;\n\n" + body)


def main():
    tlvderive, tlvcore, out, n = sys.argv[1], sys.argv[2], sys.argv[3], int(sys.argv[4])
    derived = "\n".join(item(i, True) for i in range(n))
    with ThreadPoolExecutor(max_workers=os.cpu_count()) as pool:
        hand = "\n".join(pool.map(lambda i: expand(tlvderive, i), range(n)))
    write_crate(os.path.join(out, "derived"), "bench_derived", tlvcore, derived)
    write_crate(os.path.join(out, "handwritten"), "bench_handwritten", tlvcore, hand)


if __name__ == "__main__":
    main()
