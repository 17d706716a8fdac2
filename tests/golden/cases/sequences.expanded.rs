use tlvcore::*;
#[derive(Debug, PartialEq)]
pub struct Pair { pub a: u32, pub b: u16, }
const _: () = {
    extern crate tlvcore;
    impl<'ber> ::core::convert::TryFrom<tlvcore::Any<'ber>> for Pair {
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
            match tlvcore::__private_0_1::expect_elements(i) {
                ::core::result::Result::Ok(value) => value,
                ::core::result::Result::Err(e) => return ::core::result::Result::Err(
                    ::core::convert::From::from(e)
                ),
            };
            ::core::result::Result::Ok(Self { a, b })
        }
    }
    impl<'ber> tlvcore::Tagged for Pair {
        const TAG: tlvcore::Tag = tlvcore::Tag::Sequence;
        const SPENDS: bool = false;
    }
};
#[derive(Debug, PartialEq)]
pub struct Unit;
const _: () = {
    extern crate tlvcore;
    impl<'ber> ::core::convert::TryFrom<tlvcore::Any<'ber>> for Unit {
        type Error = tlvcore::Error;
        fn try_from(any: tlvcore::Any<'ber>) -> tlvcore::Result<Self, tlvcore::Error> {
            tlvcore::__private_0_1::content_from_ber::<Self, tlvcore::Error>(any)
        }
    }
    impl<'ber> tlvcore::Tagged for Unit {
        const TAG: tlvcore::Tag = tlvcore::Tag::Sequence;
        const SPENDS: bool = false;
    }
    impl<'ber> tlvcore::__private_0_1::DecodeContent<'ber, tlvcore::Error> for Unit {
        type Shard = tlvcore::__private_0_1::shard::Inline;
        const NESTS: bool = false;
        #[inline(always)]
        fn decode_content(
            i: &'ber [u8],
            rem: &'ber [u8],
            rules: impl tlvcore::__private_0_1::ReadRules
        ) -> tlvcore::ParseResult<'ber, Self, tlvcore::Error> {
            let fields = tlvcore::__private_0_1::Fields::new(i, rules);
            match fields.end() {
                ::core::result::Result::Ok(value) => value,
                ::core::result::Result::Err(e) => return ::core::result::Result::Err(
                    ::core::convert::From::from(e)
                ),
            };
            ::core::result::Result::Ok((rem, Self {}))
        }
    }
    impl<'ber> tlvcore::CheckDerConstraints for Unit {
        fn check_constraints(any: &tlvcore::Any<'_>) -> tlvcore::Result<()> {
            tlvcore::__private_0_1::content_check::<Unit>(any)
        }
    }
    impl tlvcore::__private_0_1::RuntimeErrorStruct for Unit {}
};
const _: () = {
    extern crate tlvcore;
    #[cfg(feature = "std")]
    impl tlvcore::ToDer for Unit {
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
    impl tlvcore::__private_0_1::EncodeFields for Unit {
        type Shard = tlvcore::__private_0_1::shard::Inline;
        #[inline(always)]
        fn encode_fields(&self, sink: &mut impl tlvcore::__private_0_1::FieldSink) {
            let _ = sink;
        }
    }
};
#[derive(Debug, PartialEq)]
pub struct Braces {}
const _: () = {
    extern crate tlvcore;
    impl<'ber> ::core::convert::TryFrom<tlvcore::Any<'ber>> for Braces {
        type Error = tlvcore::Error;
        fn try_from(any: tlvcore::Any<'ber>) -> tlvcore::Result<Self, tlvcore::Error> {
            any.header.expect_constructed(<Self as tlvcore::Tagged>::TAG)?;
            let i = any.data;
            match tlvcore::__private_0_1::expect_elements(i) {
                ::core::result::Result::Ok(value) => value,
                ::core::result::Result::Err(e) => return ::core::result::Result::Err(
                    ::core::convert::From::from(e)
                ),
            };
            ::core::result::Result::Ok(Self {})
        }
    }
    impl<'ber> tlvcore::Tagged for Braces {
        const TAG: tlvcore::Tag = tlvcore::Tag::Sequence;
        const SPENDS: bool = false;
    }
};
#[derive(Debug, PartialEq)]
pub struct WithAny<'a> { pub y: Any<'a>, pub x: u32, }
const _: () = {
    extern crate tlvcore;
    impl<'ber, 'a> ::core::convert::TryFrom<tlvcore::Any<'ber>> for WithAny<'a>
    where
        'ber: 'a
    {
        type Error = tlvcore::Error;
        fn try_from(any: tlvcore::Any<'ber>) -> tlvcore::Result<Self, tlvcore::Error> {
            tlvcore::__private_0_1::content_from_ber::<Self, tlvcore::Error>(any)
        }
    }
    impl<'ber, 'a> tlvcore::Tagged for WithAny<'a> {
        const TAG: tlvcore::Tag = tlvcore::Tag::Sequence;
        const SPENDS: bool = false;
    }
    impl<'ber, 'a> tlvcore::__private_0_1::DecodeContent<'ber, tlvcore::Error> for WithAny<'a>
    where
        'ber: 'a
    {
        type Shard = tlvcore::__private_0_1::shard::Inline;
        const NESTS: bool = false;
        #[inline(always)]
        fn decode_content(
            i: &'ber [u8],
            rem: &'ber [u8],
            rules: impl tlvcore::__private_0_1::ReadRules
        ) -> tlvcore::ParseResult<'ber, Self, tlvcore::Error> {
            let mut fields = tlvcore::__private_0_1::Fields::new(i, rules);
            let y = match fields.read("y") {
                ::core::result::Result::Ok(value) => value,
                ::core::result::Result::Err(e) => return ::core::result::Result::Err(e),
            };
            let x = match fields.read("x") {
                ::core::result::Result::Ok(value) => value,
                ::core::result::Result::Err(e) => return ::core::result::Result::Err(e),
            };
            let x: ::core::option::Option<_> = x;
            let x = match fields.default_value(x, 0, "x") {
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
            ::core::result::Result::Ok((rem, Self { y, x }))
        }
    }
    impl<'ber, 'a> tlvcore::CheckDerConstraints for WithAny<'a>
    where
        'ber: 'a
    {
        fn check_constraints(any: &tlvcore::Any<'_>) -> tlvcore::Result<()> {
            tlvcore::__private_0_1::content_check::<WithAny<'_>>(any)
        }
    }
    impl<'a> tlvcore::__private_0_1::RuntimeErrorStruct for WithAny<'a> {}
};
#[doc = " Two lifetimes, one bounding the other: one predicate on \'ber for both."]
#[derive(Debug, PartialEq)]
pub struct TwoLifetimes<'a, 'b: 'a> { pub x: &'a [u8], pub y: &'b [u8], }
const _: () = {
    extern crate tlvcore;
    impl<'ber, 'a, 'b: 'a> ::core::convert::TryFrom<tlvcore::Any<'ber>> for TwoLifetimes<'a, 'b>
    where
        'ber: 'a + 'b
    {
        type Error = tlvcore::Error;
        fn try_from(any: tlvcore::Any<'ber>) -> tlvcore::Result<Self, tlvcore::Error> {
            any.header.expect_constructed(<Self as tlvcore::Tagged>::TAG)?;
            let i = any.data;
            let (i, x) = match tlvcore::__private_0_1::ber_field(i, "x") {
                ::core::result::Result::Ok(value) => value,
                ::core::result::Result::Err(e) => return ::core::result::Result::Err(
                    ::core::convert::From::from(e)
                ),
            };
            let (i, y) = match tlvcore::__private_0_1::ber_field(i, "y") {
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
            ::core::result::Result::Ok(Self { x, y })
        }
    }
    impl<'ber, 'a, 'b: 'a> tlvcore::Tagged for TwoLifetimes<'a, 'b> {
        const TAG: tlvcore::Tag = tlvcore::Tag::Sequence;
    }
};
