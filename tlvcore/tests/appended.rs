//! Encodings appended to a vector, lengths written after the content, held
//! to the encodings whose headers measure their content first: structs
//! built as the derives build them, every holder and tag around them, SET
//! OF order, and writers that fail or encode themselves.
#![cfg(feature = "std")]

mod common;

use common::tlv;
use std::io::Write;
use tlvcore::__private_0_1::{
    constructed_der_len, encode_struct_into, fields_der_len, shard, write_constructed_header,
    write_fields_der, EncodeFields, FieldSink,
};
use tlvcore::*;

/// One field of a struct, under its own tag or another.
#[derive(Clone)]
enum Part<const FAST: bool> {
    Int(u32),
    Bytes(Vec<u8>),
    Sub(Node<FAST>),
    Explicit(Class, u32, Node<FAST>),
    Implicit(Class, u32, Node<FAST>),
    ImplicitInt(Class, u32, u32),
    /// A value of a tag of two octets, tagged again with a short one.
    Retagged(TaggedImplicit<u32, Error, 40>),
    /// An implicit tag around an option that is absent.
    AbsentTagged(TaggedImplicit<Option<u32>, Error, 5>),
    SetOf(SetOf<OctetString<'static>>),
    Boxed(Box<Node<FAST>>),
}

/// A SEQUENCE as a derived struct is: its fields handed to the runtime's
/// sinks. `FAST` appends it through the runtime's struct encoder; the other
/// writes the header its measured content gives, then the content, as
/// every derived struct did before the appending encoder.
#[derive(Clone)]
struct Node<const FAST: bool>(Vec<Part<FAST>>);

impl<const FAST: bool> Tagged for Node<FAST> {
    const TAG: Tag = Tag::Sequence;
}

impl<const FAST: bool> EncodeFields for Node<FAST> {
    type Shard = shard::Shard3;
    fn encode_fields(&self, sink: &mut impl FieldSink) {
        for part in &self.0 {
            match part {
                Part::Int(v) => sink.field(v),
                Part::Bytes(v) => sink.field(&v[..]),
                Part::Sub(v) => sink.field(v),
                Part::Explicit(c, n, v) => sink.explicit(v, *c, *n),
                Part::Implicit(c, n, v) => sink.implicit(v, *c, *n),
                Part::ImplicitInt(c, n, v) => sink.implicit(v, *c, *n),
                Part::Retagged(v) => sink.implicit(v, Class::ContextSpecific, 2),
                Part::AbsentTagged(v) => sink.field(v),
                Part::SetOf(v) => sink.field(v),
                Part::Boxed(v) => sink.field(v),
            }
        }
    }
}

impl<const FAST: bool> ToDer for Node<FAST> {
    fn to_der_len(&self) -> Result<usize> {
        constructed_der_len(fields_der_len(self))
    }
    fn write_der_header(&self, writer: &mut dyn Write) -> SerializeResult<usize> {
        write_constructed_header(Tag::Sequence, fields_der_len(self), writer)
    }
    fn write_der_content(&self, writer: &mut dyn Write) -> SerializeResult<usize> {
        write_fields_der(self, writer)
    }
    fn encode_into(&self, out: &mut Vec<u8>) -> SerializeResult<usize> {
        if FAST {
            encode_struct_into(self, Tag::Sequence, out)
        } else {
            let h = self.write_der_header(out)?;
            Ok(h + self.write_der_content(out)?)
        }
    }
}

/// The same struct, encoded the measuring way.
fn slow(n: &Node<true>) -> Node<false> {
    Node(n.0.iter().map(slow_part).collect())
}

fn slow_part(p: &Part<true>) -> Part<false> {
    match p {
        Part::Int(v) => Part::Int(*v),
        Part::Bytes(v) => Part::Bytes(v.clone()),
        Part::Sub(v) => Part::Sub(slow(v)),
        Part::Explicit(c, n, v) => Part::Explicit(*c, *n, slow(v)),
        Part::Implicit(c, n, v) => Part::Implicit(*c, *n, slow(v)),
        Part::ImplicitInt(c, n, v) => Part::ImplicitInt(*c, *n, *v),
        Part::Retagged(v) => Part::Retagged(v.clone()),
        Part::AbsentTagged(v) => Part::AbsentTagged(v.clone()),
        Part::SetOf(v) => Part::SetOf(v.clone()),
        Part::Boxed(v) => Part::Boxed(Box::new(slow(v))),
    }
}

fn short() -> Node<true> {
    Node(vec![Part::Int(1), Part::Int(300)])
}

fn long() -> Node<true> {
    Node(vec![Part::Bytes(vec![1; 200])])
}

fn octets(items: &[&'static [u8]]) -> SetOf<OctetString<'static>> {
    SetOf(items.iter().map(|&b| OctetString::new(b)).collect())
}

/// `levels` structs, each holding the one inside and `pad` content octets.
fn chain(levels: usize, pad: usize) -> Node<true> {
    let mut node = Node(vec![Part::Int(7)]);
    for _ in 1..levels {
        node = Node(vec![Part::Sub(node), Part::Bytes(vec![0xee; pad])]);
    }
    node
}

/// The bytes of [`chain`], built from the inside out.
fn chain_bytes(levels: usize, pad: usize) -> Vec<u8> {
    let mut bytes = tlv(0x30, &[0x02, 0x01, 0x07]);
    for _ in 1..levels {
        bytes.extend(tlv(0x04, &vec![0xee; pad]));
        bytes = tlv(0x30, &bytes);
    }
    bytes
}

/// Every way to get `v`'s encoding agrees with `want`, appended after
/// other bytes too.
fn encodes_as<T: ToDer>(v: &T, want: &[u8], what: &str) {
    assert_eq!(v.to_der_vec().unwrap(), want, "{}: to_der_vec", what);
    assert_eq!(v.to_der_len().unwrap(), want.len(), "{}: to_der_len", what);
    let mut out = vec![0xaa; 3];
    assert_eq!(v.encode_into(&mut out).unwrap(), want.len(), "{}", what);
    assert_eq!((&out[..3], &out[3..]), (&[0xaa; 3][..], want), "{}", what);
    let mut written = Vec::new();
    assert_eq!(v.write_der(&mut written).unwrap(), want.len(), "{}", what);
    assert_eq!(written, want, "{}: write_der", what);
}

// Lengths that take one, two, three and four octets at the outer levels,
// the content moving up under each.
#[test]
fn nested_lengths_of_every_size() {
    let table = [
        (1, 0),
        (4, 3),
        (3, 120),
        (2, 126),
        (5, 60),
        (3, 300),
        (2, 70_000),
        (30, 2),
    ];
    for (levels, pad) in table {
        let want = chain_bytes(levels, pad);
        let what = format!("{} levels, {} octets each", levels, pad);
        encodes_as(&chain(levels, pad), &want, &what);
        let slow = slow(&chain(levels, pad));
        encodes_as(&slow, &want, &what);
    }
}

#[test]
fn tags_holders_and_set_order_match_the_measured_encoding() {
    let recipes: [(&str, fn() -> Node<true>); 9] = [
        ("explicit, short and long", || {
            Node(vec![
                Part::Explicit(Class::ContextSpecific, 0, short()),
                Part::Explicit(Class::Private, 31, long()),
                Part::Explicit(Class::Application, 0x4000, short()),
            ])
        }),
        ("implicit over a constructed struct", || {
            Node(vec![
                Part::Implicit(Class::ContextSpecific, 1, short()),
                Part::Implicit(Class::Application, 200, long()),
            ])
        }),
        ("implicit over a primitive, the identifier growing", || {
            Node(vec![
                Part::ImplicitInt(Class::ContextSpecific, 3, 5),
                Part::ImplicitInt(Class::Private, 1 << 20, 0x8000),
            ])
        }),
        ("implicit, the identifier shrinking", || {
            Node(vec![Part::Retagged(TaggedImplicit::new(9)), Part::Int(2)])
        }),
        ("implicit around an absent option", || {
            Node(vec![Part::AbsentTagged(TaggedImplicit::new(None))])
        }),
        ("SET OF out of order, with equal prefixes", || {
            let items = octets(&[&[2], &[1, 0], &[1], &[], &[1, 1]]);
            Node(vec![Part::SetOf(items), Part::Int(0)])
        }),
        ("empty struct and empty SET OF", || {
            Node(vec![Part::Sub(Node(vec![])), Part::SetOf(octets(&[]))])
        }),
        ("boxed and deep under tags", || {
            let inner = Node(vec![Part::Explicit(
                Class::ContextSpecific,
                2,
                chain(6, 40),
            )]);
            Node(vec![
                Part::Boxed(Box::new(inner)),
                Part::Implicit(Class::Private, 7, chain(3, 130)),
            ])
        }),
        ("long content after a long field", || {
            Node(vec![
                Part::Bytes(vec![3; 1000]),
                Part::Sub(long()),
                Part::Int(u32::MAX),
            ])
        }),
    ];
    for (what, build) in recipes {
        let fast = build();
        let slow = slow(&fast);
        let mut want = Vec::new();
        slow.write_der_header(&mut want).unwrap();
        slow.write_der_content(&mut want).unwrap();
        encodes_as(&fast, &want, what);
        encodes_as(&slow, &want, what);
        // Read back by DER: the SET OF came out in its order.
        assert!(Any::from_der_exact(&want).is_ok(), "{}", what);
        // The holders around it write what it writes.
        encodes_as(&Some(&fast), &want, what);
        encodes_as(&Box::new(fast.clone()), &want, what);
        let mut seq = tlv(0x30, &[want.clone(), want.clone()].concat());
        encodes_as(&vec![fast.clone(), fast.clone()], &seq, what);
        seq[0] = 0xa4;
        encodes_as(
            &TaggedImplicit::<_, Error, 4>::new(vec![fast.clone(), fast]),
            &seq,
            what,
        );
    }
    let set = octets(&[&[2], &[1, 0], &[1]]);
    let want = tlv(0x31, &common::hex("04 01 01  04 01 02  04 02 01 00"));
    encodes_as(&set, &want, "SET OF sorted");
    let none: Option<Node<true>> = None;
    encodes_as(&none, &[], "absent option");
}

/// An encoder with only the three required methods, whose content is a
/// value it writes with `write_der`: inside an appended encoding, where the
/// buffer of `write_der` is in use.
struct ByHand(Node<true>);

impl ToDer for ByHand {
    fn to_der_len(&self) -> Result<usize> {
        Ok(Header::new(
            Class::Private,
            true,
            Tag(9),
            Length::Definite(self.0.to_der_len()?),
        )
        .der_len()?
            + self.0.to_der_len()?)
    }
    fn write_der_header(&self, w: &mut dyn Write) -> SerializeResult<usize> {
        let len = Length::Definite(self.0.to_der_len()?);
        Header::new(Class::Private, true, Tag(9), len).write_der_header(w)
    }
    fn write_der_content(&self, w: &mut dyn Write) -> SerializeResult<usize> {
        self.0.write_der(w)
    }
}

/// A writer that fails after `room` octets, and encodes a value of its own
/// while it is written to.
struct Meddling {
    room: usize,
    got: Vec<u8>,
    own: Vec<u8>,
}

impl Write for Meddling {
    fn write(&mut self, buf: &[u8]) -> std::io::Result<usize> {
        chain(3, 200).write_der(&mut self.own).unwrap();
        if self.got.len() + buf.len() > self.room {
            return Err(std::io::Error::new(std::io::ErrorKind::Other, "full"));
        }
        self.got.extend_from_slice(buf);
        Ok(buf.len())
    }
    fn flush(&mut self) -> std::io::Result<()> {
        Ok(())
    }
}

#[test]
fn writers_inside_encodings_and_failing_writers() {
    let inner = chain(4, 150);
    let nested = Node::<true>(vec![Part::Int(1), Part::Sub(inner.clone())]);
    let hand = ByHand(nested.clone());
    let want = tlv(0xe9, &nested.to_der_vec().unwrap());
    encodes_as(&hand, &want, "by hand, around a struct");
    encodes_as(
        &vec![ByHand(inner.clone())],
        &tlv(0x30, &tlv(0xe9, &chain_bytes(4, 150))),
        "in a SEQUENCE OF",
    );

    let own = chain_bytes(3, 200);
    for room in [0, 10, usize::MAX] {
        let mut w = Meddling {
            room,
            got: Vec::new(),
            own: Vec::new(),
        };
        let written = nested.write_der(&mut w);
        let whole = nested.to_der_vec().unwrap();
        if room == usize::MAX {
            assert_eq!(written.unwrap(), whole.len());
            assert_eq!(w.got, whole);
        } else {
            assert!(
                matches!(written, Err(SerializeError::Io(_))),
                "room {}",
                room
            );
        }
        assert_eq!(w.own, own, "the writer's own encoding, room {}", room);
        // The buffer came back and works.
        encodes_as(&nested, &whole, "after the writer");
    }
}

/// Nested past the budget, each encoder refuses rather than recursing on,
/// in a thread with a small stack; within the budget a chain as deep as it
/// allows encodes.
#[test]
fn nesting_budget_holds_for_appended_encodings() {
    std::thread::Builder::new()
        .stack_size(256 * 1024)
        .spawn(|| {
            let deep = chain(MAX_DEPTH + 2, 1);
            let measured = slow(&deep);
            let refused = Error::DepthExceeded { limit: MAX_DEPTH };
            assert!(matches!(deep.to_der_vec(), Err(SerializeError::Asn1(ref e)) if *e == refused));
            assert!(
                matches!(measured.to_der_vec(), Err(SerializeError::Asn1(ref e)) if *e == refused)
            );
            // The budget runs out at the same level either way.
            for levels in MAX_DEPTH - 1..MAX_DEPTH + 3 {
                let fast = chain(levels, 1);
                let ok = (fast.to_der_vec().is_ok(), slow(&fast).to_der_vec().is_ok());
                assert!(ok.0 == ok.1, "{} levels: {:?}", levels, ok);
            }
            let mut sink = Vec::new();
            assert!(deep.write_der(&mut sink).is_err());
            encodes_as(
                &chain(MAX_DEPTH, 1),
                &chain_bytes(MAX_DEPTH, 1),
                "as deep as allowed",
            );
            let deeper = with_depth_limit(100, || chain(80, 0).to_der_vec().unwrap());
            assert_eq!(deeper, chain_bytes(80, 0));
        })
        .unwrap()
        .join()
        .unwrap();
}
