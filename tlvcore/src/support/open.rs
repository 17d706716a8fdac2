//! Open types: a value whose type an OBJECT IDENTIFIER elsewhere in the
//! structure selects (`ANY DEFINED BY`, and the information-object tables
//! of X.681 keyed by an identifier), and `Encapsulated`, a value carried
//! inside an OCTET STRING as X.509's extension values are.

use crate::error::nom;
use crate::error::tag::Tag;
use crate::error::{flatten, Error, InvalidValue, ParseResult, Result};
use crate::support::fields::{
    entry_rules, field_failed, has_tag, noted, Decode, Fields, ReadRules,
};
use crate::traits::{CheckDerConstraints, FromBer, FromDer, Tagged, ToStatic};
use crate::types::oid::Oid;
use crate::types::tagged::check_outer;
use crate::wire::any::read as read_element;
use crate::wire::any::Any;
use crate::wire::depth::{ascend, descend};
use crate::wire::header::Header;
use core::convert::TryFrom;

/// A set of alternatives, one of them chosen by an OBJECT IDENTIFIER read
/// before it: the parameters of an `AlgorithmIdentifier`, the value of an
/// `Extension`, of an `Attribute`, the content of a `ContentInfo`.
///
/// It is implemented on an enum with one variant an identifier: the
/// variant holds the alternative's value as its field type reads it (a
/// type of the runtime, a derived struct, an `Option` for a value that may
/// be absent, nothing for one that must be absent), and a catch-all
/// variant, if there is one, holds the value of the identifiers no variant
/// has as the field reads it untyped (`Option<Any>` for `ANY DEFINED BY
/// … OPTIONAL`, `Any` where the value must be there, `OctetString` for an
/// extension's value); without one, such an identifier is refused by
/// [`unknown_id`]. The struct that holds the selecting identifier reads it
/// as an [`Oid`] field, then reads this field with
/// [`decode_defined_by`](OpenType::decode_defined_by) given that field.
///
/// What a derive on such an enum emits, for
/// `enum Params<'a> { #[oid(1.2.840.113549.1.1.1)] Rsa(Option<Null>),
/// #[oid(1.3.101.112)] Ed25519, #[other] Other(Option<Any<'a>>) }`:
///
/// - `IDS`: `&[oid!("…"), …]`, the identifiers in the order of the
///   variants (a repeated one stops the build, as a CHOICE's tags do);
/// - `decode_defined_by`: one `match id.selector()` whose arms are the
///   variants, each `K if *id == Self::IDS[k] =>` with `K` a constant
///   `Self::IDS[k].const_selector()` ([`Oid::selector`]), reading the
///   variant's field with [`read_alternative`] under the `rules` given (a
///   variant without a field reads nothing and returns `bytes` as they
///   are); the last arm the catch-all's field read the same way, or
///   `Err(unknown_id(bytes))`. No other work: an open-type field costs what
///   its alternative costs as a plain field, plus one switch on a word and
///   one comparison of the identifier in full;
/// - `NESTS` false when every alternative is of the runtime's flat types
///   (`Option<Null>`, `Oid`, `Any`, …, told by name), so that the struct
///   around the field spends no level of the nesting budget; otherwise
///   left true, which a recursive type needs;
/// - `id`: `Some(Self::IDS[k].clone())` for each variant, which copies no
///   octets, and `None` for the catch-all;
/// - `ToDer` (feature `std`), delegating to the variant's field; a variant
///   without one writes nothing: `to_der_len` 0, and no header.
///
/// A variant whose value is much larger than the others' is best boxed
/// (`Option<Box<RsassaPssParams>>`, which the derive reads as
/// `Option<RsassaPssParams>` and boxes): the enum is as large
/// as its largest variant, and every reading moves it.
///
/// The derive of the struct around it reads the field after its
/// identifier, `#[defined_by(algorithm)]`, and before writing it calls
/// [`check_id`](OpenType::check_id), which refuses a value whose variant
/// is not the one the identifier selects, so that whatever is written
/// reads back as the value that was. Its DER check is its DER reading, as
/// for every derived struct: the alternative's own DER rules apply, and an
/// unknown alternative's `Any` is checked as a whole element tree.
///
/// A hand-written impl, with the two provided readers:
///
/// ```
/// use tlvcore::open::{read_alternative, ReadRules};
/// use tlvcore::*;
///
/// const RSA_ENCRYPTION: Oid<'static> = oid!("1.2.840.113549.1.1.1");
/// const ED25519: Oid<'static> = oid!("1.3.101.112");
///
/// #[derive(Debug, PartialEq)]
/// enum Params<'a> {
///     Rsa(Option<Null>),
///     Ed25519,
///     Other(Option<Any<'a>>),
/// }
///
/// impl<'a> OpenType<'a> for Params<'a> {
///     const IDS: &'static [Oid<'static>] = &[RSA_ENCRYPTION, ED25519];
///     fn decode_defined_by(
///         id: &Oid<'a>,
///         bytes: &'a [u8],
///         rules: impl ReadRules,
///     ) -> ParseResult<'a, Self> {
///         const RSA: u64 = RSA_ENCRYPTION.const_selector();
///         const EDDSA: u64 = ED25519.const_selector();
///         match id.selector() {
///             RSA if *id == Self::IDS[0] => {
///                 let (rest, v) = read_alternative(bytes, rules)?;
///                 Ok((rest, Params::Rsa(v)))
///             }
///             EDDSA if *id == Self::IDS[1] => Ok((bytes, Params::Ed25519)),
///             _ => {
///                 let (rest, v) = read_alternative(bytes, rules)?;
///                 Ok((rest, Params::Other(v)))
///             }
///         }
///     }
///     fn id(&self) -> Option<Oid<'static>> {
///         match self {
///             Params::Rsa(_) => Some(Self::IDS[0].clone()),
///             Params::Ed25519 => Some(Self::IDS[1].clone()),
///             Params::Other(_) => None,
///         }
///     }
/// }
///
/// // rsaEncryption with NULL parameters, and with none.
/// let (rest, p) = Params::from_der_defined_by(&RSA_ENCRYPTION, b"\x05\x00").unwrap();
/// assert!(rest.is_empty() && p == Params::Rsa(Some(Null)));
/// let (_, p) = Params::from_der_defined_by(&RSA_ENCRYPTION, b"").unwrap();
/// assert_eq!(p, Params::Rsa(None));
/// // Ed25519 reads nothing: what follows is the enclosing struct's to refuse.
/// let (rest, p) = Params::from_der_defined_by(&ED25519, b"\x05\x00").unwrap();
/// assert!(p == Params::Ed25519 && rest == b"\x05\x00");
/// // Written under the wrong identifier, a value is refused.
/// assert!(p.check_id(&RSA_ENCRYPTION).is_err());
/// assert!(Params::Other(None).check_id(&ED25519).is_err());
/// assert!(Params::Other(None).check_id(&oid!("1.2.3")).is_ok());
/// ```
pub trait OpenType<'a, E = Error>: Sized {
    /// The identifiers of the known alternatives.
    const IDS: &'static [Oid<'static>];

    /// Whether an alternative may read values of other types nested inside
    /// it without end (see [`FromDer::NESTS`]): the derive says none does
    /// when none of their types does, so that the struct around the field
    /// spends none of the nesting budget.
    #[doc(hidden)]
    const NESTS: bool = true;

    /// The value of the alternative `id` selects, read from the front of
    /// `bytes` under `rules`, and what follows it.
    fn decode_defined_by(
        id: &Oid<'a>,
        bytes: &'a [u8],
        rules: impl ReadRules,
    ) -> ParseResult<'a, Self, E>;

    /// The identifier of this value's alternative; `None` for the
    /// catch-all, which stands under any identifier outside `IDS`.
    fn id(&self) -> Option<Oid<'static>>;

    /// Reads the alternative `id` selects under DER rules.
    #[inline]
    fn from_der_defined_by(id: &Oid<'a>, bytes: &'a [u8]) -> ParseResult<'a, Self, E> {
        Self::decode_defined_by(id, bytes, entry_rules::DER)
    }

    /// Reads the alternative `id` selects under BER rules.
    #[inline]
    fn from_ber_defined_by(id: &Oid<'a>, bytes: &'a [u8]) -> ParseResult<'a, Self, E> {
        Self::decode_defined_by(id, bytes, entry_rules::BER)
    }

    /// `Ok` if `id` selects this value's alternative: its own identifier,
    /// or, for the catch-all, one that no alternative has. What an encoder
    /// calls before writing the identifier and the value.
    fn check_id(&self, id: &Oid) -> Result<()> {
        let ok = match self.id() {
            Some(own) => own.as_bytes() == id.as_bytes(),
            None => !Self::IDS.iter().any(|k| k.as_bytes() == id.as_bytes()),
        };
        if ok {
            Ok(())
        } else {
            Err(Error::InvalidValue(MISMATCH))
        }
    }
}

const MISMATCH: &InvalidValue = &InvalidValue {
    ty: "open type",
    reason: "the value is not of the alternative its OBJECT IDENTIFIER selects",
};

const UNKNOWN: &InvalidValue = &InvalidValue {
    ty: "open type",
    reason: "no alternative has this OBJECT IDENTIFIER",
};

/// Reads one alternative's value under the rules given: what an
/// [`OpenType`] reads each variant's field with, as a derived struct reads
/// a plain field of that type.
#[cfg_attr(debug_assertions, inline)]
#[cfg_attr(not(debug_assertions), inline(always))]
pub fn read_alternative<'a, T, E>(bytes: &'a [u8], rules: impl ReadRules) -> ParseResult<'a, T, E>
where
    T: Decode<'a, E>,
{
    T::decode(bytes, rules)
}

/// The error of an identifier that no alternative has, where the open
/// type has no catch-all; noted where its value starts.
#[cold]
#[inline(never)]
pub fn unknown_id<E: From<Error>>(bytes: &[u8]) -> crate::error::nom::Err<E> {
    crate::error::trail::note(bytes, None);
    crate::error::nom::Err::Error(E::from(Error::InvalidValue(UNKNOWN)))
}

impl<'a, R: ReadRules> Fields<'a, R> {
    /// The open-type field `name`, whose alternative the identifier `id`,
    /// read before it, selects.
    #[cfg_attr(debug_assertions, inline)]
    #[cfg_attr(not(debug_assertions), inline(always))]
    pub fn defined_by<T: OpenType<'a, E>, E>(
        &mut self,
        id: &Oid<'a>,
        name: &'static str,
    ) -> core::result::Result<T, nom::Err<E>> {
        match T::decode_defined_by(id, self.rest, self.rules) {
            Ok((rest, value)) => {
                self.last = self.rest;
                self.rest = rest;
                Ok(value)
            }
            Err(e) => {
                field_failed(self.rest, name, Some(core::any::type_name::<T>()));
                Err(e)
            }
        }
    }

    /// The open-type field `name` under the explicit tag `[CLASS NUMBER]`.
    #[inline]
    pub fn explicit_defined_by<T, E, const CLASS: u8, const NUMBER: u32>(
        &mut self,
        id: &Oid<'a>,
        name: &'static str,
    ) -> core::result::Result<T, nom::Err<E>>
    where
        T: OpenType<'a, E>,
        E: From<Error>,
    {
        match explicit(self.rest, id, self.rules, CLASS, NUMBER) {
            Ok((rest, value)) => {
                self.last = self.rest;
                self.rest = rest;
                Ok(value)
            }
            Err(e) => {
                field_failed(self.rest, name, Some(core::any::type_name::<T>()));
                Err(e)
            }
        }
    }

    /// The OPTIONAL open-type field `name` under the explicit tag
    /// `[CLASS NUMBER]`, absent when the next element has another tag.
    #[inline]
    pub fn optional_explicit_defined_by<T, E, const CLASS: u8, const NUMBER: u32>(
        &mut self,
        id: &Oid<'a>,
        name: &'static str,
    ) -> core::result::Result<Option<T>, nom::Err<E>>
    where
        T: OpenType<'a, E>,
        E: From<Error>,
    {
        match next_has_tag::<E, CLASS, NUMBER>(self.rest, self.rules.is_der()) {
            Ok(false) => Ok(None),
            Ok(true) => match self.explicit_defined_by::<T, E, CLASS, NUMBER>(id, name) {
                Ok(value) => Ok(Some(value)),
                Err(e) => Err(e),
            },
            Err(e) => {
                field_failed(self.rest, name, None);
                Err(e)
            }
        }
    }
}

/// Whether the next element, if any, is tagged `[CLASS NUMBER]`; its
/// header is read without consuming it.
#[inline]
fn next_has_tag<E: From<Error>, const CLASS: u8, const NUMBER: u32>(
    bytes: &[u8],
    der: bool,
) -> core::result::Result<bool, nom::Err<E>> {
    if bytes.is_empty() {
        return Ok(false);
    }
    match Header::parse(bytes, der) {
        Ok((header, _)) => Ok(has_tag::<CLASS, NUMBER>(&header)),
        Err(e) => Err(nom::Err::Error(E::from(e))),
    }
}

/// `[class number] EXPLICIT` around the alternative `id` selects: the
/// element must hold that value and nothing more. One level of the nesting
/// budget further down where the alternatives may nest, as every explicit
/// tag.
fn explicit<'a, T, E, R>(
    bytes: &'a [u8],
    id: &Oid<'a>,
    rules: R,
    class: u8,
    number: u32,
) -> ParseResult<'a, T, E>
where
    T: OpenType<'a, E>,
    E: From<Error>,
    R: ReadRules,
{
    let (rem, any) = match read_element(bytes, rules.is_der()) {
        Ok(read) => read,
        Err(e) => return Err(nom::Err::Error(E::from(noted(bytes, e)))),
    };
    if let Err(e) =
        check_outer(&any.header, class, number).and_then(|_| any.header.assert_constructed())
    {
        return Err(nom::Err::Error(E::from(noted(bytes, e))));
    }
    // An alternative that cannot nest spends nothing, as under any tag.
    if T::NESTS {
        if let Err(e) = descend() {
            return Err(nom::Err::Error(E::from(noted(bytes, e))));
        }
    }
    let read = T::decode_defined_by(id, any.data, rules);
    if T::NESTS {
        ascend();
    }
    let (rest, value) = read?;
    if !rest.is_empty() {
        let e = Error::trailing_data("explicitly tagged value", rest.len());
        return Err(nom::Err::Error(E::from(noted(rest, e))));
    }
    Ok((rem, value))
}

/// The BER derives' read of an open-type field: the alternative `id`
/// selects, by BER rules.
#[inline]
pub fn ber_defined_by<'a, T: OpenType<'a, E>, E>(
    i: &'a [u8],
    id: &Oid<'a>,
    name: &'static str,
) -> ParseResult<'a, T, E> {
    let mut fields = Fields::new(i, entry_rules::BER);
    match fields.defined_by(id, name) {
        Ok(value) => Ok((fields.rest, value)),
        Err(e) => Err(e),
    }
}

/// [`ber_defined_by`] under the explicit tag `[CLASS NUMBER]`.
#[inline]
pub fn ber_explicit_defined_by<'a, T, E, const CLASS: u8, const NUMBER: u32>(
    i: &'a [u8],
    id: &Oid<'a>,
    name: &'static str,
) -> ParseResult<'a, T, E>
where
    T: OpenType<'a, E>,
    E: From<Error>,
{
    let mut fields = Fields::new(i, entry_rules::BER);
    match fields.explicit_defined_by::<T, E, CLASS, NUMBER>(id, name) {
        Ok(value) => Ok((fields.rest, value)),
        Err(e) => Err(e),
    }
}

/// [`ber_explicit_defined_by`] of an OPTIONAL field.
#[inline]
pub fn ber_optional_explicit_defined_by<'a, T, E, const CLASS: u8, const NUMBER: u32>(
    i: &'a [u8],
    id: &Oid<'a>,
    name: &'static str,
) -> ParseResult<'a, Option<T>, E>
where
    T: OpenType<'a, E>,
    E: From<Error>,
{
    let mut fields = Fields::new(i, entry_rules::BER);
    match fields.optional_explicit_defined_by::<T, E, CLASS, NUMBER>(id, name) {
        Ok(value) => Ok((fields.rest, value)),
        Err(e) => Err(e),
    }
}

/// An open-type field as its struct's encoder writes it: the value, once
/// [`check_id`](OpenType::check_id) has found it to be the alternative the
/// identifier field selects; otherwise the value's error and nothing
/// written, so that whatever is written reads back as the value that was.
#[cfg(feature = "std")]
pub struct DefinedBy<'v, 'a, T> {
    value: &'v T,
    id: &'v Oid<'a>,
}

#[cfg(feature = "std")]
impl<'v, 'a, T> DefinedBy<'v, 'a, T> {
    /// `value`, to be written under the identifier `id`.
    #[inline(always)]
    pub fn new(value: &'v T, id: &'v Oid<'a>) -> Self {
        DefinedBy { value, id }
    }
}

#[cfg(feature = "std")]
impl<'v, 'a, T: OpenType<'a> + crate::traits::ToDer> crate::traits::ToDer for DefinedBy<'v, 'a, T> {
    fn to_der_len(&self) -> Result<usize> {
        self.value.check_id(self.id)?;
        self.value.to_der_len()
    }
    fn write_der_header(&self, w: &mut dyn std::io::Write) -> crate::error::SerializeResult<usize> {
        self.value.check_id(self.id)?;
        self.value.write_der_header(w)
    }
    fn write_der_content(
        &self,
        w: &mut dyn std::io::Write,
    ) -> crate::error::SerializeResult<usize> {
        self.value.check_id(self.id)?;
        self.value.write_der_content(w)
    }
    fn der_form(&self) -> Result<(bool, usize)> {
        self.value.check_id(self.id)?;
        self.value.der_form()
    }
    fn encode_into(&self, out: &mut alloc::vec::Vec<u8>) -> crate::error::SerializeResult<usize> {
        self.value.check_id(self.id)?;
        self.value.encode_into(out)
    }
}

/// Stops the build, where a derived open type's identifiers are
/// evaluated, when two of its alternatives have one identifier: the later
/// could never be read.
pub const fn distinct_ids(ids: &[Oid<'static>]) {
    let mut i = 0;
    while i < ids.len() {
        let mut j = 0;
        while j < i {
            if same_octets(ids[i].const_content(), ids[j].const_content()) {
                panic!("two alternatives of an open type have one OBJECT IDENTIFIER");
            }
            j += 1;
        }
        i += 1;
    }
}

const fn same_octets(a: &[u8], b: &[u8]) -> bool {
    if a.len() != b.len() {
        return false;
    }
    let mut k = 0;
    while k < a.len() {
        if a[k] != b[k] {
            return false;
        }
        k += 1;
    }
    true
}

/// A value carried in the content of an OCTET STRING, as X.509 carries an
/// extension's value and CMS encapsulated content: the string's content is
/// exactly one value of `T`, read under the rules the string is read by.
///
/// The value borrows from the input, so under BER the string must be
/// primitive; a segmented one is refused.
#[derive(Clone, Debug, Default, PartialEq, Eq, Hash)]
pub struct Encapsulated<T>(pub T);

/// The value `read` read from a string's content, which must be all of it.
#[inline]
fn inner<T>(read: ParseResult<'_, T>) -> Result<Encapsulated<T>> {
    let (rest, v) = read.map_err(flatten::<Error>)?;
    if rest.is_empty() {
        Ok(Encapsulated(v))
    } else {
        Err(crate::support::fields::noted(
            rest,
            Error::trailing_data("the value inside an OCTET STRING", rest.len()),
        ))
    }
}

impl<'a, T: FromBer<'a>> TryFrom<Any<'a>> for Encapsulated<T> {
    type Error = Error;
    fn try_from(any: Any<'a>) -> Result<Encapsulated<T>> {
        let content = <&'a [u8]>::try_from(any)?;
        inner(T::from_ber(content))
    }
}

impl<T> Tagged for Encapsulated<T> {
    const TAG: Tag = Tag::OctetString;
}

impl<'a, T: FromDer<'a>> FromDer<'a, Error> for Encapsulated<T> {
    const NESTS: bool = T::NESTS;

    #[inline]
    fn from_der(bytes: &'a [u8]) -> ParseResult<'a, Encapsulated<T>, Error> {
        let (rest, content) = <&'a [u8]>::from_der(bytes)?;
        match inner(T::from_der(content)) {
            Ok(v) => Ok((rest, v)),
            Err(e) => Err(crate::error::nom::Err::Error(e)),
        }
    }
}

impl<T: CheckDerConstraints> CheckDerConstraints for Encapsulated<T> {
    fn check_constraints(any: &Any) -> Result<()> {
        <&[u8]>::check_constraints(any)?;
        let (rest, value) = Any::read_der(any.data)?;
        inner(Ok((rest, ())))?;
        T::check_constraints(&value)
    }
}

impl<T: ToStatic> ToStatic for Encapsulated<T> {
    type Owned = Encapsulated<T::Owned>;
    fn to_static(&self) -> Self::Owned {
        Encapsulated(self.0.to_static())
    }
}

#[cfg(feature = "std")]
impl<T: crate::traits::ToDer> crate::traits::ToDer for Encapsulated<T> {
    fn to_der_len(&self) -> Result<usize> {
        let n = self.0.to_der_len()?;
        Ok(string_header(n).der_len()? + n)
    }
    fn write_der_header(&self, w: &mut dyn std::io::Write) -> crate::error::SerializeResult<usize> {
        string_header(self.0.to_der_len()?).write_der_header(w)
    }
    fn write_der_content(
        &self,
        w: &mut dyn std::io::Write,
    ) -> crate::error::SerializeResult<usize> {
        self.0.write_der(w)
    }
    fn der_form(&self) -> Result<(bool, usize)> {
        Ok((false, self.0.to_der_len()?))
    }
}

#[cfg(feature = "std")]
fn string_header(len: usize) -> crate::wire::header::Header {
    crate::wire::header::Header::new(
        crate::error::tag::Class::Universal,
        false,
        Tag::OctetString,
        crate::wire::header::Length::Definite(len),
    )
}
