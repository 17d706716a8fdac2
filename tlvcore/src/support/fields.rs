//! What derived decoders call around their field statements: the end of a
//! SEQUENCE's content, a DEFAULT value under DER, the split of a SET's
//! content into one element per field, and the traits of the DER derives'
//! content decoder. Out of line and not generic where it can be, so that
//! each derived struct instantiates little of it.

use crate::error::from_nom_error;
use crate::error::nom;
use crate::error::tag::{Class, Tag};
use crate::error::{DerRule, Error, InvalidValue, ParseResult, Result};
use crate::support::shard::Shard;
use crate::traits::{FromBer, FromDer, Probe, Tagged};
use crate::types::tagged::TaggedValue;
use crate::wire::any::Any;
use crate::wire::header::Header;

/// Content left after the last field of a DER SEQUENCE (or inside a slot
/// of a SET, after its field): DER allows none.
#[inline]
pub fn expect_empty(rest: &[u8]) -> Result<()> {
    if rest.is_empty() {
        Ok(())
    } else {
        Err(trailing(rest))
    }
}

/// Content left after the last field of a BER SEQUENCE: later versions of
/// a schema may add elements at the end, so complete, well-formed elements
/// are skipped; anything else is an error.
#[inline]
pub fn expect_elements(rest: &[u8]) -> Result<()> {
    if rest.is_empty() {
        Ok(())
    } else {
        skip_elements(rest)
    }
}

#[inline(never)]
fn skip_elements(mut rest: &[u8]) -> Result<()> {
    while !rest.is_empty() {
        let (after, any) = Any::read_ber(rest).map_err(|e| noted(rest, e))?;
        // Skipped, not unchecked: an extension is still a BER value.
        crate::types::tree::check_tree(&any, false).map_err(|e| noted(rest, e))?;
        rest = after;
    }
    Ok(())
}

#[cold]
#[inline(never)]
fn trailing(rest: &[u8]) -> Error {
    noted(rest, Error::trailing_data("the last field", rest.len()))
}

/// An error found in `at`, noted there (no type to name).
#[cold]
#[inline(never)]
pub(crate) fn noted(at: &[u8], e: Error) -> Error {
    crate::error::trail::note(at, None);
    e
}

/// A field's reader failed at `at`: the note names the field, and its
/// type where no reader inside named the element.
#[cold]
#[inline(never)]
pub(super) fn field_failed(at: &[u8], name: &'static str, ty: Option<&'static str>) {
    crate::error::trail::note_field(at, name, ty);
}

/// The next field, `name`, of a BER derive's struct, read by its type's
/// BER reader: a failure notes the field's name where its element starts.
#[doc(hidden)]
#[cfg_attr(debug_assertions, inline)]
#[cfg_attr(not(debug_assertions), inline(always))]
pub fn ber_field<'a, T: FromBer<'a, E>, E>(
    bytes: &'a [u8],
    name: &'static str,
) -> ParseResult<'a, T, E> {
    match T::from_ber(bytes) {
        Ok(read) => Ok(read),
        Err(e) => {
            field_failed(bytes, name, Some(core::any::type_name::<T>()));
            Err(e)
        }
    }
}

/// A DEFAULT written out, placed at its element, which starts at `at`.
#[cold]
#[inline(never)]
fn default_refused(at: &[u8], name: &'static str, e: Error) -> Error {
    // The element was read whole: what was noted before is stale.
    crate::error::trail::note_restart(at);
    crate::error::trail::note_field(at, name, None);
    e
}

/// A field kept in a `Box`, as a recursive type keeps itself: its decoders
/// read the value the box holds, and box it here.
#[inline]
pub fn boxed<T>(value: T) -> alloc::boxed::Box<T> {
    alloc::boxed::Box::new(value)
}

/// [`boxed`] of an optional field.
#[inline]
pub fn boxed_option<T>(value: Option<T>) -> Option<alloc::boxed::Box<T>> {
    value.map(alloc::boxed::Box::new)
}

/// The value of a DEFAULT field under DER: the default when the element
/// is absent, and an error when it is present with the default's value,
/// which DER forbids encoding (X.690 11.5).
#[inline]
pub(crate) fn der_default<T: PartialEq>(value: Option<T>, default: T) -> Result<T> {
    match value {
        None => Ok(default),
        Some(v) if v == default => Err(Error::NonDer(DerRule::DefaultEncoded)),
        Some(v) => Ok(v),
    }
}

/// Whether an element with this header is the component of a SET that a
/// field of this type holds: the type's own tag, also for an optional one.
pub trait SetMember {
    /// Whether the element is this field's component.
    fn is_member(header: &Header) -> bool;
}

impl<T: Probe> SetMember for T {
    #[inline]
    fn is_member(header: &Header) -> bool {
        T::probe(header)
    }
}

impl<T: Probe> SetMember for Option<T> {
    #[inline]
    fn is_member(header: &Header) -> bool {
        T::probe(header)
    }
}

/// The matcher of a field tagged `[CLASS NUMBER]`.
#[inline]
pub fn has_tag<const CLASS: u8, const NUMBER: u32>(header: &Header) -> bool {
    header.class == Class::from_bits(CLASS) && header.tag == Tag(NUMBER)
}

/// Splits the content of a SET into one slot per field: each element goes
/// to the first field whose matcher takes it and whose slot is still
/// empty; a field without an element gets an empty slot, which its
/// statements read as absent. BER takes the components in any order and
/// skips elements no field takes (extensions); DER wants each element
/// taken and the elements in ascending tag order (X.690 10.3).
#[inline]
pub fn set_components<'a, const N: usize>(
    content: &'a [u8],
    der: bool,
    members: [fn(&Header) -> bool; N],
) -> Result<[&'a [u8]; N]> {
    let mut slots: [&'a [u8]; N] = [&[]; N];
    let mut at = content;
    split_set(content, der, &members, &mut slots, &mut at).map_err(|e| noted(at, e))?;
    Ok(slots)
}

// One body for every field count.
#[inline(never)]
fn split_set<'a>(
    mut content: &'a [u8],
    der: bool,
    members: &[fn(&Header) -> bool],
    slots: &mut [&'a [u8]],
    at: &mut &'a [u8],
) -> Result<()> {
    let mut last: Option<(Class, Tag)> = None;
    while !content.is_empty() {
        // Where an error of this element is reported.
        *at = content;
        let (rest, any) = if der {
            Any::read_der(content)?
        } else {
            Any::read_ber(content)?
        };
        let element = &content[..content.len() - rest.len()];
        content = rest;
        let key = (any.header.class, any.header.tag);
        if der {
            if let Some(previous) = last {
                if key <= previous {
                    return Err(Error::NonDer(DerRule::SetComponentOrder));
                }
            }
            last = Some(key);
        }
        let mut taken = false;
        let mut matched = false;
        for (member, slot) in members.iter().zip(slots.iter_mut()) {
            if member(&any.header) {
                matched = true;
                if slot.is_empty() {
                    *slot = element;
                    taken = true;
                    break;
                }
            }
        }
        if taken {
            continue;
        }
        if matched {
            return Err(Error::InvalidValue(&InvalidValue {
                ty: "SET",
                reason: "a component appears twice",
            }));
        }
        if der {
            return Err(Error::UnexpectedTag {
                class: any.header.class,
                expected: None,
                found: any.header.tag,
            });
        }
        // Skipped, not unchecked, as after a SEQUENCE's last field.
        crate::types::tree::check_tree(&any, false)?;
    }
    Ok(())
}

/// The rules a derived DER struct's content decoder reads its fields by:
/// `from_der` and `check_constraints` read by DER (so the two accept the
/// same input), `TryFrom<Any>` by DER first and by BER when that fails.
///
/// A debug build hands every entry the one `Rules` type, an optimized one
/// a `ConstRules` per reading (compile cost: ARCHITECTURE.md).
#[doc(hidden)]
pub trait ReadRules: Copy {
    /// Whether the rules are DER's.
    fn is_der(self) -> bool;
    /// Whether the rules are the BER reading's of an optimized build, which
    /// calls each field's BER reader rather than copying it in: that
    /// reading runs only for input that is not DER.
    fn calls_readers(self) -> bool;
}

/// Rules held as values: what a debug build reads by.
#[cfg_attr(not(debug_assertions), allow(dead_code))]
#[derive(Clone, Copy, Debug, PartialEq, Eq)]
pub(crate) struct Rules {
    der: bool,
}

impl ReadRules for Rules {
    #[inline]
    fn is_der(self) -> bool {
        self.der
    }

    #[inline]
    fn calls_readers(self) -> bool {
        false
    }
}

/// Rules as constants: what an optimized build reads by. Its BER reading is
/// the one that calls the readers.
#[cfg_attr(debug_assertions, allow(dead_code))]
#[derive(Clone, Copy, Debug, PartialEq, Eq)]
pub(crate) struct ConstRules<const DER: bool>;

impl<const DER: bool> ReadRules for ConstRules<DER> {
    #[inline(always)]
    fn is_der(self) -> bool {
        DER
    }

    #[inline(always)]
    fn calls_readers(self) -> bool {
        !DER
    }
}

// The rules each entry hands its decoder.
#[cfg(debug_assertions)]
pub(crate) mod entry_rules {
    use super::Rules;
    pub(crate) const DER: Rules = Rules { der: true };
    pub(crate) const BER: Rules = Rules { der: false };
}

// An optimized build inlines every reader into the DER reading, which DER
// input, the common case, takes in all three entries; the BER reading
// calls them, which keeps its copy small.
#[cfg(not(debug_assertions))]
pub(crate) mod entry_rules {
    use super::ConstRules;
    pub(crate) const DER: ConstRules<true> = ConstRules;
    pub(crate) const BER: ConstRules<false> = ConstRules;
}

/// The decoder of a derived DER SEQUENCE's or SET's content octets, under
/// the rules its entries give: the field statements are written and
/// checked once for all of them.
#[doc(hidden)]
pub trait DecodeContent<'a, E = Error>: Sized {
    /// The shard its content decoder is compiled in.
    type Shard: Shard;
    /// Whether its fields may nest without end (see [`FromDer::NESTS`]);
    /// the derive says a struct of only flat fields does not.
    const NESTS: bool = true;
    /// The value whose content octets are `content`, with `rest`, what
    /// follows its element: `from_der` returns the result as it is, so the
    /// value is built where its caller wants it, never copied there.
    fn decode_content(
        content: &'a [u8],
        rest: &'a [u8],
        rules: impl ReadRules,
    ) -> ParseResult<'a, Self, E>;
}

/// Reads one value under the rules given: what the [`Fields`] of a
/// [`DecodeContent`] read each field with.
#[doc(hidden)]
#[tlvcore_derive::__on_unimplemented(
    message = "`{Self}` has no ASN.1 decoder",
    label = "this field's type has no decoder",
    note = "derive one for it (`DerSequence`, `DerSet`, `DerChoice`, `DerEnumerated`, ...), or read the field as `Any`"
)]
pub trait Decode<'a, E>: Sized {
    /// The value at the front of `bytes` and what follows it.
    fn decode(bytes: &'a [u8], rules: impl ReadRules) -> ParseResult<'a, Self, E>;
}

// A type without a decoder is reported as one, at the field, rather than
// by each reader it lacks.
#[tlvcore_derive::__do_not_recommend]
impl<'a, T, E> Decode<'a, E> for T
where
    T: FromBer<'a, E> + FromDer<'a, E>,
{
    #[cfg_attr(debug_assertions, inline)]
    #[cfg_attr(not(debug_assertions), inline(always))]
    fn decode(bytes: &'a [u8], rules: impl ReadRules) -> ParseResult<'a, Self, E> {
        // Only an optimized build calls (compile cost).
        #[cfg(not(debug_assertions))]
        if rules.calls_readers() {
            return from_ber_called(bytes);
        }
        if rules.is_der() {
            T::from_der(bytes)
        } else {
            T::from_ber(bytes)
        }
    }
}

#[cfg(not(debug_assertions))]
#[inline(never)]
fn from_ber_called<'a, T: FromBer<'a, E>, E>(bytes: &'a [u8]) -> ParseResult<'a, T, E> {
    T::from_ber(bytes)
}

/// The fields of a derived DER SEQUENCE or SET as its content decoder
/// reads them, one after the other, from its content octets (in a SET, from
/// the slot of one field): each field statement is one call of a method
/// here, so that the compiler checks short statements in the user's crate
/// and the logic once in this one.
#[doc(hidden)]
pub struct Fields<'a, R> {
    pub(super) rest: &'a [u8],
    /// Where the field read last starts: a DEFAULT refused after its read
    /// is placed there.
    pub(super) last: &'a [u8],
    pub(super) rules: R,
}

impl<'a, R: ReadRules> Fields<'a, R> {
    #[inline(always)]
    pub fn new(content: &'a [u8], rules: R) -> Self {
        Fields {
            rest: content,
            last: content,
            rules,
        }
    }

    /// The next field, `name`, whose type decodes itself; an option type
    /// decides absence.
    #[cfg_attr(debug_assertions, inline)]
    #[cfg_attr(not(debug_assertions), inline(always))]
    pub fn read<T: Decode<'a, E>, E>(
        &mut self,
        name: &'static str,
    ) -> core::result::Result<T, nom::Err<E>> {
        // Matches, not `?`, here and below (compile cost).
        match T::decode(self.rest, self.rules) {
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

    /// The next field, `name`, tagged `[CLASS NUMBER]`, EXPLICIT or
    /// IMPLICIT as `K` says.
    #[cfg_attr(debug_assertions, inline)]
    #[cfg_attr(not(debug_assertions), inline(always))]
    pub fn tagged<T, E, K, const CLASS: u8, const NUMBER: u32>(
        &mut self,
        name: &'static str,
    ) -> core::result::Result<T, nom::Err<E>>
    where
        TaggedValue<T, E, K, CLASS, NUMBER>: Decode<'a, E>,
    {
        // The element is the tag's: the readers inside name the type.
        match TaggedValue::<T, E, K, CLASS, NUMBER>::decode(self.rest, self.rules) {
            Ok((rest, value)) => {
                self.last = self.rest;
                self.rest = rest;
                Ok(value.into_inner())
            }
            Err(e) => {
                field_failed(self.rest, name, None);
                Err(e)
            }
        }
    }

    /// An OPTIONAL field, `name`, tagged `[CLASS NUMBER]`. Class and number
    /// decide absence, from the next header, read without consuming it:
    /// `[1] IMPLICIT` before a universal BOOLEAN (number 1 too) is absent,
    /// not a BOOLEAN of the wrong class.
    #[cfg_attr(debug_assertions, inline)]
    #[cfg_attr(not(debug_assertions), inline(always))]
    pub fn optional_tagged<T, E, K, const CLASS: u8, const NUMBER: u32>(
        &mut self,
        name: &'static str,
    ) -> core::result::Result<Option<T>, nom::Err<E>>
    where
        TaggedValue<T, E, K, CLASS, NUMBER>: Decode<'a, E>,
        E: From<Error>,
    {
        if self.rest.is_empty() {
            return Ok(None);
        }
        let header = match Header::decode(self.rest, self.rules) {
            Ok((_, header)) => header,
            Err(e) => {
                field_failed(self.rest, name, None);
                return Err(nom::Err::convert(e));
            }
        };
        if !has_tag::<CLASS, NUMBER>(&header) {
            return Ok(None);
        }
        match self.tagged::<T, E, K, CLASS, NUMBER>(name) {
            Ok(value) => Ok(Some(value)),
            Err(e) => Err(e),
        }
    }

    /// The value of the DEFAULT field `name`, read as an option:
    /// [`der_default`] under DER rules, the value or the default under BER
    /// rules.
    #[inline]
    pub fn default_value<T: PartialEq>(
        &self,
        value: Option<T>,
        default: T,
        name: &'static str,
    ) -> Result<T> {
        if self.rules.is_der() {
            match der_default(value, default) {
                Ok(v) => Ok(v),
                Err(e) => Err(default_refused(self.last, name, e)),
            }
        } else {
            Ok(value.unwrap_or(default))
        }
    }

    /// The outcome of the constraint check of the field `name`, read
    /// last: a refusal is placed at its element.
    #[inline]
    pub fn checked(&self, outcome: Result<()>, name: &'static str) -> Result<()> {
        match outcome {
            Ok(()) => Ok(()),
            Err(e) => Err(crate::support::constraint::refused_at(self.last, name, e)),
        }
    }

    /// The content after the last field: nothing under DER rules, only
    /// complete elements (extensions, skipped) under BER rules.
    #[inline]
    pub fn end(self) -> Result<()> {
        if self.rules.is_der() {
            expect_empty(self.rest)
        } else {
            expect_elements(self.rest)
        }
    }

    /// A SET's slot after its field: nothing may be left.
    #[inline]
    pub fn end_of_slot(self) -> Result<()> {
        expect_empty(self.rest)
    }
}

/// `from_der` of a derived DER SEQUENCE or SET of its own error type (this
/// crate's `FromDer` over content decoders serves the others): its header,
/// then its content by DER rules, as its shard reads them; the result is
/// handed on as it is, so the value is built where the caller wants it.
#[doc(hidden)]
#[cfg_attr(debug_assertions, inline)]
#[cfg_attr(not(debug_assertions), inline(always))]
pub fn content_from_der<'a, T, E>(bytes: &'a [u8]) -> ParseResult<'a, T, E>
where
    T: DecodeContent<'a, E> + Tagged,
    E: From<Error>,
{
    <T::Shard as Shard>::from_der(bytes)
}

/// The element of a derived struct under DER, its header checked, and what
/// follows it. Not generic, so every struct shares it.
#[cfg_attr(debug_assertions, inline)]
#[cfg_attr(not(debug_assertions), inline(always))]
pub(crate) fn read_struct_element(
    bytes: &[u8],
    tag: Tag,
) -> core::result::Result<(&[u8], &[u8]), nom::Err<Error>> {
    // The header alone: the fields check the content as they read it.
    let (rest, any) = match Any::read_der(bytes) {
        Ok(read) => read,
        Err(e) => return Err(nom::Err::Error(noted(bytes, e))),
    };
    match any.header.expect_constructed(tag) {
        Ok(()) => Ok((rest, any.data)),
        Err(e) => Err(nom::Err::Error(e)),
    }
}

/// [`read_struct_element`], called rather than copied in.
#[inline(never)]
pub(crate) fn struct_element(
    bytes: &[u8],
    tag: Tag,
) -> core::result::Result<(&[u8], &[u8]), nom::Err<Error>> {
    read_struct_element(bytes, tag)
}

/// `TryFrom<Any>` of a derived DER SEQUENCE or SET: its content by BER
/// rules. Most input is DER, and DER is BER with fewer choices: where the
/// DER reading of from_der (the very copy, for a larger struct in an
/// optimized build) takes the content, the BER reading would find the same
/// value, so it runs only where the DER reading fails. A field type with
/// readers of its own must keep to that: what its `from_der` takes, its
/// `from_ber` takes as the same value.
#[doc(hidden)]
#[inline]
pub fn content_from_ber<'a, T, E>(any: Any<'a>) -> core::result::Result<T, E>
where
    T: DecodeContent<'a, E> + Tagged,
    E: From<Error>,
{
    if let Err(e) = any.header.expect_constructed(T::TAG) {
        return Err(E::from(e));
    }
    // Only the outermost entry tries DER first (wire/depth.rs says why).
    let outermost = crate::wire::depth::start_trying();
    if outermost {
        if let Ok((_, value)) = <T::Shard as Shard>::decode::<T, _>(any.data, &[], entry_rules::DER)
        {
            crate::wire::depth::stop_trying();
            return Ok(value);
        }
    }
    // The DER reading's error is dropped; the BER reading's notes replace
    // its notes, as those of any error caught and dropped (error/trail.rs).
    let read = <T::Shard as Shard>::decode::<T, _>(any.data, &[], entry_rules::BER);
    if outermost {
        crate::wire::depth::stop_trying();
    }
    match read {
        Ok((_, value)) => Ok(value),
        Err(e) => Err(from_nom_error::<E, E>(e)),
    }
}

/// `check_constraints` of a derived DER SEQUENCE or SET: the content
/// decoder of its `from_der`, so that the two accept the same input; the
/// value is dropped, since it would borrow from an element the caller
/// keeps.
#[doc(hidden)]
#[inline]
// A match, not `.err()` (compile cost).
#[allow(clippy::manual_ok_err)]
pub fn content_check<'a, T>(any: &Any<'a>) -> Result<()>
where
    T: DecodeContent<'a, Error> + Tagged,
{
    any.header.expect_constructed(T::TAG)?;
    any.header.assert_der_length()?;
    if T::NESTS {
        crate::wire::depth::descend()?;
    }
    // The value is gone before anything else is called (compile cost: no
    // value alive across a call that may unwind).
    let failed = match <T::Shard as Shard>::decode::<T, _>(any.data, &[], entry_rules::DER) {
        Ok(_) => None,
        Err(e) => Some(e),
    };
    if T::NESTS {
        crate::wire::depth::ascend();
    }
    match failed {
        None => Ok(()),
        Some(e) => Err(Error::from(e)),
    }
}

/// [`content_check`] of a struct with an error type of its own, which
/// cannot be turned back into the runtime's: a failure is reported as such.
#[doc(hidden)]
#[inline]
#[allow(clippy::manual_ok_err)]
pub fn content_check_custom<'a, T, E>(any: &Any<'a>) -> Result<()>
where
    T: DecodeContent<'a, E> + Tagged,
{
    any.header.expect_constructed(T::TAG)?;
    any.header.assert_der_length()?;
    crate::wire::depth::descend()?;
    let failed = match <T::Shard as Shard>::decode::<T, _>(any.data, &[], entry_rules::DER) {
        Ok(_) => None,
        Err(e) => Some(e),
    };
    crate::wire::depth::ascend();
    match failed {
        None => Ok(()),
        Some(e) => Err(refused_with_custom_error(e)),
    }
}

/// The error `check_constraints` reports for a struct whose decoders have
/// an error type of the user's own, which cannot be turned back into ours;
/// its `from_der` tells what was wrong.
#[cold]
pub(crate) fn refused_with_custom_error<E>(_: nom::Err<E>) -> Error {
    Error::InvalidValue(&InvalidValue {
        ty: "value with its own error type",
        reason: "refused by its DER decoder",
    })
}
