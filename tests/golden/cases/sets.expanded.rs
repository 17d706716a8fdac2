use tlvcore::*;
#[derive(Debug, PartialEq)]
pub struct Empty {}
const _: () = {
    extern crate tlvcore;
    use tlvcore::Tagged as _;
    impl<'ber> ::core::convert::TryFrom<tlvcore::Any<'ber>> for Empty {
        type Error = tlvcore::Error;
        fn try_from(any: tlvcore::Any<'ber>) -> tlvcore::Result<Self, tlvcore::Error> {
            any.header.expect_constructed(Self::TAG)?;
            let i = any.data;
            tlvcore::set_components(i, false, [])?;
            ::core::result::Result::Ok(Self {})
        }
    }
    impl<'ber> tlvcore::Tagged for Empty {
        const TAG: tlvcore::Tag = tlvcore::Tag::Set;
    }
};
#[derive(Debug, PartialEq)]
pub struct EmptyDer;
const _: () = {
    extern crate tlvcore;
    use tlvcore::Tagged as _;
    impl<'ber> ::core::convert::TryFrom<tlvcore::Any<'ber>> for EmptyDer {
        type Error = tlvcore::Error;
        fn try_from(any: tlvcore::Any<'ber>) -> tlvcore::Result<Self, tlvcore::Error> {
            any.header.expect_constructed(Self::TAG)?;
            let (
                _,
                value
            ) = <Self as tlvcore::DecodeContent<'ber, tlvcore::Error>>::decode_content::<false, false>(
                any.data,
                &[]
            ).map_err(tlvcore::from_nom_error::<_, tlvcore::Error>)?;
            ::core::result::Result::Ok(value)
        }
    }
    impl<'ber> tlvcore::Tagged for EmptyDer {
        const TAG: tlvcore::Tag = tlvcore::Tag::Set;
    }
    impl<'ber> tlvcore::DecodeContent<'ber, tlvcore::Error> for EmptyDer {
        #[cfg_attr(not(debug_assertions), inline(always))]
        fn decode_content<const __DER: bool, const __CHECK: bool>(
            i: &'ber [u8],
            rem: &'ber [u8]
        ) -> tlvcore::ParseResult<'ber, Self, tlvcore::Error> {
            tlvcore::set_components(i, __DER, [])?;
            ::core::result::Result::Ok((rem, Self {}))
        }
    }
    impl<'ber> tlvcore::CheckDerConstraints for EmptyDer {
        fn check_constraints(any: &tlvcore::Any<'_>) -> tlvcore::Result<()> {
            any.header.expect_constructed(Self::TAG)?;
            <EmptyDer as tlvcore::DecodeContent<'_, tlvcore::Error>>::decode_content::<true, { tlvcore::CHECK_CALLS }>(
                any.data,
                &[]
            )?;
            ::core::result::Result::Ok(())
        }
    }
    use tlvcore::FromDer as _;
    impl<'ber> tlvcore::FromDer<'ber, tlvcore::Error> for EmptyDer {
        fn from_der(bytes: &'ber [u8]) -> tlvcore::ParseResult<'ber, Self, tlvcore::Error> {
            let (rem, any) = tlvcore::Any::from_der(bytes).map_err(tlvcore::nom::Err::convert)?;
            any
                .header
                .expect_constructed(Self::TAG)
                .map_err(|e| tlvcore::nom::Err::Error(::core::convert::Into::into(e)))?;
            <Self as tlvcore::DecodeContent<'ber, tlvcore::Error>>::decode_content::<true, false>(
                any.data,
                rem
            )
        }
    }
};
#[derive(Debug, PartialEq)]
pub struct Labels<'a> { pub count: u32, pub label: OctetString<'a>, pub note: Option<Utf8String<'a>>, }
const _: () = {
    extern crate tlvcore;
    use tlvcore::Tagged as _;
    impl<'ber, 'a> ::core::convert::TryFrom<tlvcore::Any<'ber>> for Labels<'a>
    where
        'ber: 'a
    {
        type Error = tlvcore::Error;
        fn try_from(any: tlvcore::Any<'ber>) -> tlvcore::Result<Self, tlvcore::Error> {
            any.header.expect_constructed(Self::TAG)?;
            let (
                _,
                value
            ) = <Self as tlvcore::DecodeContent<'ber, tlvcore::Error>>::decode_content::<false, false>(
                any.data,
                &[]
            ).map_err(tlvcore::from_nom_error::<_, tlvcore::Error>)?;
            ::core::result::Result::Ok(value)
        }
    }
    impl<'ber, 'a> tlvcore::Tagged for Labels<'a> {
        const TAG: tlvcore::Tag = tlvcore::Tag::Set;
    }
    impl<'ber, 'a> tlvcore::DecodeContent<'ber, tlvcore::Error> for Labels<'a>
    where
        'ber: 'a
    {
        #[cfg_attr(not(debug_assertions), inline(always))]
        fn decode_content<const __DER: bool, const __CHECK: bool>(
            i: &'ber [u8],
            rem: &'ber [u8]
        ) -> tlvcore::ParseResult<'ber, Self, tlvcore::Error> {
            let slots = tlvcore::set_components(
                i,
                __DER,
                [<u32 as tlvcore::SetMember>::is_member, <OctetString<'a> as tlvcore::SetMember>::is_member, tlvcore::has_tag::<{ tlvcore::Class::CONTEXT_SPECIFIC }, 0>]
            )?;
            let i = slots[0];
            let (i, count) = tlvcore::Decode::decode::<__DER, __CHECK>(i)?;
            tlvcore::expect_empty(i)?;
            let i = slots[1];
            let (i, label) = tlvcore::Decode::decode::<__DER, __CHECK>(i)?;
            tlvcore::expect_empty(i)?;
            let i = slots[2];
            let (i, note) = {
                if i.is_empty() {
                    (i, ::core::option::Option::None)
                } else {
                    let (_, header): (_, tlvcore::Header) = tlvcore::Decode::decode::<__DER, __CHECK>(
                        i
                    )?;
                    if tlvcore::has_tag::<{ tlvcore::Class::CONTEXT_SPECIFIC }, 0>(&header) {
                        let (i, t): (
                            _,
                            tlvcore::TaggedValue::<_, _, tlvcore::Implicit, { tlvcore::Class::CONTEXT_SPECIFIC }, 0>
                        ) = tlvcore::Decode::decode::<__DER, __CHECK>(i)?;
                        (i, ::core::option::Option::Some(t.into_inner()))
                    } else {
                        (i, ::core::option::Option::None)
                    }
                }
            };
            tlvcore::expect_empty(i)?;
            ::core::result::Result::Ok((rem, Self { count, label, note }))
        }
    }
    impl<'ber, 'a> tlvcore::CheckDerConstraints for Labels<'a>
    where
        'ber: 'a
    {
        fn check_constraints(any: &tlvcore::Any<'_>) -> tlvcore::Result<()> {
            any.header.expect_constructed(Self::TAG)?;
            <Labels<'_> as tlvcore::DecodeContent<'_, tlvcore::Error>>::decode_content::<true, { tlvcore::CHECK_CALLS }>(
                any.data,
                &[]
            )?;
            ::core::result::Result::Ok(())
        }
    }
    use tlvcore::FromDer as _;
    impl<'ber, 'a> tlvcore::FromDer<'ber, tlvcore::Error> for Labels<'a>
    where
        'ber: 'a
    {
        fn from_der(bytes: &'ber [u8]) -> tlvcore::ParseResult<'ber, Self, tlvcore::Error> {
            let (rem, any) = tlvcore::Any::from_der(bytes).map_err(tlvcore::nom::Err::convert)?;
            any
                .header
                .expect_constructed(Self::TAG)
                .map_err(|e| tlvcore::nom::Err::Error(::core::convert::Into::into(e)))?;
            <Self as tlvcore::DecodeContent<'ber, tlvcore::Error>>::decode_content::<true, false>(
                any.data,
                rem
            )
        }
    }
};
#[doc = " The first of two `error` attributes is the one."]
#[derive(Debug, PartialEq)]
pub struct TwoErrors {}
const _: () = {
    extern crate tlvcore;
    use tlvcore::Tagged as _;
    impl<'ber> ::core::convert::TryFrom<tlvcore::Any<'ber>> for TwoErrors {
        type Error = Error;
        fn try_from(any: tlvcore::Any<'ber>) -> tlvcore::Result<Self, Error> {
            any.header.expect_constructed(Self::TAG)?;
            let i = any.data;
            tlvcore::set_components(i, false, [])?;
            ::core::result::Result::Ok(Self {})
        }
    }
    impl<'ber> tlvcore::Tagged for TwoErrors {
        const TAG: tlvcore::Tag = tlvcore::Tag::Set;
    }
};
