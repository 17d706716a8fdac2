use tlvcore::*;
#[derive(Debug, PartialEq)]
pub struct Empty {}
const _: () = {
    extern crate tlvcore;
    impl<'ber> ::core::convert::TryFrom<tlvcore::Any<'ber>> for Empty {
        type Error = tlvcore::Error;
        fn try_from(any: tlvcore::Any<'ber>) -> tlvcore::Result<Self, tlvcore::Error> {
            any.header.expect_constructed(<Self as tlvcore::Tagged>::TAG)?;
            let i = any.data;
            match tlvcore::__private_0_1::set_components(i, false, []) {
                ::core::result::Result::Ok(value) => value,
                ::core::result::Result::Err(e) => return ::core::result::Result::Err(
                    ::core::convert::From::from(e)
                ),
            };
            ::core::result::Result::Ok(Self {})
        }
    }
    impl<'ber> tlvcore::Tagged for Empty {
        const TAG: tlvcore::Tag = tlvcore::Tag::Set;
        const SPENDS: bool = false;
    }
};
#[derive(Debug, PartialEq)]
pub struct EmptyDer;
const _: () = {
    extern crate tlvcore;
    impl<'ber> ::core::convert::TryFrom<tlvcore::Any<'ber>> for EmptyDer {
        type Error = tlvcore::Error;
        fn try_from(any: tlvcore::Any<'ber>) -> tlvcore::Result<Self, tlvcore::Error> {
            tlvcore::__private_0_1::content_from_ber::<Self, tlvcore::Error>(any)
        }
    }
    impl<'ber> tlvcore::Tagged for EmptyDer {
        const TAG: tlvcore::Tag = tlvcore::Tag::Set;
        const SPENDS: bool = false;
    }
    impl<'ber> tlvcore::__private_0_1::DecodeContent<'ber, tlvcore::Error> for EmptyDer {
        type Shard = tlvcore::__private_0_1::shard::Inline;
        const NESTS: bool = false;
        #[inline(always)]
        fn decode_content(
            i: &'ber [u8],
            rem: &'ber [u8],
            rules: impl tlvcore::__private_0_1::ReadRules
        ) -> tlvcore::ParseResult<'ber, Self, tlvcore::Error> {
            match tlvcore::__private_0_1::set_components(i, rules.is_der(), []) {
                ::core::result::Result::Ok(value) => value,
                ::core::result::Result::Err(e) => return ::core::result::Result::Err(
                    ::core::convert::From::from(e)
                ),
            };
            ::core::result::Result::Ok((rem, Self {}))
        }
    }
    impl<'ber> tlvcore::CheckDerConstraints for EmptyDer {
        fn check_constraints(any: &tlvcore::Any<'_>) -> tlvcore::Result<()> {
            tlvcore::__private_0_1::content_check::<EmptyDer>(any)
        }
    }
    impl tlvcore::__private_0_1::RuntimeErrorStruct for EmptyDer {}
};
#[derive(Debug, PartialEq)]
pub struct Labels<'a> { pub count: u32, pub label: OctetString<'a>, pub note: Option<Utf8String<'a>>, }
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
            <OctetString<'static> as tlvcore::Alternatives>::TAGS,
            "SET Labels: field `label` takes a tag that field `count` takes, so a decoder cannot tell them apart"
        );
        let __tlv_tags = <tlvcore::TagSet>::with_tag(
            __tlv_tags,
            tlvcore::Class::CONTEXT_SPECIFIC,
            0,
            "SET Labels: field `note` takes a tag that one of the fields `count`, `label` takes, so a decoder cannot tell them apart"
        );
        let _ = __tlv_tags;
    };
    impl<'ber, 'a> ::core::convert::TryFrom<tlvcore::Any<'ber>> for Labels<'a>
    where
        'ber: 'a
    {
        type Error = tlvcore::Error;
        fn try_from(any: tlvcore::Any<'ber>) -> tlvcore::Result<Self, tlvcore::Error> {
            tlvcore::__private_0_1::content_from_ber::<Self, tlvcore::Error>(any)
        }
    }
    impl<'ber, 'a> tlvcore::Tagged for Labels<'a> {
        const TAG: tlvcore::Tag = tlvcore::Tag::Set;
        const SPENDS: bool = false;
    }
    impl<'ber, 'a> tlvcore::__private_0_1::DecodeContent<'ber, tlvcore::Error> for Labels<'a>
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
            let slots = match tlvcore::__private_0_1::set_components(
                i,
                rules.is_der(),
                [<u32 as tlvcore::__private_0_1::SetMember>::is_member, <OctetString<'a> as tlvcore::__private_0_1::SetMember>::is_member, tlvcore::__private_0_1::has_tag::<{ tlvcore::Class::CONTEXT_SPECIFIC }, 0>]
            ) {
                ::core::result::Result::Ok(value) => value,
                ::core::result::Result::Err(e) => return ::core::result::Result::Err(
                    ::core::convert::From::from(e)
                ),
            };
            let mut fields = tlvcore::__private_0_1::Fields::new(slots[0], rules);
            let count = match fields.read("count") {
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
            let label = match fields.read("label") {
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
            let note = match fields.optional_tagged::<_, _, tlvcore::Implicit, { tlvcore::Class::CONTEXT_SPECIFIC }, 0>(
                "note"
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
            ::core::result::Result::Ok((rem, Self { count, label, note }))
        }
    }
    impl<'ber, 'a> tlvcore::CheckDerConstraints for Labels<'a>
    where
        'ber: 'a
    {
        fn check_constraints(any: &tlvcore::Any<'_>) -> tlvcore::Result<()> {
            tlvcore::__private_0_1::content_check::<Labels<'_>>(any)
        }
    }
    impl<'a> tlvcore::__private_0_1::RuntimeErrorStruct for Labels<'a> {}
};
#[doc = " The first of two `error` attributes is the one."]
#[derive(Debug, PartialEq)]
pub struct TwoErrors {}
const _: () = {
    extern crate tlvcore;
    impl<'ber> ::core::convert::TryFrom<tlvcore::Any<'ber>> for TwoErrors {
        type Error = Error;
        fn try_from(any: tlvcore::Any<'ber>) -> tlvcore::Result<Self, Error> {
            any.header.expect_constructed(<Self as tlvcore::Tagged>::TAG)?;
            let i = any.data;
            match tlvcore::__private_0_1::set_components(i, false, []) {
                ::core::result::Result::Ok(value) => value,
                ::core::result::Result::Err(e) => return ::core::result::Result::Err(
                    ::core::convert::From::from(e)
                ),
            };
            ::core::result::Result::Ok(Self {})
        }
    }
    impl<'ber> tlvcore::Tagged for TwoErrors {
        const TAG: tlvcore::Tag = tlvcore::Tag::Set;
        const SPENDS: bool = false;
    }
};
