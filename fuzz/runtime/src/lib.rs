//! A fuzz harness for the runtime without fuzzing crates: a seeded mutator,
//! a table of every decoder the runtime and the derived certificate types
//! offer, and an allocator that counts what each call takes, so one loop can
//! check "a value or an error, never a panic, no more memory than a small
//! multiple of the input, no unbounded recursion".

use std::alloc::{GlobalAlloc, Layout, System};
use std::cell::Cell;
use std::convert::TryFrom;
use std::panic::{catch_unwind, AssertUnwindSafe};

use tlvcore::*;
use tlvcore_e2e::open;
use tlvcore_x509 as x509;
use x509::NameExt as _;

pub mod strict;

// ---------------------------------------------------------------------------
// Allocation accounting

/// Counts live bytes per thread, so tests running side by side do not see
/// each other's allocations.
pub struct Counting;

thread_local! {
    static LIVE: Cell<usize> = const { Cell::new(0) };
    static PEAK: Cell<usize> = const { Cell::new(0) };
}

fn grow(n: usize) {
    // `try_with`: the allocator also runs while thread locals are torn down.
    let _ = LIVE.try_with(|live| {
        let now = live.get() + n;
        live.set(now);
        let _ = PEAK.try_with(|p| {
            if now > p.get() {
                p.set(now)
            }
        });
    });
}

fn shrink(n: usize) {
    let _ = LIVE.try_with(|live| live.set(live.get().saturating_sub(n)));
}

unsafe impl GlobalAlloc for Counting {
    unsafe fn alloc(&self, layout: Layout) -> *mut u8 {
        let p = System.alloc(layout);
        if !p.is_null() {
            grow(layout.size());
        }
        p
    }
    unsafe fn alloc_zeroed(&self, layout: Layout) -> *mut u8 {
        let p = System.alloc_zeroed(layout);
        if !p.is_null() {
            grow(layout.size());
        }
        p
    }
    unsafe fn dealloc(&self, ptr: *mut u8, layout: Layout) {
        System.dealloc(ptr, layout);
        shrink(layout.size());
    }
    unsafe fn realloc(&self, ptr: *mut u8, layout: Layout, new_size: usize) -> *mut u8 {
        let p = System.realloc(ptr, layout, new_size);
        if !p.is_null() {
            // The old block may live on beside the new one while it is
            // copied: count the new one before releasing the old.
            grow(new_size);
            shrink(layout.size());
        }
        p
    }
}

#[global_allocator]
static ALLOCATOR: Counting = Counting;

/// Runs `f` and returns the most bytes it held at once beyond what was live
/// before it started.
pub fn peak_bytes<F: FnOnce()>(f: F) -> usize {
    let base = LIVE.with(|l| l.get());
    PEAK.with(|p| p.set(base));
    f();
    PEAK.with(|p| p.get()) - base
}

/// What "a small multiple of the input" means for every decoder. The
/// largest value per encoded octet is an `Any` decoded from a two-octet
/// element; a `Vec` of them holds up to twice the elements it needs and,
/// while it grows, the old block beside the new one: three `Any` for every
/// two octets. A fixed allowance covers error texts and small tables.
pub fn allocation_bound(input_len: usize) -> usize {
    3 * std::mem::size_of::<Any>() * input_len / 2 + 4096
}

// ---------------------------------------------------------------------------
// Random numbers and mutation

/// xorshift64*: fixed seeds make every failing run reproducible.
pub struct Rng(u64);

impl Rng {
    pub fn new(seed: u64) -> Rng {
        Rng(seed.max(1))
    }
    // An endless generator, not an Iterator: `next` never runs out.
    #[allow(clippy::should_implement_trait)]
    pub fn next(&mut self) -> u64 {
        let mut x = self.0;
        x ^= x >> 12;
        x ^= x << 25;
        x ^= x >> 27;
        self.0 = x;
        x.wrapping_mul(0x2545_f491_4f6c_dd1d)
    }
    pub fn below(&mut self, n: usize) -> usize {
        if n == 0 {
            0
        } else {
            (self.next() % n as u64) as usize
        }
    }
}

/// Octets that sit on the edges of the header grammar: long-form and
/// indefinite lengths, the high tag form, end-of-contents, constructed bits.
const INTERESTING: &[u8] = &[
    0x00, 0x01, 0x02, 0x1f, 0x20, 0x30, 0x31, 0x3f, 0x7f, 0x80, 0x81, 0x82, 0x83, 0x84, 0x88, 0x89,
    0xa0, 0xa3, 0xbf, 0xfe, 0xff,
];

/// Offsets where an element header seems to start, found by walking the
/// input as BER as far as it goes; mutating there hits lengths and tags
/// rather than content octets most of the time.
fn header_offsets(data: &[u8]) -> Vec<usize> {
    let mut out = Vec::new();
    let mut stack = vec![(0usize, data.len())];
    while let Some((start, end)) = stack.pop() {
        let mut pos = start;
        while pos < end && out.len() < 4096 {
            let (h, hl) = match Header::parse(&data[pos..end], false) {
                Ok(v) => v,
                Err(_) => break,
            };
            out.push(pos);
            let body = pos + hl;
            let len = match h.length {
                Length::Definite(n) if n <= end - body => n,
                _ => break,
            };
            if h.constructed {
                stack.push((body, body + len));
            }
            pos = body + len;
        }
    }
    out
}

/// One to four mutations of `input`; `pool` donates splices.
pub fn mutate(rng: &mut Rng, input: &[u8], pool: &[Vec<u8>]) -> Vec<u8> {
    let mut d = input.to_vec();
    let heads = header_offsets(input);
    let rounds = 1 + rng.below(4);
    for _ in 0..rounds {
        let at = |rng: &mut Rng, d: &Vec<u8>| rng.below(d.len().max(1));
        match rng.below(11) {
            0 if !d.is_empty() => {
                let i = at(rng, &d);
                d[i] ^= 1 << rng.below(8);
            }
            1 if !d.is_empty() => {
                let i = at(rng, &d);
                d[i] = INTERESTING[rng.below(INTERESTING.len())];
            }
            2 if !d.is_empty() => {
                let i = at(rng, &d);
                let n = 1 + rng.below(8.min(d.len() - i));
                d.drain(i..i + n);
            }
            3 => {
                let i = rng.below(d.len() + 1);
                let b = INTERESTING[rng.below(INTERESTING.len())];
                d.insert(i, b);
            }
            4 if !d.is_empty() => {
                let n = rng.below(d.len());
                d.truncate(n);
            }
            5 if !heads.is_empty() => {
                // The length octet after a header's tag.
                let h = heads[rng.below(heads.len())];
                if h + 1 < d.len() {
                    d[h + 1] = INTERESTING[rng.below(INTERESTING.len())];
                }
            }
            6 if !heads.is_empty() => {
                // The identifier octet: class, form and tag number.
                let h = heads[rng.below(heads.len())];
                if h < d.len() {
                    d[h] ^= [0x20, 0x40, 0x80, 0x1f, 0x01][rng.below(5)];
                }
            }
            7 if !d.is_empty() => {
                // A copy of a stretch elsewhere: duplicated fields.
                let i = at(rng, &d);
                let n = 1 + rng.below(64.min(d.len() - i));
                let chunk: Vec<u8> = d[i..i + n].to_vec();
                let j = rng.below(d.len() + 1);
                d.splice(j..j, chunk);
            }
            8 if !pool.is_empty() => {
                let other = &pool[rng.below(pool.len())];
                if !other.is_empty() {
                    let i = rng.below(other.len());
                    let n = 1 + rng.below(128.min(other.len() - i));
                    let j = rng.below(d.len() + 1);
                    d.splice(j..j, other[i..i + n].iter().copied());
                }
            }
            9 if d.len() >= 2 => {
                let i = rng.below(d.len() - 1);
                let v = rng.next() as u16;
                d[i] = (v >> 8) as u8;
                d[i + 1] = v as u8;
            }
            _ => {
                let i = rng.below(d.len() + 1);
                d.insert(i, rng.next() as u8);
            }
        }
    }
    d
}

// ---------------------------------------------------------------------------
// The decoders

/// One entry point under test; `run` decodes and drops the result.
pub struct Decoder {
    pub name: &'static str,
    pub run: fn(&[u8]),
}

// Every way a built-in type is read: BER and DER parsers, and the DER check
// and the conversion on an element read first.
macro_rules! builtin {
    ($($name:literal => $t:ty),* $(,)?) => {
        &[$(Decoder {
            name: $name,
            run: |d: &[u8]| {
                let _ = <$t as FromBer>::from_ber(d);
                let _ = <$t as FromDer>::from_der(d);
                if let Ok((_, any)) = Any::from_ber(d) {
                    let _ = <$t as CheckDerConstraints>::check_constraints(&any);
                    let _ = <$t>::try_from(any);
                }
            },
        }),*]
    };
}

const BUILTIN: &[Decoder] = builtin! {
    "Any" => Any<'_>,
    "Boolean" => Boolean,
    "bool" => bool,
    "Null" => Null,
    "Integer" => Integer<'_>,
    "u8" => u8,
    "u16" => u16,
    "u32" => u32,
    "u64" => u64,
    "i8" => i8,
    "i32" => i32,
    "i64" => i64,
    "Enumerated" => Enumerated,
    "BitString" => BitString<'_>,
    "OctetString" => OctetString<'_>,
    "&[u8]" => &[u8],
    "Oid" => Oid<'_>,
    "Sequence" => Sequence<'_>,
    "Set" => Set<'_>,
    "Utf8String" => Utf8String<'_>,
    "NumericString" => NumericString<'_>,
    "PrintableString" => PrintableString<'_>,
    "Ia5String" => Ia5String<'_>,
    "VisibleString" => VisibleString<'_>,
    "TeletexString" => TeletexString<'_>,
    "BmpString" => BmpString,
    "UniversalString" => UniversalString,
    "&str" => &str,
    "String" => String,
    "UtcTime" => UtcTime,
    "GeneralizedTime" => GeneralizedTime,
    "NamedBits" => NamedBits,
    "Element" => Element<'_>,
};

// Collections and tagged wrappers are generic; a few instances stand for
// the rest. Their DER reader is their own, not the built-in one.
macro_rules! composite {
    ($($name:literal => $t:ty),* $(,)?) => {
        &[$(Decoder {
            name: $name,
            run: |d: &[u8]| {
                let _ = <$t as FromBer>::from_ber(d);
                let _ = <$t as FromDer>::from_der(d);
                if let Ok((_, any)) = Any::from_ber(d) {
                    let _ = <$t as CheckDerConstraints>::check_constraints(&any);
                }
            },
        }),*]
    };
}

const COMPOSITE: &[Decoder] = composite! {
    "Vec<Any>" => Vec<Any<'_>>,
    "Vec<Null>" => Vec<Null>,
    "Vec<Vec<Integer>>" => Vec<Vec<Integer<'_>>>,
    "SequenceOf<Oid>" => SequenceOf<Oid<'_>>,
    "SetOf<Any>" => SetOf<Any<'_>>,
    "SetOf<Utf8String>" => SetOf<Utf8String<'_>>,
    "TaggedExplicit<u32, 0>" => TaggedExplicit<u32, Error, 0>,
    "TaggedImplicit<BitString, 1>" => TaggedImplicit<BitString<'_>, Error, 1>,
    "TaggedExplicit<Vec<Any>, 3>" => TaggedExplicit<Vec<Any<'_>>, Error, 3>,
    "ApplicationImplicit<Integer, 5>" => ApplicationImplicit<Integer<'_>, Error, 5>,
    "Option<Integer>" => Option<Integer<'_>>,
    "Encapsulated<Integer>" => Encapsulated<Integer<'_>>,
    "Encapsulated<Vec<Any>>" => Encapsulated<Vec<Any<'_>>>,
};

// The derived certificate structures: DER parser, DER check and BER
// conversion of each, as derived code offers them.
macro_rules! derived {
    ($($name:literal => $t:ty),* $(,)?) => {
        &[$(Decoder {
            name: $name,
            run: |d: &[u8]| {
                let _ = <$t as FromDer>::from_der(d);
                let _ = <$t as FromBer>::from_ber(d);
                if let Ok((_, any)) = Any::from_ber(d) {
                    let _ = <$t as CheckDerConstraints>::check_constraints(&any);
                }
            },
        }),*]
    };
}

const DERIVED: &[Decoder] = derived! {
    "x509::AlgorithmIdentifier" => x509::AlgorithmIdentifier<'_>,
    "x509::Name" => x509::Name<'_>,
    "x509::Validity" => x509::Validity,
    "x509::SubjectPublicKeyInfo" => x509::SubjectPublicKeyInfo<'_>,
    "x509::Extension" => x509::Extension<'_>,
    "x509::TbsCertificate" => x509::TbsCertificate<'_>,
    "x509::RsaPublicKey" => x509::RsaPublicKey<'_>,
    "x509::ext::BasicConstraints" => x509::ext::BasicConstraints,
    "x509::ext::KeyUsage" => x509::ext::KeyUsage<'_>,
    "x509::ext::GeneralNames" => x509::ext::GeneralNames<'_>,
    "x509::ext::SubjectKeyIdentifier" => x509::ext::SubjectKeyIdentifier<'_>,
    "x509::ext::AuthorityKeyIdentifier" => x509::ext::AuthorityKeyIdentifier<'_>,
    "x509::wire::Extension" => x509::wire::Extension<'_>,
    "x509::wire::TbsCertificate" => x509::wire::TbsCertificate<'_>,
    "x509::alg::AlgorithmIdentifier" => x509::alg::AlgorithmIdentifier<'_>,
    "x509::ext_open::TypedExtension" => x509::ext_open::TypedExtension<'_>,
    "x509::ext_open::KeyUsage" => x509::ext_open::KeyUsage,
    "e2e::open::Extension" => open::Extension<'_>,
    "e2e::open::KeyUsage" => open::KeyUsage,
    "x509::alg::FieldId" => x509::alg::FieldId<'_>,
    "e2e::open::ContentInfo" => open::ContentInfo<'_>,
};

/// The whole certificate the way its users read it: decode, then use every
/// accessor that interprets content further (times, names, extensions,
/// keys), and re-encode the byte-exact shape.
fn certificate(d: &[u8]) {
    if let Ok((_, any)) = Any::from_ber(d) {
        let _ = <x509::Certificate as CheckDerConstraints>::check_constraints(&any);
        let _ = x509::Certificate::try_from(any);
    }
    let _ = x509::text::walk(d);
    match x509::Certificate::from_der_exact(d) {
        Ok(cert) => {
            let tbs = cert.tbs();
            let _ = tbs.validity.not_before();
            let _ = tbs.validity.not_after();
            let _ = tbs.subject.to_rfc4514();
            let _ = tbs.issuer.common_name();
            let _ = tbs.subject_public_key_info.key_description();
            let _ = x509::text::serial_hex(&tbs.serial_number);
            for e in cert.extensions() {
                if let Ok(x509::ext::Parsed::SubjectAltName(names)) = e.parse() {
                    let _ = names.describe();
                }
            }
            let _ = cert.to_static();
        }
        Err(f) => assert!(
            f.offset <= d.len(),
            "failure offset {} beyond the input",
            f.offset
        ),
    }
}

fn ber_certificate(d: &[u8]) {
    if let Ok((_, c)) = <x509::ber::Certificate as FromBer>::from_ber(d) {
        let _ = c.to_static();
    }
}

/// The byte-exact shape, decoded and written again. Whether it writes back
/// the very bytes is not asked here: derived decoders compare tag numbers
/// only, so a mutated class comes back as the universal one.
fn wire_certificate(d: &[u8]) {
    if let Ok((_, c)) = <x509::wire::Certificate as FromDer>::from_der(d) {
        let _ = c.to_der_vec();
    }
}

/// The certificate with typed algorithm parameters and extension values:
/// each open type read by DER, by BER and checked, and what reads written
/// again.
fn open_certificate(d: &[u8]) {
    if let Ok((_, any)) = Any::from_ber(d) {
        let _ = <open::Certificate as CheckDerConstraints>::check_constraints(&any);
        if let Ok(c) = open::Certificate::try_from(any) {
            let _ = c.to_der_vec();
        }
    }
    if let Ok((_, c)) = <open::Certificate as FromDer>::from_der(d) {
        let _ = c.to_der_vec();
    }
}

fn walk_any(d: &[u8]) {
    for der in [false, true] {
        if let Ok((_, any)) = Any::from_ber(d) {
            let mut n = 0usize;
            let _ = any.walk(der, &mut |_, _| n += 1);
            // The DER form of what BER read, computed down the tree.
            let _ = any.to_der_vec();
        }
    }
}

const WHOLE: &[Decoder] = &[
    Decoder {
        name: "x509::Certificate",
        run: certificate,
    },
    Decoder {
        name: "x509::ber::Certificate",
        run: ber_certificate,
    },
    Decoder {
        name: "x509::wire::Certificate",
        run: wire_certificate,
    },
    Decoder {
        name: "e2e::open::Certificate",
        run: open_certificate,
    },
    Decoder {
        name: "Any::walk",
        run: walk_any,
    },
];

/// Every decoder, built-in ones first.
pub fn decoders() -> Vec<&'static Decoder> {
    BUILTIN
        .iter()
        .chain(COMPOSITE)
        .chain(DERIVED)
        .chain(WHOLE)
        .collect()
}

// ---------------------------------------------------------------------------
// Seeds

/// The certificates of the system's CA bundle, DER.
pub fn bundle_certificates() -> Vec<Vec<u8>> {
    let path = "/etc/ssl/certs/ca-certificates.crt";
    let text = match std::fs::read_to_string(path) {
        Ok(t) => t,
        Err(_) => return Vec::new(),
    };
    x509::pem::parse_blocks(&text)
        .into_iter()
        .filter_map(|b| b.ok())
        .filter(|b| b.label == "CERTIFICATE")
        .map(|b| b.der)
        .collect()
}

/// The encodings in the runtime's test tables: every string literal of
/// tlvcore/tests/types.rs that reads as hexadecimal octets.
pub fn table_encodings() -> Vec<Vec<u8>> {
    let path = concat!(env!("CARGO_MANIFEST_DIR"), "/../../tlvcore/tests/types.rs");
    let text = std::fs::read_to_string(path).unwrap_or_default();
    let mut out = Vec::new();
    for (i, piece) in text.split('"').enumerate() {
        if i % 2 == 1 {
            if let Some(bytes) = parse_hex(piece) {
                if !bytes.is_empty() {
                    out.push(bytes);
                }
            }
        }
    }
    out
}

/// Hexadecimal octets with optional spaces; None for anything else.
pub fn parse_hex(s: &str) -> Option<Vec<u8>> {
    let digits: Vec<u8> = s.bytes().filter(|b| *b != b' ').collect();
    if digits.len() % 2 != 0 || !digits.iter().all(u8::is_ascii_hexdigit) {
        return None;
    }
    let v = |c: u8| (c as char).to_digit(16).unwrap() as u8;
    Some(digits.chunks(2).map(|p| v(p[0]) << 4 | v(p[1])).collect())
}

pub fn to_hex(d: &[u8]) -> String {
    d.iter().map(|b| format!("{:02x}", b)).collect()
}

// ---------------------------------------------------------------------------
// One input, every decoder

/// What went wrong on one input.
#[derive(Debug)]
pub struct Finding {
    pub decoder: &'static str,
    pub what: String,
    pub input: Vec<u8>,
}

impl std::fmt::Display for Finding {
    fn fmt(&self, f: &mut std::fmt::Formatter<'_>) -> std::fmt::Result {
        write!(
            f,
            "{}: {} on input {}",
            self.decoder,
            self.what,
            to_hex(&self.input)
        )
    }
}

/// Runs one decoder on `input`: a panic or an allocation beyond the bound
/// is a finding.
pub fn check(decoder: &'static Decoder, input: &[u8]) -> Option<Finding> {
    let mut panicked = None;
    let peak = peak_bytes(|| {
        IN_DECODER.with(|d| d.set(true));
        let outcome = catch_unwind(AssertUnwindSafe(|| (decoder.run)(input)));
        IN_DECODER.with(|d| d.set(false));
        if let Err(p) = outcome {
            panicked = Some(
                p.downcast_ref::<String>()
                    .cloned()
                    .or_else(|| p.downcast_ref::<&str>().map(|s| s.to_string()))
                    .unwrap_or_else(|| "panic".to_string()),
            );
        }
    });
    let what = if let Some(msg) = panicked {
        format!("panicked: {}", msg)
    } else if peak > allocation_bound(input.len()) {
        format!(
            "held {} bytes at once for {} input bytes",
            peak,
            input.len()
        )
    } else {
        return None;
    };
    Some(Finding {
        decoder: decoder.name,
        what,
        input: input.to_vec(),
    })
}

/// Every decoder on `input`.
pub fn check_all(input: &[u8]) -> Vec<Finding> {
    decoders()
        .into_iter()
        .filter_map(|d| check(d, input))
        .collect()
}

thread_local! {
    static IN_DECODER: Cell<bool> = const { Cell::new(false) };
}

/// Silences the panic message of a decoder that `check` runs, since the
/// finding reports it; every other panic (a failed assertion) still prints.
pub fn quiet_panics() {
    static ONCE: std::sync::Once = std::sync::Once::new();
    ONCE.call_once(|| {
        let default = std::panic::take_hook();
        std::panic::set_hook(Box::new(move |info| {
            if !IN_DECODER.with(|d| d.get()) {
                default(info)
            }
        }));
    });
}

/// Decoders run on a thread with this much stack: enough for any bounded
/// nesting, and small enough that recursion driven by the input overflows
/// it (and aborts the test) long before it would in a user's program.
pub const STACK: usize = 1 << 20;

/// Runs `f` on a thread with [`STACK`] bytes of stack.
pub fn on_small_stack<T: Send + 'static, F: FnOnce() -> T + Send + 'static>(f: F) -> T {
    std::thread::Builder::new()
        .stack_size(STACK)
        .spawn(f)
        .expect("spawn")
        .join()
        .expect("the decoder thread ended abnormally")
}

/// The mutation loop: from a fixed seed, `iterations` mutated inputs (or
/// until `deadline`), each through every decoder. Returns the findings and
/// the number of inputs tried.
pub fn run(
    seed: u64,
    iterations: usize,
    deadline: Option<std::time::Instant>,
) -> (Vec<Finding>, usize) {
    let mut pool = bundle_certificates();
    pool.extend(table_encodings());
    assert!(
        !pool.is_empty(),
        "no seeds: neither the CA bundle nor the test tables were found"
    );
    let all = decoders();
    let mut rng = Rng::new(seed);
    let mut findings: Vec<Finding> = Vec::new();
    let mut tried = 0;
    while tried < iterations && deadline.map_or(true, |d| std::time::Instant::now() < d) {
        let base = &pool[rng.below(pool.len())];
        let input = mutate(&mut rng, base, &pool);
        tried += 1;
        // A few decoders per input keeps the loop moving across inputs;
        // the certificate decoders always run, they reach everything.
        for d in all
            .iter()
            .filter(|d| d.name.contains("Certificate") || rng.below(4) == 0)
        {
            if let Some(f) = check(d, &input) {
                if findings
                    .iter()
                    .all(|g| g.decoder != f.decoder || g.what != f.what)
                {
                    findings.push(f);
                }
            }
        }
        if findings.len() >= 20 {
            break;
        }
    }
    (findings, tried)
}
