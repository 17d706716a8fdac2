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
    use tlvcore::Tagged as _;
    impl<'ber> ::core::convert::TryFrom<tlvcore::Any<'ber>> for Keyed {
        type Error = Failure;
        fn try_from(any: tlvcore::Any<'ber>) -> tlvcore::Result<Self, Failure> {
            any.header.expect_constructed(Self::TAG)?;
            let (
                _,
                value
            ) = <Self as tlvcore::DecodeContent<'ber, Failure>>::decode_content::<false, false>(
                any.data,
                &[]
            ).map_err(tlvcore::from_nom_error::<_, Failure>)?;
            ::core::result::Result::Ok(value)
        }
    }
    impl<'ber> tlvcore::Tagged for Keyed {
        const TAG: tlvcore::Tag = tlvcore::Tag::Sequence;
    }
    impl<'ber> tlvcore::DecodeContent<'ber, Failure> for Keyed {
        #[cfg_attr(not(debug_assertions), inline(always))]
        fn decode_content<const __DER: bool, const __CHECK: bool>(
            i: &'ber [u8],
            rem: &'ber [u8]
        ) -> tlvcore::ParseResult<'ber, Self, Failure> {
            let (i, plain) = tlvcore::Decode::decode::<__DER, __CHECK>(i)
                .map_err(|err| err.map(Failure))?;
            let (i, tagged_optional) = {
                if i.is_empty() {
                    (i, ::core::option::Option::None)
                } else {
                    let (_, header): (_, tlvcore::Header) = tlvcore::Decode::decode::<__DER, __CHECK>(
                        i
                    ).map_err(tlvcore::nom::Err::convert)?;
                    if tlvcore::has_tag::<{ tlvcore::Class::CONTEXT_SPECIFIC }, 0>(&header) {
                        let (i, t): (
                            _,
                            tlvcore::TaggedValue::<_, _, tlvcore::Explicit, { tlvcore::Class::CONTEXT_SPECIFIC }, 0>
                        ) = tlvcore::Decode::decode::<__DER, __CHECK>(i)
                            .map_err(tlvcore::nom::Err::convert)?;
                        (i, ::core::option::Option::Some(t.into_inner()))
                    } else {
                        (i, ::core::option::Option::None)
                    }
                }
            };
            let (i, tagged_default) = {
                if i.is_empty() {
                    (i, ::core::option::Option::None)
                } else {
                    let (_, header): (_, tlvcore::Header) = tlvcore::Decode::decode::<__DER, __CHECK>(
                        i
                    ).map_err(tlvcore::nom::Err::convert)?;
                    if tlvcore::has_tag::<{ tlvcore::Class::CONTEXT_SPECIFIC }, 1>(&header) {
                        let (i, t): (
                            _,
                            tlvcore::TaggedValue::<_, _, tlvcore::Implicit, { tlvcore::Class::CONTEXT_SPECIFIC }, 1>
                        ) = tlvcore::Decode::decode::<__DER, __CHECK>(i)
                            .map_err(tlvcore::nom::Err::convert)?;
                        (i, ::core::option::Option::Some(t.into_inner()))
                    } else {
                        (i, ::core::option::Option::None)
                    }
                }
            };
            let tagged_default: ::core::option::Option<_> = tagged_default;
            let tagged_default = tlvcore::default_value::<__DER, _>(tagged_default, 5)?;
            tlvcore::expect_end::<__DER>(i)?;
            ::core::result::Result::Ok((rem, Self { plain, tagged_optional, tagged_default }))
        }
    }
    impl<'ber> tlvcore::CheckDerConstraints for Keyed {
        fn check_constraints(any: &tlvcore::Any<'_>) -> tlvcore::Result<()> {
            any.header.expect_constructed(Self::TAG)?;
            <Keyed as tlvcore::DecodeContent<'_, Failure>>::decode_content::<true, { tlvcore::CHECK_CALLS }>(
                any.data,
                &[]
            ).map_err(tlvcore::refused_with_custom_error)?;
            ::core::result::Result::Ok(())
        }
    }
    use tlvcore::FromDer as _;
    impl<'ber> tlvcore::FromDer<'ber, Failure> for Keyed {
        fn from_der(bytes: &'ber [u8]) -> tlvcore::ParseResult<'ber, Self, Failure> {
            let (rem, any) = tlvcore::Any::from_der(bytes).map_err(tlvcore::nom::Err::convert)?;
            any
                .header
                .expect_constructed(Self::TAG)
                .map_err(|e| tlvcore::nom::Err::Error(::core::convert::Into::into(e)))?;
            <Self as tlvcore::DecodeContent<'ber, Failure>>::decode_content::<true, false>(
                any.data,
                rem
            )
        }
    }
};
