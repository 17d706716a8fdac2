use tlvcore::*;
#[derive(Debug, PartialEq)]
pub struct E(Error);
impl From<Error> for E {
    fn from(e: Error) -> Self {
        E(e)
    }
}
#[derive(Debug, PartialEq)]
pub struct BerNumber(pub u32);
const _: () = {
    extern crate tlvcore;
    impl<'ber> ::core::convert::TryFrom<tlvcore::Any<'ber>> for BerNumber {
        type Error = tlvcore::Error;
        fn try_from(any: tlvcore::Any<'ber>) -> tlvcore::Result<Self, tlvcore::Error> {
            let res = ::core::convert::TryFrom::try_from(any)?;
            ::core::result::Result::Ok(Self(res))
        }
    }
    impl<'ber> tlvcore::Tagged for BerNumber {
        const TAG: tlvcore::Tag = <u32 as tlvcore::Tagged>::TAG;
    }
};
#[derive(Debug, PartialEq)]
pub struct DerNumber(pub u32);
const _: () = {
    extern crate tlvcore;
    impl<'ber> ::core::convert::TryFrom<tlvcore::Any<'ber>> for DerNumber {
        type Error = tlvcore::Error;
        fn try_from(any: tlvcore::Any<'ber>) -> tlvcore::Result<Self, tlvcore::Error> {
            let res = ::core::convert::TryFrom::try_from(any)?;
            ::core::result::Result::Ok(Self(res))
        }
    }
    impl<'ber> tlvcore::Tagged for DerNumber {
        const TAG: tlvcore::Tag = <u32 as tlvcore::Tagged>::TAG;
    }
    impl<'ber> tlvcore::CheckDerConstraints for DerNumber {
        fn check_constraints(any: &tlvcore::Any<'_>) -> tlvcore::Result<()> {
            any.tag().assert_eq(<Self as tlvcore::Tagged>::TAG)?;
            <u32 as tlvcore::CheckDerConstraints>::check_constraints(any)
        }
    }
    impl<'ber> tlvcore::FromDer<'ber, tlvcore::Error> for DerNumber {
        fn from_der(bytes: &'ber [u8]) -> tlvcore::ParseResult<'ber, Self, tlvcore::Error> {
            let (rem, any) = tlvcore::Any::read_der(bytes)
                .map_err(|e| tlvcore::nom::Err::Error(::core::convert::Into::into(e)))?;
            any
                .header
                .assert_tag(<Self as tlvcore::Tagged>::TAG)
                .map_err(|e| tlvcore::nom::Err::Error(::core::convert::Into::into(e)))?;
            <u32 as tlvcore::CheckDerConstraints>::check_constraints(&any)?;
            let res = ::core::convert::TryFrom::try_from(any)?;
            ::core::result::Result::Ok((rem, Self(res)))
        }
    }
};
#[derive(Debug, PartialEq)]
pub struct BerOpaque<'a>(pub Any<'a>);
const _: () = {
    extern crate tlvcore;
    impl<'ber, 'a> ::core::convert::TryFrom<tlvcore::Any<'ber>> for BerOpaque<'a>
    where
        'ber: 'a
    {
        type Error = tlvcore::Error;
        fn try_from(any: tlvcore::Any<'ber>) -> tlvcore::Result<Self, tlvcore::Error> {
            ::core::result::Result::Ok(Self(any))
        }
    }
};
#[derive(Debug, PartialEq)]
pub struct DerOpaque<'a>(pub Any<'a>);
const _: () = {
    extern crate tlvcore;
    impl<'ber, 'a> ::core::convert::TryFrom<tlvcore::Any<'ber>> for DerOpaque<'a>
    where
        'ber: 'a
    {
        type Error = tlvcore::Error;
        fn try_from(any: tlvcore::Any<'ber>) -> tlvcore::Result<Self, tlvcore::Error> {
            ::core::result::Result::Ok(Self(any))
        }
    }
    impl<'ber, 'a> tlvcore::FromDer<'ber, tlvcore::Error> for DerOpaque<'a>
    where
        'ber: 'a
    {
        fn from_der(bytes: &'ber [u8]) -> tlvcore::ParseResult<'ber, Self, tlvcore::Error> {
            let (rem, any) = <tlvcore::Any<'ber> as tlvcore::FromDer<'ber>>::from_der(bytes)
                .map_err(tlvcore::nom::Err::convert)?;
            ::core::result::Result::Ok((rem, Self(any)))
        }
    }
};
#[derive(Debug, PartialEq)]
pub struct Serial<'a>(pub Integer<'a>);
const _: () = {
    extern crate tlvcore;
    impl<'ber, 'a> ::core::convert::TryFrom<tlvcore::Any<'ber>> for Serial<'a>
    where
        'ber: 'a
    {
        type Error = E;
        fn try_from(any: tlvcore::Any<'ber>) -> tlvcore::Result<Self, E> {
            let res = ::core::convert::TryFrom::try_from(any)?;
            ::core::result::Result::Ok(Self(res))
        }
    }
    impl<'ber, 'a> tlvcore::Tagged for Serial<'a> {
        const TAG: tlvcore::Tag = <Integer<'a> as tlvcore::Tagged>::TAG;
    }
    impl<'ber, 'a> tlvcore::CheckDerConstraints for Serial<'a>
    where
        'ber: 'a
    {
        fn check_constraints(any: &tlvcore::Any<'_>) -> tlvcore::Result<()> {
            any.tag().assert_eq(<Self as tlvcore::Tagged>::TAG)?;
            <Integer<'a> as tlvcore::CheckDerConstraints>::check_constraints(any)
        }
    }
    impl<'ber, 'a> tlvcore::FromDer<'ber, E> for Serial<'a>
    where
        'ber: 'a
    {
        fn from_der(bytes: &'ber [u8]) -> tlvcore::ParseResult<'ber, Self, E> {
            let (rem, any) = tlvcore::Any::read_der(bytes)
                .map_err(|e| tlvcore::nom::Err::Error(::core::convert::Into::into(e)))?;
            any
                .header
                .assert_tag(<Self as tlvcore::Tagged>::TAG)
                .map_err(|e| tlvcore::nom::Err::Error(::core::convert::Into::into(e)))?;
            <Integer<'a> as tlvcore::CheckDerConstraints>::check_constraints(&any)?;
            let res = ::core::convert::TryFrom::try_from(any)?;
            ::core::result::Result::Ok((rem, Self(res)))
        }
    }
};
#[derive(Debug, PartialEq)]
pub struct Qualified<'a>(pub tlvcore::Any<'a>);
const _: () = {
    extern crate tlvcore;
    impl<'ber, 'a> ::core::convert::TryFrom<tlvcore::Any<'ber>> for Qualified<'a>
    where
        'ber: 'a
    {
        type Error = E;
        fn try_from(any: tlvcore::Any<'ber>) -> tlvcore::Result<Self, E> {
            ::core::result::Result::Ok(Self(any))
        }
    }
    impl<'ber, 'a> tlvcore::FromDer<'ber, E> for Qualified<'a>
    where
        'ber: 'a
    {
        fn from_der(bytes: &'ber [u8]) -> tlvcore::ParseResult<'ber, Self, E> {
            let (rem, any) = <tlvcore::Any<'ber> as tlvcore::FromDer<'ber>>::from_der(bytes)
                .map_err(tlvcore::nom::Err::convert)?;
            ::core::result::Result::Ok((rem, Self(any)))
        }
    }
};
