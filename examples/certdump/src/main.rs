//! certdump: decodes X.509 certificates through structures written only
//! with the tlvcore derives and prints one line (or one JSON object) per
//! certificate; `--check` re-encodes each and `--expand` shows the code the
//! derives generated for the structures.

mod digest;
mod expand;
mod input;
mod json;
mod report;

use std::io::Write;
use std::process::exit;

use tlvcore::{FromDer, ToDer};
use tlvcore_x509::{wire, Certificate};

const USAGE: &str = "\
usage: certdump [--json | --text] [--check] [FILE|-]...
       certdump --expand [--tlvderive PATH]

Reads PEM bundles and DER files (- is standard input). Without a FILE it
reads the system CA bundle from its usual place. PEM blocks labelled
CERTIFICATE, X509 CERTIFICATE and TRUSTED CERTIFICATE (OpenSSL's trust
form: the certificate is read, the trust settings after it are skipped)
are read; other blocks are skipped.

  --json       one JSON object per line for every certificate and every
               failure, in input order (the schema is in README.md)
  --text       every field of every certificate, in the order and with the
               labels of `openssl x509 -text`, then its fingerprints
  --check      re-encode every certificate with ToDerSequence and report any
               whose bytes differ from the input
  --expand     print the code the derives generate for the certificate
               structures, by running tlvderive on their sources
  --tlvderive  the tlvderive binary to use for --expand

The table has one row per entry, in input order:
  #            the entry's number over all inputs, from 0
  input        the file it came from (shown when more than one is read)
  block        the PEM block or DER element within that file, from 0
  subject CN   the subject's CN (its OU, else its O, without a CN), cut
               to 44 characters with ...
  issuer CN    the same of the issuer
  not before, not after
               the validity dates (UTC)
  key          the key's algorithm and size in bits, or its curve:
               RSA 2048, EC P-256, DSA 2048, Ed25519
  extensions   the extensions in certificate order, by name (dotted OID
               when unknown); `!` after a name: marked critical; `?` after
               a name: its value could not be read (the certificate is
               shown all the same; --text and --json say why and where)
A row that starts with `error` stands for an input, block or certificate
that could not be read, in its place; the reason follows.

A certificate that breaks a DER rule (a DEFAULT written out, a length
longer than it needs) is read again by BER and shown with a NOT DER line
naming the rule and the byte where it is broken.

Exit status: 0 when every entry decoded (and, with --check, round-tripped),
1 when any input, block or certificate failed, 2 on a usage error or when
no FILE is named and no system bundle is found, 3 when all decoded but some
only by BER. An extension whose value cannot be read does not fail its
certificate.";

#[derive(Clone, Copy, PartialEq)]
enum Form {
    Table,
    Json,
    Text,
}

struct Options {
    form: Form,
    check: bool,
    expand: bool,
    tlvderive: Option<String>,
    files: Vec<String>,
}

fn parse_args() -> Result<Options, String> {
    let mut o = Options {
        form: Form::Table,
        check: false,
        expand: false,
        tlvderive: None,
        files: vec![],
    };
    let mut args = std::env::args().skip(1);
    while let Some(a) = args.next() {
        match a.as_str() {
            "--json" if o.form != Form::Text => o.form = Form::Json,
            "--text" if o.form != Form::Json => o.form = Form::Text,
            "--json" | "--text" => return Err("--json and --text exclude each other".into()),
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
            // The synopsis, not the whole help: the mistake stays on screen.
            let synopsis: Vec<&str> = USAGE.lines().take(2).collect();
            eprintln!(
                "certdump: {}\n{}\n(certdump --help explains every option)",
                e,
                synopsis.join("\n")
            );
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
    let items: Vec<input::Item> = files.iter().flat_map(|f| input::read(f)).collect();
    exit(run(&items, &options, files.len()));
}

enum Row {
    // Boxed: a table holds a row per certificate and most are this one.
    Certificate(Box<report::Summary>),
    Failure(String),
}

fn run(items: &[input::Item], options: &Options, inputs: usize) -> i32 {
    let several_inputs = inputs > 1;
    let stdout = std::io::stdout();
    let mut out = stdout.lock();
    let mut failed = 0;
    let mut not_der = 0;
    let mut rows = Vec::new();
    for (index, item) in items.iter().enumerate() {
        let origin = report::Origin {
            index,
            input: &item.input,
            block: item.block,
            offset: item.offset,
            label: item.label.as_deref(),
        };
        let outcome = item
            .der
            .as_ref()
            .map_err(|m| (None, m.clone()))
            .and_then(|der| {
                let (cert, not_der) = read_certificate(der)?;
                let mut summary = report::summarize(der, &cert, options.form != Form::Table)
                    .map_err(|m| (Some(0), m))?;
                summary.not_der = not_der;
                if options.check {
                    check(der).map_err(|(at, m)| (Some(at), format!("round trip: {}", m)))?;
                }
                Ok(summary)
            });
        match outcome {
            Ok(summary) => {
                if let Some((at, m)) = &summary.not_der {
                    not_der += 1;
                    eprintln!(
                        "certdump: certificate {} ({}): not DER, read as BER: at byte {}: {}",
                        index,
                        origin.describe(),
                        at,
                        m
                    );
                }
                if let Some(why) = summary.signature_mismatch() {
                    eprintln!(
                        "certdump: certificate {} ({}): {}",
                        index,
                        origin.describe(),
                        why
                    );
                }
                for e in &summary.extensions {
                    if let Err((at, m)) = &e.value {
                        eprintln!(
                            "certdump: certificate {} ({}): extension {} not read, at byte {} \
                             of the certificate: {}",
                            index,
                            origin.describe(),
                            e.name,
                            at,
                            m
                        );
                    }
                }
                match options.form {
                    Form::Json => {
                        let check = if options.check { Some(true) } else { None };
                        let _ = writeln!(out, "{}", summary.json(&origin, check).to_line());
                    }
                    Form::Text => {
                        let _ = writeln!(out, "{}", summary.text(&origin));
                    }
                    Form::Table => rows.push((index, item, Row::Certificate(Box::new(summary)))),
                }
            }
            Err((at, message)) => {
                failed += 1;
                let place = match at {
                    Some(at) => format!("failed at byte {} of the certificate: ", at),
                    None => String::new(),
                };
                let what = if item.block.is_some() {
                    "certificate"
                } else {
                    "input"
                };
                let line = format!(
                    "error: {} {} ({}): {}{}",
                    what,
                    index,
                    origin.describe(),
                    place,
                    message
                );
                eprintln!("certdump: {}", &line["error: ".len()..]);
                match options.form {
                    Form::Json => {
                        let _ = writeln!(
                            out,
                            "{}",
                            report::error_json(&origin, at, &message).to_line()
                        );
                    }
                    Form::Text => {
                        let _ = writeln!(out, "{}", line);
                    }
                    Form::Table => {
                        rows.push((index, item, Row::Failure(format!("{}{}", place, message))))
                    }
                }
            }
        }
    }
    if options.form == Form::Table {
        print_table(&mut out, &rows, several_inputs);
    }
    let _ = out.flush();
    eprintln!(
        "certdump: {}",
        count_line(items, inputs, failed, not_der, options.check)
    );
    if failed > 0 {
        1
    } else if not_der > 0 {
        3
    } else {
        0
    }
}

/// The closing count: entries decoded of those found, and apart from
/// them the inputs that gave none (unreadable, empty, nothing in them),
/// which are no certificates to count.
fn count_line(
    items: &[input::Item],
    inputs: usize,
    failed: usize,
    not_der: usize,
    check: bool,
) -> String {
    let whole: Vec<&input::Item> = items.iter().filter(|i| i.block.is_none()).collect();
    let entries = items.len() - whole.len();
    let decoded = items.len() - failed;
    let mut line = format!(
        "{} of {} certificates decoded{}",
        decoded,
        entries,
        if check {
            " and round-tripped byte for byte"
        } else {
            ""
        }
    );
    if not_der > 0 {
        line.push_str(&format!(", {} of them not DER but read as BER", not_der));
    }
    if !whole.is_empty() {
        let mut reasons: Vec<(&str, usize)> = Vec::new();
        for item in &whole {
            let reason = item.failure.map_or("unreadable", |f| f.text());
            match reasons.iter_mut().find(|(r, _)| *r == reason) {
                Some((_, n)) => *n += 1,
                None => reasons.push((reason, 1)),
            }
        }
        let reasons: Vec<String> = reasons
            .iter()
            .map(|(r, n)| format!("{} {}", n, r))
            .collect();
        line.push_str(&format!(
            "; {} of {} inputs gave nothing to decode ({})",
            whole.len(),
            inputs,
            reasons.join(", ")
        ));
    }
    line
}

/// A certificate by DER; one that breaks a DER rule is read again by
/// BER, and the DER failure (rule and place) comes with it.
#[allow(clippy::type_complexity)]
fn read_certificate(
    der: &[u8],
) -> Result<(Certificate<'_>, Option<(usize, String)>), (Option<usize>, String)> {
    let strict = match tlvcore::from_der_exact::<Certificate, tlvcore::Error>(der) {
        Ok(cert) => return Ok((cert, None)),
        Err(e) => e,
    };
    if !matches!(strict.error(), tlvcore::Error::NonDer(_)) {
        return Err((Some(strict.offset()), strict.detail().to_string()));
    }
    match tlvcore::from_ber_exact::<Certificate, tlvcore::Error>(der) {
        Ok(cert) => Ok((cert, Some((strict.offset(), strict.detail().to_string())))),
        Err(_) => Err((Some(strict.offset()), strict.detail().to_string())),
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

fn print_table(out: &mut impl Write, rows: &[(usize, &input::Item, Row)], several_inputs: bool) {
    const CN: usize = 44;
    let mut head = vec!["#"];
    if several_inputs {
        head.push("input");
    }
    head.extend([
        "block",
        "subject CN",
        "issuer CN",
        "not before",
        "not after",
        "key",
        "extensions",
    ]);
    let cells: Vec<Vec<String>> = rows
        .iter()
        .map(|(i, item, row)| {
            let mut cells = vec![i.to_string()];
            if several_inputs {
                cells.push(item.input.clone());
            }
            cells.push(item.block.map_or("-".to_string(), |b| b.to_string()));
            match row {
                Row::Certificate(s) => cells.extend([
                    report::fit(&s.subject.short, CN),
                    report::fit(&s.issuer.short, CN),
                    s.not_before.iso()[..10].to_string(),
                    s.not_after.iso()[..10].to_string(),
                    s.key(),
                    s.extension_list(),
                ]),
                Row::Failure(m) => cells.push(format!("error: {}", m)),
            }
            cells
        })
        .collect();
    let mut widths: Vec<usize> = head.iter().map(|h| h.chars().count()).collect();
    for row in &cells {
        // A failure's message runs on past the columns it covers.
        if row.len() == head.len() {
            for (w, c) in widths.iter_mut().zip(row.iter()) {
                *w = (*w).max(c.chars().count());
            }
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
                    let pad = w.saturating_sub(c.chars().count());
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
