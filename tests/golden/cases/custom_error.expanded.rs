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
    use tlvcore::Tagged as _;
    impl<'ber> ::core::convert::TryFrom<tlvcore::Any<'ber>> for Ber {
        type Error = MyError;
        fn try_from(any: tlvcore::Any<'ber>) -> tlvcore::Result<Self, MyError> {
            any.header.expect_constructed(Self::TAG)?;
            let i = any.data;
            let (i, a) = tlvcore::FromBer::from_ber(i)
                .map_err(|err| err.map(MyError::Bad))
                .map_err(tlvcore::from_nom_error::<_, Self::Error>)?;
            let (i, b) = tlvcore::FromBer::from_ber(i)
                .map_err(tlvcore::from_nom_error::<_, Self::Error>)?;
            let (i, g) = {
                if i.is_empty() {
                    (i, ::core::option::Option::None)
                } else {
                    let (_, header): (_, tlvcore::Header) = tlvcore::FromBer::from_ber(i)
                        .map_err(tlvcore::from_nom_error::<_, Self::Error>)?;
                    if tlvcore::has_tag::<{ tlvcore::Class::PRIVATE }, 31>(&header) {
                        let (i, t): (
                            _,
                            tlvcore::TaggedValue::<_, _, tlvcore::Explicit, { tlvcore::Class::PRIVATE }, 31>
                        ) = tlvcore::FromBer::from_ber(i)
                            .map_err(tlvcore::from_nom_error::<_, Self::Error>)?;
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
                ) = tlvcore::FromBer::from_ber(i)
                    .map_err(|err| err.map(|e| MyError::Bad(e)))
                    .map_err(tlvcore::from_nom_error::<_, Self::Error>)?;
                (i, t.into_inner())
            };
            tlvcore::expect_elements(i)?;
            ::core::result::Result::Ok(Self { a, b, g, f })
        }
    }
    impl<'ber> tlvcore::Tagged for Ber {
        const TAG: tlvcore::Tag = tlvcore::Tag::Sequence;
    }
};
#[derive(Debug, PartialEq)]
pub struct Der { pub a: u32, pub b: bool, pub g: Option<u8>, pub f: u16, }
const _: () = {
    extern crate tlvcore;
    use tlvcore::Tagged as _;
    impl<'ber> ::core::convert::TryFrom<tlvcore::Any<'ber>> for Der {
        type Error = MyError;
        fn try_from(any: tlvcore::Any<'ber>) -> tlvcore::Result<Self, MyError> {
            any.header.expect_constructed(Self::TAG)?;
            let (
                _,
                value
            ) = <Self as tlvcore::DecodeContent<'ber, MyError>>::decode_content::<false, false>(
                any.data,
                &[]
            ).map_err(tlvcore::from_nom_error::<_, MyError>)?;
            ::core::result::Result::Ok(value)
        }
    }
    impl<'ber> tlvcore::Tagged for Der {
        const TAG: tlvcore::Tag = tlvcore::Tag::Sequence;
    }
    impl<'ber> tlvcore::DecodeContent<'ber, MyError> for Der {
        #[cfg_attr(not(debug_assertions), inline(always))]
        fn decode_content<const __DER: bool, const __CHECK: bool>(
            i: &'ber [u8],
            rem: &'ber [u8]
        ) -> tlvcore::ParseResult<'ber, Self, MyError> {
            let (i, a) = tlvcore::Decode::decode::<__DER, __CHECK>(i)
                .map_err(|err| err.map(MyError::Bad))?;
            let (i, b) = tlvcore::Decode::decode::<__DER, __CHECK>(i)
                .map_err(tlvcore::nom::Err::convert)?;
            let (i, g) = {
                if i.is_empty() {
                    (i, ::core::option::Option::None)
                } else {
                    let (_, header): (_, tlvcore::Header) = tlvcore::Decode::decode::<__DER, __CHECK>(
                        i
                    ).map_err(tlvcore::nom::Err::convert)?;
                    if tlvcore::has_tag::<{ tlvcore::Class::PRIVATE }, 31>(&header) {
                        let (i, t): (
                            _,
                            tlvcore::TaggedValue::<_, _, tlvcore::Explicit, { tlvcore::Class::PRIVATE }, 31>
                        ) = tlvcore::Decode::decode::<__DER, __CHECK>(i)
                            .map_err(tlvcore::nom::Err::convert)?;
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
                ) = tlvcore::Decode::decode::<__DER, __CHECK>(i)
                    .map_err(|err| err.map(|e| MyError::Bad(e)))?;
                (i, t.into_inner())
            };
            tlvcore::expect_end::<__DER>(i)?;
            ::core::result::Result::Ok((rem, Self { a, b, g, f }))
        }
    }
    impl<'ber> tlvcore::CheckDerConstraints for Der {
        fn check_constraints(any: &tlvcore::Any<'_>) -> tlvcore::Result<()> {
            any.header.expect_constructed(Self::TAG)?;
            <Der as tlvcore::DecodeContent<'_, MyError>>::decode_content::<true, { tlvcore::CHECK_CALLS }>(
                any.data,
                &[]
            ).map_err(tlvcore::refused_with_custom_error)?;
            ::core::result::Result::Ok(())
        }
    }
    use tlvcore::FromDer as _;
    impl<'ber> tlvcore::FromDer<'ber, MyError> for Der {
        fn from_der(bytes: &'ber [u8]) -> tlvcore::ParseResult<'ber, Self, MyError> {
            let (rem, any) = tlvcore::Any::from_der(bytes).map_err(tlvcore::nom::Err::convert)?;
            any
                .header
                .expect_constructed(Self::TAG)
                .map_err(|e| tlvcore::nom::Err::Error(::core::convert::Into::into(e)))?;
            <Self as tlvcore::DecodeContent<'ber, MyError>>::decode_content::<true, false>(
                any.data,
                rem
            )
        }
    }
};
#[derive(Debug, PartialEq)]
pub struct DerSet { pub a: u32, pub b: bool, pub g: Option<u8>, pub f: u16, }
const _: () = {
    extern crate tlvcore;
    use tlvcore::Tagged as _;
    impl<'ber> ::core::convert::TryFrom<tlvcore::Any<'ber>> for DerSet {
        type Error = MyError;
        fn try_from(any: tlvcore::Any<'ber>) -> tlvcore::Result<Self, MyError> {
            any.header.expect_constructed(Self::TAG)?;
            let (
                _,
                value
            ) = <Self as tlvcore::DecodeContent<'ber, MyError>>::decode_content::<false, false>(
                any.data,
                &[]
            ).map_err(tlvcore::from_nom_error::<_, MyError>)?;
            ::core::result::Result::Ok(value)
        }
    }
    impl<'ber> tlvcore::Tagged for DerSet {
        const TAG: tlvcore::Tag = tlvcore::Tag::Set;
    }
    impl<'ber> tlvcore::DecodeContent<'ber, MyError> for DerSet {
        #[cfg_attr(not(debug_assertions), inline(always))]
        fn decode_content<const __DER: bool, const __CHECK: bool>(
            i: &'ber [u8],
            rem: &'ber [u8]
        ) -> tlvcore::ParseResult<'ber, Self, MyError> {
            let slots = tlvcore::set_components(
                i,
                __DER,
                [<u32 as tlvcore::SetMember>::is_member, <bool as tlvcore::SetMember>::is_member, tlvcore::has_tag::<{ tlvcore::Class::PRIVATE }, 31>, tlvcore::has_tag::<{ tlvcore::Class::CONTEXT_SPECIFIC }, 2>]
            )?;
            let i = slots[0];
            let (i, a) = tlvcore::Decode::decode::<__DER, __CHECK>(i)
                .map_err(|err| err.map(MyError::Bad))?;
            tlvcore::expect_empty(i)?;
            let i = slots[1];
            let (i, b) = tlvcore::Decode::decode::<__DER, __CHECK>(i)
                .map_err(tlvcore::nom::Err::convert)?;
            tlvcore::expect_empty(i)?;
            let i = slots[2];
            let (i, g) = {
                if i.is_empty() {
                    (i, ::core::option::Option::None)
                } else {
                    let (_, header): (_, tlvcore::Header) = tlvcore::Decode::decode::<__DER, __CHECK>(
                        i
                    ).map_err(tlvcore::nom::Err::convert)?;
                    if tlvcore::has_tag::<{ tlvcore::Class::PRIVATE }, 31>(&header) {
                        let (i, t): (
                            _,
                            tlvcore::TaggedValue::<_, _, tlvcore::Explicit, { tlvcore::Class::PRIVATE }, 31>
                        ) = tlvcore::Decode::decode::<__DER, __CHECK>(i)
                            .map_err(tlvcore::nom::Err::convert)?;
                        (i, ::core::option::Option::Some(t.into_inner()))
                    } else {
                        (i, ::core::option::Option::None)
                    }
                }
            };
            tlvcore::expect_empty(i)?;
            let i = slots[3];
            let (i, f) = {
                let (i, t): (
                    _,
                    tlvcore::TaggedValue::<_, _, tlvcore::Implicit, { tlvcore::Class::CONTEXT_SPECIFIC }, 2>
                ) = tlvcore::Decode::decode::<__DER, __CHECK>(i)
                    .map_err(|err| err.map(|e| MyError::Bad(e)))?;
                (i, t.into_inner())
            };
            tlvcore::expect_empty(i)?;
            ::core::result::Result::Ok((rem, Self { a, b, g, f }))
        }
    }
    impl<'ber> tlvcore::CheckDerConstraints for DerSet {
        fn check_constraints(any: &tlvcore::Any<'_>) -> tlvcore::Result<()> {
            any.header.expect_constructed(Self::TAG)?;
            <DerSet as tlvcore::DecodeContent<'_, MyError>>::decode_content::<true, { tlvcore::CHECK_CALLS }>(
                any.data,
                &[]
            ).map_err(tlvcore::refused_with_custom_error)?;
            ::core::result::Result::Ok(())
        }
    }
    use tlvcore::FromDer as _;
    impl<'ber> tlvcore::FromDer<'ber, MyError> for DerSet {
        fn from_der(bytes: &'ber [u8]) -> tlvcore::ParseResult<'ber, Self, MyError> {
            let (rem, any) = tlvcore::Any::from_der(bytes).map_err(tlvcore::nom::Err::convert)?;
            any
                .header
                .expect_constructed(Self::TAG)
                .map_err(|e| tlvcore::nom::Err::Error(::core::convert::Into::into(e)))?;
            <Self as tlvcore::DecodeContent<'ber, MyError>>::decode_content::<true, false>(
                any.data,
                rem
            )
        }
    }
};
