use tlvcore::{DerSequence, Error};
#[derive(Debug, PartialEq)]
pub struct Failure(pub Error);
impl From<Error> for Failure {
    fn from(e: Error) -> Self {
        Failure(e)
    }
}
#[derive(Debug, PartialEq)]
pub struct Keyed { pub plain: bool, pub tagged_optional: Option<u32>, pub tagged_default: u8, }
const _: () = {
    extern crate tlvcore;
    const _: () = {
        let __tlv_tags = tlvcore::TagSet::new("");
        let __tlv_tags = <tlvcore::TagSet>::with_tag(
            __tlv_tags,
            tlvcore::Class::CONTEXT_SPECIFIC,
            0,
            ""
        );
        let __tlv_tags = <tlvcore::TagSet>::with_tag(
            __tlv_tags,
            tlvcore::Class::CONTEXT_SPECIFIC,
            1,
            "SEQUENCE Keyed: field `tagged_default` takes a tag that field `tagged_optional` takes, so a decoder cannot tell them apart"
        );
        let _ = __tlv_tags;
    };
    impl<'ber> ::core::convert::TryFrom<tlvcore::Any<'ber>> for Keyed {
        type Error = Failure;
        fn try_from(any: tlvcore::Any<'ber>) -> tlvcore::Result<Self, Failure> {
            tlvcore::__private_0_1::content_from_ber::<Self, Failure>(any)
        }
    }
    impl<'ber> tlvcore::Tagged for Keyed {
        const TAG: tlvcore::Tag = tlvcore::Tag::Sequence;
        const SPENDS: bool = false;
    }
    impl<'ber> tlvcore::__private_0_1::DecodeContent<'ber, Failure> for Keyed {
        type Shard = tlvcore::__private_0_1::shard::Inline;
        const NESTS: bool = false;
        #[inline(always)]
        fn decode_content(
            i: &'ber [u8],
            rem: &'ber [u8],
            rules: impl tlvcore::__private_0_1::ReadRules
        ) -> tlvcore::ParseResult<'ber, Self, Failure> {
            let mut fields = tlvcore::__private_0_1::Fields::new(i, rules);
            let plain = match fields
                .read::<_, tlvcore::Error>("plain")
                .map_err(|err| err.map(Failure)) {
                ::core::result::Result::Ok(value) => value,
                ::core::result::Result::Err(e) => return ::core::result::Result::Err(e),
            };
            let tagged_optional = match fields.optional_tagged::<_, _, tlvcore::Explicit, { tlvcore::Class::CONTEXT_SPECIFIC }, 0>(
                "tagged_optional"
            ).map_err(tlvcore::nom::Err::convert) {
                ::core::result::Result::Ok(value) => value,
                ::core::result::Result::Err(e) => return ::core::result::Result::Err(e),
            };
            let tagged_default = match fields.optional_tagged::<_, _, tlvcore::Implicit, { tlvcore::Class::CONTEXT_SPECIFIC }, 1>(
                "tagged_default"
            ).map_err(tlvcore::nom::Err::convert) {
                ::core::result::Result::Ok(value) => value,
                ::core::result::Result::Err(e) => return ::core::result::Result::Err(e),
            };
            let tagged_default: ::core::option::Option<_> = tagged_default;
            let tagged_default = match fields.default_value(tagged_default, 5, "tagged_default") {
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
            ::core::result::Result::Ok((rem, Self { plain, tagged_optional, tagged_default }))
        }
    }
    impl<'ber> tlvcore::CheckDerConstraints for Keyed {
        fn check_constraints(any: &tlvcore::Any<'_>) -> tlvcore::Result<()> {
            tlvcore::__private_0_1::content_check_custom::<Keyed, Failure>(any)
        }
    }
    impl<'ber> tlvcore::FromDer<'ber, Failure> for Keyed {
        fn from_der(bytes: &'ber [u8]) -> tlvcore::ParseResult<'ber, Self, Failure> {
            tlvcore::__private_0_1::content_from_der::<Self, Failure>(bytes)
        }
    }
};
