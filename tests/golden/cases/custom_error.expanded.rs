use tlvcore::*;
#[derive(Debug, PartialEq)]
pub enum MyError { Asn1(Error), Bad(Error), }
impl From<Error> for MyError {
    fn from(e: Error) -> Self {
        MyError::Asn1(e)
    }
}
#[derive(Debug, PartialEq)]
pub struct Ber { pub a: u32, pub b: bool, pub g: Option<u8>, pub f: u16, }
const _: () = {
    extern crate tlvcore;
    const _: () = {
        let __tlv_tags = tlvcore::TagSet::new("");
        let __tlv_tags = <tlvcore::TagSet>::with_tag(__tlv_tags, tlvcore::Class::PRIVATE, 31, "");
        let __tlv_tags = <tlvcore::TagSet>::with_tag(
            __tlv_tags,
            tlvcore::Class::CONTEXT_SPECIFIC,
            2,
            "SEQUENCE Ber: field `f` takes a tag that field `g` takes, so a decoder cannot tell them apart"
        );
        let _ = __tlv_tags;
    };
    impl<'ber> ::core::convert::TryFrom<tlvcore::Any<'ber>> for Ber {
        type Error = MyError;
        fn try_from(any: tlvcore::Any<'ber>) -> tlvcore::Result<Self, MyError> {
            any.header.expect_constructed(<Self as tlvcore::Tagged>::TAG)?;
            let i = any.data;
            let (i, a) = match tlvcore::__private_0_1::ber_field::<_, tlvcore::Error>(i, "a")
                .map_err(|err| err.map(MyError::Bad))
                .map_err(tlvcore::from_nom_error::<_, Self::Error>) {
                ::core::result::Result::Ok(value) => value,
                ::core::result::Result::Err(e) => return ::core::result::Result::Err(
                    ::core::convert::From::from(e)
                ),
            };
            let (i, b) = match tlvcore::__private_0_1::ber_field(i, "b")
                .map_err(tlvcore::from_nom_error::<_, Self::Error>) {
                ::core::result::Result::Ok(value) => value,
                ::core::result::Result::Err(e) => return ::core::result::Result::Err(
                    ::core::convert::From::from(e)
                ),
            };
            let (i, g) = {
                if i.is_empty() {
                    (i, ::core::option::Option::None)
                } else {
                    let (
                        _,
                        header
                    ) = match <tlvcore::Header as tlvcore::FromBer<'_, tlvcore::Error>>::from_ber(i)
                        .map_err(tlvcore::from_nom_error::<tlvcore::Error, Self::Error>) {
                        ::core::result::Result::Ok(value) => value,
                        ::core::result::Result::Err(e) => return ::core::result::Result::Err(
                            ::core::convert::From::from(e)
                        ),
                    };
                    if tlvcore::__private_0_1::has_tag::<{ tlvcore::Class::PRIVATE }, 31>(&header) {
                        let (i, t): (
                            _,
                            tlvcore::TaggedValue::<_, _, tlvcore::Explicit, { tlvcore::Class::PRIVATE }, 31>
                        ) = match tlvcore::__private_0_1::ber_field(i, "g")
                            .map_err(tlvcore::from_nom_error::<_, Self::Error>) {
                            ::core::result::Result::Ok(value) => value,
                            ::core::result::Result::Err(e) => return ::core::result::Result::Err(
                                ::core::convert::From::from(e)
                            ),
                        };
                        (i, ::core::option::Option::Some(t.into_inner()))
                    } else {
                        (i, ::core::option::Option::None)
                    }
                }
            };
            let (i, f) = {
                let (i, t): (
                    _,
                    tlvcore::TaggedValue::<_, _, tlvcore::Implicit, { tlvcore::Class::CONTEXT_SPECIFIC }, 2>
                ) = match tlvcore::__private_0_1::ber_field::<_, tlvcore::Error>(i, "f")
                    .map_err(|err| err.map(|e| MyError::Bad(e)))
                    .map_err(tlvcore::from_nom_error::<_, Self::Error>) {
                    ::core::result::Result::Ok(value) => value,
                    ::core::result::Result::Err(e) => return ::core::result::Result::Err(
                        ::core::convert::From::from(e)
                    ),
                };
                (i, t.into_inner())
            };
            match tlvcore::__private_0_1::expect_elements(i) {
                ::core::result::Result::Ok(value) => value,
                ::core::result::Result::Err(e) => return ::core::result::Result::Err(
                    ::core::convert::From::from(e)
                ),
            };
            ::core::result::Result::Ok(Self { a, b, g, f })
        }
    }
    impl<'ber> tlvcore::Tagged for Ber {
        const TAG: tlvcore::Tag = tlvcore::Tag::Sequence;
        const SPENDS: bool = false;
    }
};
#[derive(Debug, PartialEq)]
pub struct Der { pub a: u32, pub b: bool, pub g: Option<u8>, pub f: u16, }
const _: () = {
    extern crate tlvcore;
    const _: () = {
        let __tlv_tags = tlvcore::TagSet::new("");
        let __tlv_tags = <tlvcore::TagSet>::with_tag(__tlv_tags, tlvcore::Class::PRIVATE, 31, "");
        let __tlv_tags = <tlvcore::TagSet>::with_tag(
            __tlv_tags,
            tlvcore::Class::CONTEXT_SPECIFIC,
            2,
            "SEQUENCE Der: field `f` takes a tag that field `g` takes, so a decoder cannot tell them apart"
        );
        let _ = __tlv_tags;
    };
    impl<'ber> ::core::convert::TryFrom<tlvcore::Any<'ber>> for Der {
        type Error = MyError;
        fn try_from(any: tlvcore::Any<'ber>) -> tlvcore::Result<Self, MyError> {
            tlvcore::__private_0_1::content_from_ber::<Self, MyError>(any)
        }
    }
    impl<'ber> tlvcore::Tagged for Der {
        const TAG: tlvcore::Tag = tlvcore::Tag::Sequence;
        const SPENDS: bool = false;
    }
    impl<'ber> tlvcore::__private_0_1::DecodeContent<'ber, MyError> for Der {
        type Shard = tlvcore::__private_0_1::shard::Shard0;
        const NESTS: bool = false;
        #[inline(always)]
        fn decode_content(
            i: &'ber [u8],
            rem: &'ber [u8],
            rules: impl tlvcore::__private_0_1::ReadRules
        ) -> tlvcore::ParseResult<'ber, Self, MyError> {
            let mut fields = tlvcore::__private_0_1::Fields::new(i, rules);
            let a = match fields
                .read::<_, tlvcore::Error>("a")
                .map_err(|err| err.map(MyError::Bad)) {
                ::core::result::Result::Ok(value) => value,
                ::core::result::Result::Err(e) => return ::core::result::Result::Err(e),
            };
            let b = match fields.read("b").map_err(tlvcore::nom::Err::convert) {
                ::core::result::Result::Ok(value) => value,
                ::core::result::Result::Err(e) => return ::core::result::Result::Err(e),
            };
            let g = match fields.optional_tagged::<_, _, tlvcore::Explicit, { tlvcore::Class::PRIVATE }, 31>(
                "g"
            ).map_err(tlvcore::nom::Err::convert) {
                ::core::result::Result::Ok(value) => value,
                ::core::result::Result::Err(e) => return ::core::result::Result::Err(e),
            };
            let f = match fields.tagged::<_, tlvcore::Error, tlvcore::Implicit, { tlvcore::Class::CONTEXT_SPECIFIC }, 2>(
                "f"
            ).map_err(|err| err.map(|e| MyError::Bad(e))) {
                ::core::result::Result::Ok(value) => value,
                ::core::result::Result::Err(e) => return ::core::result::Result::Err(e),
            };
            match fields.end() {
                ::core::result::Result::Ok(value) => value,
                ::core::result::Result::Err(e) => return ::core::result::Result::Err(
                    ::core::convert::From::from(e)
                ),
            };
            ::core::result::Result::Ok((rem, Self { a, b, g, f }))
        }
    }
    impl<'ber> tlvcore::CheckDerConstraints for Der {
        fn check_constraints(any: &tlvcore::Any<'_>) -> tlvcore::Result<()> {
            tlvcore::__private_0_1::content_check_custom::<Der, MyError>(any)
        }
    }
    impl<'ber> tlvcore::FromDer<'ber, MyError> for Der {
        fn from_der(bytes: &'ber [u8]) -> tlvcore::ParseResult<'ber, Self, MyError> {
            tlvcore::__private_0_1::content_from_der::<Self, MyError>(bytes)
        }
    }
};
#[derive(Debug, PartialEq)]
pub struct DerSet { pub a: u32, pub b: bool, pub g: Option<u8>, pub f: u16, }
const _: () = {
    extern crate tlvcore;
    const _: () = {
        let __tlv_tags = tlvcore::TagSet::new("");
        let __tlv_tags = <tlvcore::TagSet>::with_apart(
            __tlv_tags,
            <u32 as tlvcore::Alternatives>::TAGS,
            ""
        );
        let __tlv_tags = <tlvcore::TagSet>::with_apart(
            __tlv_tags,
            <bool as tlvcore::Alternatives>::TAGS,
            "SET DerSet: field `b` takes a tag that field `a` takes, so a decoder cannot tell them apart"
        );
        let __tlv_tags = <tlvcore::TagSet>::with_tag(
            __tlv_tags,
            tlvcore::Class::PRIVATE,
            31,
            "SET DerSet: field `g` takes a tag that one of the fields `a`, `b` takes, so a decoder cannot tell them apart"
        );
        let __tlv_tags = <tlvcore::TagSet>::with_tag(
            __tlv_tags,
            tlvcore::Class::CONTEXT_SPECIFIC,
            2,
            "SET DerSet: field `f` takes a tag that one of the fields `a`, `b`, `g` takes, so a decoder cannot tell them apart"
        );
        let _ = __tlv_tags;
    };
    impl<'ber> ::core::convert::TryFrom<tlvcore::Any<'ber>> for DerSet {
        type Error = MyError;
        fn try_from(any: tlvcore::Any<'ber>) -> tlvcore::Result<Self, MyError> {
            tlvcore::__private_0_1::content_from_ber::<Self, MyError>(any)
        }
    }
    impl<'ber> tlvcore::Tagged for DerSet {
        const TAG: tlvcore::Tag = tlvcore::Tag::Set;
        const SPENDS: bool = false;
    }
    impl<'ber> tlvcore::__private_0_1::DecodeContent<'ber, MyError> for DerSet {
        type Shard = tlvcore::__private_0_1::shard::Shard0;
        const NESTS: bool = false;
        #[inline(always)]
        fn decode_content(
            i: &'ber [u8],
            rem: &'ber [u8],
            rules: impl tlvcore::__private_0_1::ReadRules
        ) -> tlvcore::ParseResult<'ber, Self, MyError> {
            let slots = match tlvcore::__private_0_1::set_components(
                i,
                rules.is_der(),
                [<u32 as tlvcore::__private_0_1::SetMember>::is_member, <bool as tlvcore::__private_0_1::SetMember>::is_member, tlvcore::__private_0_1::has_tag::<{ tlvcore::Class::PRIVATE }, 31>, tlvcore::__private_0_1::has_tag::<{ tlvcore::Class::CONTEXT_SPECIFIC }, 2>]
            ) {
                ::core::result::Result::Ok(value) => value,
                ::core::result::Result::Err(e) => return ::core::result::Result::Err(
                    ::core::convert::From::from(e)
                ),
            };
            let mut fields = tlvcore::__private_0_1::Fields::new(slots[0], rules);
            let a = match fields
                .read::<_, tlvcore::Error>("a")
                .map_err(|err| err.map(MyError::Bad)) {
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
            let b = match fields.read("b").map_err(tlvcore::nom::Err::convert) {
                ::core::result::Result::Ok(value) => value,
                ::core::result::Result::Err(e) => return ::core::result::Result::Err(e),
            };
            match fields.end_of_slot() {
                ::core::result::Result::Ok(value) => value,
                ::core::result::Result::Err(e) => return ::core::result::Result::Err(
                    ::core::convert::From::from(e)
                ),
            };
            let mut fields = tlvcore::__private_0_1::Fields::new(slots[2], rules);
            let g = match fields.optional_tagged::<_, _, tlvcore::Explicit, { tlvcore::Class::PRIVATE }, 31>(
                "g"
            ).map_err(tlvcore::nom::Err::convert) {
                ::core::result::Result::Ok(value) => value,
                ::core::result::Result::Err(e) => return ::core::result::Result::Err(e),
            };
            match fields.end_of_slot() {
                ::core::result::Result::Ok(value) => value,
                ::core::result::Result::Err(e) => return ::core::result::Result::Err(
                    ::core::convert::From::from(e)
                ),
            };
            let mut fields = tlvcore::__private_0_1::Fields::new(slots[3], rules);
            let f = match fields.tagged::<_, tlvcore::Error, tlvcore::Implicit, { tlvcore::Class::CONTEXT_SPECIFIC }, 2>(
                "f"
            ).map_err(|err| err.map(|e| MyError::Bad(e))) {
                ::core::result::Result::Ok(value) => value,
                ::core::result::Result::Err(e) => return ::core::result::Result::Err(e),
            };
            match fields.end_of_slot() {
                ::core::result::Result::Ok(value) => value,
                ::core::result::Result::Err(e) => return ::core::result::Result::Err(
                    ::core::convert::From::from(e)
                ),
            };
            ::core::result::Result::Ok((rem, Self { a, b, g, f }))
        }
    }
    impl<'ber> tlvcore::CheckDerConstraints for DerSet {
        fn check_constraints(any: &tlvcore::Any<'_>) -> tlvcore::Result<()> {
            tlvcore::__private_0_1::content_check_custom::<DerSet, MyError>(any)
        }
    }
    impl<'ber> tlvcore::FromDer<'ber, MyError> for DerSet {
        fn from_der(bytes: &'ber [u8]) -> tlvcore::ParseResult<'ber, Self, MyError> {
            tlvcore::__private_0_1::content_from_der::<Self, MyError>(bytes)
        }
    }
};
