use std::borrow::Cow;
use tlvcore::*;
#[derive(Debug, PartialEq)]
pub struct Ber<T> { pub a: T, pub b: Vec<T>, pub c: Option<T>, }
const _: () = {
    extern crate tlvcore;
    impl<'ber, T> ::core::convert::TryFrom<tlvcore::Any<'ber>> for Ber<T>
    where
        T: tlvcore::FromBer<'ber, tlvcore::Error>,
        Vec<T>: tlvcore::FromBer<'ber, tlvcore::Error>,
        Option<T>: tlvcore::FromBer<'ber, tlvcore::Error>
    {
        type Error = tlvcore::Error;
        fn try_from(any: tlvcore::Any<'ber>) -> tlvcore::Result<Self, tlvcore::Error> {
            any.header.expect_constructed(<Self as tlvcore::Tagged>::TAG)?;
            let i = any.data;
            let (i, a) = match tlvcore::__private_0_1::ber_field(i, "a") {
                ::core::result::Result::Ok(value) => value,
                ::core::result::Result::Err(e) => return ::core::result::Result::Err(
                    ::core::convert::From::from(e)
                ),
            };
            let (i, b) = match tlvcore::__private_0_1::ber_field(i, "b") {
                ::core::result::Result::Ok(value) => value,
                ::core::result::Result::Err(e) => return ::core::result::Result::Err(
                    ::core::convert::From::from(e)
                ),
            };
            let (i, c) = match tlvcore::__private_0_1::ber_field(i, "c") {
                ::core::result::Result::Ok(value) => value,
                ::core::result::Result::Err(e) => return ::core::result::Result::Err(
                    ::core::convert::From::from(e)
                ),
            };
            match tlvcore::__private_0_1::expect_elements(i) {
                ::core::result::Result::Ok(value) => value,
                ::core::result::Result::Err(e) => return ::core::result::Result::Err(
                    ::core::convert::From::from(e)
                ),
            };
            ::core::result::Result::Ok(Self { a, b, c })
        }
    }
    impl<'ber, T> tlvcore::Tagged for Ber<T> {
        const TAG: tlvcore::Tag = tlvcore::Tag::Sequence;
    }
};
#[derive(Debug, PartialEq)]
pub struct Der<T> { pub a: T, pub b: Vec<T>, pub c: Option<T>, }
const _: () = {
    extern crate tlvcore;
    impl<'ber, T> ::core::convert::TryFrom<tlvcore::Any<'ber>> for Der<T>
    where
        T: tlvcore::FromBer<'ber, tlvcore::Error>,
        T: tlvcore::FromDer<'ber, tlvcore::Error>,
        Vec<T>: tlvcore::FromBer<'ber, tlvcore::Error>,
        Vec<T>: tlvcore::FromDer<'ber, tlvcore::Error>,
        Option<T>: tlvcore::FromBer<'ber, tlvcore::Error>,
        Option<T>: tlvcore::FromDer<'ber, tlvcore::Error>
    {
        type Error = tlvcore::Error;
        fn try_from(any: tlvcore::Any<'ber>) -> tlvcore::Result<Self, tlvcore::Error> {
            tlvcore::__private_0_1::content_from_ber::<Self, tlvcore::Error>(any)
        }
    }
    impl<'ber, T> tlvcore::Tagged for Der<T> {
        const TAG: tlvcore::Tag = tlvcore::Tag::Sequence;
    }
    impl<'ber, T> tlvcore::__private_0_1::DecodeContent<'ber, tlvcore::Error> for Der<T>
    where
        T: tlvcore::FromBer<'ber, tlvcore::Error>,
        T: tlvcore::FromDer<'ber, tlvcore::Error>,
        Vec<T>: tlvcore::FromBer<'ber, tlvcore::Error>,
        Vec<T>: tlvcore::FromDer<'ber, tlvcore::Error>,
        Option<T>: tlvcore::FromBer<'ber, tlvcore::Error>,
        Option<T>: tlvcore::FromDer<'ber, tlvcore::Error>
    {
        type Shard = tlvcore::__private_0_1::shard::Inline;
        #[inline(always)]
        fn decode_content(
            i: &'ber [u8],
            rem: &'ber [u8],
            rules: impl tlvcore::__private_0_1::ReadRules
        ) -> tlvcore::ParseResult<'ber, Self, tlvcore::Error> {
            let mut fields = tlvcore::__private_0_1::Fields::new(i, rules);
            let a = match fields.read("a") {
                ::core::result::Result::Ok(value) => value,
                ::core::result::Result::Err(e) => return ::core::result::Result::Err(e),
            };
            let b = match fields.read("b") {
                ::core::result::Result::Ok(value) => value,
                ::core::result::Result::Err(e) => return ::core::result::Result::Err(e),
            };
            let c = match fields.read("c") {
                ::core::result::Result::Ok(value) => value,
                ::core::result::Result::Err(e) => return ::core::result::Result::Err(e),
            };
            match fields.end() {
                ::core::result::Result::Ok(value) => value,
                ::core::result::Result::Err(e) => return ::core::result::Result::Err(
                    ::core::convert::From::from(e)
                ),
            };
            ::core::result::Result::Ok((rem, Self { a, b, c }))
        }
    }
    impl<'ber, T> tlvcore::CheckDerConstraints for Der<T>
    where
        for<'__element> T: tlvcore::FromBer<'__element, tlvcore::Error>,
        for<'__element> T: tlvcore::FromDer<'__element, tlvcore::Error>,
        for<'__element> Vec<T>: tlvcore::FromBer<'__element, tlvcore::Error>,
        for<'__element> Vec<T>: tlvcore::FromDer<'__element, tlvcore::Error>,
        for<'__element> Option<T>: tlvcore::FromBer<'__element, tlvcore::Error>,
        for<'__element> Option<T>: tlvcore::FromDer<'__element, tlvcore::Error>
    {
        fn check_constraints(any: &tlvcore::Any<'_>) -> tlvcore::Result<()> {
            tlvcore::__private_0_1::content_check::<Der<T>>(any)
        }
    }
    impl<T> tlvcore::__private_0_1::RuntimeErrorStruct for Der<T> {}
};
#[derive(Debug, PartialEq)]
pub struct TaggedFields<T>
where
    T: Default,
{ pub a: T, pub b: Option<T>, pub c: T, }
const _: () = {
    extern crate tlvcore;
    impl<'ber, T> ::core::convert::TryFrom<tlvcore::Any<'ber>> for TaggedFields<T>
    where
        tlvcore::TaggedValue<T, tlvcore::Error, tlvcore::Explicit, { tlvcore::Class::CONTEXT_SPECIFIC }, 0>: tlvcore::FromBer<'ber, tlvcore::Error>,
        tlvcore::TaggedValue<T, tlvcore::Error, tlvcore::Explicit, { tlvcore::Class::CONTEXT_SPECIFIC }, 0>: tlvcore::FromDer<'ber, tlvcore::Error>,
        tlvcore::TaggedValue<T, tlvcore::Error, tlvcore::Implicit, { tlvcore::Class::CONTEXT_SPECIFIC }, 1>: tlvcore::FromBer<'ber, tlvcore::Error>,
        tlvcore::TaggedValue<T, tlvcore::Error, tlvcore::Implicit, { tlvcore::Class::CONTEXT_SPECIFIC }, 1>: tlvcore::FromDer<'ber, tlvcore::Error>,
        ::core::option::Option<T>: tlvcore::FromBer<'ber, tlvcore::Error>,
        ::core::option::Option<T>: tlvcore::FromDer<'ber, tlvcore::Error>,
        T: ::core::cmp::PartialEq,
        T: Default
    {
        type Error = tlvcore::Error;
        fn try_from(any: tlvcore::Any<'ber>) -> tlvcore::Result<Self, tlvcore::Error> {
            tlvcore::__private_0_1::content_from_ber::<Self, tlvcore::Error>(any)
        }
    }
    impl<'ber, T> tlvcore::Tagged for TaggedFields<T>
    where
        T: Default
    {
        const TAG: tlvcore::Tag = tlvcore::Tag::Sequence;
    }
    impl<'ber, T> tlvcore::__private_0_1::DecodeContent<'ber, tlvcore::Error> for TaggedFields<T>
    where
        tlvcore::TaggedValue<T, tlvcore::Error, tlvcore::Explicit, { tlvcore::Class::CONTEXT_SPECIFIC }, 0>: tlvcore::FromBer<'ber, tlvcore::Error>,
        tlvcore::TaggedValue<T, tlvcore::Error, tlvcore::Explicit, { tlvcore::Class::CONTEXT_SPECIFIC }, 0>: tlvcore::FromDer<'ber, tlvcore::Error>,
        tlvcore::TaggedValue<T, tlvcore::Error, tlvcore::Implicit, { tlvcore::Class::CONTEXT_SPECIFIC }, 1>: tlvcore::FromBer<'ber, tlvcore::Error>,
        tlvcore::TaggedValue<T, tlvcore::Error, tlvcore::Implicit, { tlvcore::Class::CONTEXT_SPECIFIC }, 1>: tlvcore::FromDer<'ber, tlvcore::Error>,
        ::core::option::Option<T>: tlvcore::FromBer<'ber, tlvcore::Error>,
        ::core::option::Option<T>: tlvcore::FromDer<'ber, tlvcore::Error>,
        T: ::core::cmp::PartialEq,
        T: Default
    {
        type Shard = tlvcore::__private_0_1::shard::Inline;
        #[inline(always)]
        fn decode_content(
            i: &'ber [u8],
            rem: &'ber [u8],
            rules: impl tlvcore::__private_0_1::ReadRules
        ) -> tlvcore::ParseResult<'ber, Self, tlvcore::Error> {
            let mut fields = tlvcore::__private_0_1::Fields::new(i, rules);
            let a = match fields.tagged::<_, _, tlvcore::Explicit, { tlvcore::Class::CONTEXT_SPECIFIC }, 0>(
                "a"
            ) {
                ::core::result::Result::Ok(value) => value,
                ::core::result::Result::Err(e) => return ::core::result::Result::Err(e),
            };
            let b = match fields.optional_tagged::<_, _, tlvcore::Implicit, { tlvcore::Class::CONTEXT_SPECIFIC }, 1>(
                "b"
            ) {
                ::core::result::Result::Ok(value) => value,
                ::core::result::Result::Err(e) => return ::core::result::Result::Err(e),
            };
            let c = match fields.read("c") {
                ::core::result::Result::Ok(value) => value,
                ::core::result::Result::Err(e) => return ::core::result::Result::Err(e),
            };
            let c: ::core::option::Option<_> = c;
            let c = match fields.default_value(c, T::default(), "c") {
                ::core::result::Result::Ok(value) => value,
                ::core::result::Result::Err(e) => return ::core::result::Result::Err(
                    ::core::convert::From::from(e)
                ),
            };
            match fields.end() {
                ::core::result::Result::Ok(value) => value,
                ::core::result::Result::Err(e) => return ::core::result::Result::Err(
                    ::core::convert::From::from(e)
                ),
            };
            ::core::result::Result::Ok((rem, Self { a, b, c }))
        }
    }
    impl<'ber, T> tlvcore::CheckDerConstraints for TaggedFields<T>
    where
        for<'__element> tlvcore::TaggedValue<T, tlvcore::Error, tlvcore::Explicit, { tlvcore::Class::CONTEXT_SPECIFIC }, 0>: tlvcore::FromBer<'__element, tlvcore::Error>,
        for<'__element> tlvcore::TaggedValue<T, tlvcore::Error, tlvcore::Explicit, { tlvcore::Class::CONTEXT_SPECIFIC }, 0>: tlvcore::FromDer<'__element, tlvcore::Error>,
        for<'__element> tlvcore::TaggedValue<T, tlvcore::Error, tlvcore::Implicit, { tlvcore::Class::CONTEXT_SPECIFIC }, 1>: tlvcore::FromBer<'__element, tlvcore::Error>,
        for<'__element> tlvcore::TaggedValue<T, tlvcore::Error, tlvcore::Implicit, { tlvcore::Class::CONTEXT_SPECIFIC }, 1>: tlvcore::FromDer<'__element, tlvcore::Error>,
        for<'__element>::core::option::Option<T>: tlvcore::FromBer<'__element, tlvcore::Error>,
        for<'__element>::core::option::Option<T>: tlvcore::FromDer<'__element, tlvcore::Error>,
        for<'__element> T: ::core::cmp::PartialEq,
        T: Default
    {
        fn check_constraints(any: &tlvcore::Any<'_>) -> tlvcore::Result<()> {
            tlvcore::__private_0_1::content_check::<TaggedFields<T>>(any)
        }
    }
    impl<T> tlvcore::__private_0_1::RuntimeErrorStruct for TaggedFields<T>
    where
        T: Default
    {}
};
#[derive(Debug, PartialEq)]
pub struct OptionalSet<T: Clone = u8>
where
    T: Copy,
{ pub a: Option<T>, }
const _: () = {
    extern crate tlvcore;
    impl<'ber, T: Clone> ::core::convert::TryFrom<tlvcore::Any<'ber>> for OptionalSet<T>
    where
        Option<T>: tlvcore::FromBer<'ber, tlvcore::Error>,
        Option<T>: tlvcore::__private_0_1::SetMember,
        T: Copy
    {
        type Error = tlvcore::Error;
        fn try_from(any: tlvcore::Any<'ber>) -> tlvcore::Result<Self, tlvcore::Error> {
            any.header.expect_constructed(<Self as tlvcore::Tagged>::TAG)?;
            let i = any.data;
            let slots = match tlvcore::__private_0_1::set_components(
                i,
                false,
                [<Option<T> as tlvcore::__private_0_1::SetMember>::is_member]
            ) {
                ::core::result::Result::Ok(value) => value,
                ::core::result::Result::Err(e) => return ::core::result::Result::Err(
                    ::core::convert::From::from(e)
                ),
            };
            let i = slots[0];
            let (i, a) = match tlvcore::__private_0_1::ber_field(i, "a") {
                ::core::result::Result::Ok(value) => value,
                ::core::result::Result::Err(e) => return ::core::result::Result::Err(
                    ::core::convert::From::from(e)
                ),
            };
            match tlvcore::__private_0_1::expect_empty(i) {
                ::core::result::Result::Ok(value) => value,
                ::core::result::Result::Err(e) => return ::core::result::Result::Err(
                    ::core::convert::From::from(e)
                ),
            };
            ::core::result::Result::Ok(Self { a })
        }
    }
    impl<'ber, T: Clone> tlvcore::Tagged for OptionalSet<T>
    where
        T: Copy
    {
        const TAG: tlvcore::Tag = tlvcore::Tag::Set;
    }
};
#[doc = " Two fields of one generic type, and a const parameter with a default."]
#[derive(Debug, PartialEq)]
pub struct Pair<T, const N: usize = 3> { pub a: T, pub b: T, }
const _: () = {
    extern crate tlvcore;
    impl<'ber, T, const N: usize> ::core::convert::TryFrom<tlvcore::Any<'ber>> for Pair<T, N>
    where
        T: tlvcore::FromBer<'ber, tlvcore::Error>,
        T: tlvcore::FromDer<'ber, tlvcore::Error>,
        T: tlvcore::__private_0_1::SetMember,
        tlvcore::TaggedValue<T, tlvcore::Error, tlvcore::Explicit, { tlvcore::Class::CONTEXT_SPECIFIC }, 1>: tlvcore::FromBer<'ber, tlvcore::Error>,
        tlvcore::TaggedValue<T, tlvcore::Error, tlvcore::Explicit, { tlvcore::Class::CONTEXT_SPECIFIC }, 1>: tlvcore::FromDer<'ber, tlvcore::Error>
    {
        type Error = tlvcore::Error;
        fn try_from(any: tlvcore::Any<'ber>) -> tlvcore::Result<Self, tlvcore::Error> {
            tlvcore::__private_0_1::content_from_ber::<Self, tlvcore::Error>(any)
        }
    }
    impl<'ber, T, const N: usize> tlvcore::Tagged for Pair<T, N> {
        const TAG: tlvcore::Tag = tlvcore::Tag::Set;
    }
    impl<'ber, T, const N: usize> tlvcore::__private_0_1::DecodeContent<'ber, tlvcore::Error> for Pair<T, N>
    where
        T: tlvcore::FromBer<'ber, tlvcore::Error>,
        T: tlvcore::FromDer<'ber, tlvcore::Error>,
        T: tlvcore::__private_0_1::SetMember,
        tlvcore::TaggedValue<T, tlvcore::Error, tlvcore::Explicit, { tlvcore::Class::CONTEXT_SPECIFIC }, 1>: tlvcore::FromBer<'ber, tlvcore::Error>,
        tlvcore::TaggedValue<T, tlvcore::Error, tlvcore::Explicit, { tlvcore::Class::CONTEXT_SPECIFIC }, 1>: tlvcore::FromDer<'ber, tlvcore::Error>
    {
        type Shard = tlvcore::__private_0_1::shard::Inline;
        #[inline(always)]
        fn decode_content(
            i: &'ber [u8],
            rem: &'ber [u8],
            rules: impl tlvcore::__private_0_1::ReadRules
        ) -> tlvcore::ParseResult<'ber, Self, tlvcore::Error> {
            let slots = match tlvcore::__private_0_1::set_components(
                i,
                rules.is_der(),
                [<T as tlvcore::__private_0_1::SetMember>::is_member, tlvcore::__private_0_1::has_tag::<{ tlvcore::Class::CONTEXT_SPECIFIC }, 1>]
            ) {
                ::core::result::Result::Ok(value) => value,
                ::core::result::Result::Err(e) => return ::core::result::Result::Err(
                    ::core::convert::From::from(e)
                ),
            };
            let mut fields = tlvcore::__private_0_1::Fields::new(slots[0], rules);
            let a = match fields.read("a") {
                ::core::result::Result::Ok(value) => value,
                ::core::result::Result::Err(e) => return ::core::result::Result::Err(e),
            };
            match fields.end_of_slot() {
                ::core::result::Result::Ok(value) => value,
                ::core::result::Result::Err(e) => return ::core::result::Result::Err(
                    ::core::convert::From::from(e)
                ),
            };
            let mut fields = tlvcore::__private_0_1::Fields::new(slots[1], rules);
            let b = match fields.tagged::<_, _, tlvcore::Explicit, { tlvcore::Class::CONTEXT_SPECIFIC }, 1>(
                "b"
            ) {
                ::core::result::Result::Ok(value) => value,
                ::core::result::Result::Err(e) => return ::core::result::Result::Err(e),
            };
            match fields.end_of_slot() {
                ::core::result::Result::Ok(value) => value,
                ::core::result::Result::Err(e) => return ::core::result::Result::Err(
                    ::core::convert::From::from(e)
                ),
            };
            ::core::result::Result::Ok((rem, Self { a, b }))
        }
    }
    impl<'ber, T, const N: usize> tlvcore::CheckDerConstraints for Pair<T, N>
    where
        for<'__element> T: tlvcore::FromBer<'__element, tlvcore::Error>,
        for<'__element> T: tlvcore::FromDer<'__element, tlvcore::Error>,
        T: tlvcore::__private_0_1::SetMember,
        for<'__element> tlvcore::TaggedValue<T, tlvcore::Error, tlvcore::Explicit, { tlvcore::Class::CONTEXT_SPECIFIC }, 1>: tlvcore::FromBer<'__element, tlvcore::Error>,
        for<'__element> tlvcore::TaggedValue<T, tlvcore::Error, tlvcore::Explicit, { tlvcore::Class::CONTEXT_SPECIFIC }, 1>: tlvcore::FromDer<'__element, tlvcore::Error>
    {
        fn check_constraints(any: &tlvcore::Any<'_>) -> tlvcore::Result<()> {
            tlvcore::__private_0_1::content_check::<Pair<T, N>>(any)
        }
    }
    impl<T, const N: usize> tlvcore::__private_0_1::RuntimeErrorStruct for Pair<T, N> {}
};
#[derive(Debug, PartialEq)]
pub struct BerAliasOf<T>(pub T);
const _: () = {
    extern crate tlvcore;
    impl<'ber, T> ::core::convert::TryFrom<tlvcore::Any<'ber>> for BerAliasOf<T>
    where
        T: ::core::convert::TryFrom<tlvcore::Any<'ber>>,
        tlvcore::Error: ::core::convert::From<<T as ::core::convert::TryFrom<tlvcore::Any<'ber>>>::Error>
    {
        type Error = tlvcore::Error;
        fn try_from(any: tlvcore::Any<'ber>) -> tlvcore::Result<Self, tlvcore::Error> {
            let res = ::core::convert::TryFrom::try_from(any)?;
            ::core::result::Result::Ok(Self(res))
        }
    }
    impl<'ber, T> tlvcore::Tagged for BerAliasOf<T>
    where
        T: tlvcore::Tagged
    {
        const TAG: tlvcore::Tag = <T as tlvcore::Tagged>::TAG;
    }
};
#[derive(Debug, PartialEq)]
pub struct DerAliasOf<T>(pub T);
const _: () = {
    extern crate tlvcore;
    impl<'ber, T> ::core::convert::TryFrom<tlvcore::Any<'ber>> for DerAliasOf<T>
    where
        T: ::core::convert::TryFrom<tlvcore::Any<'ber>>,
        tlvcore::Error: ::core::convert::From<<T as ::core::convert::TryFrom<tlvcore::Any<'ber>>>::Error>
    {
        type Error = tlvcore::Error;
        fn try_from(any: tlvcore::Any<'ber>) -> tlvcore::Result<Self, tlvcore::Error> {
            let res = ::core::convert::TryFrom::try_from(any)?;
            ::core::result::Result::Ok(Self(res))
        }
    }
    impl<'ber, T> tlvcore::Tagged for DerAliasOf<T>
    where
        T: tlvcore::Tagged
    {
        const TAG: tlvcore::Tag = <T as tlvcore::Tagged>::TAG;
    }
    impl<'ber, T> tlvcore::CheckDerConstraints for DerAliasOf<T>
    where
        T: tlvcore::Tagged + tlvcore::CheckDerConstraints
    {
        fn check_constraints(any: &tlvcore::Any<'_>) -> tlvcore::Result<()> {
            any.tag().assert_eq(<Self as tlvcore::Tagged>::TAG)?;
            <T as tlvcore::CheckDerConstraints>::check_constraints(any)
        }
    }
    impl<'ber, T> tlvcore::FromDer<'ber, tlvcore::Error> for DerAliasOf<T>
    where
        T: tlvcore::Tagged + tlvcore::CheckDerConstraints + ::core::convert::TryFrom<tlvcore::Any<'ber>>,
        tlvcore::nom::Err<tlvcore::Error>: ::core::convert::From<<T as ::core::convert::TryFrom<tlvcore::Any<'ber>>>::Error>
    {
        fn from_der(bytes: &'ber [u8]) -> tlvcore::ParseResult<'ber, Self, tlvcore::Error> {
            let (rem, any) = tlvcore::Any::read_der(bytes)
                .map_err(|e| tlvcore::nom::Err::Error(::core::convert::Into::into(e)))?;
            any
                .header
                .assert_tag(<Self as tlvcore::Tagged>::TAG)
                .map_err(|e| tlvcore::nom::Err::Error(::core::convert::Into::into(e)))?;
            <T as tlvcore::CheckDerConstraints>::check_constraints(&any)?;
            let res = ::core::convert::TryFrom::try_from(any)?;
            ::core::result::Result::Ok((rem, Self(res)))
        }
    }
};
#[derive(Debug, PartialEq)]
pub struct Encoded<T> { pub a: T, pub b: Vec<T>, }
const _: () = {
    extern crate tlvcore;
    #[cfg(feature = "std")]
    impl<T> tlvcore::ToDer for Encoded<T>
    where
        T: tlvcore::ToDer,
        Vec<T>: tlvcore::ToDer
    {
        fn to_der_len(&self) -> tlvcore::Result<usize> {
            tlvcore::__private_0_1::constructed_der_len(
                tlvcore::__private_0_1::fields_der_len(self)
            )
        }
        fn write_der_header(
            &self,
            writer: &mut dyn ::std::io::Write
        ) -> tlvcore::SerializeResult<usize> {
            tlvcore::__private_0_1::write_constructed_header(
                tlvcore::Tag::Sequence,
                tlvcore::__private_0_1::fields_der_len(self),
                writer
            )
        }
        fn write_der_content(
            &self,
            writer: &mut dyn ::std::io::Write
        ) -> tlvcore::SerializeResult<usize> {
            tlvcore::__private_0_1::write_fields_der(self, writer)
        }
        fn encode_into(&self, out: &mut ::std::vec::Vec<u8>) -> tlvcore::SerializeResult<usize> {
            tlvcore::__private_0_1::encode_struct_into(self, tlvcore::Tag::Sequence, out)
        }
    }
    #[cfg(feature = "std")]
    impl<T> tlvcore::__private_0_1::EncodeFields for Encoded<T>
    where
        T: tlvcore::ToDer,
        Vec<T>: tlvcore::ToDer
    {
        type Shard = tlvcore::__private_0_1::shard::Inline;
        #[inline(always)]
        fn encode_fields(&self, sink: &mut impl tlvcore::__private_0_1::FieldSink) {
            sink.field(&self.a);
            sink.field(&self.b);
        }
    }
};
#[derive(Debug, PartialEq)]
pub struct Owned<'a, T: Clone, const N: usize> {
    pub x: Cow<'a, T>,
    pub y: Vec<T>,
    pub z: OctetString<'a>,
}
const _: () = {
    use ::tlvcore::ToStatic as _;
    impl<'a, T: Clone, const N: usize> ::tlvcore::ToStatic for Owned<'a, T, N>
    where
        T: ::tlvcore::ToStatic<Owned = T> + 'static
    {
        type Owned = Owned<'static, T, N>;
        fn to_static(&self) -> Self::Owned {
            match *self {
                Owned { x: ref __binding_0, y: ref __binding_1, z: ref __binding_2, } => {
                    let _0 = __binding_0.to_static();
                    let _1 = __binding_1.to_static();
                    let _2 = __binding_2.to_static();
                    Owned { x: _0, y: _1, z: _2, }
                }
            }
        }
    }
};
