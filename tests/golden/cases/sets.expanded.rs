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
            let i = any.data;
            tlvcore::set_components(i, false, [])?;
            ::core::result::Result::Ok(Self {})
        }
    }
    impl<'ber> tlvcore::Tagged for EmptyDer {
        const TAG: tlvcore::Tag = tlvcore::Tag::Set;
    }
    impl<'ber> tlvcore::DerContent<'ber, tlvcore::Error> for EmptyDer {
        fn der_content(i: &'ber [u8]) -> tlvcore::Result<Self, tlvcore::nom::Err<tlvcore::Error>> {
            tlvcore::set_components(i, true, [])?;
            ::core::result::Result::Ok(Self {})
        }
    }
    impl<'ber> tlvcore::CheckDerConstraints for EmptyDer {
        fn check_constraints(any: &tlvcore::Any<'_>) -> tlvcore::Result<()> {
            any.header.expect_constructed(Self::TAG)?;
            <EmptyDer as tlvcore::DerContent<'_, tlvcore::Error>>::der_content(any.data)?;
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
            let value = <Self as tlvcore::DerContent<'ber, tlvcore::Error>>::der_content(any.data)?;
            ::core::result::Result::Ok((rem, value))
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
            let i = any.data;
            let slots = tlvcore::set_components(
                i,
                false,
                [<u32 as tlvcore::SetMember>::is_member, <OctetString<'a> as tlvcore::SetMember>::is_member, tlvcore::has_tag::<{ tlvcore::Class::CONTEXT_SPECIFIC }, 0>]
            )?;
            let i = slots[0];
            let (i, count) = tlvcore::FromBer::from_ber(i)?;
            tlvcore::expect_empty(i)?;
            let i = slots[1];
            let (i, label) = tlvcore::FromBer::from_ber(i)?;
            tlvcore::expect_empty(i)?;
            let i = slots[2];
            let (i, note) = {
                if i.is_empty() {
                    (i, ::core::option::Option::None)
                } else {
                    let (_, header): (_, tlvcore::Header) = tlvcore::FromBer::from_ber(i)?;
                    if tlvcore::has_tag::<{ tlvcore::Class::CONTEXT_SPECIFIC }, 0>(&header) {
                        let (i, t): (
                            _,
                            tlvcore::TaggedValue::<_, _, tlvcore::Implicit, { tlvcore::Class::CONTEXT_SPECIFIC }, 0>
                        ) = tlvcore::FromBer::from_ber(i)?;
                        (i, ::core::option::Option::Some(t.into_inner()))
                    } else {
                        (i, ::core::option::Option::None)
                    }
                }
            };
            tlvcore::expect_empty(i)?;
            ::core::result::Result::Ok(Self { count, label, note })
        }
    }
    impl<'ber, 'a> tlvcore::Tagged for Labels<'a> {
        const TAG: tlvcore::Tag = tlvcore::Tag::Set;
    }
    impl<'ber, 'a> tlvcore::DerContent<'ber, tlvcore::Error> for Labels<'a>
    where
        'ber: 'a
    {
        fn der_content(i: &'ber [u8]) -> tlvcore::Result<Self, tlvcore::nom::Err<tlvcore::Error>> {
            let slots = tlvcore::set_components(
                i,
                true,
                [<u32 as tlvcore::SetMember>::is_member, <OctetString<'a> as tlvcore::SetMember>::is_member, tlvcore::has_tag::<{ tlvcore::Class::CONTEXT_SPECIFIC }, 0>]
            )?;
            let i = slots[0];
            let (i, count) = tlvcore::FromDer::from_der(i)?;
            tlvcore::expect_empty(i)?;
            let i = slots[1];
            let (i, label) = tlvcore::FromDer::from_der(i)?;
            tlvcore::expect_empty(i)?;
            let i = slots[2];
            let (i, note) = {
                if i.is_empty() {
                    (i, ::core::option::Option::None)
                } else {
                    let (_, header): (_, tlvcore::Header) = tlvcore::FromDer::from_der(i)?;
                    if tlvcore::has_tag::<{ tlvcore::Class::CONTEXT_SPECIFIC }, 0>(&header) {
                        let (i, t): (
                            _,
                            tlvcore::TaggedValue::<_, _, tlvcore::Implicit, { tlvcore::Class::CONTEXT_SPECIFIC }, 0>
                        ) = tlvcore::FromDer::from_der(i)?;
                        (i, ::core::option::Option::Some(t.into_inner()))
                    } else {
                        (i, ::core::option::Option::None)
                    }
                }
            };
            tlvcore::expect_empty(i)?;
            ::core::result::Result::Ok(Self { count, label, note })
        }
    }
    impl<'ber, 'a> tlvcore::CheckDerConstraints for Labels<'a>
    where
        'ber: 'a
    {
        fn check_constraints(any: &tlvcore::Any<'_>) -> tlvcore::Result<()> {
            any.header.expect_constructed(Self::TAG)?;
            <Labels<'_> as tlvcore::DerContent<'_, tlvcore::Error>>::der_content(any.data)?;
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
            let value = <Self as tlvcore::DerContent<'ber, tlvcore::Error>>::der_content(any.data)?;
            ::core::result::Result::Ok((rem, value))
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
