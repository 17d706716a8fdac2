#!/usr/bin/env python3
# Regenerates the seed corpora in fuzz/corpus/ from the items of the
# expansion tables and the compile fixtures, so seeds follow the tests.
import hashlib
import os
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
# The derives of the engine's table, read as the fuzz build reads them.
with open(os.path.join(ROOT, "engine", "src", "derives.def"), encoding="utf-8") as table:
    DERIVES = re.findall(r"^TLV_DERIVE\((\w+),", table.read(), re.MULTILINE)
STR = r'"((?:[^"\\]|\\.)*)"'


def unescape(s):
    return s.encode().decode("unicode_escape")


def table_rows(path):
    """(first, second) string pairs of brace-initialised table rows."""
    text = open(path, encoding="utf-8").read()
    return [(unescape(a), unescape(b)) for a, b in re.findall(r"\{\s*" + STR + r",\s*" + STR, text)]


def fixture_items(path):
    """(derives, item text without its derive attribute) of a fixture file."""
    lines = open(path, encoding="utf-8").read().split("\n")
    out = []
    i = 0
    while i < len(lines):
        m = re.match(r"\s*#\[derive\(([^)]*)\)\]", lines[i])
        if not m:
            i += 1
            continue
        names = [n.strip().split("::")[-1] for n in m.group(1).split(",")]
        body = []
        i += 1
        depth = 0
        while i < len(lines):
            body.append(lines[i])
            depth += lines[i].count("{") - lines[i].count("}")
            if depth <= 0 and (lines[i].rstrip().endswith("}") or lines[i].rstrip().endswith(";")):
                i += 1
                break
            i += 1
        out.append(([n for n in names if n in DERIVES], "\n".join(body) + "\n"))
    return out


def write(target, data):
    d = os.path.join(ROOT, "fuzz", "corpus", target)
    os.makedirs(d, exist_ok=True)
    if isinstance(data, str):
        data = data.encode()
    name = hashlib.sha1(data).hexdigest()[:16]
    with open(os.path.join(d, name), "wb") as f:
        f.write(data)


def main():
    items = set()
    for path in ["engine/tests/expand_test.cpp", "engine/src/lib_test.cpp", "engine/cli/cli_test.cpp"]:
        p = os.path.join(ROOT, path)
        if os.path.exists(p):
            for derive, item in table_rows(p):
                if derive in DERIVES and item.strip():
                    items.add(item)
    for sub in ["derives", "stops", "diagnostics"]:
        p = os.path.join(ROOT, "tests", "fixtures", sub, "src", "lib.rs")
        if os.path.exists(p):
            for _, item in fixture_items(p):
                items.add(item)
    # The enum derives' items and the constrained fields and the open types come from their
    # golden cases.
    for case in ["choices", "enumerated", "encoders", "constraints", "open_types"]:
        p = os.path.join(ROOT, "tests", "golden", "cases", case + ".rs")
        if os.path.exists(p):
            for _, item in fixture_items(p):
                items.add(item)
    items = sorted(items)
    for item in items:
        write("fuzz_syntax", item)
        for i, d in enumerate(DERIVES):
            write("fuzz_derive_" + d, item)
        write("fuzz_abi", bytes([sum(item.encode()) % 9, 1]) + item.encode())
    for t in ["u8", "Vec<Option<&'a [T; N]>>", "<T as Tr>::Out", "fn(u8) -> impl Fn() + 'a",
              "1 + 2 * -x as u8", "a.b(c)[d]?.await", "|x| match x { 0 => 1, _ => 2 }",
              "for<'a> T: Tr<'a> + ?Sized", "if a { b } else { c }", "/// doc\nstruct S;",
              "r#\"raw\"# b'x' 0x1fu8 1.5e3 'a 'static"]:
        write("fuzz_syntax", t)
    # The finishing step takes an item alone: those of the derives' tables
    # and those of its own, whose rows go on with the impls to finish.
    p = os.path.join(ROOT, "engine", "src", "expand", "finish_test.cpp")
    finish_items = set(items)
    for m in re.finditer(r"\{\s*" + STR + r",\s*\{\{", open(p, encoding="utf-8").read()):
        finish_items.add(unescape(m.group(1)))
    for item in sorted(finish_items):
        write("fuzz_finish", item)
    print(len(items), "items", file=sys.stderr)


main()
