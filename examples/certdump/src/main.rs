//! certdump: decodes X.509 certificates through structures written only
//! with the tlvcore derives and prints one line (or one JSON object) per
//! certificate; `--check` re-encodes each and `--expand` shows the code the
//! derives generated for the structures.

mod digest;
mod expand;
mod input;
mod json;
mod others;
mod report;

use std::io::Write;
use std::process::exit;

use others::Kind;
use tlvcore::{FromDer, ToDer};
use tlvcore_x509::{wire, Certificate};

const USAGE: &str = "\
usage: certdump [--json | --text] [--check] [FILE|-]...
       certdump --expand [--tlvderive PATH]

Reads PEM bundles and DER files (- is standard input). Without a FILE it
reads the system CA bundle from its usual place. Certificates (PEM blocks
CERTIFICATE, X509 CERTIFICATE and TRUSTED CERTIFICATE, OpenSSL's trust
form, whose trust settings are skipped), CRLs (X509 CRL), requests
(CERTIFICATE REQUEST), public keys (PUBLIC KEY, RSA PUBLIC KEY), private
keys (PRIVATE KEY, ENCRYPTED PRIVATE KEY, RSA PRIVATE KEY, EC PRIVATE KEY:
type, size and curve only, never the secret), OCSP requests and responses
and PKCS#7/CMS SignedData (PKCS7, CMS) are read; DER is told by its
structure; other PEM blocks are skipped.

  --json       one JSON object per line for every entry and every failure,
               in input order (the schema is in docs/certdump.md)
  --text       every field of every entry, in the order and with the
               labels of `openssl x509 -text` (crl, req, pkey -text_pub,
               ocsp -req_text, -resp_text), and certificates' fingerprints
  --check      re-encode every certificate with ToDerSequence and report any
               whose bytes differ from the input
  --expand     print the code the derives generate for the certificate
               structures, by running tlvderive on their sources
  --tlvderive  the tlvderive binary to use for --expand

The table has one row per entry, in input order (an entry other than a
certificate: a cell that says what it is, then the certificates in it):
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
    /// Any other kind: what it is, in one cell that runs on.
    Other(String),
}

fn run(items: &[input::Item], options: &Options, inputs: usize) -> i32 {
    let several_inputs = inputs > 1;
    let stdout = std::io::stdout();
    let mut out = stdout.lock();
    let mut failed = 0;
    let mut not_der = 0;
    let mut kinds = Vec::new();
    // A block of another kind that failed still makes the count one of
    // entries rather than certificates.
    let mut others_seen = false;
    let mut rows = Vec::new();
    for (index, item) in items.iter().enumerate() {
        let origin = report::Origin {
            index,
            input: &item.input,
            block: item.block,
            offset: item.offset,
            label: item.label.as_deref(),
            nested: None,
        };
        let der = match &item.der {
            Ok(der) => der,
            Err(message) => {
                failed += 1;
                let what = if item.block.is_some() {
                    "entry"
                } else {
                    "input"
                };
                fail(
                    &mut out, &mut rows, options, &origin, item, what, None, message,
                );
                continue;
            }
        };
        let dump = match item.label.as_deref().and_then(Kind::of_label) {
            Some(Kind::Certificate) => None,
            Some(kind) => Some(others::decode(kind, der).map_err(|e| (kind.noun(), e))),
            None => match others::detect(der) {
                Ok(None) => None,
                Ok(Some(d)) => Some(Ok(d)),
                Err(e) => Some(Err(("entry", e))),
            },
        };
        let outcome = match dump {
            None => certificate(der, &origin, options, &mut out, &mut rows, item)
                .map(|ber| {
                    kinds.push(Kind::Certificate);
                    ber
                })
                .map_err(|e| ("certificate", e)),
            Some(Ok(d)) => {
                kinds.push(d.kind);
                Ok(show_dump(d, &origin, options, &mut out, &mut rows, item))
            }
            Some(Err(e)) => Err(e),
        };
        match outcome {
            Ok(ber) => not_der += ber as usize,
            Err((what, (at, message))) => {
                failed += 1;
                others_seen |= !matches!(what, "certificate" | "entry");
                fail(
                    &mut out, &mut rows, options, &origin, item, what, at, &message,
                );
            }
        }
    }
    if options.form == Form::Table {
        print_table(&mut out, &rows, several_inputs);
    }
    let _ = out.flush();
    eprintln!(
        "certdump: {}",
        count_line(
            items,
            inputs,
            failed,
            not_der,
            &kinds,
            others_seen,
            options.check
        )
    );
    if failed > 0 {
        1
    } else if not_der > 0 {
        3
    } else {
        0
    }
}

type Rows<'i> = Vec<(usize, &'i input::Item, Row)>;

/// A failure in its place: a row, a JSON object or a text line, and a
/// message on standard error.
#[allow(clippy::too_many_arguments)]
fn fail<'i>(
    out: &mut impl Write,
    rows: &mut Rows<'i>,
    options: &Options,
    origin: &report::Origin,
    item: &'i input::Item,
    what: &str,
    at: Option<usize>,
    message: &str,
) {
    let place = match at {
        Some(at) => format!("failed at byte {} of the {}: ", at, what),
        None => String::new(),
    };
    let line = format!(
        "error: {} {} ({}): {}{}",
        what,
        origin.index,
        origin.describe(),
        place,
        message
    );
    eprintln!("certdump: {}", &line["error: ".len()..]);
    match options.form {
        Form::Json => {
            let _ = writeln!(out, "{}", report::error_json(origin, at, message).to_line());
        }
        Form::Text => {
            let _ = writeln!(out, "{}", line);
        }
        Form::Table => rows.push((
            origin.index,
            item,
            Row::Failure(format!("{}{}", place, message)),
        )),
    }
}

/// Reads and shows one certificate; whether it was read only as BER.
fn certificate<'i>(
    der: &[u8],
    origin: &report::Origin,
    options: &Options,
    out: &mut impl Write,
    rows: &mut Rows<'i>,
    item: &'i input::Item,
) -> Result<bool, (Option<usize>, String)> {
    let summary = summarize_certificate(der, origin, options)?;
    let ber = summary.not_der.is_some();
    match options.form {
        Form::Json => {
            let check = if options.check { Some(true) } else { None };
            let _ = writeln!(out, "{}", summary.json(origin, check).to_line());
        }
        Form::Text => {
            let _ = writeln!(out, "{}", summary.text(origin));
        }
        Form::Table => rows.push((origin.index, item, Row::Certificate(Box::new(summary)))),
    }
    Ok(ber)
}

/// A certificate read, checked if asked, and its warnings told.
fn summarize_certificate(
    der: &[u8],
    origin: &report::Origin,
    options: &Options,
) -> Result<report::Summary, (Option<usize>, String)> {
    let (cert, not_der) = read_certificate(der)?;
    let mut summary =
        report::summarize(der, &cert, options.form != Form::Table).map_err(|m| (Some(0), m))?;
    summary.not_der = not_der;
    if options.check {
        check(der).map_err(|(at, m)| (Some(at), format!("round trip: {}", m)))?;
    }
    let index = origin.index;
    if let Some((at, m)) = &summary.not_der {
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
    Ok(summary)
}

/// Shows an entry that is no certificate, then the certificates inside
/// it; whether it was read only as BER.
fn show_dump<'i>(
    dump: others::Dump,
    origin: &report::Origin,
    options: &Options,
    out: &mut impl Write,
    rows: &mut Rows<'i>,
    item: &'i input::Item,
) -> bool {
    let noun = dump.kind.noun();
    if let Some((at, m)) = &dump.not_der {
        eprintln!(
            "certdump: {} {} ({}): not DER, read as BER: at byte {}: {}",
            noun,
            origin.index,
            origin.describe(),
            at,
            m
        );
    }
    let not_der_json = dump.not_der.as_ref().map_or(json::Json::Null, |(at, m)| {
        json::Json::Obj(vec![
            ("der_offset", json::Json::Num(*at as u64)),
            ("message", json::Json::str(m.clone())),
        ])
    });
    // What is inside is read with the same options, so --check covers
    // it; a certificate that fails is said so in its place.
    let inner_options = Options {
        form: options.form,
        check: options.check,
        expand: false,
        tlvderive: None,
        files: vec![],
    };
    let inner: Vec<(usize, Result<report::Summary, (Option<usize>, String)>)> = dump
        .certificates
        .iter()
        .enumerate()
        .map(|(k, der)| {
            let o = report::Origin {
                nested: Some(k),
                ..*origin
            };
            (k, summarize_certificate(der, &o, &inner_options))
        })
        .collect();
    match options.form {
        Form::Json => {
            let mut fields = vec![("type", json::Json::str(dump.kind.json_type()))];
            fields.extend(origin.fields());
            fields.push(("label", json::Json::opt_str(origin.label)));
            fields.extend(dump.json);
            if !dump.certificates.is_empty() {
                let certs = inner
                    .iter()
                    .map(|(k, r)| {
                        let o = report::Origin {
                            nested: Some(*k),
                            ..*origin
                        };
                        match r {
                            Ok(s) => s.json(&o, None),
                            Err((at, m)) => report::error_json(&o, *at, m),
                        }
                    })
                    .collect();
                fields.push(("certificate_list", json::Json::Arr(certs)));
            }
            fields.push(("not_der", not_der_json));
            let _ = writeln!(out, "{}", json::Json::Obj(fields).to_line());
        }
        Form::Text => {
            let title = match dump.kind {
                Kind::Crl => "Certificate Revocation List (CRL)",
                Kind::Request => "Certificate Request",
                Kind::PublicKey | Kind::RsaPublicKey => "Public Key",
                Kind::OcspRequest => "OCSP Request",
                Kind::OcspResponse => "OCSP Response",
                Kind::Cms => "SignedData",
                _ => "Private Key",
            };
            let _ = writeln!(out, "{}: {}", title, origin.describe());
            if let Some((at, m)) = &dump.not_der {
                let _ = writeln!(out, "    NOT DER, read as BER: at byte {}: {}", at, m);
            }
            for l in &dump.text {
                let _ = writeln!(out, "{}", l);
            }
            let _ = writeln!(out);
            for (k, r) in &inner {
                let o = report::Origin {
                    nested: Some(*k),
                    ..*origin
                };
                match r {
                    Ok(s) => {
                        let _ = writeln!(out, "{}", s.text(&o));
                    }
                    Err((at, m)) => {
                        let _ = writeln!(
                            out,
                            "error: certificate ({}): failed at byte {}: {}",
                            o.describe(),
                            at.unwrap_or(0),
                            m
                        );
                    }
                }
            }
        }
        Form::Table => {
            rows.push((origin.index, item, Row::Other(dump.row.clone())));
            for (_, r) in inner {
                match r {
                    Ok(s) => rows.push((origin.index, item, Row::Certificate(Box::new(s)))),
                    Err((_, m)) => rows.push((origin.index, item, Row::Failure(m))),
                }
            }
        }
    }
    dump.not_der.is_some()
}

/// The closing count: entries decoded of those found, and apart from
/// them the inputs that gave none (unreadable, empty, nothing in them),
/// which are no certificates to count.
fn count_line(
    items: &[input::Item],
    inputs: usize,
    failed: usize,
    not_der: usize,
    kinds: &[Kind],
    others_seen: bool,
    check: bool,
) -> String {
    let whole: Vec<&input::Item> = items.iter().filter(|i| i.block.is_none()).collect();
    let entries = items.len() - whole.len();
    let decoded = items.len() - failed;
    let only_certificates = !others_seen && kinds.iter().all(|k| *k == Kind::Certificate);
    let mut line = format!(
        "{} of {} {} decoded{}",
        decoded,
        entries,
        if only_certificates {
            "certificates"
        } else {
            "entries"
        },
        if check {
            " and round-tripped byte for byte"
        } else {
            ""
        }
    );
    if !only_certificates && !kinds.is_empty() {
        let mut counts: Vec<(&str, usize)> = Vec::new();
        for k in kinds {
            match counts.iter_mut().find(|(n, _)| *n == k.noun()) {
                Some((_, c)) => *c += 1,
                None => counts.push((k.noun(), 1)),
            }
        }
        let counts: Vec<String> = counts
            .iter()
            .map(|(n, c)| format!("{} {}{}", c, n, if *c == 1 { "" } else { "s" }))
            .collect();
        line.push_str(&format!(" ({})", counts.join(", ")));
    }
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
        .map_err(|e| (0, format!("decoding for re-encoding: {}", e)))?;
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

fn print_table(out: &mut impl Write, rows: &Rows, several_inputs: bool) {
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
                Row::Other(m) => cells.push(m.clone()),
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
