use tlvcore::*;
pub const RSA_ENCRYPTION: Oid<'static> = oid!("1.2.840.113549.1.1.1");
pub mod ids {
    use tlvcore::{oid, Oid};
    pub const ED25519: Oid<'static> = oid!("1.3.101.112");
}
#[derive(Debug, Clone, PartialEq)]
pub struct Salt { pub length: u32, }
const _: () = {
    extern crate tlvcore;
    impl<'ber> ::core::convert::TryFrom<tlvcore::Any<'ber>> for Salt {
        type Error = tlvcore::Error;
        fn try_from(any: tlvcore::Any<'ber>) -> tlvcore::Result<Self, tlvcore::Error> {
            tlvcore::__private_0_1::content_from_ber::<Self, tlvcore::Error>(any)
        }
    }
    impl<'ber> tlvcore::Tagged for Salt {
        const TAG: tlvcore::Tag = tlvcore::Tag::Sequence;
        const SPENDS: bool = false;
    }
    impl<'ber> tlvcore::__private_0_1::DecodeContent<'ber, tlvcore::Error> for Salt {
        type Shard = tlvcore::__private_0_1::shard::Inline;
        const NESTS: bool = false;
        #[inline(always)]
        fn decode_content(
            i: &'ber [u8],
            rem: &'ber [u8],
            rules: impl tlvcore::__private_0_1::ReadRules
        ) -> tlvcore::ParseResult<'ber, Self, tlvcore::Error> {
            let mut fields = tlvcore::__private_0_1::Fields::new(i, rules);
            let length = match fields.read("length") {
                ::core::result::Result::Ok(value) => value,
                ::core::result::Result::Err(e) => return ::core::result::Result::Err(e),
            };
            match fields.end() {
                ::core::result::Result::Ok(value) => value,
                ::core::result::Result::Err(e) => return ::core::result::Result::Err(
                    ::core::convert::From::from(e)
                ),
            };
            ::core::result::Result::Ok((rem, Self { length }))
        }
    }
    impl<'ber> tlvcore::CheckDerConstraints for Salt {
        fn check_constraints(any: &tlvcore::Any<'_>) -> tlvcore::Result<()> {
            tlvcore::__private_0_1::content_check::<Salt>(any)
        }
    }
    impl tlvcore::__private_0_1::RuntimeErrorStruct for Salt {}
};
const _: () = {
    extern crate tlvcore;
    #[cfg(feature = "std")]
    impl tlvcore::ToDer for Salt {
        fn to_der_len(&self) -> tlvcore::Result<usize> {
            tlvcore::__private_0_1::constructed_der_len(
                tlvcore::__private_0_1::fields_der_len(self)
            )
        }
        fn write_der_header(
            &self,
            writer: &mut dyn ::std::io::Write
        ) -> tlvcore::SerializeResult<usize> {
            tlvcore::__private_0_1::write_constructed_header(
                tlvcore::Tag::Sequence,
                tlvcore::__private_0_1::fields_der_len(self),
                writer
            )
        }
        fn write_der_content(
            &self,
            writer: &mut dyn ::std::io::Write
        ) -> tlvcore::SerializeResult<usize> {
            tlvcore::__private_0_1::write_fields_der(self, writer)
        }
        fn encode_into(&self, out: &mut ::std::vec::Vec<u8>) -> tlvcore::SerializeResult<usize> {
            tlvcore::__private_0_1::encode_struct_into(self, tlvcore::Tag::Sequence, out)
        }
    }
    #[cfg(feature = "std")]
    impl tlvcore::__private_0_1::EncodeFields for Salt {
        type Shard = tlvcore::__private_0_1::shard::Inline;
        #[inline(always)]
        fn encode_fields(&self, sink: &mut impl tlvcore::__private_0_1::FieldSink) {
            sink.field(&self.length);
        }
    }
};
const _: () = {
    use ::tlvcore::ToStatic as _;
    impl ::tlvcore::ToStatic for Salt {
        type Owned = Salt;
        fn to_static(&self) -> Self::Owned {
            match *self {
                Salt { length: ref __binding_0, } => {
                    let _0 = __binding_0.to_static();
                    Salt { length: _0, }
                }
            }
        }
    }
};
#[derive(Debug, Clone, PartialEq)]
pub enum Params<'a> {
    Rsa(Option<Null>),
    Ed25519,
    Pss(Option<Box<Salt>>),
    Ec { curve: Oid<'a> },
    Boxed(Box<Salt>),
    Other(Option<Any<'a>>),
}
const _: () = {
    extern crate tlvcore;
    const _: () = tlvcore::__private_0_1::distinct_ids(
        <Params<'static> as tlvcore::OpenType<'static>>::IDS
    );
    impl<'ber, 'a> tlvcore::OpenType<'ber> for Params<'a>
    where
        'ber: 'a
    {
        const IDS: &'static [tlvcore::Oid<'static>] = &[RSA_ENCRYPTION, ids::ED25519, tlvcore::oid!(
            "1.2.840.113549.1.1.10"
        ), tlvcore::oid!(1.2.840.10045.2.1), tlvcore::oid!(2, 5, 29, 19)];
        #[cfg_attr(debug_assertions, inline)]
        #[cfg_attr(not(debug_assertions), inline(always))]
        fn decode_defined_by(
            id: &tlvcore::Oid<'ber>,
            bytes: &'ber [u8],
            rules: impl tlvcore::__private_0_1::ReadRules
        ) -> tlvcore::ParseResult<'ber, Self> {
            const SELECTOR_0: u64 = (RSA_ENCRYPTION).const_selector();
            const SELECTOR_1: u64 = (ids::ED25519).const_selector();
            const SELECTOR_2: u64 = (tlvcore::oid!("1.2.840.113549.1.1.10")).const_selector();
            const SELECTOR_3: u64 = (tlvcore::oid!(1.2.840.10045.2.1)).const_selector();
            const SELECTOR_4: u64 = (tlvcore::oid!(2, 5, 29, 19)).const_selector();
            match id.selector() {
                SELECTOR_0 if *id == <Self as tlvcore::OpenType<'ber>>::IDS[0usize] => match tlvcore::__private_0_1::read_alternative::<Option<Null>, _>(
                    bytes,
                    rules
                ) {
                    ::core::result::Result::Ok((rest, value)) => ::core::result::Result::Ok(
                        (rest, Self::Rsa(value))
                    ),
                    ::core::result::Result::Err(e) => ::core::result::Result::Err(e),
                },
                SELECTOR_1 if *id == <Self as tlvcore::OpenType<'ber>>::IDS[1usize] => ::core::result::Result::Ok(
                    (bytes, Self::Ed25519)
                ),
                SELECTOR_2 if *id == <Self as tlvcore::OpenType<'ber>>::IDS[2usize] => match tlvcore::__private_0_1::read_alternative::< ::core::option::Option<Salt>, _>(
                    bytes,
                    rules
                ) {
                    ::core::result::Result::Ok((rest, value)) => ::core::result::Result::Ok(
                        (rest, Self::Pss(tlvcore::__private_0_1::boxed_option(value)))
                    ),
                    ::core::result::Result::Err(e) => ::core::result::Result::Err(e),
                },
                SELECTOR_3 if *id == <Self as tlvcore::OpenType<'ber>>::IDS[3usize] => match tlvcore::__private_0_1::read_alternative::<Oid<'ber>, _>(
                    bytes,
                    rules
                ) {
                    ::core::result::Result::Ok((rest, value)) => ::core::result::Result::Ok(
                        (rest, Self::Ec { curve: value })
                    ),
                    ::core::result::Result::Err(e) => ::core::result::Result::Err(e),
                },
                SELECTOR_4 if *id == <Self as tlvcore::OpenType<'ber>>::IDS[4usize] => match tlvcore::__private_0_1::read_alternative::<Salt, _>(
                    bytes,
                    rules
                ) {
                    ::core::result::Result::Ok((rest, value)) => ::core::result::Result::Ok(
                        (rest, Self::Boxed(tlvcore::__private_0_1::boxed(value)))
                    ),
                    ::core::result::Result::Err(e) => ::core::result::Result::Err(e),
                },
                _ => match tlvcore::__private_0_1::read_alternative::<Option<Any<'ber>>, _>(
                    bytes,
                    rules
                ) {
                    ::core::result::Result::Ok((rest, value)) => ::core::result::Result::Ok(
                        (rest, Self::Other(value))
                    ),
                    ::core::result::Result::Err(e) => ::core::result::Result::Err(e),
                }
            }
        }
        fn id(&self) -> ::core::option::Option<tlvcore::Oid<'static>> {
            match self {
                Self::Rsa(..) => ::core::option::Option::Some(
                    ::core::clone::Clone::clone(& <Self as tlvcore::OpenType<'ber>>::IDS[0usize])
                ),
                Self::Ed25519 => ::core::option::Option::Some(
                    ::core::clone::Clone::clone(& <Self as tlvcore::OpenType<'ber>>::IDS[1usize])
                ),
                Self::Pss(..) => ::core::option::Option::Some(
                    ::core::clone::Clone::clone(& <Self as tlvcore::OpenType<'ber>>::IDS[2usize])
                ),
                Self::Ec { .. } => ::core::option::Option::Some(
                    ::core::clone::Clone::clone(& <Self as tlvcore::OpenType<'ber>>::IDS[3usize])
                ),
                Self::Boxed(..) => ::core::option::Option::Some(
                    ::core::clone::Clone::clone(& <Self as tlvcore::OpenType<'ber>>::IDS[4usize])
                ),
                Self::Other(..) => ::core::option::Option::None,
            }
        }
    }
};
const _: () = {
    extern crate tlvcore;
    #[cfg(feature = "std")]
    impl<'a> tlvcore::ToDer for Params<'a> {
        fn to_der_len(&self) -> tlvcore::Result<usize> {
            match self {
                Self::Rsa(value) => tlvcore::ToDer::to_der_len(&value),
                Self::Ed25519 => tlvcore::ToDer::to_der_len(
                    & ::core::option::Option::<tlvcore::Null>::None
                ),
                Self::Pss(value) => tlvcore::ToDer::to_der_len(&value),
                Self::Ec { curve: value } => tlvcore::ToDer::to_der_len(&value),
                Self::Boxed(value) => tlvcore::ToDer::to_der_len(&value),
                Self::Other(value) => tlvcore::ToDer::to_der_len(&value),
            }
        }
        fn write_der_header(
            &self,
            writer: &mut dyn ::std::io::Write
        ) -> tlvcore::SerializeResult<usize> {
            match self {
                Self::Rsa(value) => tlvcore::ToDer::write_der_header(&value, writer),
                Self::Ed25519 => tlvcore::ToDer::write_der_header(
                    & ::core::option::Option::<tlvcore::Null>::None,
                    writer
                ),
                Self::Pss(value) => tlvcore::ToDer::write_der_header(&value, writer),
                Self::Ec { curve: value } => tlvcore::ToDer::write_der_header(&value, writer),
                Self::Boxed(value) => tlvcore::ToDer::write_der_header(&value, writer),
                Self::Other(value) => tlvcore::ToDer::write_der_header(&value, writer),
            }
        }
        fn write_der_content(
            &self,
            writer: &mut dyn ::std::io::Write
        ) -> tlvcore::SerializeResult<usize> {
            match self {
                Self::Rsa(value) => tlvcore::ToDer::write_der_content(&value, writer),
                Self::Ed25519 => tlvcore::ToDer::write_der_content(
                    & ::core::option::Option::<tlvcore::Null>::None,
                    writer
                ),
                Self::Pss(value) => tlvcore::ToDer::write_der_content(&value, writer),
                Self::Ec { curve: value } => tlvcore::ToDer::write_der_content(&value, writer),
                Self::Boxed(value) => tlvcore::ToDer::write_der_content(&value, writer),
                Self::Other(value) => tlvcore::ToDer::write_der_content(&value, writer),
            }
        }
        fn der_form(&self) -> tlvcore::Result<(bool, usize)> {
            match self {
                Self::Rsa(value) => tlvcore::ToDer::der_form(&value),
                Self::Ed25519 => tlvcore::ToDer::der_form(
                    & ::core::option::Option::<tlvcore::Null>::None
                ),
                Self::Pss(value) => tlvcore::ToDer::der_form(&value),
                Self::Ec { curve: value } => tlvcore::ToDer::der_form(&value),
                Self::Boxed(value) => tlvcore::ToDer::der_form(&value),
                Self::Other(value) => tlvcore::ToDer::der_form(&value),
            }
        }
        fn encode_into(&self, out: &mut ::std::vec::Vec<u8>) -> tlvcore::SerializeResult<usize> {
            match self {
                Self::Rsa(value) => tlvcore::ToDer::encode_into(&value, out),
                Self::Ed25519 => tlvcore::ToDer::encode_into(
                    & ::core::option::Option::<tlvcore::Null>::None,
                    out
                ),
                Self::Pss(value) => tlvcore::ToDer::encode_into(&value, out),
                Self::Ec { curve: value } => tlvcore::ToDer::encode_into(&value, out),
                Self::Boxed(value) => tlvcore::ToDer::encode_into(&value, out),
                Self::Other(value) => tlvcore::ToDer::encode_into(&value, out),
            }
        }
    }
};
const _: () = {
    use ::tlvcore::ToStatic as _;
    impl<'a> ::tlvcore::ToStatic for Params<'a> {
        type Owned = Params<'static>;
        fn to_static(&self) -> Self::Owned {
            match *self {
                Params::Rsa(ref __binding_0,) => {
                    let _0 = __binding_0.to_static();
                    Params::Rsa(_0,)
                }
                Params::Ed25519 => { Params::Ed25519 }
                Params::Pss(ref __binding_0,) => {
                    let _0 = __binding_0.to_static();
                    Params::Pss(_0,)
                }
                Params::Ec { curve: ref __binding_0, } => {
                    let _0 = __binding_0.to_static();
                    Params::Ec { curve: _0, }
                }
                Params::Boxed(ref __binding_0,) => {
                    let _0 = __binding_0.to_static();
                    Params::Boxed(_0,)
                }
                Params::Other(ref __binding_0,) => {
                    let _0 = __binding_0.to_static();
                    Params::Other(_0,)
                }
            }
        }
    }
};
#[doc = " No catch-all: an identifier without an alternative is refused."]
#[derive(Debug, Clone, PartialEq)]
pub enum Closed { Number(u32), Flag(bool), }
const _: () = {
    extern crate tlvcore;
    const _: () = tlvcore::__private_0_1::distinct_ids(<Closed as tlvcore::OpenType<'static>>::IDS);
    impl<'ber> tlvcore::OpenType<'ber> for Closed {
        const IDS: &'static [tlvcore::Oid<'static>] = &[tlvcore::oid!("1.2.840.113549.1.7.1"), tlvcore::oid!(
            "1.2.840.113549.1.7.2"
        )];
        const NESTS: bool = false;
        #[cfg_attr(debug_assertions, inline)]
        #[cfg_attr(not(debug_assertions), inline(always))]
        fn decode_defined_by(
            id: &tlvcore::Oid<'ber>,
            bytes: &'ber [u8],
            rules: impl tlvcore::__private_0_1::ReadRules
        ) -> tlvcore::ParseResult<'ber, Self> {
            const SELECTOR_0: u64 = (tlvcore::oid!("1.2.840.113549.1.7.1")).const_selector();
            const SELECTOR_1: u64 = (tlvcore::oid!("1.2.840.113549.1.7.2")).const_selector();
            match id.selector() {
                SELECTOR_0 if *id == <Self as tlvcore::OpenType<'ber>>::IDS[0usize] => match tlvcore::__private_0_1::read_alternative::<u32, _>(
                    bytes,
                    rules
                ) {
                    ::core::result::Result::Ok((rest, value)) => ::core::result::Result::Ok(
                        (rest, Self::Number(value))
                    ),
                    ::core::result::Result::Err(e) => ::core::result::Result::Err(e),
                },
                SELECTOR_1 if *id == <Self as tlvcore::OpenType<'ber>>::IDS[1usize] => match tlvcore::__private_0_1::read_alternative::<bool, _>(
                    bytes,
                    rules
                ) {
                    ::core::result::Result::Ok((rest, value)) => ::core::result::Result::Ok(
                        (rest, Self::Flag(value))
                    ),
                    ::core::result::Result::Err(e) => ::core::result::Result::Err(e),
                },
                _ => ::core::result::Result::Err(
                    tlvcore::__private_0_1::unknown_id::<tlvcore::Error>(bytes)
                )
            }
        }
        fn id(&self) -> ::core::option::Option<tlvcore::Oid<'static>> {
            match self {
                Self::Number(..) => ::core::option::Option::Some(
                    ::core::clone::Clone::clone(& <Self as tlvcore::OpenType<'ber>>::IDS[0usize])
                ),
                Self::Flag(..) => ::core::option::Option::Some(
                    ::core::clone::Clone::clone(& <Self as tlvcore::OpenType<'ber>>::IDS[1usize])
                ),
            }
        }
    }
};
const _: () = {
    extern crate tlvcore;
    #[cfg(feature = "std")]
    impl tlvcore::ToDer for Closed {
        fn to_der_len(&self) -> tlvcore::Result<usize> {
            match self {
                Self::Number(value) => tlvcore::ToDer::to_der_len(&value),
                Self::Flag(value) => tlvcore::ToDer::to_der_len(&value),
            }
        }
        fn write_der_header(
            &self,
            writer: &mut dyn ::std::io::Write
        ) -> tlvcore::SerializeResult<usize> {
            match self {
                Self::Number(value) => tlvcore::ToDer::write_der_header(&value, writer),
                Self::Flag(value) => tlvcore::ToDer::write_der_header(&value, writer),
            }
        }
        fn write_der_content(
            &self,
            writer: &mut dyn ::std::io::Write
        ) -> tlvcore::SerializeResult<usize> {
            match self {
                Self::Number(value) => tlvcore::ToDer::write_der_content(&value, writer),
                Self::Flag(value) => tlvcore::ToDer::write_der_content(&value, writer),
            }
        }
        fn der_form(&self) -> tlvcore::Result<(bool, usize)> {
            match self {
                Self::Number(value) => tlvcore::ToDer::der_form(&value),
                Self::Flag(value) => tlvcore::ToDer::der_form(&value),
            }
        }
        fn encode_into(&self, out: &mut ::std::vec::Vec<u8>) -> tlvcore::SerializeResult<usize> {
            match self {
                Self::Number(value) => tlvcore::ToDer::encode_into(&value, out),
                Self::Flag(value) => tlvcore::ToDer::encode_into(&value, out),
            }
        }
    }
};
#[doc = " An alternative of a type parameter."]
#[derive(Debug, Clone, PartialEq)]
pub enum Generic<'a, T> { Value(T), Other(Any<'a>), }
const _: () = {
    extern crate tlvcore;
    impl<'ber, 'a, T> tlvcore::OpenType<'ber> for Generic<'a, T>
    where
        'ber: 'a,
        T: tlvcore::__private_0_1::Decode<'ber, tlvcore::Error>
    {
        const IDS: &'static [tlvcore::Oid<'static>] = &[tlvcore::oid!("1.2.840.113549.1.7.1")];
        #[cfg_attr(debug_assertions, inline)]
        #[cfg_attr(not(debug_assertions), inline(always))]
        fn decode_defined_by(
            id: &tlvcore::Oid<'ber>,
            bytes: &'ber [u8],
            rules: impl tlvcore::__private_0_1::ReadRules
        ) -> tlvcore::ParseResult<'ber, Self> {
            const SELECTOR_0: u64 = (tlvcore::oid!("1.2.840.113549.1.7.1")).const_selector();
            match id.selector() {
                SELECTOR_0 if *id == <Self as tlvcore::OpenType<'ber>>::IDS[0usize] => match tlvcore::__private_0_1::read_alternative::<T, _>(
                    bytes,
                    rules
                ) {
                    ::core::result::Result::Ok((rest, value)) => ::core::result::Result::Ok(
                        (rest, Self::Value(value))
                    ),
                    ::core::result::Result::Err(e) => ::core::result::Result::Err(e),
                },
                _ => match tlvcore::__private_0_1::read_alternative::<Any<'ber>, _>(bytes, rules) {
                    ::core::result::Result::Ok((rest, value)) => ::core::result::Result::Ok(
                        (rest, Self::Other(value))
                    ),
                    ::core::result::Result::Err(e) => ::core::result::Result::Err(e),
                }
            }
        }
        fn id(&self) -> ::core::option::Option<tlvcore::Oid<'static>> {
            match self {
                Self::Value(..) => ::core::option::Option::Some(
                    ::core::clone::Clone::clone(& <Self as tlvcore::OpenType<'ber>>::IDS[0usize])
                ),
                Self::Other(..) => ::core::option::Option::None,
            }
        }
    }
};
const _: () = {
    extern crate tlvcore;
    #[cfg(feature = "std")]
    impl<'a, T> tlvcore::ToDer for Generic<'a, T>
    where
        T: tlvcore::ToDer
    {
        fn to_der_len(&self) -> tlvcore::Result<usize> {
            match self {
                Self::Value(value) => tlvcore::ToDer::to_der_len(&value),
                Self::Other(value) => tlvcore::ToDer::to_der_len(&value),
            }
        }
        fn write_der_header(
            &self,
            writer: &mut dyn ::std::io::Write
        ) -> tlvcore::SerializeResult<usize> {
            match self {
                Self::Value(value) => tlvcore::ToDer::write_der_header(&value, writer),
                Self::Other(value) => tlvcore::ToDer::write_der_header(&value, writer),
            }
        }
        fn write_der_content(
            &self,
            writer: &mut dyn ::std::io::Write
        ) -> tlvcore::SerializeResult<usize> {
            match self {
                Self::Value(value) => tlvcore::ToDer::write_der_content(&value, writer),
                Self::Other(value) => tlvcore::ToDer::write_der_content(&value, writer),
            }
        }
        fn der_form(&self) -> tlvcore::Result<(bool, usize)> {
            match self {
                Self::Value(value) => tlvcore::ToDer::der_form(&value),
                Self::Other(value) => tlvcore::ToDer::der_form(&value),
            }
        }
        fn encode_into(&self, out: &mut ::std::vec::Vec<u8>) -> tlvcore::SerializeResult<usize> {
            match self {
                Self::Value(value) => tlvcore::ToDer::encode_into(&value, out),
                Self::Other(value) => tlvcore::ToDer::encode_into(&value, out),
            }
        }
    }
};
#[derive(Debug, Clone, PartialEq)]
pub struct AlgorithmIdentifier<'a> { pub algorithm: Oid<'a>, pub parameters: Params<'a>, }
const _: () = {
    extern crate tlvcore;
    impl<'ber, 'a> ::core::convert::TryFrom<tlvcore::Any<'ber>> for AlgorithmIdentifier<'a>
    where
        'ber: 'a
    {
        type Error = tlvcore::Error;
        fn try_from(any: tlvcore::Any<'ber>) -> tlvcore::Result<Self, tlvcore::Error> {
            tlvcore::__private_0_1::content_from_ber::<Self, tlvcore::Error>(any)
        }
    }
    impl<'ber, 'a> tlvcore::Tagged for AlgorithmIdentifier<'a> {
        const TAG: tlvcore::Tag = tlvcore::Tag::Sequence;
    }
    impl<'ber, 'a> tlvcore::__private_0_1::DecodeContent<'ber, tlvcore::Error> for AlgorithmIdentifier<'a>
    where
        'ber: 'a
    {
        type Shard = tlvcore::__private_0_1::shard::Inline;
        const NESTS: bool = <Params<'ber> as tlvcore::OpenType<'ber>>::NESTS;
        #[inline(always)]
        fn decode_content(
            i: &'ber [u8],
            rem: &'ber [u8],
            rules: impl tlvcore::__private_0_1::ReadRules
        ) -> tlvcore::ParseResult<'ber, Self, tlvcore::Error> {
            let mut fields = tlvcore::__private_0_1::Fields::new(i, rules);
            let algorithm = match fields.read("algorithm") {
                ::core::result::Result::Ok(value) => value,
                ::core::result::Result::Err(e) => return ::core::result::Result::Err(e),
            };
            let parameters = match fields
                .defined_by::<_, tlvcore::Error>(&algorithm, "parameters") {
                ::core::result::Result::Ok(value) => value,
                ::core::result::Result::Err(e) => return ::core::result::Result::Err(e),
            };
            match fields.end() {
                ::core::result::Result::Ok(value) => value,
                ::core::result::Result::Err(e) => return ::core::result::Result::Err(
                    ::core::convert::From::from(e)
                ),
            };
            ::core::result::Result::Ok((rem, Self { algorithm, parameters }))
        }
    }
    impl<'ber, 'a> tlvcore::CheckDerConstraints for AlgorithmIdentifier<'a>
    where
        'ber: 'a
    {
        fn check_constraints(any: &tlvcore::Any<'_>) -> tlvcore::Result<()> {
            tlvcore::__private_0_1::content_check::<AlgorithmIdentifier<'_>>(any)
        }
    }
    impl<'a> tlvcore::__private_0_1::RuntimeErrorStruct for AlgorithmIdentifier<'a> {}
};
const _: () = {
    extern crate tlvcore;
    #[cfg(feature = "std")]
    impl<'a> tlvcore::ToDer for AlgorithmIdentifier<'a> {
        fn to_der_len(&self) -> tlvcore::Result<usize> {
            tlvcore::__private_0_1::constructed_der_len(
                tlvcore::__private_0_1::fields_der_len(self)
            )
        }
        fn write_der_header(
            &self,
            writer: &mut dyn ::std::io::Write
        ) -> tlvcore::SerializeResult<usize> {
            tlvcore::__private_0_1::write_constructed_header(
                tlvcore::Tag::Sequence,
                tlvcore::__private_0_1::fields_der_len(self),
                writer
            )
        }
        fn write_der_content(
            &self,
            writer: &mut dyn ::std::io::Write
        ) -> tlvcore::SerializeResult<usize> {
            tlvcore::__private_0_1::write_fields_der(self, writer)
        }
        fn encode_into(&self, out: &mut ::std::vec::Vec<u8>) -> tlvcore::SerializeResult<usize> {
            tlvcore::__private_0_1::encode_struct_into(self, tlvcore::Tag::Sequence, out)
        }
    }
    #[cfg(feature = "std")]
    impl<'a> tlvcore::__private_0_1::EncodeFields for AlgorithmIdentifier<'a> {
        type Shard = tlvcore::__private_0_1::shard::Inline;
        #[inline(always)]
        fn encode_fields(&self, sink: &mut impl tlvcore::__private_0_1::FieldSink) {
            sink.field(&self.algorithm);
            sink.field(&tlvcore::__private_0_1::DefinedBy::new(&self.parameters, &self.algorithm));
        }
    }
};
const _: () = {
    use ::tlvcore::ToStatic as _;
    impl<'a> ::tlvcore::ToStatic for AlgorithmIdentifier<'a> {
        type Owned = AlgorithmIdentifier<'static>;
        fn to_static(&self) -> Self::Owned {
            match *self {
                AlgorithmIdentifier { algorithm: ref __binding_0, parameters: ref __binding_1, } => {
                    let _0 = __binding_0.to_static();
                    let _1 = __binding_1.to_static();
                    AlgorithmIdentifier { algorithm: _0, parameters: _1, }
                }
            }
        }
    }
};
#[doc = " `[0] EXPLICIT … OPTIONAL` and `[1] EXPLICIT`, boxed, after a DEFAULT."]
#[derive(Debug, Clone, PartialEq)]
pub struct Tagged<'a> {
    pub content_type: Oid<'a>,
    pub flag: bool,
    pub content: Option<Closed>,
    pub again: Box<Closed>,
}
const _: () = {
    extern crate tlvcore;
    const _: () = {
        let __tlv_tags = tlvcore::TagSet::new("");
        let __tlv_tags = <tlvcore::TagSet>::with_apart(
            __tlv_tags,
            <bool as tlvcore::Alternatives>::TAGS,
            ""
        );
        let __tlv_tags = <tlvcore::TagSet>::with_tag(
            __tlv_tags,
            tlvcore::Class::CONTEXT_SPECIFIC,
            0,
            "SEQUENCE Tagged: field `content` takes a tag that field `flag` takes, so a decoder cannot tell them apart"
        );
        let __tlv_tags = <tlvcore::TagSet>::with_tag(
            __tlv_tags,
            tlvcore::Class::CONTEXT_SPECIFIC,
            1,
            "SEQUENCE Tagged: field `again` takes a tag that one of the fields `flag`, `content` takes, so a decoder cannot tell them apart"
        );
        let _ = __tlv_tags;
    };
    impl<'ber, 'a> ::core::convert::TryFrom<tlvcore::Any<'ber>> for Tagged<'a>
    where
        'ber: 'a
    {
        type Error = tlvcore::Error;
        fn try_from(any: tlvcore::Any<'ber>) -> tlvcore::Result<Self, tlvcore::Error> {
            tlvcore::__private_0_1::content_from_ber::<Self, tlvcore::Error>(any)
        }
    }
    impl<'ber, 'a> tlvcore::Tagged for Tagged<'a> {
        const TAG: tlvcore::Tag = tlvcore::Tag::Sequence;
    }
    impl<'ber, 'a> tlvcore::__private_0_1::DecodeContent<'ber, tlvcore::Error> for Tagged<'a>
    where
        'ber: 'a
    {
        type Shard = tlvcore::__private_0_1::shard::Shard13;
        #[inline(always)]
        fn decode_content(
            i: &'ber [u8],
            rem: &'ber [u8],
            rules: impl tlvcore::__private_0_1::ReadRules
        ) -> tlvcore::ParseResult<'ber, Self, tlvcore::Error> {
            let mut fields = tlvcore::__private_0_1::Fields::new(i, rules);
            let content_type = match fields.read("content_type") {
                ::core::result::Result::Ok(value) => value,
                ::core::result::Result::Err(e) => return ::core::result::Result::Err(e),
            };
            let flag = match fields.read("flag") {
                ::core::result::Result::Ok(value) => value,
                ::core::result::Result::Err(e) => return ::core::result::Result::Err(e),
            };
            let flag: ::core::option::Option<_> = flag;
            let flag = match fields.default_value(flag, false, "flag") {
                ::core::result::Result::Ok(value) => value,
                ::core::result::Result::Err(e) => return ::core::result::Result::Err(
                    ::core::convert::From::from(e)
                ),
            };
            let content = match fields.optional_explicit_defined_by::<_, tlvcore::Error, { tlvcore::Class::CONTEXT_SPECIFIC }, 0>(
                &content_type,
                "content"
            ) {
                ::core::result::Result::Ok(value) => value,
                ::core::result::Result::Err(e) => return ::core::result::Result::Err(e),
            };
            let again = match fields.explicit_defined_by::<_, tlvcore::Error, { tlvcore::Class::CONTEXT_SPECIFIC }, 1>(
                &content_type,
                "again"
            ) {
                ::core::result::Result::Ok(value) => value,
                ::core::result::Result::Err(e) => return ::core::result::Result::Err(e),
            };
            let again = tlvcore::__private_0_1::boxed(again);
            match fields.end() {
                ::core::result::Result::Ok(value) => value,
                ::core::result::Result::Err(e) => return ::core::result::Result::Err(
                    ::core::convert::From::from(e)
                ),
            };
            ::core::result::Result::Ok((rem, Self { content_type, flag, content, again }))
        }
    }
    impl<'ber, 'a> tlvcore::CheckDerConstraints for Tagged<'a>
    where
        'ber: 'a
    {
        fn check_constraints(any: &tlvcore::Any<'_>) -> tlvcore::Result<()> {
            tlvcore::__private_0_1::content_check::<Tagged<'_>>(any)
        }
    }
    impl<'a> tlvcore::__private_0_1::RuntimeErrorStruct for Tagged<'a> {}
};
const _: () = {
    extern crate tlvcore;
    const _: () = {
        let __tlv_tags = tlvcore::TagSet::new("");
        let __tlv_tags = <tlvcore::TagSet>::with_apart(
            __tlv_tags,
            <bool as tlvcore::Alternatives>::TAGS,
            ""
        );
        let __tlv_tags = <tlvcore::TagSet>::with_tag(
            __tlv_tags,
            tlvcore::Class::CONTEXT_SPECIFIC,
            0,
            "SEQUENCE Tagged: field `content` takes a tag that field `flag` takes, so a decoder cannot tell them apart"
        );
        let __tlv_tags = <tlvcore::TagSet>::with_tag(
            __tlv_tags,
            tlvcore::Class::CONTEXT_SPECIFIC,
            1,
            "SEQUENCE Tagged: field `again` takes a tag that one of the fields `flag`, `content` takes, so a decoder cannot tell them apart"
        );
        let _ = __tlv_tags;
    };
    #[cfg(feature = "std")]
    impl<'a> tlvcore::ToDer for Tagged<'a> {
        fn to_der_len(&self) -> tlvcore::Result<usize> {
            tlvcore::__private_0_1::constructed_der_len(
                tlvcore::__private_0_1::fields_der_len(self)
            )
        }
        fn write_der_header(
            &self,
            writer: &mut dyn ::std::io::Write
        ) -> tlvcore::SerializeResult<usize> {
            tlvcore::__private_0_1::write_constructed_header(
                tlvcore::Tag::Sequence,
                tlvcore::__private_0_1::fields_der_len(self),
                writer
            )
        }
        fn write_der_content(
            &self,
            writer: &mut dyn ::std::io::Write
        ) -> tlvcore::SerializeResult<usize> {
            tlvcore::__private_0_1::write_fields_der(self, writer)
        }
        fn encode_into(&self, out: &mut ::std::vec::Vec<u8>) -> tlvcore::SerializeResult<usize> {
            tlvcore::__private_0_1::encode_struct_into(self, tlvcore::Tag::Sequence, out)
        }
    }
    #[cfg(feature = "std")]
    impl<'a> tlvcore::__private_0_1::EncodeFields for Tagged<'a> {
        type Shard = tlvcore::__private_0_1::shard::Shard13;
        #[inline(always)]
        fn encode_fields(&self, sink: &mut impl tlvcore::__private_0_1::FieldSink) {
            sink.field(&self.content_type);
            if self.flag != (false) {
                sink.field(&self.flag);
            }
            if let ::core::option::Option::Some(value) = &self.content {
                sink
                    .explicit(
                        &tlvcore::__private_0_1::DefinedBy::new(value, &self.content_type),
                        tlvcore::Class::ContextSpecific,
                        0
                    );
            }
            sink
                .explicit(
                    &tlvcore::__private_0_1::DefinedBy::new(&*self.again, &self.content_type),
                    tlvcore::Class::ContextSpecific,
                    1
                );
        }
    }
};
#[derive(Debug, Clone, PartialEq)]
pub struct BerIdentified<'a> { pub algorithm: Oid<'a>, pub parameters: Params<'a>, pub content: Option<Closed>, }
const _: () = {
    extern crate tlvcore;
    impl<'ber, 'a> ::core::convert::TryFrom<tlvcore::Any<'ber>> for BerIdentified<'a>
    where
        'ber: 'a
    {
        type Error = tlvcore::Error;
        fn try_from(any: tlvcore::Any<'ber>) -> tlvcore::Result<Self, tlvcore::Error> {
            any.header.expect_constructed(<Self as tlvcore::Tagged>::TAG)?;
            let i = any.data;
            let (i, algorithm) = match tlvcore::__private_0_1::ber_field(i, "algorithm") {
                ::core::result::Result::Ok(value) => value,
                ::core::result::Result::Err(e) => return ::core::result::Result::Err(
                    ::core::convert::From::from(e)
                ),
            };
            let (i, parameters) = match tlvcore::__private_0_1::ber_defined_by::<_, tlvcore::Error>(
                i,
                &algorithm,
                "parameters"
            ) {
                ::core::result::Result::Ok(value) => value,
                ::core::result::Result::Err(e) => return ::core::result::Result::Err(
                    ::core::convert::From::from(e)
                ),
            };
            let (
                i,
                content
            ) = match tlvcore::__private_0_1::ber_optional_explicit_defined_by::<_, tlvcore::Error, { tlvcore::Class::CONTEXT_SPECIFIC }, 0>(
                i,
                &algorithm,
                "content"
            ) {
                ::core::result::Result::Ok(value) => value,
                ::core::result::Result::Err(e) => return ::core::result::Result::Err(
                    ::core::convert::From::from(e)
                ),
            };
            match tlvcore::__private_0_1::expect_elements(i) {
                ::core::result::Result::Ok(value) => value,
                ::core::result::Result::Err(e) => return ::core::result::Result::Err(
                    ::core::convert::From::from(e)
                ),
            };
            ::core::result::Result::Ok(Self { algorithm, parameters, content })
        }
    }
    impl<'ber, 'a> tlvcore::Tagged for BerIdentified<'a> {
        const TAG: tlvcore::Tag = tlvcore::Tag::Sequence;
    }
};
#[derive(Debug, PartialEq)]
pub struct E(pub Error);
impl From<Error> for E {
    fn from(e: Error) -> Self {
        E(e)
    }
}
#[derive(Debug, Clone, PartialEq)]
pub struct OwnError<'a> { pub id: Oid<'a>, pub value: Closed, }
const _: () = {
    extern crate tlvcore;
    impl<'ber, 'a> ::core::convert::TryFrom<tlvcore::Any<'ber>> for OwnError<'a>
    where
        'ber: 'a
    {
        type Error = E;
        fn try_from(any: tlvcore::Any<'ber>) -> tlvcore::Result<Self, E> {
            tlvcore::__private_0_1::content_from_ber::<Self, E>(any)
        }
    }
    impl<'ber, 'a> tlvcore::Tagged for OwnError<'a> {
        const TAG: tlvcore::Tag = tlvcore::Tag::Sequence;
    }
    impl<'ber, 'a> tlvcore::__private_0_1::DecodeContent<'ber, E> for OwnError<'a>
    where
        'ber: 'a
    {
        type Shard = tlvcore::__private_0_1::shard::Inline;
        const NESTS: bool = <Closed as tlvcore::OpenType<'ber>>::NESTS;
        #[inline(always)]
        fn decode_content(
            i: &'ber [u8],
            rem: &'ber [u8],
            rules: impl tlvcore::__private_0_1::ReadRules
        ) -> tlvcore::ParseResult<'ber, Self, E> {
            let mut fields = tlvcore::__private_0_1::Fields::new(i, rules);
            let id = match fields.read("id").map_err(tlvcore::nom::Err::convert) {
                ::core::result::Result::Ok(value) => value,
                ::core::result::Result::Err(e) => return ::core::result::Result::Err(e),
            };
            let value = match fields
                .defined_by::<_, tlvcore::Error>(&id, "value")
                .map_err(tlvcore::nom::Err::convert) {
                ::core::result::Result::Ok(value) => value,
                ::core::result::Result::Err(e) => return ::core::result::Result::Err(e),
            };
            match fields.end() {
                ::core::result::Result::Ok(value) => value,
                ::core::result::Result::Err(e) => return ::core::result::Result::Err(
                    ::core::convert::From::from(e)
                ),
            };
            ::core::result::Result::Ok((rem, Self { id, value }))
        }
    }
    impl<'ber, 'a> tlvcore::CheckDerConstraints for OwnError<'a>
    where
        'ber: 'a
    {
        fn check_constraints(any: &tlvcore::Any<'_>) -> tlvcore::Result<()> {
            tlvcore::__private_0_1::content_check_custom::<OwnError<'_>, E>(any)
        }
    }
    impl<'ber, 'a> tlvcore::FromDer<'ber, E> for OwnError<'a>
    where
        'ber: 'a
    {
        fn from_der(bytes: &'ber [u8]) -> tlvcore::ParseResult<'ber, Self, E> {
            tlvcore::__private_0_1::content_from_der::<Self, E>(bytes)
        }
    }
};
#[doc = " A field whose open type is a type parameter."]
#[derive(Debug, Clone, PartialEq)]
pub struct Holder<'a, P> { pub id: Oid<'a>, pub value: P, }
const _: () = {
    extern crate tlvcore;
    impl<'ber, 'a, P> ::core::convert::TryFrom<tlvcore::Any<'ber>> for Holder<'a, P>
    where
        'ber: 'a,
        P: tlvcore::OpenType<'ber, tlvcore::Error>
    {
        type Error = tlvcore::Error;
        fn try_from(any: tlvcore::Any<'ber>) -> tlvcore::Result<Self, tlvcore::Error> {
            tlvcore::__private_0_1::content_from_ber::<Self, tlvcore::Error>(any)
        }
    }
    impl<'ber, 'a, P> tlvcore::Tagged for Holder<'a, P> {
        const TAG: tlvcore::Tag = tlvcore::Tag::Sequence;
    }
    impl<'ber, 'a, P> tlvcore::__private_0_1::DecodeContent<'ber, tlvcore::Error> for Holder<'a, P>
    where
        'ber: 'a,
        P: tlvcore::OpenType<'ber, tlvcore::Error>
    {
        type Shard = tlvcore::__private_0_1::shard::Inline;
        #[inline(always)]
        fn decode_content(
            i: &'ber [u8],
            rem: &'ber [u8],
            rules: impl tlvcore::__private_0_1::ReadRules
        ) -> tlvcore::ParseResult<'ber, Self, tlvcore::Error> {
            let mut fields = tlvcore::__private_0_1::Fields::new(i, rules);
            let id = match fields.read("id") {
                ::core::result::Result::Ok(value) => value,
                ::core::result::Result::Err(e) => return ::core::result::Result::Err(e),
            };
            let value = match fields.defined_by::<_, tlvcore::Error>(&id, "value") {
                ::core::result::Result::Ok(value) => value,
                ::core::result::Result::Err(e) => return ::core::result::Result::Err(e),
            };
            match fields.end() {
                ::core::result::Result::Ok(value) => value,
                ::core::result::Result::Err(e) => return ::core::result::Result::Err(
                    ::core::convert::From::from(e)
                ),
            };
            ::core::result::Result::Ok((rem, Self { id, value }))
        }
    }
    impl<'ber, 'a, P> tlvcore::CheckDerConstraints for Holder<'a, P>
    where
        'ber: 'a,
        for<'__element> P: tlvcore::OpenType<'__element, tlvcore::Error>
    {
        fn check_constraints(any: &tlvcore::Any<'_>) -> tlvcore::Result<()> {
            tlvcore::__private_0_1::content_check::<Holder<'_, P>>(any)
        }
    }
    impl<'a, P> tlvcore::__private_0_1::RuntimeErrorStruct for Holder<'a, P> {}
};
const _: () = {
    extern crate tlvcore;
    #[cfg(feature = "std")]
    impl<'a, P> tlvcore::ToDer for Holder<'a, P>
    where
        P: tlvcore::ToDer,
        P: tlvcore::OpenType<'a>
    {
        fn to_der_len(&self) -> tlvcore::Result<usize> {
            tlvcore::__private_0_1::constructed_der_len(
                tlvcore::__private_0_1::fields_der_len(self)
            )
        }
        fn write_der_header(
            &self,
            writer: &mut dyn ::std::io::Write
        ) -> tlvcore::SerializeResult<usize> {
            tlvcore::__private_0_1::write_constructed_header(
                tlvcore::Tag::Sequence,
                tlvcore::__private_0_1::fields_der_len(self),
                writer
            )
        }
        fn write_der_content(
            &self,
            writer: &mut dyn ::std::io::Write
        ) -> tlvcore::SerializeResult<usize> {
            tlvcore::__private_0_1::write_fields_der(self, writer)
        }
        fn encode_into(&self, out: &mut ::std::vec::Vec<u8>) -> tlvcore::SerializeResult<usize> {
            tlvcore::__private_0_1::encode_struct_into(self, tlvcore::Tag::Sequence, out)
        }
    }
    #[cfg(feature = "std")]
    impl<'a, P> tlvcore::__private_0_1::EncodeFields for Holder<'a, P>
    where
        P: tlvcore::ToDer,
        P: tlvcore::OpenType<'a>
    {
        type Shard = tlvcore::__private_0_1::shard::Inline;
        #[inline(always)]
        fn encode_fields(&self, sink: &mut impl tlvcore::__private_0_1::FieldSink) {
            sink.field(&self.id);
            sink.field(&tlvcore::__private_0_1::DefinedBy::new(&self.value, &self.id));
        }
    }
};
