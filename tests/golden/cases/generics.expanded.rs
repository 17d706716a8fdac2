use std::borrow::Cow;
use tlvcore::*;
#[derive(Debug, PartialEq)]
pub struct Ber<T> { pub a: T, pub b: Vec<T>, pub c: Option<T>, }
const _: () = {
    extern crate tlvcore;
    use tlvcore::Tagged as _;
    impl<'ber, T> ::core::convert::TryFrom<tlvcore::Any<'ber>> for Ber<T>
    where
        T: tlvcore::FromBer<'ber, tlvcore::Error>,
        Vec<T>: tlvcore::FromBer<'ber, tlvcore::Error>,
        Option<T>: tlvcore::FromBer<'ber, tlvcore::Error>
    {
        type Error = tlvcore::Error;
        fn try_from(any: tlvcore::Any<'ber>) -> tlvcore::Result<Self, tlvcore::Error> {
            any.header.expect_constructed(Self::TAG)?;
            let i = any.data;
            let (i, a) = tlvcore::FromBer::from_ber(i)?;
            let (i, b) = tlvcore::FromBer::from_ber(i)?;
            let (i, c) = tlvcore::FromBer::from_ber(i)?;
            tlvcore::expect_elements(i)?;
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
    use tlvcore::Tagged as _;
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
    impl<'ber, T> tlvcore::Tagged for Der<T> {
        const TAG: tlvcore::Tag = tlvcore::Tag::Sequence;
    }
    impl<'ber, T> tlvcore::DecodeContent<'ber, tlvcore::Error> for Der<T>
    where
        T: tlvcore::FromBer<'ber, tlvcore::Error>,
        T: tlvcore::FromDer<'ber, tlvcore::Error>,
        Vec<T>: tlvcore::FromBer<'ber, tlvcore::Error>,
        Vec<T>: tlvcore::FromDer<'ber, tlvcore::Error>,
        Option<T>: tlvcore::FromBer<'ber, tlvcore::Error>,
        Option<T>: tlvcore::FromDer<'ber, tlvcore::Error>
    {
        #[cfg_attr(not(debug_assertions), inline(always))]
        fn decode_content<const __DER: bool, const __CHECK: bool>(
            i: &'ber [u8],
            rem: &'ber [u8]
        ) -> tlvcore::ParseResult<'ber, Self, tlvcore::Error> {
            let (i, a) = tlvcore::Decode::decode::<__DER, __CHECK>(i)?;
            let (i, b) = tlvcore::Decode::decode::<__DER, __CHECK>(i)?;
            let (i, c) = tlvcore::Decode::decode::<__DER, __CHECK>(i)?;
            tlvcore::expect_end::<__DER>(i)?;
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
            any.header.expect_constructed(Self::TAG)?;
            <Der<T> as tlvcore::DecodeContent<'_, tlvcore::Error>>::decode_content::<true, { tlvcore::CHECK_CALLS }>(
                any.data,
                &[]
            )?;
            ::core::result::Result::Ok(())
        }
    }
    use tlvcore::FromDer as _;
    impl<'ber, T> tlvcore::FromDer<'ber, tlvcore::Error> for Der<T>
    where
        T: tlvcore::FromBer<'ber, tlvcore::Error>,
        T: tlvcore::FromDer<'ber, tlvcore::Error>,
        Vec<T>: tlvcore::FromBer<'ber, tlvcore::Error>,
        Vec<T>: tlvcore::FromDer<'ber, tlvcore::Error>,
        Option<T>: tlvcore::FromBer<'ber, tlvcore::Error>,
        Option<T>: tlvcore::FromDer<'ber, tlvcore::Error>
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
#[derive(Debug, PartialEq)]
pub struct TaggedFields<T>
where
    T: Default,
{ pub a: T, pub b: Option<T>, pub c: T, }
const _: () = {
    extern crate tlvcore;
    use tlvcore::Tagged as _;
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
    impl<'ber, T> tlvcore::Tagged for TaggedFields<T>
    where
        T: Default
    {
        const TAG: tlvcore::Tag = tlvcore::Tag::Sequence;
    }
    impl<'ber, T> tlvcore::DecodeContent<'ber, tlvcore::Error> for TaggedFields<T>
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
        #[cfg_attr(not(debug_assertions), inline(always))]
        fn decode_content<const __DER: bool, const __CHECK: bool>(
            i: &'ber [u8],
            rem: &'ber [u8]
        ) -> tlvcore::ParseResult<'ber, Self, tlvcore::Error> {
            let (i, a) = {
                let (i, t): (
                    _,
                    tlvcore::TaggedValue::<_, _, tlvcore::Explicit, { tlvcore::Class::CONTEXT_SPECIFIC }, 0>
                ) = tlvcore::Decode::decode::<__DER, __CHECK>(i)?;
                (i, t.into_inner())
            };
            let (i, b) = {
                if i.is_empty() {
                    (i, ::core::option::Option::None)
                } else {
                    let (_, header): (_, tlvcore::Header) = tlvcore::Decode::decode::<__DER, __CHECK>(
                        i
                    )?;
                    if tlvcore::has_tag::<{ tlvcore::Class::CONTEXT_SPECIFIC }, 1>(&header) {
                        let (i, t): (
                            _,
                            tlvcore::TaggedValue::<_, _, tlvcore::Implicit, { tlvcore::Class::CONTEXT_SPECIFIC }, 1>
                        ) = tlvcore::Decode::decode::<__DER, __CHECK>(i)?;
                        (i, ::core::option::Option::Some(t.into_inner()))
                    } else {
                        (i, ::core::option::Option::None)
                    }
                }
            };
            let (i, c) = tlvcore::Decode::decode::<__DER, __CHECK>(i)?;
            let c: ::core::option::Option<_> = c;
            let c = tlvcore::default_value::<__DER, _>(c, T::default())?;
            tlvcore::expect_end::<__DER>(i)?;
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
            any.header.expect_constructed(Self::TAG)?;
            <TaggedFields<T> as tlvcore::DecodeContent<'_, tlvcore::Error>>::decode_content::<true, { tlvcore::CHECK_CALLS }>(
                any.data,
                &[]
            )?;
            ::core::result::Result::Ok(())
        }
    }
    use tlvcore::FromDer as _;
    impl<'ber, T> tlvcore::FromDer<'ber, tlvcore::Error> for TaggedFields<T>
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
pub struct OptionalSet<T: Clone = u8>
where
    T: Copy,
{ pub a: Option<T>, }
const _: () = {
    extern crate tlvcore;
    use tlvcore::Tagged as _;
    impl<'ber, T: Clone> ::core::convert::TryFrom<tlvcore::Any<'ber>> for OptionalSet<T>
    where
        Option<T>: tlvcore::FromBer<'ber, tlvcore::Error>,
        Option<T>: tlvcore::SetMember,
        T: Copy
    {
        type Error = tlvcore::Error;
        fn try_from(any: tlvcore::Any<'ber>) -> tlvcore::Result<Self, tlvcore::Error> {
            any.header.expect_constructed(Self::TAG)?;
            let i = any.data;
            let slots = tlvcore::set_components(
                i,
                false,
                [<Option<T> as tlvcore::SetMember>::is_member]
            )?;
            let i = slots[0];
            let (i, a) = tlvcore::FromBer::from_ber(i)?;
            tlvcore::expect_empty(i)?;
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
    use tlvcore::Tagged as _;
    impl<'ber, T, const N: usize> ::core::convert::TryFrom<tlvcore::Any<'ber>> for Pair<T, N>
    where
        T: tlvcore::FromBer<'ber, tlvcore::Error>,
        T: tlvcore::FromDer<'ber, tlvcore::Error>,
        T: tlvcore::SetMember,
        tlvcore::TaggedValue<T, tlvcore::Error, tlvcore::Explicit, { tlvcore::Class::CONTEXT_SPECIFIC }, 1>: tlvcore::FromBer<'ber, tlvcore::Error>,
        tlvcore::TaggedValue<T, tlvcore::Error, tlvcore::Explicit, { tlvcore::Class::CONTEXT_SPECIFIC }, 1>: tlvcore::FromDer<'ber, tlvcore::Error>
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
    impl<'ber, T, const N: usize> tlvcore::Tagged for Pair<T, N> {
        const TAG: tlvcore::Tag = tlvcore::Tag::Set;
    }
    impl<'ber, T, const N: usize> tlvcore::DecodeContent<'ber, tlvcore::Error> for Pair<T, N>
    where
        T: tlvcore::FromBer<'ber, tlvcore::Error>,
        T: tlvcore::FromDer<'ber, tlvcore::Error>,
        T: tlvcore::SetMember,
        tlvcore::TaggedValue<T, tlvcore::Error, tlvcore::Explicit, { tlvcore::Class::CONTEXT_SPECIFIC }, 1>: tlvcore::FromBer<'ber, tlvcore::Error>,
        tlvcore::TaggedValue<T, tlvcore::Error, tlvcore::Explicit, { tlvcore::Class::CONTEXT_SPECIFIC }, 1>: tlvcore::FromDer<'ber, tlvcore::Error>
    {
        #[cfg_attr(not(debug_assertions), inline(always))]
        fn decode_content<const __DER: bool, const __CHECK: bool>(
            i: &'ber [u8],
            rem: &'ber [u8]
        ) -> tlvcore::ParseResult<'ber, Self, tlvcore::Error> {
            let slots = tlvcore::set_components(
                i,
                __DER,
                [<T as tlvcore::SetMember>::is_member, tlvcore::has_tag::<{ tlvcore::Class::CONTEXT_SPECIFIC }, 1>]
            )?;
            let i = slots[0];
            let (i, a) = tlvcore::Decode::decode::<__DER, __CHECK>(i)?;
            tlvcore::expect_empty(i)?;
            let i = slots[1];
            let (i, b) = {
                let (i, t): (
                    _,
                    tlvcore::TaggedValue::<_, _, tlvcore::Explicit, { tlvcore::Class::CONTEXT_SPECIFIC }, 1>
                ) = tlvcore::Decode::decode::<__DER, __CHECK>(i)?;
                (i, t.into_inner())
            };
            tlvcore::expect_empty(i)?;
            ::core::result::Result::Ok((rem, Self { a, b }))
        }
    }
    impl<'ber, T, const N: usize> tlvcore::CheckDerConstraints for Pair<T, N>
    where
        for<'__element> T: tlvcore::FromBer<'__element, tlvcore::Error>,
        for<'__element> T: tlvcore::FromDer<'__element, tlvcore::Error>,
        T: tlvcore::SetMember,
        for<'__element> tlvcore::TaggedValue<T, tlvcore::Error, tlvcore::Explicit, { tlvcore::Class::CONTEXT_SPECIFIC }, 1>: tlvcore::FromBer<'__element, tlvcore::Error>,
        for<'__element> tlvcore::TaggedValue<T, tlvcore::Error, tlvcore::Explicit, { tlvcore::Class::CONTEXT_SPECIFIC }, 1>: tlvcore::FromDer<'__element, tlvcore::Error>
    {
        fn check_constraints(any: &tlvcore::Any<'_>) -> tlvcore::Result<()> {
            any.header.expect_constructed(Self::TAG)?;
            <Pair<T, N> as tlvcore::DecodeContent<'_, tlvcore::Error>>::decode_content::<true, { tlvcore::CHECK_CALLS }>(
                any.data,
                &[]
            )?;
            ::core::result::Result::Ok(())
        }
    }
    use tlvcore::FromDer as _;
    impl<'ber, T, const N: usize> tlvcore::FromDer<'ber, tlvcore::Error> for Pair<T, N>
    where
        T: tlvcore::FromBer<'ber, tlvcore::Error>,
        T: tlvcore::FromDer<'ber, tlvcore::Error>,
        T: tlvcore::SetMember,
        tlvcore::TaggedValue<T, tlvcore::Error, tlvcore::Explicit, { tlvcore::Class::CONTEXT_SPECIFIC }, 1>: tlvcore::FromBer<'ber, tlvcore::Error>,
        tlvcore::TaggedValue<T, tlvcore::Error, tlvcore::Explicit, { tlvcore::Class::CONTEXT_SPECIFIC }, 1>: tlvcore::FromDer<'ber, tlvcore::Error>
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
#[derive(Debug, PartialEq)]
pub struct BerAliasOf<T>(pub T);
const _: () = {
    extern crate tlvcore;
    use tlvcore::Tagged as _;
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
    use tlvcore::Tagged as _;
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
            any.tag().assert_eq(Self::TAG)?;
            <T as tlvcore::CheckDerConstraints>::check_constraints(any)
        }
    }
    use tlvcore::FromDer as _;
    impl<'ber, T> tlvcore::FromDer<'ber, tlvcore::Error> for DerAliasOf<T>
    where
        T: tlvcore::Tagged + tlvcore::CheckDerConstraints + ::core::convert::TryFrom<tlvcore::Any<'ber>>,
        tlvcore::nom::Err<tlvcore::Error>: ::core::convert::From<<T as ::core::convert::TryFrom<tlvcore::Any<'ber>>>::Error>
    {
        fn from_der(bytes: &'ber [u8]) -> tlvcore::ParseResult<'ber, Self, tlvcore::Error> {
            let (rem, any) = tlvcore::Any::from_der(bytes).map_err(tlvcore::nom::Err::convert)?;
            any
                .header
                .assert_tag(Self::TAG)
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
    use tlvcore::ToDer as _;
    #[cfg(feature = "std")]
    impl<T> tlvcore::ToDer for Encoded<T>
    where
        T: tlvcore::ToDer,
        Vec<T>: tlvcore::ToDer
    {
        fn to_der_len(&self) -> tlvcore::Result<usize> {
            tlvcore::constructed_der_len(self.der_content_len()?)
        }
        fn write_der_header(
            &self,
            writer: &mut dyn ::std::io::Write
        ) -> tlvcore::SerializeResult<usize> {
            tlvcore::write_constructed_header(
                tlvcore::Tag::Sequence,
                self.der_content_len()?,
                writer
            )
        }
        fn write_der_content(
            &self,
            writer: &mut dyn ::std::io::Write
        ) -> tlvcore::SerializeResult<usize> {
            tlvcore::write_fields_der(self, writer)
        }
        fn der_content_len(&self) -> tlvcore::Result<usize> {
            tlvcore::fields_der_len(self)
        }
        fn der_constructed(&self) -> bool {
            true
        }
    }
    #[cfg(feature = "std")]
    impl<T> tlvcore::EncodeFields for Encoded<T>
    where
        T: tlvcore::ToDer,
        Vec<T>: tlvcore::ToDer
    {
        fn encode_fields(&self, sink: &mut impl tlvcore::FieldSink) -> tlvcore::SerializeResult<()> {
            sink.field(&self.a)?;
            sink.field(&self.b)?;
            ::core::result::Result::Ok(())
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
