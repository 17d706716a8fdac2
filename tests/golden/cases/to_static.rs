// ToStatic on structs of every field form and on enums.
use tlvcore::*;

#[derive(ToStatic, Debug, PartialEq)]
pub struct A {
    pub x: u32,
}

#[derive(ToStatic, Debug, PartialEq)]
pub struct B<'a, 'b>(pub OctetString<'a>, pub Option<Utf8String<'b>>);

#[derive(ToStatic, Debug, PartialEq)]
pub enum E<'a> {
    P(OctetString<'a>),
    Q { y: u16 },
    R,
}

#[derive(ToStatic, Debug, PartialEq)]
pub enum V {}

#[derive(ToStatic, Debug, PartialEq)]
pub struct U;

/// ToStatic has no lifetime of its own to clash with.
#[derive(ToStatic, Debug, PartialEq)]
pub struct S<'ber> {
    pub a: OctetString<'ber>,
}
