//! Hand-written expansions of the eight derives, token for token as they
//! will be generated, compiled against this crate and run on real bytes.
//! They give way to the real derives once those land.

// The expansions carry the unused imports and bindings that generated code
// has; they are kept as generated.
#![allow(unused_imports, unused_variables, unused_mut)]

mod common;
use common::tlv;

/// A user's module: the derived code needs nothing but this glob in scope.
mod user {
    use tlvcore::*;

    #[derive(Debug, PartialEq)]
    pub enum MyError {
        Asn1(Error),
        BadVersion,
        BadKind(Error),
    }

    impl From<Error> for MyError {
        fn from(e: Error) -> Self {
            MyError::Asn1(e)
        }
    }

    pub fn kind_error(e: Error) -> MyError {
        MyError::BadKind(e)
    }

    // DerSequence
    #[derive(Debug, PartialEq)]
    pub struct AlgorithmIdentifier<'a> {
        pub algorithm: Oid<'a>,
        pub parameters: Option<Any<'a>>,
    }

    const _: () = {
        extern crate tlvcore;
        use core::convert::TryFrom;
        use tlvcore::{Any, FromBer};
        impl<'ber, 'a> TryFrom<Any<'ber>> for AlgorithmIdentifier<'a>
        where
            'ber: 'a,
        {
            type Error = tlvcore::Error;
            fn try_from(any: Any<'ber>) -> tlvcore::Result<Self, tlvcore::Error> {
                use tlvcore::nom::*;
                any.tag().assert_eq(Self::TAG)?;
                let i = any.data;
                let (i, algorithm) = FromBer::from_ber(i)?;
                let (i, parameters) = FromBer::from_ber(i)?;
                let _ = i;
                Ok(Self {
                    algorithm,
                    parameters,
                })
            }
        }
        impl<'ber, 'a> tlvcore::Tagged for AlgorithmIdentifier<'a> {
            const TAG: tlvcore::Tag = tlvcore::Tag::Sequence;
        }
        use tlvcore::{CheckDerConstraints, Tagged};
        impl<'ber, 'a> CheckDerConstraints for AlgorithmIdentifier<'a>
        where
            'ber: 'a,
        {
            fn check_constraints(any: &Any) -> tlvcore::Result<()> {
                any.tag().assert_eq(Self::TAG)?;
                let rem = &any.data;
                let (rem, any) = Any::from_der(rem)?;
                <Oid<'a> as CheckDerConstraints>::check_constraints(&any)?;
                let (rem, any) = Any::from_der(rem)?;
                <Option<Any<'a>> as CheckDerConstraints>::check_constraints(&any)?;
                Ok(())
            }
        }
        use tlvcore::FromDer;
        impl<'ber, 'a> tlvcore::FromDer<'ber, tlvcore::Error> for AlgorithmIdentifier<'a>
        where
            'ber: 'a,
        {
            fn from_der(bytes: &'ber [u8]) -> tlvcore::ParseResult<'ber, Self, tlvcore::Error> {
                let (rem, any) =
                    tlvcore::Any::from_der(bytes).map_err(tlvcore::nom::Err::convert)?;
                any.header
                    .assert_tag(Self::TAG)
                    .map_err(|e| tlvcore::nom::Err::Error(e.into()))?;
                let i = any.data;
                let (i, algorithm) = FromDer::from_der(i)?;
                let (i, parameters) = FromDer::from_der(i)?;
                Ok((
                    rem,
                    Self {
                        algorithm,
                        parameters,
                    },
                ))
            }
        }
    };

    // BerSequence: every field shape with the default error.
    #[derive(Debug, PartialEq)]
    pub struct Record<'a> {
        pub version: u32,
        pub serial: Integer<'a>,
        pub alg: AlgorithmIdentifier<'a>,
        pub name: Option<Utf8String<'a>>,
        pub uid: Option<BitString<'a>>,
        pub ext: Option<Vec<Any<'a>>>,
        pub flag: bool,
        pub app: u8,
        pub big: Oid<'a>,
    }

    const _: () = {
        extern crate tlvcore;
        use core::convert::TryFrom;
        use tlvcore::{Any, FromBer};
        impl<'ber, 'a> TryFrom<Any<'ber>> for Record<'a>
        where
            'ber: 'a,
        {
            type Error = tlvcore::Error;
            fn try_from(any: Any<'ber>) -> tlvcore::Result<Self, tlvcore::Error> {
                use tlvcore::nom::*;
                any.tag().assert_eq(Self::TAG)?;
                let i = any.data;
                let (i, version) = {
                    if i.is_empty() {
                        (i, None)
                    } else {
                        let (_, header): (_, tlvcore::Header) = FromBer::from_ber(i)?;
                        if header.tag().0 == 0 {
                            let (i, t): (
                                _,
                                tlvcore::TaggedValue<
                                    _,
                                    _,
                                    tlvcore::Explicit,
                                    { tlvcore::Class::CONTEXT_SPECIFIC },
                                    0,
                                >,
                            ) = FromBer::from_ber(i)?;
                            (i, Some(t.into_inner()))
                        } else {
                            (i, None)
                        }
                    }
                };
                let version: Option<_> = version;
                let version = version.unwrap_or(0);
                let (i, serial) = FromBer::from_ber(i)?;
                let (i, alg) = FromBer::from_ber(i)?;
                let (i, name) = FromBer::from_ber(i)?;
                let (i, uid) = {
                    if i.is_empty() {
                        (i, None)
                    } else {
                        let (_, header): (_, tlvcore::Header) = FromBer::from_ber(i)?;
                        if header.tag().0 == 1 {
                            let (i, t): (
                                _,
                                tlvcore::TaggedValue<
                                    _,
                                    _,
                                    tlvcore::Implicit,
                                    { tlvcore::Class::CONTEXT_SPECIFIC },
                                    1,
                                >,
                            ) = FromBer::from_ber(i)?;
                            (i, Some(t.into_inner()))
                        } else {
                            (i, None)
                        }
                    }
                };
                let (i, ext) = {
                    if i.is_empty() {
                        (i, None)
                    } else {
                        let (_, header): (_, tlvcore::Header) = FromBer::from_ber(i)?;
                        if header.tag().0 == 3 {
                            let (i, t): (
                                _,
                                tlvcore::TaggedValue<
                                    _,
                                    _,
                                    tlvcore::Explicit,
                                    { tlvcore::Class::CONTEXT_SPECIFIC },
                                    3,
                                >,
                            ) = FromBer::from_ber(i)?;
                            (i, Some(t.into_inner()))
                        } else {
                            (i, None)
                        }
                    }
                };
                let (i, flag) = FromBer::from_ber(i)?;
                let flag: Option<_> = flag;
                let flag = flag.unwrap_or(false);
                let (i, app) = {
                    let (i, t): (
                        _,
                        tlvcore::TaggedValue<
                            _,
                            _,
                            tlvcore::Implicit,
                            { tlvcore::Class::APPLICATION },
                            5,
                        >,
                    ) = FromBer::from_ber(i)?;
                    (i, t.into_inner())
                };
                let (i, big) = {
                    let (i, t): (
                        _,
                        tlvcore::TaggedValue<
                            _,
                            _,
                            tlvcore::Explicit,
                            { tlvcore::Class::PRIVATE },
                            200,
                        >,
                    ) = FromBer::from_ber(i)?;
                    (i, t.into_inner())
                };
                let _ = i;
                Ok(Self {
                    version,
                    serial,
                    alg,
                    name,
                    uid,
                    ext,
                    flag,
                    app,
                    big,
                })
            }
        }
        impl<'ber, 'a> tlvcore::Tagged for Record<'a> {
            const TAG: tlvcore::Tag = tlvcore::Tag::Sequence;
        }
    };

    // DerSet with `error(MyError)`, a map_err field and no lifetime.
    #[derive(Debug, PartialEq)]
    pub struct Flags {
        pub version: u8,
        pub kind: Enumerated,
        pub extra: Option<u16>,
        pub more: Option<bool>,
    }

    const _: () = {
        extern crate tlvcore;
        use core::convert::TryFrom;
        use tlvcore::{Any, FromBer};
        impl<'ber> TryFrom<Any<'ber>> for Flags {
            type Error = MyError;
            fn try_from(any: Any<'ber>) -> tlvcore::Result<Self, MyError> {
                use tlvcore::nom::*;
                any.tag().assert_eq(Self::TAG)?;
                let i = any.data;
                let (i, version) = FromBer::from_ber(i)
                    .map_err(|err| err.map(|_| MyError::BadVersion))
                    .map_err(tlvcore::from_nom_error::<_, Self::Error>)?;
                let (i, kind) = FromBer::from_ber(i)
                    .map_err(|err| err.map(kind_error))
                    .map_err(tlvcore::from_nom_error::<_, Self::Error>)?;
                let (i, extra) = {
                    if i.is_empty() {
                        (i, None)
                    } else {
                        let (_, header): (_, tlvcore::Header) = FromBer::from_ber(i)
                            .map_err(tlvcore::from_nom_error::<_, Self::Error>)?;
                        if header.tag().0 == 2 {
                            let (i, t): (
                                _,
                                tlvcore::TaggedValue<
                                    _,
                                    _,
                                    tlvcore::Implicit,
                                    { tlvcore::Class::CONTEXT_SPECIFIC },
                                    2,
                                >,
                            ) = FromBer::from_ber(i)
                                .map_err(tlvcore::from_nom_error::<_, Self::Error>)?;
                            (i, Some(t.into_inner()))
                        } else {
                            (i, None)
                        }
                    }
                };
                let (i, more) =
                    FromBer::from_ber(i).map_err(tlvcore::from_nom_error::<_, Self::Error>)?;
                let _ = i;
                Ok(Self {
                    version,
                    kind,
                    extra,
                    more,
                })
            }
        }
        impl<'ber> tlvcore::Tagged for Flags {
            const TAG: tlvcore::Tag = tlvcore::Tag::Set;
        }
        use tlvcore::{CheckDerConstraints, Tagged};
        impl<'ber> CheckDerConstraints for Flags {
            fn check_constraints(any: &Any) -> tlvcore::Result<()> {
                any.tag().assert_eq(Self::TAG)?;
                let rem = &any.data;
                let (rem, any) = Any::from_der(rem)?;
                <u8 as CheckDerConstraints>::check_constraints(&any)?;
                let (rem, any) = Any::from_der(rem)?;
                <Enumerated as CheckDerConstraints>::check_constraints(&any)?;
                Ok(())
            }
        }
        use tlvcore::FromDer;
        impl<'ber> tlvcore::FromDer<'ber, MyError> for Flags {
            fn from_der(bytes: &'ber [u8]) -> tlvcore::ParseResult<'ber, Self, MyError> {
                let (rem, any) =
                    tlvcore::Any::from_der(bytes).map_err(tlvcore::nom::Err::convert)?;
                any.header
                    .assert_tag(Self::TAG)
                    .map_err(|e| tlvcore::nom::Err::Error(e.into()))?;
                let i = any.data;
                let (i, version) =
                    FromDer::from_der(i).map_err(|err| err.map(|_| MyError::BadVersion))?;
                let (i, kind) = FromDer::from_der(i).map_err(|err| err.map(kind_error))?;
                let (i, extra) = {
                    if i.is_empty() {
                        (i, None)
                    } else {
                        let (_, header): (_, tlvcore::Header) =
                            FromDer::from_der(i).map_err(nom::Err::convert)?;
                        if header.tag().0 == 2 {
                            let (i, t): (
                                _,
                                tlvcore::TaggedValue<
                                    _,
                                    _,
                                    tlvcore::Implicit,
                                    { tlvcore::Class::CONTEXT_SPECIFIC },
                                    2,
                                >,
                            ) = FromDer::from_der(i).map_err(nom::Err::convert)?;
                            (i, Some(t.into_inner()))
                        } else {
                            (i, None)
                        }
                    }
                };
                let (i, more) = FromDer::from_der(i).map_err(nom::Err::convert)?;
                Ok((
                    rem,
                    Self {
                        version,
                        kind,
                        extra,
                        more,
                    },
                ))
            }
        }
    };

    // BerSequence nesting a BER struct, a DER struct with its own error
    // type, and optional ones; custom error throughout.
    #[derive(Debug, PartialEq)]
    pub struct Outer<'a> {
        pub alg: Option<AlgorithmIdentifier<'a>>,
        pub flags: Flags,
        pub inner: Option<Inner>,
        pub tail: Option<Inner>,
    }

    #[derive(Debug, PartialEq)]
    pub struct Inner {
        pub n: i64,
    }

    const _: () = {
        extern crate tlvcore;
        use core::convert::TryFrom;
        use tlvcore::{Any, FromBer};
        impl<'ber> TryFrom<Any<'ber>> for Inner {
            type Error = tlvcore::Error;
            fn try_from(any: Any<'ber>) -> tlvcore::Result<Self, tlvcore::Error> {
                use tlvcore::nom::*;
                any.tag().assert_eq(Self::TAG)?;
                let i = any.data;
                let (i, n) = FromBer::from_ber(i)?;
                let _ = i;
                Ok(Self { n })
            }
        }
        impl<'ber> tlvcore::Tagged for Inner {
            const TAG: tlvcore::Tag = tlvcore::Tag::Sequence;
        }
    };

    const _: () = {
        extern crate tlvcore;
        use core::convert::TryFrom;
        use tlvcore::{Any, FromBer};
        impl<'ber, 'a> TryFrom<Any<'ber>> for Outer<'a>
        where
            'ber: 'a,
        {
            type Error = MyError;
            fn try_from(any: Any<'ber>) -> tlvcore::Result<Self, MyError> {
                use tlvcore::nom::*;
                any.tag().assert_eq(Self::TAG)?;
                let i = any.data;
                let (i, alg) =
                    FromBer::from_ber(i).map_err(tlvcore::from_nom_error::<_, Self::Error>)?;
                let (i, flags) =
                    FromBer::from_ber(i).map_err(tlvcore::from_nom_error::<_, Self::Error>)?;
                let (i, inner) =
                    FromBer::from_ber(i).map_err(tlvcore::from_nom_error::<_, Self::Error>)?;
                let (i, tail) = {
                    if i.is_empty() {
                        (i, None)
                    } else {
                        let (_, header): (_, tlvcore::Header) = FromBer::from_ber(i)
                            .map_err(tlvcore::from_nom_error::<_, Self::Error>)?;
                        if header.tag().0 == 7 {
                            let (i, t): (
                                _,
                                tlvcore::TaggedValue<
                                    _,
                                    _,
                                    tlvcore::Explicit,
                                    { tlvcore::Class::CONTEXT_SPECIFIC },
                                    7,
                                >,
                            ) = FromBer::from_ber(i)
                                .map_err(tlvcore::from_nom_error::<_, Self::Error>)?;
                            (i, Some(t.into_inner()))
                        } else {
                            (i, None)
                        }
                    }
                };
                let _ = i;
                Ok(Self {
                    alg,
                    flags,
                    inner,
                    tail,
                })
            }
        }
        impl<'ber, 'a> tlvcore::Tagged for Outer<'a> {
            const TAG: tlvcore::Tag = tlvcore::Tag::Sequence;
        }
    };

    // DerSequence nesting DER structs, default error, explicit tag in DER.
    #[derive(Debug, PartialEq)]
    pub struct Signed<'a> {
        pub version: i32,
        pub alg: AlgorithmIdentifier<'a>,
        pub opt_alg: Option<AlgorithmIdentifier<'a>>,
        pub sig: BitString<'a>,
    }

    const _: () = {
        extern crate tlvcore;
        use core::convert::TryFrom;
        use tlvcore::{Any, FromBer};
        impl<'ber, 'a> TryFrom<Any<'ber>> for Signed<'a>
        where
            'ber: 'a,
        {
            type Error = tlvcore::Error;
            fn try_from(any: Any<'ber>) -> tlvcore::Result<Self, tlvcore::Error> {
                use tlvcore::nom::*;
                any.tag().assert_eq(Self::TAG)?;
                let i = any.data;
                let (i, version) = {
                    if i.is_empty() {
                        (i, None)
                    } else {
                        let (_, header): (_, tlvcore::Header) = FromBer::from_ber(i)?;
                        if header.tag().0 == 0 {
                            let (i, t): (
                                _,
                                tlvcore::TaggedValue<
                                    _,
                                    _,
                                    tlvcore::Explicit,
                                    { tlvcore::Class::CONTEXT_SPECIFIC },
                                    0,
                                >,
                            ) = FromBer::from_ber(i)?;
                            (i, Some(t.into_inner()))
                        } else {
                            (i, None)
                        }
                    }
                };
                let version: Option<_> = version;
                let version = version.unwrap_or(1);
                let (i, alg) = FromBer::from_ber(i)?;
                let (i, opt_alg) = FromBer::from_ber(i)?;
                let (i, sig) = FromBer::from_ber(i)?;
                let _ = i;
                Ok(Self {
                    version,
                    alg,
                    opt_alg,
                    sig,
                })
            }
        }
        impl<'ber, 'a> tlvcore::Tagged for Signed<'a> {
            const TAG: tlvcore::Tag = tlvcore::Tag::Sequence;
        }
        use tlvcore::{CheckDerConstraints, Tagged};
        impl<'ber, 'a> CheckDerConstraints for Signed<'a>
        where
            'ber: 'a,
        {
            fn check_constraints(any: &Any) -> tlvcore::Result<()> {
                any.tag().assert_eq(Self::TAG)?;
                let rem = &any.data;
                let (rem, any) = Any::from_der(rem)?;
                <i32 as CheckDerConstraints>::check_constraints(&any)?;
                let (rem, any) = Any::from_der(rem)?;
                <AlgorithmIdentifier<'a> as CheckDerConstraints>::check_constraints(&any)?;
                let (rem, any) = Any::from_der(rem)?;
                <Option<AlgorithmIdentifier<'a>> as CheckDerConstraints>::check_constraints(&any)?;
                let (rem, any) = Any::from_der(rem)?;
                <BitString<'a> as CheckDerConstraints>::check_constraints(&any)?;
                Ok(())
            }
        }
        use tlvcore::FromDer;
        impl<'ber, 'a> tlvcore::FromDer<'ber, tlvcore::Error> for Signed<'a>
        where
            'ber: 'a,
        {
            fn from_der(bytes: &'ber [u8]) -> tlvcore::ParseResult<'ber, Self, tlvcore::Error> {
                let (rem, any) =
                    tlvcore::Any::from_der(bytes).map_err(tlvcore::nom::Err::convert)?;
                any.header
                    .assert_tag(Self::TAG)
                    .map_err(|e| tlvcore::nom::Err::Error(e.into()))?;
                let i = any.data;
                let (i, version) = {
                    if i.is_empty() {
                        (i, None)
                    } else {
                        let (_, header): (_, tlvcore::Header) = FromDer::from_der(i)?;
                        if header.tag().0 == 0 {
                            let (i, t): (
                                _,
                                tlvcore::TaggedValue<
                                    _,
                                    _,
                                    tlvcore::Explicit,
                                    { tlvcore::Class::CONTEXT_SPECIFIC },
                                    0,
                                >,
                            ) = FromDer::from_der(i)?;
                            (i, Some(t.into_inner()))
                        } else {
                            (i, None)
                        }
                    }
                };
                let version: Option<_> = version;
                let version = version.unwrap_or(1);
                let (i, alg) = FromDer::from_der(i)?;
                let (i, opt_alg) = FromDer::from_der(i)?;
                let (i, sig) = FromDer::from_der(i)?;
                Ok((
                    rem,
                    Self {
                        version,
                        alg,
                        opt_alg,
                        sig,
                    },
                ))
            }
        }
    };

    // BerAlias and DerAlias of Any.
    #[derive(Debug, PartialEq)]
    pub struct Opaque<'a>(pub Any<'a>);

    const _: () = {
        extern crate tlvcore;
        use core::convert::TryFrom;
        use tlvcore::{Any, FromBer};
        impl<'ber, 'a> TryFrom<Any<'ber>> for Opaque<'a>
        where
            'ber: 'a,
        {
            type Error = tlvcore::Error;
            fn try_from(any: Any<'ber>) -> tlvcore::Result<Self, tlvcore::Error> {
                Ok(Self(any))
            }
        }
        use tlvcore::FromDer;
        impl<'ber, 'a> tlvcore::FromDer<'ber, tlvcore::Error> for Opaque<'a>
        where
            'ber: 'a,
        {
            fn from_der(bytes: &'ber [u8]) -> tlvcore::ParseResult<'ber, Self, tlvcore::Error> {
                let (rem, any) =
                    tlvcore::Any::from_der(bytes).map_err(tlvcore::nom::Err::convert)?;
                Ok((rem, Self(any)))
            }
        }
    };

    // DerAlias of another type, with a custom error.
    #[derive(Debug, PartialEq)]
    pub struct Serial<'a>(pub Integer<'a>);

    const _: () = {
        extern crate tlvcore;
        use core::convert::TryFrom;
        use tlvcore::{Any, FromBer};
        impl<'ber, 'a> TryFrom<Any<'ber>> for Serial<'a>
        where
            'ber: 'a,
        {
            type Error = MyError;
            fn try_from(any: Any<'ber>) -> tlvcore::Result<Self, MyError> {
                let res = TryFrom::try_from(any)?;
                Ok(Self(res))
            }
        }
        impl<'ber, 'a> tlvcore::Tagged for Serial<'a> {
            const TAG: tlvcore::Tag = <Integer<'a> as tlvcore::Tagged>::TAG;
        }
        use tlvcore::{CheckDerConstraints, Tagged};
        impl<'ber, 'a> CheckDerConstraints for Serial<'a>
        where
            'ber: 'a,
        {
            fn check_constraints(any: &Any) -> tlvcore::Result<()> {
                any.tag().assert_eq(Self::TAG)?;
                <Integer<'a>>::check_constraints(any)
            }
        }
        use tlvcore::FromDer;
        impl<'ber, 'a> tlvcore::FromDer<'ber, MyError> for Serial<'a>
        where
            'ber: 'a,
        {
            fn from_der(bytes: &'ber [u8]) -> tlvcore::ParseResult<'ber, Self, MyError> {
                let (rem, any) =
                    tlvcore::Any::from_der(bytes).map_err(tlvcore::nom::Err::convert)?;
                any.header
                    .assert_tag(Self::TAG)
                    .map_err(|e| tlvcore::nom::Err::Error(e.into()))?;
                let res = TryFrom::try_from(any)?;
                Ok((rem, Self(res)))
            }
        }
    };

    // An empty DerSequence.
    #[derive(Debug, PartialEq)]
    pub struct Empty {}

    const _: () = {
        extern crate tlvcore;
        use core::convert::TryFrom;
        use tlvcore::{Any, FromBer};
        impl<'ber> TryFrom<Any<'ber>> for Empty {
            type Error = tlvcore::Error;
            fn try_from(any: Any<'ber>) -> tlvcore::Result<Self, tlvcore::Error> {
                use tlvcore::nom::*;
                any.tag().assert_eq(Self::TAG)?;
                let i = any.data;
                let _ = i;
                Ok(Self {})
            }
        }
        impl<'ber> tlvcore::Tagged for Empty {
            const TAG: tlvcore::Tag = tlvcore::Tag::Sequence;
        }
        use tlvcore::{CheckDerConstraints, Tagged};
        impl<'ber> CheckDerConstraints for Empty {
            fn check_constraints(any: &Any) -> tlvcore::Result<()> {
                any.tag().assert_eq(Self::TAG)?;
                let rem = &any.data;
                Ok(())
            }
        }
        use tlvcore::FromDer;
        impl<'ber> tlvcore::FromDer<'ber, tlvcore::Error> for Empty {
            fn from_der(bytes: &'ber [u8]) -> tlvcore::ParseResult<'ber, Self, tlvcore::Error> {
                let (rem, any) =
                    tlvcore::Any::from_der(bytes).map_err(tlvcore::nom::Err::convert)?;
                any.header
                    .assert_tag(Self::TAG)
                    .map_err(|e| tlvcore::nom::Err::Error(e.into()))?;
                let i = any.data;
                Ok((rem, Self {}))
            }
        }
    };

    // ToStatic on a struct, a tuple struct and an enum.
    const _: () = {
        impl<'a> tlvcore::ToStatic for AlgorithmIdentifier<'a> {
            type Owned = AlgorithmIdentifier<'static>;
            fn to_static(&self) -> Self::Owned {
                match *self {
                    AlgorithmIdentifier {
                        algorithm: ref __binding_0,
                        parameters: ref __binding_1,
                    } => {
                        let _0 = __binding_0.to_static();
                        let _1 = __binding_1.to_static();
                        AlgorithmIdentifier {
                            algorithm: _0,
                            parameters: _1,
                        }
                    }
                }
            }
        }
    };

    const _: () = {
        impl<'a> tlvcore::ToStatic for Serial<'a> {
            type Owned = Serial<'static>;
            fn to_static(&self) -> Self::Owned {
                match *self {
                    Serial(ref __binding_0) => {
                        let _0 = __binding_0.to_static();
                        Serial(_0)
                    }
                }
            }
        }
    };

    #[derive(Debug, PartialEq)]
    pub enum Name<'a, 'b> {
        P(PrintableString<'a>),
        Q {
            y: Option<Utf8String<'b>>,
            z: Vec<u32>,
        },
        R,
    }

    const _: () = {
        impl<'a, 'b> tlvcore::ToStatic for Name<'a, 'b> {
            type Owned = Name<'static, 'static>;
            fn to_static(&self) -> Self::Owned {
                match *self {
                    Name::P(ref __binding_0) => {
                        let _0 = __binding_0.to_static();
                        Name::P(_0)
                    }
                    Name::Q {
                        y: ref __binding_0,
                        z: ref __binding_1,
                    } => {
                        let _0 = __binding_0.to_static();
                        let _1 = __binding_1.to_static();
                        Name::Q { y: _0, z: _1 }
                    }
                    Name::R => Name::R,
                }
            }
        }
    };
}

use tlvcore::*;
use user::*;

fn alg_bytes(params: &[u8]) -> Vec<u8> {
    let mut c = tlv(
        0x06,
        &[0x2a, 0x86, 0x48, 0x86, 0xf7, 0x0d, 0x01, 0x01, 0x0b],
    );
    c.extend_from_slice(params);
    tlv(0x30, &c)
}

fn record_content(with_optionals: bool) -> Vec<u8> {
    let mut c = Vec::new();
    if with_optionals {
        c.extend(tlv(0xa0, &tlv(0x02, &[2])));
    }
    c.extend(tlv(0x02, &[0x00, 0x80]));
    c.extend(alg_bytes(&[0x05, 0x00]));
    if with_optionals {
        c.extend(tlv(0x0c, b"abc"));
        c.extend(tlv(0x81, &[0x00, 0xf0]));
        c.extend(tlv(0xa3, &tlv(0x30, &[0x05, 0x00, 0x01, 0x01, 0xff])));
        c.extend(tlv(0x01, &[0x01]));
    }
    c.extend(tlv(0x45, &[7]));
    let mut high = vec![0xff, 0x81, 0x48];
    let inner = tlv(0x06, &[0x2b, 0x06]);
    high.push(inner.len() as u8);
    high.extend(inner);
    c.extend(high);
    c
}

#[test]
fn ber_sequence_with_every_field_shape() {
    let full = tlv(0x30, &record_content(true));
    let (rem, r) = Record::from_ber(&full).unwrap();
    assert!(rem.is_empty());
    assert_eq!(r.version, 2);
    assert_eq!(r.serial.as_u128().unwrap(), 128);
    assert_eq!(r.alg.algorithm.to_string(), "1.2.840.113549.1.1.11");
    assert_eq!(r.alg.parameters.map(|a| a.tag()), Some(Tag::Null));
    assert_eq!(r.name.as_ref().map(|n| n.as_str()), Some("abc"));
    assert_eq!(r.uid.as_ref().map(|b| b.bit_len()), Some(8));
    assert_eq!(r.ext.as_ref().map(Vec::len), Some(2));
    assert!(r.flag);
    assert_eq!(r.app, 7);
    assert_eq!(r.big.to_string(), "1.3.6");

    let bare = tlv(0x30, &record_content(false));
    let (_, r) = Record::from_ber(&bare).unwrap();
    assert_eq!(
        (r.version, r.name, r.uid, r.ext, r.flag),
        (0, None, None, None, false)
    );
}

#[test]
fn ber_accepts_indefinite_and_long_lengths_der_does_not() {
    let content = record_content(false);
    let mut indefinite = vec![0x30, 0x80];
    indefinite.extend(&content);
    indefinite.extend([0, 0]);
    let mut long = vec![0x30, 0x82, 0x00, content.len() as u8];
    long.extend(&content);
    for input in [&indefinite, &long] {
        let (rem, r) = Record::from_ber(input).unwrap();
        assert!(rem.is_empty());
        assert_eq!(r.app, 7);
    }
    let sig = signed_bytes();
    let mut sig_indef = vec![0x30, 0x80];
    sig_indef.extend(&sig[2..]);
    sig_indef.extend([0, 0]);
    assert!(Signed::from_ber(&sig_indef).is_ok());
    assert_eq!(
        Signed::from_der(&sig_indef).unwrap_err(),
        nom::Err::Error(Error::NonDer(DerRule::IndefiniteLength))
    );
}

fn signed_bytes() -> Vec<u8> {
    let mut c = tlv(0xa0, &tlv(0x02, &[3]));
    c.extend(alg_bytes(&[]));
    c.extend(tlv(0x03, &[0x04, 0xf0]));
    tlv(0x30, &c)
}

#[test]
fn der_sequence_nests_der_structs_and_checks_constraints() {
    let bytes = signed_bytes();
    let (rem, s) = Signed::from_der(&bytes).unwrap();
    assert!(rem.is_empty());
    assert_eq!(s.version, 3);
    assert_eq!(s.opt_alg, None);
    assert_eq!(s.sig.bit_len(), 4);
    // The generated check reads one element per field and applies the
    // declared type's check, so a tagged field fails it (on its class: a
    // tag number means nothing outside its class).
    let (_, any) = Any::from_der(&bytes).unwrap();
    assert_eq!(
        Signed::check_constraints(&any),
        Err(Error::UnexpectedClass {
            expected: Class::Universal,
            found: Class::ContextSpecific
        })
    );
    let alg = alg_bytes(&[0x05, 0x00]);
    let (_, any) = Any::from_der(&alg).unwrap();
    assert_eq!(AlgorithmIdentifier::check_constraints(&any), Ok(()));
    let mut long_null = alg.clone();
    long_null.truncate(long_null.len() - 2);
    long_null.extend([0x05, 0x81, 0x00]);
    long_null[1] += 1;
    let (_, any) = Any::from_der(&long_null).unwrap();
    assert_eq!(
        AlgorithmIdentifier::check_constraints(&any),
        Err(Error::NonDer(DerRule::NonMinimalLength))
    );

    // Non-minimal integer inside the explicit tag, and dirty unused bits.
    let mut bad_int = tlv(0xa0, &tlv(0x02, &[0x00, 0x03]));
    bad_int.extend(alg_bytes(&[]));
    bad_int.extend(tlv(0x03, &[0x04, 0xf0]));
    let bad_int = tlv(0x30, &bad_int);
    assert_eq!(
        Signed::from_der(&bad_int).unwrap_err(),
        nom::Err::Error(Error::NonDer(DerRule::NonMinimalInteger))
    );
    assert_eq!(Signed::from_ber(&bad_int).unwrap().1.version, 3);

    let mut dirty = bytes.clone();
    let last = dirty.len() - 1;
    dirty[last] = 0xf1;
    let (_, any) = Any::from_der(&dirty).unwrap();
    let (_, sig_any) = Any::from_der(&any.data[any.data.len() - 4..]).unwrap();
    assert_eq!(
        BitString::check_constraints(&sig_any),
        Err(Error::NonDer(DerRule::UnusedBitsNotZero))
    );
}

fn flags_bytes(version: &[u8], kind: &[u8]) -> Vec<u8> {
    let mut c = tlv(0x02, version);
    c.extend(tlv(0x0a, kind));
    c.extend(tlv(0x82, &[0x01, 0x00]));
    tlv(0x31, &c)
}

#[test]
fn custom_error_and_map_err_in_both_modes() {
    let ok = flags_bytes(&[1], &[2]);
    let expect = Flags {
        version: 1,
        kind: Enumerated(2),
        extra: Some(256),
        more: None,
    };
    assert_eq!(Flags::from_ber(&ok).unwrap().1, expect);
    assert_eq!(Flags::from_der(&ok).unwrap().1, expect);

    let bad_version = flags_bytes(&[1, 0], &[2]);
    assert_eq!(
        Flags::from_ber(&bad_version).unwrap_err(),
        nom::Err::Error(MyError::BadVersion)
    );
    assert_eq!(
        Flags::from_der(&bad_version).unwrap_err(),
        nom::Err::Error(MyError::BadVersion)
    );

    let mut wrong_kind = tlv(0x02, &[1]);
    wrong_kind.extend(tlv(0x02, &[2]));
    let wrong_kind = tlv(0x31, &wrong_kind);
    let expected = MyError::BadKind(Error::UnexpectedTag {
        expected: Some(Tag::Enumerated),
        found: Tag::Integer,
    });
    assert_eq!(
        Flags::from_ber(&wrong_kind).unwrap_err(),
        nom::Err::Error(expected)
    );

    let as_sequence = tlv(0x30, &ok[2..]);
    assert_eq!(
        Flags::from_der(&as_sequence).unwrap_err(),
        nom::Err::Error(MyError::Asn1(Error::UnexpectedTag {
            expected: Some(Tag::Set),
            found: Tag::Sequence
        }))
    );
}

#[test]
fn nested_and_optional_nested_structs() {
    let mut c = alg_bytes(&[]);
    c.extend(flags_bytes(&[1], &[0]));
    c.extend(tlv(0x30, &tlv(0x02, &[0xff])));
    c.extend(tlv(0xa7, &tlv(0x30, &tlv(0x02, &[5]))));
    let full = tlv(0x30, &c);
    let (_, o) = Outer::from_ber(&full).unwrap();
    assert!(o.alg.is_some());
    assert_eq!(o.inner, Some(Inner { n: -1 }));
    assert_eq!(o.tail, Some(Inner { n: 5 }));

    let short = tlv(0x30, &flags_bytes(&[1], &[0]));
    let (_, o) = Outer::from_ber(&short).unwrap();
    assert_eq!((o.alg, o.inner, o.tail), (None, None, None));

    let truncated = &full[..full.len() - 1];
    assert_eq!(
        Outer::from_ber(truncated).unwrap_err(),
        nom::Err::Error(MyError::Asn1(Error::LengthBeyondInput {
            length: full.len() - 2,
            available: full.len() - 3
        }))
    );
}

#[test]
fn aliases_of_any_and_of_a_type() {
    let bytes = tlv(0x04, b"xy");
    let (_, o) = Opaque::from_der(&bytes).unwrap();
    assert_eq!(o.0.data, b"xy");
    // An alias of Any has no tag, so it has no FromBer of its own: it is
    // reached from an element read as Any.
    let (_, any) = Any::from_ber(&bytes).unwrap();
    assert_eq!(
        <Opaque as core::convert::TryFrom<_>>::try_from(any).unwrap(),
        o
    );

    let serial = tlv(0x02, &[0x01, 0x02]);
    let (_, s) = Serial::from_der(&serial).unwrap();
    assert_eq!(s.0.as_u128().unwrap(), 258);
    let (_, any) = Any::from_der(&serial).unwrap();
    assert_eq!(Serial::check_constraints(&any), Ok(()));
    assert_eq!(
        Serial::from_der(&tlv(0x04, &[1])).unwrap_err(),
        nom::Err::Error(MyError::Asn1(Error::UnexpectedTag {
            expected: Some(Tag::Integer),
            found: Tag::OctetString
        }))
    );
}

#[test]
fn empty_sequence_and_trailing_content() {
    assert_eq!(
        Empty::from_der(&[0x30, 0x00, 0x01]).unwrap(),
        (&[0x01][..], Empty {})
    );
    // Content the struct does not describe is ignored.
    assert!(Empty::from_der(&[0x30, 0x02, 0x05, 0x00]).is_ok());
}

#[test]
fn to_static_outlives_the_input() {
    let owned = {
        let bytes = alg_bytes(&[0x05, 0x00]);
        let (_, alg) = AlgorithmIdentifier::from_der(&bytes).unwrap();
        alg.to_static()
    };
    assert_eq!(owned.algorithm.to_string(), "1.2.840.113549.1.1.11");

    let text = String::from("Örebro");
    let name = Name::Q {
        y: Some(Utf8String::new(text.as_str()).unwrap()),
        z: vec![1, 2],
    };
    let copy: Name<'static, 'static> = name.to_static();
    drop(name);
    drop(text);
    assert_eq!(
        copy,
        Name::Q {
            y: Some(Utf8String::new("Örebro").unwrap()),
            z: vec![1, 2]
        }
    );
    let p = PrintableString::new("A B").unwrap();
    assert_eq!(Name::P(p.clone()).to_static(), Name::P(p));
    assert_eq!(Name::R.to_static(), Name::R);
    let serial = Serial(Integer::from_i128(-5));
    assert_eq!(serial.to_static(), serial);
}
