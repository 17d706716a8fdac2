// Writes the deep items into OUT_DIR/deep.rs, one case per derive call; each
// case's name is in a comment on its derive line for the runner.
use std::fmt::Write;

fn nest(open: &str, core: &str, close: &str, n: usize) -> String {
    let mut s = String::new();
    for _ in 0..n {
        s += open;
    }
    s += core;
    for _ in 0..n {
        s += close;
    }
    s
}

fn main() {
    let mut out = String::new();
    let cases = [
        (
            "BerSequence",
            "default parens",
            format!("pub struct DeepDefault {{ #[default({})] pub a: u32 }}", nest("(", "0", ")", 10_000)),
        ),
        (
            "DerSequence",
            "deep type",
            // rustc's own AST validation overflows its stack on a type
            // 10,000 deep, derive or not; the engine rows go that deep.
            format!("pub struct DeepType {{ pub a: {} }}", nest("Option<", "u8", ">", 1_000)),
        ),
        (
            "DerSet",
            "parser bound",
            format!("pub struct PastBound {{ #[default({})] pub a: u32 }}", nest("(", "0", ")", 300)),
        ),
    ];
    for (derive, case, item) in cases {
        writeln!(out, "#[derive(tlvcore::{})] // case: {}\n{}\n", derive, case, item).unwrap();
    }
    let dir = std::env::var("OUT_DIR").unwrap();
    std::fs::write(format!("{}/deep.rs", dir), out).unwrap();
}
