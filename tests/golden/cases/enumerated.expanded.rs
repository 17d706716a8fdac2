use tlvcore::*;
#[derive(Debug, PartialEq)]
pub struct E(pub Error);
impl From<Error> for E {
    fn from(e: Error) -> Self {
        E(e)
    }
}
#[derive(Debug, Clone, Copy, PartialEq)]
#[repr(i16)]
pub enum Reason { Unspecified = 0, KeyCompromise = 1, RemoveFromCrl = 8, Negative = -129, Large = 300, }
const _: () = {
    extern crate tlvcore;
    impl tlvcore::EnumeratedValue for Reason {
        const NAME: &'static &'static str = &"Reason";
        fn from_value(value: i64) -> ::core::option::Option<Self> {
            if value == Self::Unspecified as i64 {
                return ::core::option::Option::Some(Self::Unspecified);
            }
            if value == Self::KeyCompromise as i64 {
                return ::core::option::Option::Some(Self::KeyCompromise);
            }
            if value == Self::RemoveFromCrl as i64 {
                return ::core::option::Option::Some(Self::RemoveFromCrl);
            }
            if value == Self::Negative as i64 {
                return ::core::option::Option::Some(Self::Negative);
            }
            if value == Self::Large as i64 {
                return ::core::option::Option::Some(Self::Large);
            }
            ::core::option::Option::None
        }
        fn value(&self) -> i64 {
            match self {
                Self::Unspecified => Self::Unspecified as i64,
                Self::KeyCompromise => Self::KeyCompromise as i64,
                Self::RemoveFromCrl => Self::RemoveFromCrl as i64,
                Self::Negative => Self::Negative as i64,
                Self::Large => Self::Large as i64,
            }
        }
    }
    impl<'ber> ::core::convert::TryFrom<tlvcore::Any<'ber>> for Reason {
        type Error = tlvcore::Error;
        fn try_from(any: tlvcore::Any<'ber>) -> tlvcore::Result<Self, tlvcore::Error> {
            let value: tlvcore::Enumerated = ::core::convert::TryFrom::try_from(any)?;
            match <Self as tlvcore::EnumeratedValue>::from_value(value.0) {
                ::core::option::Option::Some(v) => ::core::result::Result::Ok(v),
                ::core::option::Option::None => ::core::result::Result::Err(
                    ::core::convert::From::from(
                        tlvcore::__private_0_1::unknown_enumerated(
                            <Self as tlvcore::EnumeratedValue>::NAME,
                            value.0
                        )
                    )
                ),
            }
        }
    }
    impl tlvcore::Tagged for Reason {
        const TAG: tlvcore::Tag = tlvcore::Tag::Enumerated;
    }
    impl tlvcore::CheckDerConstraints for Reason {
        fn check_constraints(any: &tlvcore::Any<'_>) -> tlvcore::Result<()> {
            <tlvcore::Enumerated as tlvcore::CheckDerConstraints>::check_constraints(any)?;
            let value: tlvcore::Enumerated = ::core::convert::TryFrom::try_from(*any)?;
            match <Self as tlvcore::EnumeratedValue>::from_value(value.0) {
                ::core::option::Option::Some(_) => ::core::result::Result::Ok(()),
                ::core::option::Option::None => ::core::result::Result::Err(
                    tlvcore::__private_0_1::unknown_enumerated(
                        <Self as tlvcore::EnumeratedValue>::NAME,
                        value.0
                    )
                ),
            }
        }
    }
    impl<'ber> tlvcore::FromDer<'ber, tlvcore::Error> for Reason {
        fn from_der(bytes: &'ber [u8]) -> tlvcore::ParseResult<'ber, Self, tlvcore::Error> {
            let (rem, value): (_, tlvcore::Enumerated) = tlvcore::FromDer::from_der(bytes)
                .map_err(tlvcore::nom::Err::convert)?;
            match <Self as tlvcore::EnumeratedValue>::from_value(value.0) {
                ::core::option::Option::Some(v) => ::core::result::Result::Ok((rem, v)),
                ::core::option::Option::None => ::core::result::Result::Err(
                    tlvcore::nom::Err::Error(
                        ::core::convert::From::from(
                            tlvcore::__private_0_1::unknown_enumerated(
                                <Self as tlvcore::EnumeratedValue>::NAME,
                                value.0
                            )
                        )
                    )
                ),
            }
        }
    }
};
const _: () = {
    extern crate tlvcore;
    #[cfg(feature = "std")]
    impl tlvcore::ToDer for Reason {
        fn to_der_len(&self) -> tlvcore::Result<usize> {
            match self {
                _ => tlvcore::ToDer::to_der_len(
                    &tlvcore::Enumerated(
                        match self {
                            Self::Unspecified => Self::Unspecified as i64,
                            Self::KeyCompromise => Self::KeyCompromise as i64,
                            Self::RemoveFromCrl => Self::RemoveFromCrl as i64,
                            Self::Negative => Self::Negative as i64,
                            Self::Large => Self::Large as i64,
                        }
                    )
                ),
            }
        }
        fn write_der_header(
            &self,
            writer: &mut dyn ::std::io::Write
        ) -> tlvcore::SerializeResult<usize> {
            match self {
                _ => tlvcore::ToDer::write_der_header(
                    &tlvcore::Enumerated(
                        match self {
                            Self::Unspecified => Self::Unspecified as i64,
                            Self::KeyCompromise => Self::KeyCompromise as i64,
                            Self::RemoveFromCrl => Self::RemoveFromCrl as i64,
                            Self::Negative => Self::Negative as i64,
                            Self::Large => Self::Large as i64,
                        }
                    ),
                    writer
                ),
            }
        }
        fn write_der_content(
            &self,
            writer: &mut dyn ::std::io::Write
        ) -> tlvcore::SerializeResult<usize> {
            match self {
                _ => tlvcore::ToDer::write_der_content(
                    &tlvcore::Enumerated(
                        match self {
                            Self::Unspecified => Self::Unspecified as i64,
                            Self::KeyCompromise => Self::KeyCompromise as i64,
                            Self::RemoveFromCrl => Self::RemoveFromCrl as i64,
                            Self::Negative => Self::Negative as i64,
                            Self::Large => Self::Large as i64,
                        }
                    ),
                    writer
                ),
            }
        }
        fn der_form(&self) -> tlvcore::Result<(bool, usize)> {
            match self {
                _ => tlvcore::ToDer::der_form(
                    &tlvcore::Enumerated(
                        match self {
                            Self::Unspecified => Self::Unspecified as i64,
                            Self::KeyCompromise => Self::KeyCompromise as i64,
                            Self::RemoveFromCrl => Self::RemoveFromCrl as i64,
                            Self::Negative => Self::Negative as i64,
                            Self::Large => Self::Large as i64,
                        }
                    )
                ),
            }
        }
    }
};
const _: () = {
    use ::tlvcore::ToStatic as _;
    impl ::tlvcore::ToStatic for Reason {
        type Owned = Reason;
        fn to_static(&self) -> Self::Owned {
            match *self {
                Reason::Unspecified => { Reason::Unspecified }
                Reason::KeyCompromise => { Reason::KeyCompromise }
                Reason::RemoveFromCrl => { Reason::RemoveFromCrl }
                Reason::Negative => { Reason::Negative }
                Reason::Large => { Reason::Large }
            }
        }
    }
};
#[derive(Debug, PartialEq)]
pub enum Flagged { Off = 0, On = 1, }
const _: () = {
    extern crate tlvcore;
    impl tlvcore::EnumeratedValue for Flagged {
        const NAME: &'static &'static str = &"Flagged";
        fn from_value(value: i64) -> ::core::option::Option<Self> {
            if value == Self::Off as i64 {
                return ::core::option::Option::Some(Self::Off);
            }
            if value == Self::On as i64 {
                return ::core::option::Option::Some(Self::On);
            }
            ::core::option::Option::None
        }
        fn value(&self) -> i64 {
            match self { Self::Off => Self::Off as i64, Self::On => Self::On as i64, }
        }
    }
    impl<'ber> ::core::convert::TryFrom<tlvcore::Any<'ber>> for Flagged {
        type Error = E;
        fn try_from(any: tlvcore::Any<'ber>) -> tlvcore::Result<Self, E> {
            let value: tlvcore::Enumerated = ::core::convert::TryFrom::try_from(any)?;
            match <Self as tlvcore::EnumeratedValue>::from_value(value.0) {
                ::core::option::Option::Some(v) => ::core::result::Result::Ok(v),
                ::core::option::Option::None => ::core::result::Result::Err(
                    ::core::convert::From::from(
                        tlvcore::__private_0_1::unknown_enumerated(
                            <Self as tlvcore::EnumeratedValue>::NAME,
                            value.0
                        )
                    )
                ),
            }
        }
    }
    impl tlvcore::Tagged for Flagged {
        const TAG: tlvcore::Tag = tlvcore::Tag::Enumerated;
    }
    impl tlvcore::CheckDerConstraints for Flagged {
        fn check_constraints(any: &tlvcore::Any<'_>) -> tlvcore::Result<()> {
            <tlvcore::Enumerated as tlvcore::CheckDerConstraints>::check_constraints(any)?;
            let value: tlvcore::Enumerated = ::core::convert::TryFrom::try_from(*any)?;
            match <Self as tlvcore::EnumeratedValue>::from_value(value.0) {
                ::core::option::Option::Some(_) => ::core::result::Result::Ok(()),
                ::core::option::Option::None => ::core::result::Result::Err(
                    tlvcore::__private_0_1::unknown_enumerated(
                        <Self as tlvcore::EnumeratedValue>::NAME,
                        value.0
                    )
                ),
            }
        }
    }
    impl<'ber> tlvcore::FromDer<'ber, E> for Flagged {
        fn from_der(bytes: &'ber [u8]) -> tlvcore::ParseResult<'ber, Self, E> {
            let (rem, value): (_, tlvcore::Enumerated) = tlvcore::FromDer::from_der(bytes)
                .map_err(tlvcore::nom::Err::convert)?;
            match <Self as tlvcore::EnumeratedValue>::from_value(value.0) {
                ::core::option::Option::Some(v) => ::core::result::Result::Ok((rem, v)),
                ::core::option::Option::None => ::core::result::Result::Err(
                    tlvcore::nom::Err::Error(
                        ::core::convert::From::from(
                            tlvcore::__private_0_1::unknown_enumerated(
                                <Self as tlvcore::EnumeratedValue>::NAME,
                                value.0
                            )
                        )
                    )
                ),
            }
        }
    }
};
#[derive(Debug, PartialEq)]
pub struct Entry { pub serial: u32, pub reason: Reason, pub tagged: Option<Reason>, }
const _: () = {
    extern crate tlvcore;
    const _: () = {
        let __tlv_tags = tlvcore::TagSet::new("");
        let __tlv_tags = <tlvcore::TagSet>::with_apart(
            __tlv_tags,
            <Reason as tlvcore::Alternatives>::TAGS,
            ""
        );
        let __tlv_tags = <tlvcore::TagSet>::with_tag(
            __tlv_tags,
            tlvcore::Class::CONTEXT_SPECIFIC,
            0,
            "SEQUENCE Entry: field `tagged` takes a tag that field `reason` takes, so a decoder cannot tell them apart"
        );
        let _ = __tlv_tags;
    };
    impl<'ber> ::core::convert::TryFrom<tlvcore::Any<'ber>> for Entry {
        type Error = tlvcore::Error;
        fn try_from(any: tlvcore::Any<'ber>) -> tlvcore::Result<Self, tlvcore::Error> {
            tlvcore::__private_0_1::content_from_ber::<Self, tlvcore::Error>(any)
        }
    }
    impl<'ber> tlvcore::Tagged for Entry {
        const TAG: tlvcore::Tag = tlvcore::Tag::Sequence;
    }
    impl<'ber> tlvcore::__private_0_1::DecodeContent<'ber, tlvcore::Error> for Entry {
        type Shard = tlvcore::__private_0_1::shard::Inline;
        #[inline(always)]
        fn decode_content(
            i: &'ber [u8],
            rem: &'ber [u8],
            rules: impl tlvcore::__private_0_1::ReadRules
        ) -> tlvcore::ParseResult<'ber, Self, tlvcore::Error> {
            let mut fields = tlvcore::__private_0_1::Fields::new(i, rules);
            let serial = match fields.read("serial") {
                ::core::result::Result::Ok(value) => value,
                ::core::result::Result::Err(e) => return ::core::result::Result::Err(e),
            };
            let reason = match fields.read("reason") {
                ::core::result::Result::Ok(value) => value,
                ::core::result::Result::Err(e) => return ::core::result::Result::Err(e),
            };
            let reason: ::core::option::Option<_> = reason;
            let reason = match fields.default_value(reason, Reason::Unspecified, "reason") {
                ::core::result::Result::Ok(value) => value,
                ::core::result::Result::Err(e) => return ::core::result::Result::Err(
                    ::core::convert::From::from(e)
                ),
            };
            let tagged = match fields.optional_tagged::<_, _, tlvcore::Implicit, { tlvcore::Class::CONTEXT_SPECIFIC }, 0>(
                "tagged"
            ) {
                ::core::result::Result::Ok(value) => value,
                ::core::result::Result::Err(e) => return ::core::result::Result::Err(e),
            };
            match fields.end() {
                ::core::result::Result::Ok(value) => value,
                ::core::result::Result::Err(e) => return ::core::result::Result::Err(
                    ::core::convert::From::from(e)
                ),
            };
            ::core::result::Result::Ok((rem, Self { serial, reason, tagged }))
        }
    }
    impl<'ber> tlvcore::CheckDerConstraints for Entry {
        fn check_constraints(any: &tlvcore::Any<'_>) -> tlvcore::Result<()> {
            tlvcore::__private_0_1::content_check::<Entry>(any)
        }
    }
    impl tlvcore::__private_0_1::RuntimeErrorStruct for Entry {}
};
const _: () = {
    extern crate tlvcore;
    const _: () = {
        let __tlv_tags = tlvcore::TagSet::new("");
        let __tlv_tags = <tlvcore::TagSet>::with_apart(
            __tlv_tags,
            <Reason as tlvcore::Alternatives>::TAGS,
            ""
        );
        let __tlv_tags = <tlvcore::TagSet>::with_tag(
            __tlv_tags,
            tlvcore::Class::CONTEXT_SPECIFIC,
            0,
            "SEQUENCE Entry: field `tagged` takes a tag that field `reason` takes, so a decoder cannot tell them apart"
        );
        let _ = __tlv_tags;
    };
    #[cfg(feature = "std")]
    impl tlvcore::ToDer for Entry {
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
    impl tlvcore::__private_0_1::EncodeFields for Entry {
        type Shard = tlvcore::__private_0_1::shard::Inline;
        #[inline(always)]
        fn encode_fields(&self, sink: &mut impl tlvcore::__private_0_1::FieldSink) {
            sink.field(&self.serial);
            if self.reason != (Reason::Unspecified) {
                sink.field(&self.reason);
            }
            if let ::core::option::Option::Some(value) = &self.tagged {
                sink.implicit(value, tlvcore::Class::ContextSpecific, 0);
            }
        }
    }
};
#[derive(Debug, PartialEq)]
#[repr(u8)]
pub enum BerOnly { Low = 0, High = 255, }
const _: () = {
    extern crate tlvcore;
    impl tlvcore::EnumeratedValue for BerOnly {
        const NAME: &'static &'static str = &"BerOnly";
        fn from_value(value: i64) -> ::core::option::Option<Self> {
            if value == Self::Low as i64 {
                return ::core::option::Option::Some(Self::Low);
            }
            if value == Self::High as i64 {
                return ::core::option::Option::Some(Self::High);
            }
            ::core::option::Option::None
        }
        fn value(&self) -> i64 {
            match self { Self::Low => Self::Low as i64, Self::High => Self::High as i64, }
        }
    }
    impl<'ber> ::core::convert::TryFrom<tlvcore::Any<'ber>> for BerOnly {
        type Error = tlvcore::Error;
        fn try_from(any: tlvcore::Any<'ber>) -> tlvcore::Result<Self, tlvcore::Error> {
            let value: tlvcore::Enumerated = ::core::convert::TryFrom::try_from(any)?;
            match <Self as tlvcore::EnumeratedValue>::from_value(value.0) {
                ::core::option::Option::Some(v) => ::core::result::Result::Ok(v),
                ::core::option::Option::None => ::core::result::Result::Err(
                    ::core::convert::From::from(
                        tlvcore::__private_0_1::unknown_enumerated(
                            <Self as tlvcore::EnumeratedValue>::NAME,
                            value.0
                        )
                    )
                ),
            }
        }
    }
    impl tlvcore::Tagged for BerOnly {
        const TAG: tlvcore::Tag = tlvcore::Tag::Enumerated;
    }
};
#[doc = " A later version may add reasons: they are kept, not refused."]
#[derive(Debug, PartialEq)]
pub struct OpenEntry { pub reason: Extensible<Reason>, pub more: Option<Extensible<Reason>>, }
const _: () = {
    extern crate tlvcore;
    impl<'ber> ::core::convert::TryFrom<tlvcore::Any<'ber>> for OpenEntry {
        type Error = tlvcore::Error;
        fn try_from(any: tlvcore::Any<'ber>) -> tlvcore::Result<Self, tlvcore::Error> {
            tlvcore::__private_0_1::content_from_ber::<Self, tlvcore::Error>(any)
        }
    }
    impl<'ber> tlvcore::Tagged for OpenEntry {
        const TAG: tlvcore::Tag = tlvcore::Tag::Sequence;
    }
    impl<'ber> tlvcore::__private_0_1::DecodeContent<'ber, tlvcore::Error> for OpenEntry {
        type Shard = tlvcore::__private_0_1::shard::Inline;
        #[inline(always)]
        fn decode_content(
            i: &'ber [u8],
            rem: &'ber [u8],
            rules: impl tlvcore::__private_0_1::ReadRules
        ) -> tlvcore::ParseResult<'ber, Self, tlvcore::Error> {
            let mut fields = tlvcore::__private_0_1::Fields::new(i, rules);
            let reason = match fields.read("reason") {
                ::core::result::Result::Ok(value) => value,
                ::core::result::Result::Err(e) => return ::core::result::Result::Err(e),
            };
            let more = match fields.read("more") {
                ::core::result::Result::Ok(value) => value,
                ::core::result::Result::Err(e) => return ::core::result::Result::Err(e),
            };
            match fields.end() {
                ::core::result::Result::Ok(value) => value,
                ::core::result::Result::Err(e) => return ::core::result::Result::Err(
                    ::core::convert::From::from(e)
                ),
            };
            ::core::result::Result::Ok((rem, Self { reason, more }))
        }
    }
    impl<'ber> tlvcore::CheckDerConstraints for OpenEntry {
        fn check_constraints(any: &tlvcore::Any<'_>) -> tlvcore::Result<()> {
            tlvcore::__private_0_1::content_check::<OpenEntry>(any)
        }
    }
    impl tlvcore::__private_0_1::RuntimeErrorStruct for OpenEntry {}
};
const _: () = {
    extern crate tlvcore;
    #[cfg(feature = "std")]
    impl tlvcore::ToDer for OpenEntry {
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
    impl tlvcore::__private_0_1::EncodeFields for OpenEntry {
        type Shard = tlvcore::__private_0_1::shard::Inline;
        #[inline(always)]
        fn encode_fields(&self, sink: &mut impl tlvcore::__private_0_1::FieldSink) {
            sink.field(&self.reason);
            sink.field(&self.more);
        }
    }
};
