//! The DER derives against a strict DER reader of the same schema
//! (`tlvcore_fuzz::strict`): a seeded mutation loop over the CA bundle, the
//! parts of its certificates and a table of small structures of every
//! shape the derives take. `from_der` (with nothing left over) must accept
//! exactly what the strict reader accepts, and `check_constraints` on the
//! element exactly what `from_der` accepts. `Any` is a target of its own,
//! held to DER down its tree; and where a target's `from_ber` takes a
//! mutant (BER forms among the mutations), its `ToDer` must write what the
//! strict reader accepts and `from_der` reads back as the same value.
//!
//! `short_run` is the fixed pass; `survey` (ignored; TLV_DIFF_MUTANTS
//! mutants, TLV_DIFF_SEED) prints the figures and every kind of
//! disagreement with its shortest example.

use std::collections::BTreeMap;

use tlvcore::*;
use tlvcore_fuzz::strict::{self, Class as C, Schema, Schema as S, Text};
use tlvcore_fuzz::*;
use tlvcore_x509 as x509;

// ---------------------------------------------------------------------------
// Small structures, one of each shape

/// Sig ::= SEQUENCE { r INTEGER, s INTEGER }
#[derive(DerSequence, Debug)]
pub struct Sig<'a> {
    pub r: Integer<'a>,
    pub s: Integer<'a>,
}

/// Optional fields tagged in each class, around a required one.
#[derive(DerSequence, Debug)]
pub struct Optionals<'a> {
    #[tag_implicit(0)]
    #[optional]
    pub a: Option<Integer<'a>>,
    #[tag_explicit(APPLICATION 1)]
    #[optional]
    pub b: Option<bool>,
    #[tag_implicit(PRIVATE 2)]
    #[optional]
    pub c: Option<OctetString<'a>>,
    pub n: u32,
    #[tag_explicit(3)]
    #[optional]
    pub d: Option<Sig<'a>>,
    #[tag_implicit(UNIVERSAL 20)]
    #[optional]
    pub e: Option<OctetString<'a>>,
}

/// An absent optional [0] followed by [APPLICATION 0]: the same number,
/// another class.
#[derive(DerSequence, Debug)]
pub struct SameNumber {
    #[tag_implicit(0)]
    #[optional]
    pub a: Option<u32>,
    #[tag_implicit(APPLICATION 0)]
    pub b: u32,
}

/// Explicit and implicit tags of the four classes, a high tag number and
/// an implicitly tagged SEQUENCE.
#[derive(DerSequence, Debug)]
pub struct Tags<'a> {
    #[tag_explicit(0)]
    pub a: u32,
    #[tag_implicit(APPLICATION 1)]
    pub b: OctetString<'a>,
    #[tag_explicit(PRIVATE 2)]
    pub c: bool,
    #[tag_implicit(UNIVERSAL 21)]
    pub d: Integer<'a>,
    #[tag_implicit(PRIVATE 40)]
    pub e: Null,
    #[tag_implicit(1)]
    pub f: Sig<'a>,
    #[tag_explicit(APPLICATION 3)]
    pub g: Integer<'a>,
}

#[derive(DerSequence, Debug)]
pub struct Defaults {
    #[default(false)]
    pub flag: bool,
    #[tag_explicit(0)]
    #[default(0)]
    pub version: u32,
    pub n: u32,
    #[default(7)]
    pub m: u32,
}

/// Declared out of canonical order: DER sends the BOOLEAN first.
#[derive(DerSet, Debug)]
pub struct Pair {
    pub n: u32,
    pub flag: bool,
}

/// Canonical order: a (UNIVERSAL 2), c ([APPLICATION 0]), b ([1]).
#[derive(DerSet, Debug)]
pub struct Trio<'a> {
    #[tag_implicit(1)]
    pub b: OctetString<'a>,
    pub a: Integer<'a>,
    #[tag_explicit(APPLICATION 0)]
    #[optional]
    pub c: Option<u32>,
}

#[derive(DerAlias, Debug)]
pub struct Count(pub u32);

#[derive(DerAlias, Debug)]
pub struct Version(pub TaggedExplicit<u32, Error, 0>);

#[derive(DerAlias, Debug)]
pub struct Label<'a>(pub ApplicationImplicit<OctetString<'a>, Error, 5>);

#[derive(DerAlias, Debug)]
pub struct SigAlias<'a>(pub Sig<'a>);

#[derive(DerAlias, Debug)]
pub struct Ints<'a>(pub Vec<Integer<'a>>);

#[derive(DerSequence, Debug)]
pub struct Inner {
    pub n: u32,
    #[optional]
    pub null: Option<Null>,
}

/// Nesting, SEQUENCE OF and SET OF.
#[derive(DerSequence, Debug)]
pub struct Outer<'a> {
    pub id: Oid<'a>,
    pub sig: Sig<'a>,
    pub list: Vec<Sig<'a>>,
    pub names: SetOf<PrintableString<'a>>,
    #[optional]
    pub tail: Option<Inner>,
}

#[derive(DerSequence, Debug)]
pub struct Texts<'a> {
    pub u: Utf8String<'a>,
    pub p: PrintableString<'a>,
    pub ia5: Ia5String<'a>,
    pub t: UtcTime,
    pub g: GeneralizedTime,
    pub bits: BitString<'a>,
    pub null: Null,
    pub bmp: BmpString,
}

// ---------------------------------------------------------------------------
// Their schemas

fn bx(s: Schema) -> Box<Schema> {
    Box::new(s)
}

fn opt(s: Schema) -> Schema {
    Schema::Optional(bx(s))
}

fn default(s: Schema, hex: &str) -> Schema {
    Schema::Default(bx(s), parse_hex(hex).unwrap())
}

fn exp(class: C, n: u32, s: Schema) -> Schema {
    Schema::Explicit(class, n, bx(s))
}

fn imp(class: C, n: u32, s: Schema) -> Schema {
    Schema::Implicit(class, n, bx(s))
}

const U32: Schema = Schema::Unsigned(32);

fn sig() -> Schema {
    Schema::Seq(vec![Schema::Int, Schema::Int])
}

fn alg_id() -> Schema {
    Schema::Seq(vec![Schema::Oid, opt(Schema::Any)])
}

/// The identifier with its parameters typed as `x509::alg` types them:
/// NULL or nothing for PKCS #1 v1.5, PSS's own SEQUENCE or nothing, an EC
/// key's curve, nothing for ECDSA and Ed25519, any element or none else.
fn typed_alg_id() -> Schema {
    use x509::alg::ids;
    let null_or_absent = || vec![opt(Schema::Null)];
    let hash = || exp(C::Context, 0, alg_id());
    let pss = Schema::Seq(vec![
        opt(hash()),
        opt(exp(C::Context, 1, alg_id())),
        default(exp(C::Context, 2, U32), "a203020114"),
        default(exp(C::Context, 3, U32), "a303020101"),
    ]);
    let field_id = Schema::Seq(vec![
        Schema::Oid,
        Schema::DefinedBy(
            vec![(ids::PRIME_FIELD.as_bytes().to_vec(), vec![Schema::Int])],
            vec![Schema::Any],
        ),
    ]);
    let curve = Schema::Seq(vec![
        Schema::OctetString,
        Schema::OctetString,
        opt(Schema::BitString),
    ]);
    let specified = Schema::Seq(vec![
        U32,
        field_id,
        curve,
        Schema::OctetString,
        Schema::Int,
        opt(Schema::Int),
        opt(alg_id()),
    ]);
    let ec = Schema::Choice(vec![Schema::Oid, Schema::Null, specified]);
    let id = |o: tlvcore::Oid<'static>| o.as_bytes().to_vec();
    let table = vec![
        (id(ids::RSA_ENCRYPTION), null_or_absent()),
        (id(ids::MD5_WITH_RSA), null_or_absent()),
        (id(ids::SHA1_WITH_RSA), null_or_absent()),
        (id(ids::SHA256_WITH_RSA), null_or_absent()),
        (id(ids::SHA384_WITH_RSA), null_or_absent()),
        (id(ids::SHA512_WITH_RSA), null_or_absent()),
        (id(ids::RSASSA_PSS), vec![opt(pss)]),
        (id(ids::EC_PUBLIC_KEY), vec![ec]),
        (id(ids::ECDSA_WITH_SHA256), vec![]),
        (id(ids::ECDSA_WITH_SHA384), vec![]),
        (id(ids::ED25519), vec![]),
    ];
    Schema::Seq(vec![
        Schema::Oid,
        Schema::DefinedBy(table, vec![opt(Schema::Any)]),
    ])
}

fn name() -> Schema {
    let atv = Schema::Seq(vec![Schema::Oid, Schema::Any]);
    Schema::SequenceOf(bx(Schema::SetOf(bx(atv))))
}

fn validity() -> Schema {
    let time = || Schema::Choice(vec![Schema::UtcTime, Schema::GeneralizedTime]);
    Schema::Seq(vec![time(), time()])
}

fn spki() -> Schema {
    Schema::Seq(vec![typed_alg_id(), Schema::BitString])
}

/// `wire`: the shape whose DEFAULT fields are plain options.
fn extension(wire: bool) -> Schema {
    let critical = if wire {
        opt(Schema::Bool)
    } else {
        default(Schema::Bool, "010100")
    };
    Schema::Seq(vec![Schema::Oid, critical, Schema::OctetString])
}

fn certificate(wire: bool) -> Schema {
    let version = exp(C::Context, 0, U32);
    let version = if wire {
        opt(version)
    } else {
        Schema::Default(bx(version), parse_hex("a003020100").unwrap())
    };
    let tbs = Schema::Seq(vec![
        version,
        Schema::Int,
        typed_alg_id(),
        name(),
        validity(),
        name(),
        spki(),
        opt(imp(C::Context, 1, Schema::BitString)),
        opt(imp(C::Context, 2, Schema::BitString)),
        opt(exp(C::Context, 3, Schema::SequenceOf(bx(extension(wire))))),
    ]);
    Schema::Seq(vec![tbs, alg_id(), Schema::BitString])
}

// ---------------------------------------------------------------------------
// The table of targets

type FromDerFn = fn(&[u8]) -> Result<(), String>;
type CheckFn = fn(&Any) -> Result<(), String>;
/// `None` where `from_ber` refuses the input; else the DER re-encoding of
/// the BER value, or why there is none that reads back as that value.
type ReencodeFn = fn(&[u8]) -> Option<Result<Vec<u8>, String>>;

/// One derived type with its schema and the valid encodings to start from.
pub struct Target {
    pub name: &'static str,
    pub schema: Schema,
    pub seeds: Vec<Vec<u8>>,
    /// Encodings worth inserting: the type's DEFAULT values.
    pub snippets: Vec<Vec<u8>>,
    pub from_der: FromDerFn,
    pub check: CheckFn,
    pub reencode: Option<ReencodeFn>,
}

/// The error without its positions and values, so that one kind of
/// failure is one line of the survey.
fn describe(e: &Error) -> String {
    match e {
        Error::NonDer(rule) => format!("NonDer({:?})", rule),
        Error::InvalidValue(v) => format!("InvalidValue({}: {})", v.ty, v.reason),
        Error::TrailingData { ty, .. } => format!("TrailingData({})", ty),
        Error::InvalidCharacter { ty, .. } => format!("InvalidCharacter({})", ty),
        Error::IntegerOutOfRange { ty } => format!("IntegerOutOfRange({})", ty),
        other => {
            let text = format!("{:?}", other);
            text.split([' ', '(', '{'])
                .next()
                .unwrap_or_default()
                .to_string()
        }
    }
}

fn describe_nom(e: &nom::Err<Error>) -> String {
    match e {
        nom::Err::Error(e) | nom::Err::Failure(e) => describe(e),
        nom::Err::Incomplete(_) => "Incomplete".to_string(),
    }
}

/// The re-encoding of a derived type: BER in, DER out, DER read back as
/// the same value, or (where an `Any` in it was rewritten in DER form) as
/// one that writes the same encoding again.
macro_rules! reencode {
    ($t:ty) => {
        |d: &[u8]| {
            let value = match <$t as FromBer>::from_ber(d) {
                Ok((rest, v)) if rest.is_empty() => v,
                _ => return None,
            };
            Some(match value.to_der_vec() {
                Err(e) => Err(format!("encoding fails: {}", e)),
                Ok(out) => match <$t as FromDer>::from_der(&out) {
                    Ok((rest, back))
                        if rest.is_empty()
                            && (back == value || back.to_der_vec().ok().as_ref() == Some(&out)) =>
                    {
                        Ok(out)
                    }
                    Ok(_) => Err("the DER reading of the encoding is another value".to_string()),
                    Err(e) => Err(format!(
                        "the encoding does not read back: {}",
                        describe_nom(&e)
                    )),
                },
            })
        }
    };
}

macro_rules! ops {
    ($t:ty) => {
        (
            |d: &[u8]| match <$t as FromDer>::from_der(d) {
                Ok((rest, _)) if rest.is_empty() => Ok(()),
                Ok(_) => Err("content after the value".to_string()),
                Err(e) => Err(describe_nom(&e)),
            },
            |any: &Any| {
                <$t as CheckDerConstraints>::check_constraints(any).map_err(|e| describe(&e))
            },
        )
    };
}

fn target(
    name: &'static str,
    schema: Schema,
    seeds: &[&str],
    snippets: &[&str],
    ops: (FromDerFn, CheckFn),
) -> Target {
    let hex = |list: &[&str]| list.iter().map(|h| parse_hex(h).unwrap()).collect();
    Target {
        name,
        schema,
        seeds: hex(seeds),
        snippets: hex(snippets),
        from_der: ops.0,
        check: ops.1,
        reencode: None,
    }
}

/// The small structures, each with hand-written DER seeds.
fn small_targets() -> Vec<Target> {
    let sig_seeds = &[
        "3006020101020102",
        "300a0202008002040080ff01",
        "3008020280000202ff7f",
    ];
    vec![
        target("Sig", sig(), sig_seeds, &[], ops!(Sig<'_>)),
        target(
            "Optionals",
            S::Seq(vec![
                opt(imp(C::Context, 0, S::Int)),
                opt(exp(C::Application, 1, S::Bool)),
                opt(imp(C::Private, 2, S::OctetString)),
                U32,
                opt(exp(C::Context, 3, sig())),
                opt(imp(C::Universal, 20, S::OctetString)),
            ]),
            &[
                "3003020105",
                "301c8001056103010 1ffc202aabb020105a30830060201010201021401cc",
                "30126103010100020100a3083006020101020102",
                "30060201051401cc",
            ],
            &["800100", "6103010100", "c200", "1400"],
            ops!(Optionals<'_>),
        ),
        target(
            "SameNumber",
            S::Seq(vec![
                opt(imp(C::Context, 0, U32)),
                imp(C::Application, 0, U32),
            ]),
            &["3003400105", "3006800107400105"],
            &["800100", "400100"],
            ops!(SameNumber),
        ),
        target(
            "Tags",
            S::Seq(vec![
                exp(C::Context, 0, U32),
                imp(C::Application, 1, S::OctetString),
                exp(C::Private, 2, S::Bool),
                imp(C::Universal, 21, S::Int),
                imp(C::Private, 40, S::Null),
                imp(C::Context, 1, sig()),
                exp(C::Application, 3, S::Int),
            ]),
            &["3021a0030201054102aabbe2030101ff150107df2800a1060201010201026303020109"],
            &[],
            ops!(Tags<'_>),
        ),
        target(
            "Defaults",
            S::Seq(vec![
                default(S::Bool, "010100"),
                default(exp(C::Context, 0, U32), "a003020100"),
                U32,
                default(U32, "020107"),
            ]),
            &[
                "3003020105",
                "30060101ff020105",
                "300e0101ffa003020102020105020108",
                "3008a003020101020100",
            ],
            &["010100", "a003020100", "020107"],
            ops!(Defaults),
        ),
        target(
            "Pair (SET)",
            S::Set(vec![U32, S::Bool]),
            &["31060101ff020105", "3106010100020100"],
            &[],
            ops!(Pair),
        ),
        target(
            "Trio (SET)",
            S::Set(vec![
                imp(C::Context, 1, S::OctetString),
                S::Int,
                opt(exp(C::Application, 0, U32)),
            ]),
            &["310c02010560030201018102aabb", "31070201058102aabb"],
            &["6003020100"],
            ops!(Trio<'_>),
        ),
        target(
            "Count (alias of u32)",
            U32,
            &["020105", "020500ffffffff", "020100"],
            &[],
            ops!(Count),
        ),
        target(
            "Version (alias of [0] EXPLICIT u32)",
            exp(C::Context, 0, U32),
            &["a003020105", "a00402020080"],
            &[],
            ops!(Version),
        ),
        target(
            "Label (alias of [APPLICATION 5] IMPLICIT OCTET STRING)",
            imp(C::Application, 5, S::OctetString),
            &["4502aabb", "4500"],
            &[],
            ops!(Label<'_>),
        ),
        target(
            "SigAlias (alias of a DER SEQUENCE)",
            sig(),
            sig_seeds,
            &[],
            ops!(SigAlias<'_>),
        ),
        target(
            "Ints (alias of SEQUENCE OF INTEGER)",
            S::SequenceOf(bx(S::Int)),
            &["3000", "3006020101020180", "3004020200ff"],
            &[],
            ops!(Ints<'_>),
        ),
        target(
            "Outer",
            S::Seq(vec![
                S::Oid,
                sig(),
                S::SequenceOf(bx(sig())),
                S::SetOf(bx(S::Text(Text::Printable))),
                opt(S::Seq(vec![U32, opt(S::Null)])),
            ]),
            &[
                "302e06032a03043006020101020102301030060201030201043006020105020106310613014113014230050201070500",
                "301106032a030430060201010201023000 3100",
                "301706032a0304300602010102010230003106130141130141",
            ],
            &["3003020100", "0500"],
            ops!(Outer<'_>),
        ),
        target(
            "Texts",
            S::Seq(vec![
                S::Text(Text::Utf8),
                S::Text(Text::Printable),
                S::Text(Text::Ia5),
                S::UtcTime,
                S::GeneralizedTime,
                S::BitString,
                S::Null,
                S::Text(Text::Bmp),
            ]),
            &["30350c02c3a913024142 16017e170d3235303232383233353935395a\
               180f32303234303232393233353936305a030207800500 1e020041"],
            &[],
            ops!(Texts<'_>),
        ),
    ]
}

// ---------------------------------------------------------------------------
// A lenient tree of an encoding, for mutations that keep lengths right

#[derive(Clone, Debug)]
struct Node {
    id: Vec<u8>,
    body: Body,
    /// Write the length in long form even when the short one fits.
    long_length: bool,
    /// Write the length indefinite, closed by an end-of-contents (BER).
    indefinite: bool,
}

#[derive(Clone, Debug)]
enum Body {
    Bytes(Vec<u8>),
    Children(Vec<Node>),
}

fn parse_nodes(mut d: &[u8]) -> Option<Vec<Node>> {
    let mut out = Vec::new();
    while !d.is_empty() {
        let (n, rest) = parse_node(d)?;
        out.push(n);
        d = rest;
    }
    Some(out)
}

/// Definite lengths of any form; constructed content that does not read
/// as elements stays bytes.
fn parse_node(d: &[u8]) -> Option<(Node, &[u8])> {
    let mut pos = 1;
    if *d.first()? & 0x1f == 0x1f {
        loop {
            let b = *d.get(pos)?;
            pos += 1;
            if b & 0x80 == 0 {
                break;
            }
            if pos > 6 {
                return None;
            }
        }
    }
    let id = d[..pos].to_vec();
    let lead = *d.get(pos)?;
    pos += 1;
    let len = if lead < 0x80 {
        lead as usize
    } else {
        let n = (lead & 0x7f) as usize;
        if n == 0 || n > 4 {
            return None;
        }
        let octets = d.get(pos..pos + n)?;
        pos += n;
        octets.iter().fold(0usize, |v, &b| (v << 8) | b as usize)
    };
    let content = d.get(pos..pos + len)?;
    let body = match parse_nodes(content) {
        Some(children) if id[0] & 0x20 != 0 => Body::Children(children),
        _ => Body::Bytes(content.to_vec()),
    };
    let node = Node {
        id,
        body,
        long_length: false,
        indefinite: false,
    };
    Some((node, &d[pos + len..]))
}

fn write_nodes(nodes: &[Node], out: &mut Vec<u8>) {
    for n in nodes {
        let mut content = Vec::new();
        match &n.body {
            Body::Bytes(b) => content.extend_from_slice(b),
            Body::Children(c) => write_nodes(c, &mut content),
        }
        out.extend_from_slice(&n.id);
        let len = content.len();
        if n.indefinite {
            out.push(0x80);
            out.extend_from_slice(&content);
            out.extend_from_slice(&[0, 0]);
            continue;
        }
        if len < 0x80 && !n.long_length {
            out.push(len as u8);
        } else {
            let octets: Vec<u8> = len
                .to_be_bytes()
                .iter()
                .copied()
                .skip_while(|&b| b == 0)
                .collect();
            let octets = if octets.is_empty() { vec![0] } else { octets };
            out.push(0x80 | octets.len() as u8);
            out.extend_from_slice(&octets);
        }
        out.extend_from_slice(&content);
    }
}

/// Paths (child indices) of every node, depth first.
fn node_paths(nodes: &[Node], prefix: &mut Vec<usize>, out: &mut Vec<Vec<usize>>) {
    for (i, n) in nodes.iter().enumerate() {
        prefix.push(i);
        out.push(prefix.clone());
        if let Body::Children(c) = &n.body {
            node_paths(c, prefix, out);
        }
        prefix.pop();
    }
}

/// The list that holds the children of the node at `path` (the top level
/// for an empty path), if that node has children.
fn list_at<'a>(nodes: &'a mut Vec<Node>, path: &[usize]) -> Option<&'a mut Vec<Node>> {
    match path.split_first() {
        None => Some(nodes),
        Some((&i, rest)) => match &mut nodes.get_mut(i)?.body {
            Body::Children(c) => list_at(c, rest),
            Body::Bytes(_) => None,
        },
    }
}

/// Small elements to insert anywhere: the DEFAULT values of the target
/// come on top of these.
const GENERIC_SNIPPETS: &[&[u8]] = &[
    &[0x05, 0x00],
    &[0x01, 0x01, 0x00],
    &[0x01, 0x01, 0xff],
    &[0x02, 0x01, 0x00],
    &[0x02, 0x01, 0x07],
    &[0x04, 0x00],
    &[0x30, 0x00],
    &[0x80, 0x01, 0x00],
    &[0xa0, 0x03, 0x02, 0x01, 0x00],
];

/// One mutation of the tree that keeps every length right, so that the
/// change reaches the rule it is about instead of a length check.
fn mutate_tree(rng: &mut Rng, nodes: &mut Vec<Node>, snippets: &[Vec<u8>]) {
    let mut paths = Vec::new();
    node_paths(nodes, &mut Vec::new(), &mut paths);
    if paths.is_empty() {
        return;
    }
    let path = paths[rng.below(paths.len())].clone();
    let (parent, index) = (&path[..path.len() - 1], path[path.len() - 1]);
    let siblings = match list_at(nodes, parent) {
        Some(s) => s,
        None => return,
    };
    match rng.below(10) {
        // Element swaps: reordered SET components, fields out of order.
        0 if siblings.len() >= 2 => {
            let other = rng.below(siblings.len());
            siblings.swap(index, other);
        }
        1 => {
            let n = siblings.remove(index);
            siblings.push(n);
        }
        // INTEGER padding, mostly with the sign octet that keeps the value.
        2 => {
            let n = &mut siblings[index];
            if let (true, Body::Bytes(b)) = (n.id[0] & 0x1f == 0x02, &mut n.body) {
                let negative = b.first().map_or(false, |&x| x & 0x80 != 0);
                let pad = if negative ^ (rng.below(4) == 0) {
                    0xff
                } else {
                    0x00
                };
                b.insert(0, pad);
            }
        }
        // An inserted element: a DEFAULT value, an extra field, trailing
        // content inside a constructed element.
        3 => {
            let pick = rng.below(snippets.len() + GENERIC_SNIPPETS.len());
            let bytes = match snippets.get(pick) {
                Some(s) => &s[..],
                None => GENERIC_SNIPPETS[pick - snippets.len()],
            };
            if let Some(mut new) = parse_nodes(bytes) {
                let into = if rng.below(2) == 0 {
                    siblings
                } else {
                    match &mut siblings[index].body {
                        Body::Children(c) => c,
                        Body::Bytes(_) => return,
                    }
                };
                let at = rng.below(into.len() + 1);
                let tail = into.split_off(at);
                into.append(&mut new);
                into.extend(tail);
            }
        }
        4 => {
            siblings.remove(index);
        }
        5 => {
            let copy = siblings[index].clone();
            siblings.insert(index, copy);
        }
        // Class, form and number.
        6 => {
            let id = &mut siblings[index].id;
            match rng.below(5) {
                0 => id[0] ^= 0x20,
                1 => id[0] ^= 0x40,
                2 => id[0] ^= 0x80,
                3 => id[0] ^= 0xc0,
                _ if id.len() == 1 => {
                    let number = (id[0] & 0x1f) as i32 + if rng.below(2) == 0 { 1 } else { -1 };
                    if (0..0x1f).contains(&number) {
                        id[0] = (id[0] & 0xe0) | number as u8;
                    }
                }
                _ => {}
            }
        }
        // Length forms, and strings in segments: BER that DER forbids.
        7 => match rng.below(3) {
            0 => siblings[index].long_length = true,
            1 => {
                if let Body::Children(_) = siblings[index].body {
                    siblings[index].indefinite = true;
                }
            }
            _ => segment(&mut siblings[index], rng),
        },
        // Content at the edges of the primitive rules.
        8 => {
            if let Body::Bytes(b) = &mut siblings[index].body {
                match rng.below(4) {
                    0 => b.push(0),
                    1 => {
                        b.pop();
                    }
                    2 if !b.is_empty() => b[0] = [0x01, 0x07, 0x08, 0x80][rng.below(4)],
                    _ if !b.is_empty() => {
                        let last = b.len() - 1;
                        b[last] ^= 1 << rng.below(8);
                    }
                    _ => {}
                }
            }
        }
        // Wrapped in an explicit tag.
        _ => {
            let inner = siblings[index].clone();
            siblings[index] = Node {
                id: vec![0xa0 | rng.below(4) as u8],
                body: Body::Children(vec![inner]),
                long_length: false,
                indefinite: false,
            };
        }
    }
}

/// A primitive string in the constructed form, in two segments of its own
/// type; a BIT STRING's segments each carry an unused-bits octet.
fn segment(n: &mut Node, rng: &mut Rng) {
    let id = n.id[0];
    let bytes = match (&n.body, id) {
        (Body::Bytes(b), 0x03 | 0x04 | 0x0c | 0x13 | 0x14 | 0x16 | 0x1a | 0x1e) => b.clone(),
        _ => return,
    };
    let piece = |b: &[u8]| Node {
        id: vec![id],
        body: Body::Bytes(b.to_vec()),
        long_length: false,
        indefinite: false,
    };
    let children = if id == 0x03 {
        let (unused, bits) = match bytes.split_first() {
            Some((&u, bits)) => (u, bits),
            None => return,
        };
        let at = rng.below(bits.len() + 1);
        let mut first = vec![0];
        first.extend_from_slice(&bits[..at]);
        let mut second = vec![unused];
        second.extend_from_slice(&bits[at..]);
        vec![piece(&first), piece(&second)]
    } else {
        let at = rng.below(bytes.len() + 1);
        vec![piece(&bytes[..at]), piece(&bytes[at..])]
    };
    n.id[0] |= 0x20;
    n.body = Body::Children(children);
    n.indefinite = rng.below(2) == 0;
}

fn mutant(rng: &mut Rng, t: &Target) -> Vec<u8> {
    let seed = &t.seeds[rng.below(t.seeds.len())];
    let structural = |rng: &mut Rng| {
        let mut tree = parse_nodes(seed).expect("seeds read as elements");
        for _ in 0..1 + rng.below(2) {
            mutate_tree(rng, &mut tree, &t.snippets);
        }
        let mut out = Vec::new();
        write_nodes(&tree, &mut out);
        out
    };
    match rng.below(5) {
        0 | 1 => structural(rng),
        2 => {
            let m = structural(rng);
            mutate(rng, &m, &t.seeds)
        }
        _ => mutate(rng, seed, &t.seeds),
    }
}

// ---------------------------------------------------------------------------
// Seeds from the CA bundle

fn x509_targets() -> Vec<Target> {
    let certs: Vec<Vec<u8>> = bundle_certificates()
        .into_iter()
        .filter(|c| strict::accepts(&certificate(false), c).is_ok())
        .collect();
    let mut parts: BTreeMap<&str, Vec<Vec<u8>>> = BTreeMap::new();
    let mut add = |key: &'static str, bytes: Vec<u8>| parts.entry(key).or_default().push(bytes);
    for der in &certs {
        let tree = parse_nodes(der).expect("a certificate the strict reader accepted");
        let cert = match &tree[0].body {
            Body::Children(c) => c,
            Body::Bytes(_) => continue,
        };
        let one = |n: &Node| {
            let mut v = Vec::new();
            write_nodes(std::slice::from_ref(n), &mut v);
            v
        };
        add("AlgorithmIdentifier", one(&cert[1]));
        if let Body::Children(tbs) = &cert[0].body {
            add("TypedAlgorithmIdentifier", one(&tbs[2]));
            if let Body::Children(spki) = &tbs[6].body {
                add("TypedAlgorithmIdentifier", one(&spki[0]));
            }
            add("Name", one(&tbs[3]));
            add("Validity", one(&tbs[4]));
            add("SubjectPublicKeyInfo", one(&tbs[6]));
            if let Some(Body::Children(exts)) = tbs.last().map(|n| &n.body) {
                if let Some(Body::Children(list)) = exts.first().map(|n| &n.body) {
                    for e in list {
                        add("Extension", one(e));
                    }
                }
            }
        }
        let parsed = x509::Certificate::from_der_exact(der).expect("a bundle certificate");
        let spki = &parsed.tbs().subject_public_key_info;
        if spki.algorithm.algorithm.to_string() == x509::oid::RSA_ENCRYPTION {
            add("RsaPublicKey", spki.subject_public_key.as_bytes().to_vec());
        }
        for e in parsed.extensions() {
            let key = match e.extn_id.to_string().as_str() {
                x509::oid::BASIC_CONSTRAINTS => "BasicConstraints",
                x509::oid::KEY_USAGE => "KeyUsage",
                x509::oid::SUBJECT_ALT_NAME => "GeneralNames",
                x509::oid::SUBJECT_KEY_ID => "SubjectKeyIdentifier",
                x509::oid::AUTHORITY_KEY_ID => "AuthorityKeyIdentifier",
                _ => continue,
            };
            add(key, e.extn_value.as_bytes().to_vec());
        }
    }
    let mut targets = vec![
        Target {
            name: "x509::Certificate",
            schema: certificate(false),
            seeds: certs.clone(),
            snippets: vec![
                parse_hex("a003020100").unwrap(),
                parse_hex("010100").unwrap(),
            ],
            from_der: ops!(x509::Certificate<'_>).0,
            check: ops!(x509::Certificate<'_>).1,
            reencode: None,
        },
        Target {
            name: "x509::wire::Certificate",
            schema: certificate(true),
            seeds: certs,
            snippets: vec![],
            from_der: ops!(x509::wire::Certificate<'_>).0,
            check: ops!(x509::wire::Certificate<'_>).1,
            reencode: None,
        },
    ];
    let mut part = |name, key: &str, schema, snippets: &[&str], ops: (FromDerFn, CheckFn)| {
        let mut seeds = parts.remove(key).unwrap_or_default();
        seeds.sort();
        seeds.dedup();
        // The strict reader decides what a valid seed is; a bundle value
        // it refuses is no place to start from.
        seeds.retain(|s| strict::accepts(&schema, s).is_ok());
        seeds.truncate(64);
        if !seeds.is_empty() {
            let mut t = target(name, schema, &[], snippets, ops);
            t.seeds = seeds;
            targets.push(t);
        }
    };
    part(
        "x509::AlgorithmIdentifier",
        "AlgorithmIdentifier",
        alg_id(),
        &[],
        ops!(x509::AlgorithmIdentifier<'_>),
    );
    part(
        "x509::alg::AlgorithmIdentifier",
        "TypedAlgorithmIdentifier",
        typed_alg_id(),
        &["0500"],
        ops!(x509::alg::AlgorithmIdentifier<'_>),
    );
    part("x509::Name", "Name", name(), &[], ops!(x509::Name<'_>));
    part(
        "x509::Validity",
        "Validity",
        validity(),
        &[],
        ops!(x509::Validity),
    );
    part(
        "x509::SubjectPublicKeyInfo",
        "SubjectPublicKeyInfo",
        spki(),
        &[],
        ops!(x509::SubjectPublicKeyInfo<'_>),
    );
    part(
        "x509::Extension",
        "Extension",
        extension(false),
        &["010100"],
        ops!(x509::Extension<'_>),
    );
    part(
        "x509::RsaPublicKey",
        "RsaPublicKey",
        sig(),
        &[],
        ops!(x509::RsaPublicKey<'_>),
    );
    part(
        "x509::ext::BasicConstraints",
        "BasicConstraints",
        S::Seq(vec![default(S::Bool, "010100"), opt(U32)]),
        &["010100"],
        ops!(x509::ext::BasicConstraints),
    );
    part(
        "x509::ext::KeyUsage (alias)",
        "KeyUsage",
        S::BitString,
        &[],
        ops!(x509::ext::KeyUsage<'_>),
    );
    part(
        "x509::ext::GeneralNames (alias)",
        "GeneralNames",
        S::NonEmpty(bx(S::SequenceOf(bx(S::Any)))),
        &[],
        ops!(x509::ext::GeneralNames<'_>),
    );
    part(
        "x509::ext::SubjectKeyIdentifier (alias)",
        "SubjectKeyIdentifier",
        S::OctetString,
        &[],
        ops!(x509::ext::SubjectKeyIdentifier<'_>),
    );
    part(
        "x509::ext::AuthorityKeyIdentifier",
        "AuthorityKeyIdentifier",
        S::Seq(vec![
            opt(imp(C::Context, 0, S::OctetString)),
            opt(imp(
                C::Context,
                1,
                S::NonEmpty(bx(S::SequenceOf(bx(S::Any)))),
            )),
            opt(imp(C::Context, 2, S::Int)),
        ]),
        &["8000"],
        ops!(x509::ext::AuthorityKeyIdentifier<'_>),
    );
    for t in &mut targets {
        t.reencode = match t.name {
            "x509::Certificate" => Some(reencode!(x509::Certificate<'_>) as ReencodeFn),
            "x509::AlgorithmIdentifier" => Some(reencode!(x509::AlgorithmIdentifier<'_>)),
            "x509::alg::AlgorithmIdentifier" => Some(reencode!(x509::alg::AlgorithmIdentifier<'_>)),
            "x509::Name" => Some(reencode!(x509::Name<'_>)),
            "x509::Validity" => Some(reencode!(x509::Validity)),
            "x509::SubjectPublicKeyInfo" => Some(reencode!(x509::SubjectPublicKeyInfo<'_>)),
            "x509::Extension" => Some(reencode!(x509::Extension<'_>)),
            "x509::RsaPublicKey" => Some(reencode!(x509::RsaPublicKey<'_>)),
            _ => None,
        };
    }
    // Any element: parts of the certificates and a few whole ones.
    let mut any_seeds: Vec<Vec<u8>> = targets
        .iter()
        .filter(|t| t.name != "x509::wire::Certificate")
        .flat_map(|t| t.seeds.iter().take(6).cloned())
        .filter(|s| strict::accepts(&Schema::Any, s).is_ok())
        .collect();
    any_seeds.extend(GENERIC_SNIPPETS.iter().map(|s| s.to_vec()));
    let mut any = target("Any", Schema::Any, &[], &[], ops!(Any<'_>));
    any.seeds = any_seeds;
    any.reencode = Some(reencode_any);
    targets.push(any);
    targets
}

/// An `Any` from BER written in DER: the strict reader and `from_der`
/// take the encoding; its value is other bytes, so no comparison.
fn reencode_any(d: &[u8]) -> Option<Result<Vec<u8>, String>> {
    let value = match Any::from_ber(d) {
        Ok(([], v)) => v,
        _ => return None,
    };
    Some(match value.to_der_vec() {
        Err(e) => Err(format!("encoding fails: {}", e)),
        Ok(out) => match Any::from_der(&out) {
            Ok(([], _)) => Ok(out),
            Ok(_) => Err("input left after the encoding".to_string()),
            Err(e) => Err(format!(
                "the encoding does not read back: {}",
                describe_nom(&e)
            )),
        },
    })
}

fn all_targets() -> Vec<Target> {
    let mut t = small_targets();
    t.extend(x509_targets());
    t
}

// ---------------------------------------------------------------------------
// The loop

#[derive(Default)]
struct Kind {
    count: usize,
    targets: Vec<&'static str>,
    /// The shortest input that showed it.
    example: Option<(&'static str, Vec<u8>)>,
}

#[derive(Default)]
struct Tally {
    tried: usize,
    strict_accepts: usize,
    from_der_accepts: usize,
    checked: usize,
    check_accepts: usize,
    ber_accepts: usize,
    reencoded: usize,
    kinds: BTreeMap<String, Kind>,
}

impl Tally {
    fn disagree(&mut self, kind: String, target: &'static str, input: &[u8]) {
        let k = self.kinds.entry(kind).or_default();
        k.count += 1;
        if !k.targets.contains(&target) {
            k.targets.push(target);
        }
        if k.example
            .as_ref()
            .map_or(true, |(_, e)| input.len() < e.len())
        {
            k.example = Some((target, input.to_vec()));
        }
    }

    fn disagreements(&self) -> usize {
        self.kinds.values().map(|k| k.count).sum()
    }

    /// One input: the strict reader against `from_der`, and `from_der`
    /// against `check_constraints` on the element.
    fn compare(&mut self, t: &Target, input: &[u8]) {
        self.tried += 1;
        let reference = strict::accepts(&t.schema, input);
        let derived = (t.from_der)(input);
        self.strict_accepts += reference.is_ok() as usize;
        self.from_der_accepts += derived.is_ok() as usize;
        match (&reference, &derived) {
            (Err(r), Ok(())) => self.disagree(
                format!("from_der accepts non-DER: {}", r.rule),
                t.name,
                input,
            ),
            (Ok(()), Err(e)) => {
                self.disagree(format!("from_der refuses DER: {}", e), t.name, input)
            }
            _ => {}
        }
        if let Some(reencode) = t.reencode {
            self.reencode(t, input, reencode);
        }
        // The element by its header alone: the check must refuse what
        // from_der refuses whatever the content.
        if let Ok((rest, any)) = Any::read_der(input) {
            if rest.is_empty() {
                self.checked += 1;
                let checked = (t.check)(&any);
                self.check_accepts += checked.is_ok() as usize;
                match (&checked, &derived) {
                    (Ok(()), Err(e)) => {
                        // from_der's own reason: the strict reader may stop
                        // at an earlier fault that from_der passed over.
                        let kind =
                            format!("check_constraints accepts what from_der refuses: {}", e);
                        self.disagree(kind, t.name, input)
                    }
                    (Err(e), Ok(())) => {
                        let kind =
                            format!("check_constraints refuses what from_der accepts: {}", e);
                        self.disagree(kind, t.name, input)
                    }
                    _ => {}
                }
            }
        }
    }

    /// A value `from_ber` takes is written in DER: the strict reader
    /// accepts its encoding, which reads back as the value. Only input
    /// with no DER form may refuse to encode: where the input as one `Any`
    /// cannot be written in DER (a BOOLEAN `01` in it, say, which only the
    /// schema's own types could mend), so that an `Any` field may hold it.
    fn reencode(&mut self, t: &Target, input: &[u8], reencode: ReencodeFn) {
        let out = match reencode(input) {
            None => return,
            Some(out) => out,
        };
        self.ber_accepts += 1;
        match out {
            Ok(out) => {
                self.reencoded += 1;
                if let Err(r) = strict::accepts(&t.schema, &out) {
                    self.disagree(
                        format!("re-encoding from BER is not DER: {}", r.rule),
                        t.name,
                        input,
                    );
                }
            }
            Err(_) if reencode_any(input).map_or(true, |r| r.is_err()) => {}
            Err(e) => self.disagree(format!("no re-encoding from BER: {}", e), t.name, input),
        }
    }

    fn report(&self) -> String {
        let mut s = format!(
            "{} inputs: strict reader accepts {}, from_der accepts {}; \
             check_constraints ran on {} elements and accepted {}; \
             from_ber took {} of those with an encoder, {} re-encoded; {} disagreements\n",
            self.tried,
            self.strict_accepts,
            self.from_der_accepts,
            self.checked,
            self.check_accepts,
            self.ber_accepts,
            self.reencoded,
            self.disagreements()
        );
        for (kind, k) in &self.kinds {
            s += &format!("{:6}  {}\n", k.count, kind);
            s += &format!("        in {}\n", k.targets.join(", "));
            if let Some((target, input)) = &k.example {
                s += &format!("        e.g. {}: {}\n", target, to_hex(input));
            }
        }
        s
    }
}

/// Every seed unchanged, then `mutants` mutated inputs spread over the
/// targets.
fn run_loop(seed: u64, mutants: usize) -> Tally {
    let targets = all_targets();
    let mut tally = Tally::default();
    for t in &targets {
        for s in &t.seeds {
            tally.compare(t, s);
        }
    }
    let mut rng = Rng::new(seed);
    for _ in 0..mutants {
        let t = &targets[rng.below(targets.len())];
        let input = mutant(&mut rng, t);
        tally.compare(t, &input);
    }
    tally
}

#[test]
fn every_seed_is_der() {
    for t in small_targets() {
        for s in &t.seeds {
            assert_eq!(
                strict::accepts(&t.schema, s),
                Ok(()),
                "{}: seed {}",
                t.name,
                to_hex(s)
            );
        }
    }
    let x509 = x509_targets();
    assert!(
        x509.iter()
            .any(|t| t.name == "x509::Certificate" && t.seeds.len() > 10),
        "the CA bundle gave too few certificates the strict reader accepts"
    );
}

#[test]
fn short_run() {
    let tally = run_loop(0x0de5_7a11, 20_000);
    eprint!("{}", tally.report());
    assert!(tally.strict_accepts > 1000, "too few valid inputs reached");
    assert_eq!(
        tally.disagreements(),
        0,
        "the derives disagree with the strict reader"
    );
}

#[test]
#[ignore]
fn survey() {
    let env = |name: &str, default: u64| {
        std::env::var(name)
            .ok()
            .and_then(|s| s.parse().ok())
            .unwrap_or(default)
    };
    let mutants = env("TLV_DIFF_MUTANTS", 200_000) as usize;
    let seed = env("TLV_DIFF_SEED", 0x0de5_7a11);
    let bundle = bundle_certificates();
    let refused = bundle
        .iter()
        .filter(|c| strict::accepts(&certificate(false), c).is_err())
        .count();
    println!(
        "CA bundle: {} certificates, {} refused by the strict reader",
        bundle.len(),
        refused
    );
    println!("seed {:#x}, {} mutants", seed, mutants);
    print!("{}", run_loop(seed, mutants).report());
}

/// The faults known before the strictness fixes, and the valid inputs
/// they refuse: (target, input, whether DER admits it, what it shows).
/// Both `from_der` and `check_constraints` must give the answer.
#[test]
fn known_faults() {
    let rows: &[(&str, &str, bool, &str)] = &[
        (
            "Sig",
            "3007020101020102ff",
            false,
            "content after the last field",
        ),
        (
            "Sig",
            "b006020107020108",
            false,
            "SEQUENCE tag number with the context class",
        ),
        (
            "Sig",
            "1006020107020108",
            false,
            "SEQUENCE tag number, primitive",
        ),
        (
            "Count (alias of u32)",
            "02020005",
            false,
            "INTEGER not in shortest form",
        ),
        (
            "Defaults",
            "3006010100020105",
            false,
            "DEFAULT FALSE written out",
        ),
        (
            "Defaults",
            "3008a003020100020105",
            false,
            "DEFAULT [0] 0 written out",
        ),
        (
            "Defaults",
            "3006020105020107",
            false,
            "DEFAULT 7 written out",
        ),
        (
            "x509::Extension",
            "300c0603551d1301010004023000",
            false,
            "critical FALSE written out",
        ),
        (
            "Pair (SET)",
            "31060201050101ff",
            false,
            "SET components out of DER order",
        ),
        (
            "Pair (SET)",
            "31060101ff020105",
            true,
            "SET components in DER order",
        ),
        (
            "Trio (SET)",
            "310c02010560030201018102aabb",
            true,
            "SET of three in DER order",
        ),
        (
            "x509::ext::AuthorityKeyIdentifier",
            "3000",
            true,
            "every optional field absent",
        ),
        (
            "Optionals",
            "3003020105",
            true,
            "absent [PRIVATE 2] probed by number only",
        ),
        (
            "Tags",
            "3021a0030201054102aabbe2030101ff150107df2800a1060201010201026303020109",
            true,
            "tagged fields",
        ),
        (
            "SameNumber",
            "3003400105",
            true,
            "absent [0] before [APPLICATION 0]",
        ),
    ];
    check_rows(rows);
}

/// Faults the loop found beyond the known list: an alias reads its field
/// with the field type's BER conversion, so no DER rule holds inside it;
/// and the built-in checks that `check_constraints` calls leave out what
/// the built-in `from_der` refuses (range, subidentifiers, characters).
#[test]
fn faults_found_by_the_loop() {
    let texts = "30350c02c3a913024142\
                 16017e170d3235303232383233353935395a\
                 180f32303234303232393233353936305a0302078005001e020041";
    let bad_printable = texts.replacen("13024142", "13024140", 1);
    let rows: &[(&str, &str, bool, &str)] = &[
        ("Count (alias of u32)", "020185", false, "u32 out of range"),
        (
            "Version (alias of [0] EXPLICIT u32)",
            "a00402810105",
            false,
            "long-form length inside",
        ),
        (
            "Version (alias of [0] EXPLICIT u32)",
            "a00402020005",
            false,
            "INTEGER not in shortest form inside",
        ),
        (
            "SigAlias (alias of a DER SEQUENCE)",
            "300702020001020102",
            false,
            "INTEGER not in shortest form inside",
        ),
        (
            "Label (alias of [APPLICATION 5] IMPLICIT OCTET STRING)",
            "6500",
            false,
            "constructed OCTET STRING",
        ),
        (
            "x509::ext::KeyUsage (alias)",
            "03020302",
            false,
            "BIT STRING unused bits not zero",
        ),
        (
            "x509::ext::KeyUsage (alias)",
            "230403020180",
            false,
            "constructed BIT STRING",
        ),
        (
            "x509::ext::GeneralNames (alias)",
            "300482810161",
            false,
            "long-form length inside",
        ),
        (
            "x509::AlgorithmIdentifier",
            "300606022a860500",
            false,
            "OID whose last subidentifier does not end",
        ),
        ("Texts", texts, true, "valid strings and times"),
        ("Texts", &bad_printable, false, "'@' in a PrintableString"),
    ];
    check_rows(rows);
}

/// Each row's answer from `from_der` and from `check_constraints` on the
/// element; every wrong one is listed before the test fails.
fn check_rows(rows: &[(&str, &str, bool, &str)]) {
    let targets = all_targets();
    let mut wrong = Vec::new();
    for (name, hex, der, what) in rows {
        let t = targets
            .iter()
            .find(|t| t.name == *name)
            .expect("a target of that name");
        let input = parse_hex(hex).unwrap();
        assert_eq!(
            strict::accepts(&t.schema, &input).is_ok(),
            *der,
            "strict reader on {}",
            hex
        );
        let verdict = |accepted: bool| if accepted { "accepts" } else { "refuses" };
        let derived = (t.from_der)(&input);
        if derived.is_ok() != *der {
            wrong.push(format!(
                "{}: from_der {} {} ({}) {:?}",
                name,
                verdict(derived.is_ok()),
                hex,
                what,
                derived
            ));
        }
        let (_, any) = Any::read_der(&input).expect("one DER element");
        let checked = (t.check)(&any);
        if checked.is_ok() != *der {
            wrong.push(format!(
                "{}: check_constraints {} {} ({}) {:?}",
                name,
                verdict(checked.is_ok()),
                hex,
                what,
                checked
            ));
        }
    }
    for w in &wrong {
        eprintln!("{}", w);
    }
    assert!(wrong.is_empty(), "{} wrong answers", wrong.len());
}
