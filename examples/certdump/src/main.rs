//! certdump: decodes X.509 certificates through structures written only
//! with the tlvcore derives and prints one line (or one JSON object) per
//! certificate; `--check` re-encodes each and `--expand` shows the code the
//! derives generated for the structures.

mod expand;
mod input;
mod report;

use std::io::Write;
use std::process::exit;

use tlvcore::{FromDer, ToDer};
use tlvcore_x509::{wire, Certificate};

const USAGE: &str = "\
usage: certdump [--json] [--check] [FILE|-]...
       certdump --expand [--tlvderive PATH]

Reads PEM bundles and DER files (- is standard input). Without a FILE it
reads the system CA bundle from its usual place.

  --json       one JSON object per certificate instead of the table
  --check      re-encode every certificate with ToDerSequence and report any
               whose bytes differ from the input
  --expand     print the code the derives generate for the certificate
               structures, by running tlvderive on their sources
  --tlvderive  the tlvderive binary to use for --expand

Exit status: 0 when every certificate decoded (and, with --check,
round-tripped), 1 when any failed, 2 on a usage or input error.";

struct Options {
    json: bool,
    check: bool,
    expand: bool,
    tlvderive: Option<String>,
    files: Vec<String>,
}

fn parse_args() -> Result<Options, String> {
    let mut o = Options {
        json: false,
        check: false,
        expand: false,
        tlvderive: None,
        files: vec![],
    };
    let mut args = std::env::args().skip(1);
    while let Some(a) = args.next() {
        match a.as_str() {
            "--json" => o.json = true,
            "--check" => o.check = true,
            "--expand" => o.expand = true,
            "--tlvderive" => o.tlvderive = Some(args.next().ok_or("--tlvderive needs a path")?),
            "-h" | "--help" => {
                println!("{}", USAGE);
                exit(0);
            }
            "-" => o.files.push(a),
            s if s.starts_with('-') => return Err(format!("unknown option {}", s)),
            _ => o.files.push(a),
        }
    }
    Ok(o)
}

fn main() {
    let options = match parse_args() {
        Ok(o) => o,
        Err(e) => {
            eprintln!("certdump: {}\n\n{}", e, USAGE);
            exit(2);
        }
    };
    if options.expand {
        exit(run_expand(options.tlvderive.as_deref()));
    }
    let mut files = options.files.clone();
    if files.is_empty() {
        match input::system_bundle() {
            Some(p) => files.push(p.to_string()),
            None => {
                eprintln!(
                    "certdump: no system CA bundle in any of {}; name a file",
                    input::SYSTEM_BUNDLES.join(", ")
                );
                exit(2);
            }
        }
    }
    let mut items = Vec::new();
    for f in &files {
        match input::read_source(f) {
            Ok((source, data)) => items.extend(input::split(&source, &data)),
            Err(e) => {
                eprintln!("certdump: {}", e);
                exit(2);
            }
        }
    }
    exit(run(&items, &options));
}

fn run(items: &[input::Item], options: &Options) -> i32 {
    let stdout = std::io::stdout();
    let mut out = stdout.lock();
    let mut failed = 0;
    let mut rows = Vec::new();
    for (index, item) in items.iter().enumerate() {
        let outcome = item
            .der
            .as_ref()
            .map_err(|m| (0, m.clone()))
            .and_then(|der| {
                let cert = Certificate::from_der_exact(der).map_err(|e| (e.offset, e.message))?;
                let summary = report::summarize(&cert).map_err(|m| (0, m))?;
                if options.check {
                    check(der).map_err(|(at, m)| (at, format!("round trip: {}", m)))?;
                }
                Ok(summary)
            });
        match outcome {
            Ok(summary) if options.json => {
                let _ = writeln!(out, "{}", summary.json(index, &item.source, item.offset));
            }
            Ok(summary) => rows.push((index, summary)),
            Err((at, message)) => {
                failed += 1;
                if options.json {
                    let _ = writeln!(
                        out,
                        "{{\"index\":{},\"source\":{},\"offset\":{},\"error_offset\":{},\"error\":{}}}",
                        index,
                        report::json_string(&item.source),
                        item.offset,
                        at,
                        report::json_string(&message)
                    );
                }
                eprintln!(
                    "certdump: certificate {} ({} at byte {}): failed at byte {} of the \
                     certificate: {}",
                    index, item.source, item.offset, at, message
                );
            }
        }
    }
    if !options.json {
        print_table(&mut out, &rows);
    }
    let _ = out.flush();
    let what = if options.check {
        "decoded and round-tripped byte for byte"
    } else {
        "decoded"
    };
    eprintln!(
        "certdump: {} of {} certificates {}",
        items.len() - failed,
        items.len(),
        what
    );
    if failed > 0 {
        1
    } else {
        0
    }
}

/// Re-encodes through the wire structures; the offset of the first byte
/// that differs, or of the end of the shorter, on a mismatch.
fn check(der: &[u8]) -> Result<(), (usize, String)> {
    let (_, cert) = <wire::Certificate as FromDer>::from_der(der)
        .map_err(|e| (0, format!("decoding for re-encoding: {:?}", e)))?;
    let encoded = cert
        .to_der_vec()
        .map_err(|e| (0, format!("encoding: {}", e)))?;
    if encoded == der {
        return Ok(());
    }
    let at = encoded
        .iter()
        .zip(der)
        .position(|(a, b)| a != b)
        .unwrap_or(encoded.len().min(der.len()));
    Err((
        at,
        format!(
            "re-encoding differs ({} bytes against {})",
            encoded.len(),
            der.len()
        ),
    ))
}

fn print_table(out: &mut impl Write, rows: &[(usize, report::Summary)]) {
    const CN: usize = 44;
    let head = [
        "#",
        "subject CN",
        "issuer CN",
        "not before",
        "not after",
        "key",
        "extensions",
    ];
    let cells: Vec<[String; 7]> = rows
        .iter()
        .map(|(i, s)| {
            [
                i.to_string(),
                report::fit(&s.subject_cn, CN),
                report::fit(&s.issuer_cn, CN),
                s.not_before[..10].to_string(),
                s.not_after[..10].to_string(),
                s.key(),
                s.extension_list(),
            ]
        })
        .collect();
    let mut widths = head.map(|h| h.chars().count());
    for row in &cells {
        for (w, c) in widths.iter_mut().zip(row.iter()) {
            *w = (*w).max(c.chars().count());
        }
    }
    let line = |cols: Vec<&str>| {
        let padded: Vec<String> = cols
            .iter()
            .zip(widths.iter())
            .enumerate()
            .map(|(k, (c, w))| {
                if k + 1 == cols.len() {
                    c.to_string()
                } else {
                    let pad = w - c.chars().count();
                    format!("{}{}", c, " ".repeat(pad))
                }
            })
            .collect();
        padded.join("  ")
    };
    let _ = writeln!(out, "{}", line(head.to_vec()));
    for row in &cells {
        let _ = writeln!(out, "{}", line(row.iter().map(|s| s.as_str()).collect()));
    }
}

fn run_expand(tlvderive: Option<&str>) -> i32 {
    let tool = match expand::find_tlvderive(tlvderive) {
        Ok(t) => t,
        Err(e) => {
            eprintln!("certdump: {}", e);
            return 2;
        }
    };
    let stdout = std::io::stdout();
    let mut out = stdout.lock();
    let mut failed = 0;
    for item in expand::derived_items() {
        for derive in &item.derives {
            let _ = writeln!(out, "// {} {}: #[derive({})]", item.file, item.name, derive);
            match expand::expand(&tool, derive, &item.text) {
                Ok(text) => {
                    let _ = writeln!(out, "{}", text.trim_end());
                }
                Err(message) => {
                    failed += 1;
                    let _ = writeln!(out, "// tlvderive failed: {}", message);
                }
            }
            let _ = writeln!(out);
        }
    }
    if failed > 0 {
        1
    } else {
        0
    }
}
