//! Hostile input against derived decoders, checks and encoders: one row per
//! kind of input that has brought trusted ASN.1 parsers down (deep nesting of
//! every shape, recursive types through `Vec` and `Box`, a recursive
//! CHOICE, lengths that claim more than there is, long tags, empty
//! primitives, end-of-contents where none belongs). Each row runs on a
//! thread with a small stack and must end in a value or an error, never an
//! abort; deep rows must be refused for their depth.

use tlvcore::*;
use tlvcore_e2e::*;

/// Tree ::= SEQUENCE { label UTF8String, children SEQUENCE OF Tree }
#[derive(DerSequence, ToDerSequence, ToStatic, Debug, Clone, PartialEq)]
pub struct Tree<'a> {
    pub label: Utf8String<'a>,
    pub children: Vec<Tree<'a>>,
}

#[derive(BerSequence, Debug, Clone, PartialEq)]
pub struct BerTree<'a> {
    pub label: Utf8String<'a>,
    pub children: SequenceOf<BerTree<'a>>,
}

/// Node ::= SEQUENCE { next Node OPTIONAL }
#[derive(DerSequence, ToDerSequence, ToStatic, Debug, Clone, PartialEq)]
pub struct Node {
    #[optional]
    pub next: Option<Box<Node>>,
}

#[derive(BerSequence, Debug, Clone, PartialEq)]
pub struct BerNode {
    #[optional]
    pub next: Option<Box<BerNode>>,
}

/// Chain ::= SEQUENCE { next [0] IMPLICIT Chain OPTIONAL }
#[derive(DerSequence, ToDerSequence, Debug, Clone, PartialEq)]
pub struct Chain {
    #[tag_implicit(0)]
    #[optional]
    pub next: Option<Box<Chain>>,
}

/// Filter ::= CHOICE { and [0] SET OF Filter, not [2] Filter,
///     present [7] OCTET STRING }, LDAP's shape (implicit tags).
#[derive(DerChoice, ToDerChoice, ToStatic, Debug, Clone, PartialEq)]
pub enum Filter<'a> {
    #[tag_implicit(0)]
    And(SetOf<Filter<'a>>),
    #[tag_explicit(2)]
    Not(Box<Filter<'a>>),
    #[tag_implicit(7)]
    Present(OctetString<'a>),
}

#[derive(BerChoice, Debug, Clone, PartialEq)]
pub enum BerFilter<'a> {
    #[tag_implicit(0)]
    And(SetOf<BerFilter<'a>>),
    #[tag_explicit(2)]
    Not(Box<BerFilter<'a>>),
    #[tag_implicit(7)]
    Present(OctetString<'a>),
}

/// A SEQUENCE around a filter: the CHOICE as a field, boxed.
#[derive(DerSequence, ToDerSequence, Debug, Clone, PartialEq)]
pub struct Search<'a> {
    pub base: OctetString<'a>,
    pub filter: Box<Filter<'a>>,
}

/// Elements nested in one another, built in linear time however deep:
/// `levels` wrappers from the outermost in, each an identifier and the
/// content before the element it wraps, around `core`.
fn nest(levels: &[(u8, &[u8])], core: &[u8]) -> Vec<u8> {
    let mut sizes = vec![0usize; levels.len()];
    let mut inner = core.len();
    for (k, (_, prefix)) in levels.iter().enumerate().rev() {
        sizes[k] = prefix.len() + inner;
        inner = 1 + length(sizes[k]).len() + sizes[k];
    }
    let mut out = Vec::with_capacity(inner);
    for ((id, prefix), size) in levels.iter().zip(sizes) {
        out.push(*id);
        out.extend(length(size));
        out.extend_from_slice(prefix);
    }
    out.extend_from_slice(core);
    out
}

/// `depth` trees, each the only child of the one around it.
fn tree(depth: usize) -> Vec<u8> {
    let label = tlv(&[0x0c], b"t");
    let core = seq(&[&tlv(&[0x0c], b"leaf"), &seq(&[])]);
    let level: [(u8, &[u8]); 2] = [(0x30, &label), (0x30, &[])];
    nest(&level.repeat(depth), &core)
}

/// `30 02 30 02 … 30 00`: `depth` nodes inside the outermost.
fn nodes(depth: usize) -> Vec<u8> {
    nest(&[(0x30, &[][..])].repeat(depth + 1), &[])
}

/// `30 … a0 … a0 00`: the optional `[0] IMPLICIT` field of each level.
fn chain(depth: usize) -> Vec<u8> {
    let mut levels = vec![(0x30, &[][..])];
    levels.extend([(0xa0, &[][..])].repeat(depth));
    nest(&levels, &[])
}

/// `depth` NOTs around a present, or `depth` ANDs of one filter each.
fn filters(depth: usize, and: bool) -> Vec<u8> {
    let id = if and { 0xa0 } else { 0xa2 };
    nest(&[(id, &[][..])].repeat(depth), &tlv(&[0x87], b"cn"))
}

/// The outcome of `f` run on a thread of 256 KiB of stack: `Some` of what
/// it returned, `None` should it panic. A stack overflow aborts the whole
/// test binary, which is the fault these rows exist to catch.
fn on_small_stack<R: Send + 'static>(f: impl FnOnce() -> R + Send + 'static) -> Option<R> {
    std::thread::Builder::new()
        .stack_size(256 * 1024)
        .spawn(f)
        .unwrap()
        .join()
        .ok()
}

/// What a decode came to: "ok" or the error's text.
fn outcome<T, E: std::fmt::Display>(r: Result<T, E>) -> String {
    match r {
        Ok(_) => "ok".to_string(),
        Err(e) => e.to_string(),
    }
}

type Decoder = fn(&[u8]) -> String;

// A decoder of one type as a plain function of the input: the type's
// lifetime is inferred for each call.
macro_rules! der {
    ($t:ty) => {
        (|b: &[u8]| outcome(<$t>::from_der_exact(b))) as Decoder
    };
}
macro_rules! ber {
    ($t:ty) => {
        (|b: &[u8]| outcome(<$t>::from_ber_exact(b))) as Decoder
    };
}
macro_rules! check {
    ($t:ty) => {
        (|b: &[u8]| match Any::read_der(b) {
            Ok((_, any)) => outcome(<$t>::check_constraints(&any)),
            Err(e) => e.to_string(),
        }) as Decoder
    };
}

/// Every decoder of one shape of nesting, by name.
fn decoders(shape: &str) -> Vec<(&'static str, Decoder)> {
    match shape {
        "tree" => vec![
            ("Tree der", der!(Tree)),
            ("Tree ber", ber!(Tree)),
            ("Tree check", check!(Tree)),
            ("BerTree", ber!(BerTree)),
        ],
        "node" => vec![
            ("Node der", der!(Node)),
            ("Node ber", ber!(Node)),
            ("Node check", check!(Node)),
            ("BerNode", ber!(BerNode)),
            ("Sequence", der!(Sequence)),
            ("Vec<Any>", der!(Vec<Any>)),
            ("Any ber", ber!(Any)),
        ],
        "chain" => vec![
            ("Chain der", der!(Chain)),
            ("Chain ber", ber!(Chain)),
            ("Chain check", check!(Chain)),
        ],
        "filter" => vec![
            ("Filter der", der!(Filter)),
            ("Filter ber", ber!(Filter)),
            ("Filter check", check!(Filter)),
            ("BerFilter", ber!(BerFilter)),
        ],
        _ => unreachable!(),
    }
}

fn nested(shape: &str, depth: usize) -> Vec<u8> {
    match shape {
        "tree" => tree(depth),
        "node" => nodes(depth),
        "chain" => chain(depth),
        "filter_not" => filters(depth, false),
        "filter_and" => filters(depth, true),
        _ => unreachable!(),
    }
}

#[test]
fn nesting_of_every_shape_is_bounded_at_any_depth() {
    let shapes = [
        ("tree", "tree"),
        ("node", "node"),
        ("chain", "chain"),
        ("filter_not", "filter"),
        ("filter_and", "filter"),
    ];
    for (input, shape) in shapes.iter() {
        for &depth in &[5usize, 200, 5_000, 200_000] {
            let bytes = nested(input, depth);
            for (name, decode) in decoders(shape) {
                let bytes = bytes.clone();

                let got = on_small_stack(move || decode(&bytes))
                    .unwrap_or_else(|| panic!("{} of {} {} panicked", name, input, depth));

                if depth <= 5 {
                    assert_eq!(got, "ok", "{} of {} nested {}", name, input, depth);
                } else if !["Any ber", "Sequence", "Vec<Any>"].contains(&name) {
                    assert!(
                        got.contains("nesting deeper than 32"),
                        "{} of {} nested {}: {}",
                        name,
                        input,
                        depth,
                        got
                    );
                }
            }
        }
    }
}

#[test]
fn the_budget_covers_real_depths_and_can_be_set_per_call() {
    // Within the default: 12 trees are 24 levels (a tree and its list).
    let within = tree(12);
    assert!(Tree::from_der_exact(&within).is_ok());
    assert_eq!(
        with_depth_limit(10, || Tree::from_der_exact(&within))
            .unwrap_err()
            .error(),
        &Error::DepthExceeded { limit: 10 }
    );
    // Deeper than the default, allowed for one call, and only that one.
    let deep = nodes(100);
    assert!(Node::from_der_exact(&deep).is_err());
    let node = with_depth_limit(200, || Node::from_der_exact(&deep)).unwrap();
    assert!(Node::from_der_exact(&deep).is_err());
    // Where the refusal lies: the element past the limit.
    let err = Node::from_der_exact(&deep).unwrap_err();
    let mut at = &deep[..];
    for _ in 0..MAX_DEPTH {
        at = Any::read_der(at).unwrap().1.data;
    }
    assert_eq!(err.offset(), deep.len() - at.len());
    assert!(
        err.to_string().ends_with("Node: nesting deeper than 32"),
        "{}",
        err
    );
    // Encoding and checking keep to the same budget.
    assert_eq!(
        node.to_der_vec().unwrap_err().to_string(),
        "cannot encode: nesting deeper than 32"
    );
    assert_eq!(with_depth_limit(200, || node.to_der_vec()).unwrap(), deep);
    let (_, any) = Any::read_der(&deep).unwrap();
    assert!(Node::check_constraints(&any).is_err());
    assert!(with_depth_limit(200, || Node::check_constraints(&any)).is_ok());
    // The budget spent inside is all given back.
    assert!(Node::from_der_exact(&nodes(MAX_DEPTH - 1)).is_ok());
}

#[test]
fn recursive_types_through_box_round_trip() {
    let cases: Vec<Vec<u8>> = vec![
        nodes(0),
        nodes(3),
        filters(3, false),
        filters(2, true),
        tlv(
            &[0xa0],
            &[tlv(&[0x87], b"a"), tlv(&[0x87], b"b"), filters(1, false)].concat(),
        ),
    ];
    for bytes in cases.iter() {
        if bytes[0] == 0x30 {
            let node = Node::from_der_exact(bytes).unwrap();
            assert_eq!(&node.to_der_vec().unwrap(), bytes);
            assert!(BerNode::from_ber_exact(bytes).is_ok());
            let owned: Node = node.to_static();
            assert_eq!(owned, node);
        } else {
            let filter = Filter::from_der_exact(bytes).unwrap();
            assert_eq!(&filter.to_der_vec().unwrap(), bytes, "{:02x?}", bytes);
            let owned: Filter<'static> = filter.to_static();
            assert_eq!(owned, filter);
            assert!(BerFilter::from_ber_exact(bytes).is_ok());
            let search = seq(&[&octets(b"dc=org"), bytes]);
            let decoded = Search::from_der_exact(&search).unwrap();
            assert_eq!(*decoded.filter, filter);
            assert_eq!(decoded.to_der_vec().unwrap(), search);
        }
    }
    let bytes = chain(3);
    let value = Chain::from_der_exact(&bytes).unwrap();
    assert!(value.next.as_ref().unwrap().next.is_some());
    assert_eq!(value.to_der_vec().unwrap(), bytes);
}

/// 1 MiB of input in each hostile shape that is not nesting: every row an
/// error or a value, on a small stack.
#[test]
fn hostile_rows_end_in_an_error_or_a_value() {
    const MIB: usize = 1 << 20;
    let mut many = Vec::new();
    for _ in 0..MIB / 3 {
        many.extend_from_slice(&[0x02, 0x01, 0x05]);
    }
    let long_tag: Vec<u8> = [&[0x1f][..], &vec![0x81; MIB], &[0x01, 0x00]].concat();
    let huge_arcs: Vec<u8> = [
        &[0x06, 0x83, 0x0f, 0xff, 0xff][..],
        &vec![0xff; MIB - 2],
        &[1],
    ]
    .concat();
    let mut indefinite = [0x30, 0x80].repeat(MIB / 4);
    indefinite.extend([0, 0].repeat(MIB / 4));
    let mut segments = [0x24, 0x80].repeat(MIB / 4);
    segments.extend_from_slice(&[0x04, 0x01, 0x61]);
    segments.extend([0, 0].repeat(MIB / 4));
    let rows: Vec<(&str, Vec<u8>, Decoder)> = vec![
        (
            "SEQUENCE OF 350k INTEGERs, der",
            seq(&[&many]),
            der!(Vec<u32>),
        ),
        (
            "SEQUENCE OF 350k INTEGERs, ber",
            seq(&[&many]),
            ber!(SetOf<u8>),
        ),
        ("deep definite, walked", nodes(MIB / 2), |b| {
            outcome(Any::read_der(b).and_then(|(_, a)| a.walk(true, &mut |_, _| {})))
        }),
        ("deep indefinite, Any", indefinite.clone(), ber!(Any)),
        ("deep indefinite, Tree", indefinite, ber!(Tree)),
        ("nested constructed strings", segments, ber!(OctetString)),
        ("a tag of 1 MiB", long_tag, ber!(Any)),
        ("an OID of huge arcs", huge_arcs, der!(Oid)),
        (
            "length claims 4 GiB",
            vec![0x30, 0x84, 0xff, 0xff, 0xff, 0xff, 0x02],
            der!(Tree),
        ),
        (
            "length claims 2^63",
            [&[0x30, 0x88, 0x7f][..], &[0xff; 7]].concat(),
            ber!(Tree),
        ),
        (
            "a SEQUENCE OF claiming more",
            vec![0x30, 0x06, 0x02, 0x7f, 0x01],
            der!(Vec<u8>),
        ),
        ("empty INTEGER", vec![0x02, 0x00], der!(u32)),
        ("empty INTEGER, ber", vec![0x02, 0x00], ber!(Integer)),
        ("empty BOOLEAN", vec![0x01, 0x00], ber!(bool)),
        ("empty BIT STRING", vec![0x03, 0x00], ber!(BitString)),
        ("end-of-contents as a value", vec![0x00, 0x00], ber!(Node)),
        (
            "end-of-contents in a definite SEQUENCE",
            vec![0x30, 0x02, 0x00, 0x00],
            der!(Node),
        ),
        (
            "end-of-contents with content",
            vec![0x30, 0x80, 0x00, 0x01, 0x00, 0x00, 0x00],
            ber!(Any),
        ),
        (
            "end-of-contents constructed",
            vec![0x30, 0x80, 0x20, 0x00],
            ber!(Node),
        ),
    ];
    for (name, bytes, decode) in rows {
        let got =
            on_small_stack(move || decode(&bytes)).unwrap_or_else(|| panic!("{} panicked", name));
        assert!(!got.is_empty(), "{}", name);
    }
}
