use tlvcore::*;
#[derive(Debug, PartialEq)]
pub struct A { pub x: u32, }
const _: () = {
    use ::tlvcore::ToStatic as _;
    impl ::tlvcore::ToStatic for A {
        type Owned = A;
        fn to_static(&self) -> Self::Owned {
            match *self {
                A { x: ref __binding_0, } => {
                    let _0 = __binding_0.to_static();
                    A { x: _0, }
                }
            }
        }
    }
};
#[derive(Debug, PartialEq)]
pub struct B<'a, 'b>(pub OctetString<'a>, pub Option<Utf8String<'b>>);
const _: () = {
    use ::tlvcore::ToStatic as _;
    impl<'a, 'b> ::tlvcore::ToStatic for B<'a, 'b> {
        type Owned = B<'static, 'static>;
        fn to_static(&self) -> Self::Owned {
            match *self {
                B(ref __binding_0, ref __binding_1,) => {
                    let _0 = __binding_0.to_static();
                    let _1 = __binding_1.to_static();
                    B(_0, _1,)
                }
            }
        }
    }
};
#[derive(Debug, PartialEq)]
pub enum E<'a> { P(OctetString<'a>), Q { y: u16 }, R, }
const _: () = {
    use ::tlvcore::ToStatic as _;
    impl<'a> ::tlvcore::ToStatic for E<'a> {
        type Owned = E<'static>;
        fn to_static(&self) -> Self::Owned {
            match *self {
                E::P(ref __binding_0,) => {
                    let _0 = __binding_0.to_static();
                    E::P(_0,)
                }
                E::Q { y: ref __binding_0, } => {
                    let _0 = __binding_0.to_static();
                    E::Q { y: _0, }
                }
                E::R => { E::R }
            }
        }
    }
};
#[derive(Debug, PartialEq)]
pub enum V {}
const _: () = {
    use ::tlvcore::ToStatic as _;
    impl ::tlvcore::ToStatic for V {
        type Owned = V;
        fn to_static(&self) -> Self::Owned {
            match *self {}
        }
    }
};
#[derive(Debug, PartialEq)]
pub struct U;
const _: () = {
    use ::tlvcore::ToStatic as _;
    impl ::tlvcore::ToStatic for U {
        type Owned = U;
        fn to_static(&self) -> Self::Owned {
            match *self { U => { U } }
        }
    }
};
#[doc = " ToStatic has no lifetime of its own to clash with."]
#[derive(Debug, PartialEq)]
pub struct S<'ber> { pub a: OctetString<'ber>, }
const _: () = {
    use ::tlvcore::ToStatic as _;
    impl<'ber> ::tlvcore::ToStatic for S<'ber> {
        type Owned = S<'static>;
        fn to_static(&self) -> Self::Owned {
            match *self {
                S { a: ref __binding_0, } => {
                    let _0 = __binding_0.to_static();
                    S { a: _0, }
                }
            }
        }
    }
};
