use tlvcore::*;
#[derive(Debug, PartialEq)]
pub enum Either<'a> { Number(u32), Text(Utf8String<'a>), }
const _: () = {
    extern crate tlvcore;
    const _: &tlvcore::TagSet = <Either<'static> as tlvcore::Alternatives>::TAGS;
    impl<'a> tlvcore::Alternatives for Either<'a> {
        const TAGS: &'static tlvcore::TagSet = &tlvcore::TagSet::new("Either")
            .with(
                <u32 as tlvcore::Alternatives>::TAGS,
                "CHOICE Either: variant `Number` takes a tag that an earlier variant takes"
            )
            .with(
                <Utf8String<'a> as tlvcore::Alternatives>::TAGS,
                "CHOICE Either: variant `Text` takes a tag that an earlier variant takes"
            );
    }
    impl<'a> tlvcore::Probe for Either<'a> {
        #[inline]
        fn probe(header: &tlvcore::Header) -> bool {
            <u32 as tlvcore::Probe>::probe(header) || <Utf8String<'a> as tlvcore::Probe>::probe(
                header
            )
        }
    }
    impl<'ber, 'a> tlvcore::ErrorOf<'ber> for Either<'a>
    where
        'ber: 'a
    {
        type Error = tlvcore::Error;
    }
    impl<'ber, 'a> ::core::convert::TryFrom<tlvcore::Any<'ber>> for Either<'a>
    where
        'ber: 'a
    {
        type Error = tlvcore::Error;
        fn try_from(any: tlvcore::Any<'ber>) -> tlvcore::Result<Self, tlvcore::Error> {
            if <u32 as tlvcore::Probe>::probe(&any.header) {
                let value: u32 = ::core::convert::TryFrom::try_from(any)?;
                return ::core::result::Result::Ok(Self::Number(value));
            }
            if <Utf8String<'a> as tlvcore::Probe>::probe(&any.header) {
                let value: Utf8String<'a> = ::core::convert::TryFrom::try_from(any)?;
                return ::core::result::Result::Ok(Self::Text(value));
            }
            ::core::result::Result::Err(
                ::core::convert::From::from(
                    tlvcore::__private_0_1::no_alternative(
                        &any.header,
                        <Self as tlvcore::Alternatives>::TAGS
                    )
                )
            )
        }
    }
    impl<'ber, 'a> tlvcore::CheckDerConstraints for Either<'a>
    where
        'ber: 'a
    {
        fn check_constraints(any: &tlvcore::Any<'_>) -> tlvcore::Result<()> {
            if <u32 as tlvcore::Probe>::probe(&any.header) {
                return <u32 as tlvcore::CheckDerConstraints>::check_constraints(any);
            }
            if <Utf8String<'a> as tlvcore::Probe>::probe(&any.header) {
                return <Utf8String<'a> as tlvcore::CheckDerConstraints>::check_constraints(any);
            }
            ::core::result::Result::Err(
                tlvcore::__private_0_1::no_alternative(
                    &any.header,
                    <Self as tlvcore::Alternatives>::TAGS
                )
            )
        }
    }
    impl<'ber, 'a> tlvcore::FromDer<'ber, tlvcore::Error> for Either<'a>
    where
        'ber: 'a
    {
        #[cfg_attr(debug_assertions, inline)]
        #[cfg_attr(not(debug_assertions), inline(always))]
        fn from_der(bytes: &'ber [u8]) -> tlvcore::ParseResult<'ber, Self, tlvcore::Error> {
            let (_, header): (_, tlvcore::Header) = tlvcore::FromDer::from_der(bytes)
                .map_err(tlvcore::nom::Err::convert)?;
            if <u32 as tlvcore::Probe>::probe(&header) {
                let (rem, value): (_, u32) = tlvcore::FromDer::from_der(bytes)?;
                return ::core::result::Result::Ok((rem, Self::Number(value)));
            }
            if <Utf8String<'a> as tlvcore::Probe>::probe(&header) {
                let (rem, value): (_, Utf8String<'a>) = tlvcore::FromDer::from_der(bytes)?;
                return ::core::result::Result::Ok((rem, Self::Text(value)));
            }
            ::core::result::Result::Err(
                tlvcore::nom::Err::Error(
                    ::core::convert::From::from(
                        tlvcore::__private_0_1::no_alternative(
                            &header,
                            <Self as tlvcore::Alternatives>::TAGS
                        )
                    )
                )
            )
        }
    }
};
const _: () = {
    extern crate tlvcore;
    #[cfg(feature = "std")]
    impl<'a> tlvcore::ToDer for Either<'a> {
        fn to_der_len(&self) -> tlvcore::Result<usize> {
            match self {
                Self::Number(value) => tlvcore::ToDer::to_der_len(&value),
                Self::Text(value) => tlvcore::ToDer::to_der_len(&value),
            }
        }
        fn write_der_header(
            &self,
            writer: &mut dyn ::std::io::Write
        ) -> tlvcore::SerializeResult<usize> {
            match self {
                Self::Number(value) => tlvcore::ToDer::write_der_header(&value, writer),
                Self::Text(value) => tlvcore::ToDer::write_der_header(&value, writer),
            }
        }
        fn write_der_content(
            &self,
            writer: &mut dyn ::std::io::Write
        ) -> tlvcore::SerializeResult<usize> {
            match self {
                Self::Number(value) => tlvcore::ToDer::write_der_content(&value, writer),
                Self::Text(value) => tlvcore::ToDer::write_der_content(&value, writer),
            }
        }
        fn der_form(&self) -> tlvcore::Result<(bool, usize)> {
            match self {
                Self::Number(value) => tlvcore::ToDer::der_form(&value),
                Self::Text(value) => tlvcore::ToDer::der_form(&value),
            }
        }
        fn encode_into(&self, out: &mut ::std::vec::Vec<u8>) -> tlvcore::SerializeResult<usize> {
            match self {
                Self::Number(value) => tlvcore::ToDer::encode_into(&value, out),
                Self::Text(value) => tlvcore::ToDer::encode_into(&value, out),
            }
        }
    }
};
#[derive(Debug, PartialEq)]
pub struct Ranked<'a> {
    pub high: u8,
    pub either: Either<'a>,
    pub middle: Option<u8>,
    pub flag: bool,
    pub low: u8,
    pub extra: Option<OctetString<'a>>,
}
const _: () = {
    extern crate tlvcore;
    const _: () = {
        let __tlv_tags = tlvcore::TagSet::new("");
        let __tlv_tags = <tlvcore::TagSet>::with_tag(
            __tlv_tags,
            tlvcore::Class::CONTEXT_SPECIFIC,
            2,
            ""
        );
        let __tlv_tags = <tlvcore::TagSet>::with_apart(
            __tlv_tags,
            <Either<'static> as tlvcore::Alternatives>::TAGS,
            "SET Ranked: field `either` takes a tag that field `high` takes, so a decoder cannot tell them apart"
        );
        let __tlv_tags = <tlvcore::TagSet>::with_tag(
            __tlv_tags,
            tlvcore::Class::CONTEXT_SPECIFIC,
            1,
            "SET Ranked: field `middle` takes a tag that one of the fields `high`, `either` takes, so a decoder cannot tell them apart"
        );
        let __tlv_tags = <tlvcore::TagSet>::with_apart(
            __tlv_tags,
            <bool as tlvcore::Alternatives>::TAGS,
            "SET Ranked: field `flag` takes a tag that one of the fields `high`, `either`, `middle` takes, so a decoder cannot tell them apart"
        );
        let __tlv_tags = <tlvcore::TagSet>::with_tag(
            __tlv_tags,
            tlvcore::Class::CONTEXT_SPECIFIC,
            0,
            "SET Ranked: field `low` takes a tag that one of the fields `high`, `either`, `middle`, `flag` takes, so a decoder cannot tell them apart"
        );
        let __tlv_tags = <tlvcore::TagSet>::with_apart(
            __tlv_tags,
            <Option<OctetString<'static>> as tlvcore::Alternatives>::TAGS,
            "SET Ranked: field `extra` takes a tag that one of the fields `high`, `either`, `middle`, `flag`, `low` takes, so a decoder cannot tell them apart"
        );
        let _ = __tlv_tags;
    };
    impl<'ber, 'a> ::core::convert::TryFrom<tlvcore::Any<'ber>> for Ranked<'a>
    where
        'ber: 'a
    {
        type Error = tlvcore::Error;
        fn try_from(any: tlvcore::Any<'ber>) -> tlvcore::Result<Self, tlvcore::Error> {
            tlvcore::__private_0_1::content_from_ber::<Self, tlvcore::Error>(any)
        }
    }
    impl<'ber, 'a> tlvcore::Tagged for Ranked<'a> {
        const TAG: tlvcore::Tag = tlvcore::Tag::Set;
    }
    impl<'ber, 'a> tlvcore::__private_0_1::DecodeContent<'ber, tlvcore::Error> for Ranked<'a>
    where
        'ber: 'a
    {
        type Shard = tlvcore::__private_0_1::shard::Shard6;
        #[inline(always)]
        fn decode_content(
            i: &'ber [u8],
            rem: &'ber [u8],
            rules: impl tlvcore::__private_0_1::ReadRules
        ) -> tlvcore::ParseResult<'ber, Self, tlvcore::Error> {
            let slots = match tlvcore::__private_0_1::set_components(
                i,
                rules.is_der(),
                [tlvcore::__private_0_1::has_tag::<{ tlvcore::Class::CONTEXT_SPECIFIC }, 2>, <Either<'a> as tlvcore::__private_0_1::SetMember>::is_member, tlvcore::__private_0_1::has_tag::<{ tlvcore::Class::CONTEXT_SPECIFIC }, 1>, <bool as tlvcore::__private_0_1::SetMember>::is_member, tlvcore::__private_0_1::has_tag::<{ tlvcore::Class::CONTEXT_SPECIFIC }, 0>, <Option<OctetString<'a>> as tlvcore::__private_0_1::SetMember>::is_member]
            ) {
                ::core::result::Result::Ok(value) => value,
                ::core::result::Result::Err(e) => return ::core::result::Result::Err(
                    ::core::convert::From::from(e)
                ),
            };
            let mut fields = tlvcore::__private_0_1::Fields::new(slots[0], rules);
            let high = match fields.tagged::<_, _, tlvcore::Implicit, { tlvcore::Class::CONTEXT_SPECIFIC }, 2>(
                "high"
            ) {
                ::core::result::Result::Ok(value) => value,
                ::core::result::Result::Err(e) => return ::core::result::Result::Err(e),
            };
            match fields.end_of_slot() {
                ::core::result::Result::Ok(value) => value,
                ::core::result::Result::Err(e) => return ::core::result::Result::Err(
                    ::core::convert::From::from(e)
                ),
            };
            let mut fields = tlvcore::__private_0_1::Fields::new(slots[1], rules);
            let either = match fields.read("either") {
                ::core::result::Result::Ok(value) => value,
                ::core::result::Result::Err(e) => return ::core::result::Result::Err(e),
            };
            match fields.end_of_slot() {
                ::core::result::Result::Ok(value) => value,
                ::core::result::Result::Err(e) => return ::core::result::Result::Err(
                    ::core::convert::From::from(e)
                ),
            };
            let mut fields = tlvcore::__private_0_1::Fields::new(slots[2], rules);
            let middle = match fields.optional_tagged::<_, _, tlvcore::Explicit, { tlvcore::Class::CONTEXT_SPECIFIC }, 1>(
                "middle"
            ) {
                ::core::result::Result::Ok(value) => value,
                ::core::result::Result::Err(e) => return ::core::result::Result::Err(e),
            };
            match fields.end_of_slot() {
                ::core::result::Result::Ok(value) => value,
                ::core::result::Result::Err(e) => return ::core::result::Result::Err(
                    ::core::convert::From::from(e)
                ),
            };
            let mut fields = tlvcore::__private_0_1::Fields::new(slots[3], rules);
            let flag = match fields.read("flag") {
                ::core::result::Result::Ok(value) => value,
                ::core::result::Result::Err(e) => return ::core::result::Result::Err(e),
            };
            match fields.end_of_slot() {
                ::core::result::Result::Ok(value) => value,
                ::core::result::Result::Err(e) => return ::core::result::Result::Err(
                    ::core::convert::From::from(e)
                ),
            };
            let mut fields = tlvcore::__private_0_1::Fields::new(slots[4], rules);
            let low = match fields.optional_tagged::<_, _, tlvcore::Implicit, { tlvcore::Class::CONTEXT_SPECIFIC }, 0>(
                "low"
            ) {
                ::core::result::Result::Ok(value) => value,
                ::core::result::Result::Err(e) => return ::core::result::Result::Err(e),
            };
            let low: ::core::option::Option<_> = low;
            let low = match fields.default_value(low, 7, "low") {
                ::core::result::Result::Ok(value) => value,
                ::core::result::Result::Err(e) => return ::core::result::Result::Err(
                    ::core::convert::From::from(e)
                ),
            };
            match fields.end_of_slot() {
                ::core::result::Result::Ok(value) => value,
                ::core::result::Result::Err(e) => return ::core::result::Result::Err(
                    ::core::convert::From::from(e)
                ),
            };
            let mut fields = tlvcore::__private_0_1::Fields::new(slots[5], rules);
            let extra = match fields.read("extra") {
                ::core::result::Result::Ok(value) => value,
                ::core::result::Result::Err(e) => return ::core::result::Result::Err(e),
            };
            match fields.end_of_slot() {
                ::core::result::Result::Ok(value) => value,
                ::core::result::Result::Err(e) => return ::core::result::Result::Err(
                    ::core::convert::From::from(e)
                ),
            };
            ::core::result::Result::Ok((rem, Self { high, either, middle, flag, low, extra }))
        }
    }
    impl<'ber, 'a> tlvcore::CheckDerConstraints for Ranked<'a>
    where
        'ber: 'a
    {
        fn check_constraints(any: &tlvcore::Any<'_>) -> tlvcore::Result<()> {
            tlvcore::__private_0_1::content_check::<Ranked<'_>>(any)
        }
    }
    impl<'a> tlvcore::__private_0_1::RuntimeErrorStruct for Ranked<'a> {}
};
const _: () = {
    extern crate tlvcore;
    const _: () = {
        let __tlv_tags = tlvcore::TagSet::new("");
        let __tlv_tags = <tlvcore::TagSet>::with_tag(
            __tlv_tags,
            tlvcore::Class::CONTEXT_SPECIFIC,
            2,
            ""
        );
        let __tlv_tags = <tlvcore::TagSet>::with_apart(
            __tlv_tags,
            <Either<'static> as tlvcore::Alternatives>::TAGS,
            "SET Ranked: field `either` takes a tag that field `high` takes, so a decoder cannot tell them apart"
        );
        let __tlv_tags = <tlvcore::TagSet>::with_tag(
            __tlv_tags,
            tlvcore::Class::CONTEXT_SPECIFIC,
            1,
            "SET Ranked: field `middle` takes a tag that one of the fields `high`, `either` takes, so a decoder cannot tell them apart"
        );
        let __tlv_tags = <tlvcore::TagSet>::with_apart(
            __tlv_tags,
            <bool as tlvcore::Alternatives>::TAGS,
            "SET Ranked: field `flag` takes a tag that one of the fields `high`, `either`, `middle` takes, so a decoder cannot tell them apart"
        );
        let __tlv_tags = <tlvcore::TagSet>::with_tag(
            __tlv_tags,
            tlvcore::Class::CONTEXT_SPECIFIC,
            0,
            "SET Ranked: field `low` takes a tag that one of the fields `high`, `either`, `middle`, `flag` takes, so a decoder cannot tell them apart"
        );
        let __tlv_tags = <tlvcore::TagSet>::with_apart(
            __tlv_tags,
            <Option<OctetString<'static>> as tlvcore::Alternatives>::TAGS,
            "SET Ranked: field `extra` takes a tag that one of the fields `high`, `either`, `middle`, `flag`, `low` takes, so a decoder cannot tell them apart"
        );
        let _ = __tlv_tags;
    };
    #[cfg(feature = "std")]
    impl<'a> tlvcore::ToDer for Ranked<'a> {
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
                tlvcore::Tag::Set,
                tlvcore::__private_0_1::fields_der_len(self),
                writer
            )
        }
        fn write_der_content(
            &self,
            writer: &mut dyn ::std::io::Write
        ) -> tlvcore::SerializeResult<usize> {
            let component_0 = tlvcore::TaggedValue::<_, tlvcore::Error, tlvcore::Implicit, { tlvcore::Class::CONTEXT_SPECIFIC }, 2>::new(
                &self.high
            );
            let component_1 = &self.either;
            let component_2 = self
                .middle
                .as_ref()
                .map(
                    |value| tlvcore::TaggedValue::<_, tlvcore::Error, tlvcore::Explicit, { tlvcore::Class::CONTEXT_SPECIFIC }, 1>::new(
                        value
                    )
                );
            let component_3 = &self.flag;
            let component_4 = if self.low != (7) {
                ::core::option::Option::Some(
                    tlvcore::TaggedValue::<_, tlvcore::Error, tlvcore::Implicit, { tlvcore::Class::CONTEXT_SPECIFIC }, 0>::new(
                        &self.low
                    )
                )
            } else {
                ::core::option::Option::None
            };
            let component_5 = &self.extra;
            tlvcore::__private_0_1::write_der_set_content(
                &[&component_0 as &dyn tlvcore::ToDer, &component_1 as &dyn tlvcore::ToDer, &component_2 as &dyn tlvcore::ToDer, &component_3 as &dyn tlvcore::ToDer, &component_4 as &dyn tlvcore::ToDer, &component_5 as &dyn tlvcore::ToDer,],
                writer
            )
        }
        fn encode_into(&self, out: &mut ::std::vec::Vec<u8>) -> tlvcore::SerializeResult<usize> {
            tlvcore::__private_0_1::encode_set_into(self, out)
        }
    }
    #[cfg(feature = "std")]
    impl<'a> tlvcore::__private_0_1::EncodeFields for Ranked<'a> {
        type Shard = tlvcore::__private_0_1::shard::Shard6;
        #[inline(always)]
        fn encode_fields(&self, sink: &mut impl tlvcore::__private_0_1::FieldSink) {
            sink.implicit(&self.high, tlvcore::Class::ContextSpecific, 2);
            sink.field(&self.either);
            if let ::core::option::Option::Some(value) = &self.middle {
                sink.explicit(value, tlvcore::Class::ContextSpecific, 1);
            }
            sink.field(&self.flag);
            if self.low != (7) {
                sink.implicit(&self.low, tlvcore::Class::ContextSpecific, 0);
            }
            sink.field(&self.extra);
        }
    }
};
#[derive(Debug, PartialEq)]
pub struct Nothing {}
const _: () = {
    extern crate tlvcore;
    impl<'ber> ::core::convert::TryFrom<tlvcore::Any<'ber>> for Nothing {
        type Error = tlvcore::Error;
        fn try_from(any: tlvcore::Any<'ber>) -> tlvcore::Result<Self, tlvcore::Error> {
            tlvcore::__private_0_1::content_from_ber::<Self, tlvcore::Error>(any)
        }
    }
    impl<'ber> tlvcore::Tagged for Nothing {
        const TAG: tlvcore::Tag = tlvcore::Tag::Set;
        const SPENDS: bool = false;
    }
    impl<'ber> tlvcore::__private_0_1::DecodeContent<'ber, tlvcore::Error> for Nothing {
        type Shard = tlvcore::__private_0_1::shard::Inline;
        const NESTS: bool = false;
        #[inline(always)]
        fn decode_content(
            i: &'ber [u8],
            rem: &'ber [u8],
            rules: impl tlvcore::__private_0_1::ReadRules
        ) -> tlvcore::ParseResult<'ber, Self, tlvcore::Error> {
            match tlvcore::__private_0_1::set_components(i, rules.is_der(), []) {
                ::core::result::Result::Ok(value) => value,
                ::core::result::Result::Err(e) => return ::core::result::Result::Err(
                    ::core::convert::From::from(e)
                ),
            };
            ::core::result::Result::Ok((rem, Self {}))
        }
    }
    impl<'ber> tlvcore::CheckDerConstraints for Nothing {
        fn check_constraints(any: &tlvcore::Any<'_>) -> tlvcore::Result<()> {
            tlvcore::__private_0_1::content_check::<Nothing>(any)
        }
    }
    impl tlvcore::__private_0_1::RuntimeErrorStruct for Nothing {}
};
const _: () = {
    extern crate tlvcore;
    #[cfg(feature = "std")]
    impl tlvcore::ToDer for Nothing {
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
                tlvcore::Tag::Set,
                tlvcore::__private_0_1::fields_der_len(self),
                writer
            )
        }
        fn write_der_content(
            &self,
            writer: &mut dyn ::std::io::Write
        ) -> tlvcore::SerializeResult<usize> {
            tlvcore::__private_0_1::write_der_set_content(&[], writer)
        }
        fn encode_into(&self, out: &mut ::std::vec::Vec<u8>) -> tlvcore::SerializeResult<usize> {
            tlvcore::__private_0_1::encode_set_into(self, out)
        }
    }
    #[cfg(feature = "std")]
    impl tlvcore::__private_0_1::EncodeFields for Nothing {
        type Shard = tlvcore::__private_0_1::shard::Inline;
        #[inline(always)]
        fn encode_fields(&self, sink: &mut impl tlvcore::__private_0_1::FieldSink) {
            let _ = sink;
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
        type Error = tlvcore::Error;
        fn try_from(any: tlvcore::Any<'ber>) -> tlvcore::Result<Self, tlvcore::Error> {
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
    impl<'ber, 'a> tlvcore::FromDer<'ber, tlvcore::Error> for Serial<'a>
    where
        'ber: 'a
    {
        fn from_der(bytes: &'ber [u8]) -> tlvcore::ParseResult<'ber, Self, tlvcore::Error> {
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
const _: () = {
    extern crate tlvcore;
    #[cfg(feature = "std")]
    impl<'a> tlvcore::ToDer for Serial<'a> {
        fn to_der_len(&self) -> tlvcore::Result<usize> {
            match self { Self(value) => tlvcore::ToDer::to_der_len(&value), }
        }
        fn write_der_header(
            &self,
            writer: &mut dyn ::std::io::Write
        ) -> tlvcore::SerializeResult<usize> {
            match self { Self(value) => tlvcore::ToDer::write_der_header(&value, writer), }
        }
        fn write_der_content(
            &self,
            writer: &mut dyn ::std::io::Write
        ) -> tlvcore::SerializeResult<usize> {
            match self { Self(value) => tlvcore::ToDer::write_der_content(&value, writer), }
        }
        fn der_form(&self) -> tlvcore::Result<(bool, usize)> {
            match self { Self(value) => tlvcore::ToDer::der_form(&value), }
        }
        fn encode_into(&self, out: &mut ::std::vec::Vec<u8>) -> tlvcore::SerializeResult<usize> {
            match self { Self(value) => tlvcore::ToDer::encode_into(&value, out), }
        }
    }
};
#[derive(Debug, PartialEq)]
pub struct Version(pub u32);
const _: () = {
    extern crate tlvcore;
    #[cfg(feature = "std")]
    impl tlvcore::ToDer for Version {
        fn to_der_len(&self) -> tlvcore::Result<usize> {
            match self {
                Self(value) => tlvcore::ToDer::to_der_len(
                    &tlvcore::TaggedValue::<_, tlvcore::Error, tlvcore::Explicit, { tlvcore::Class::CONTEXT_SPECIFIC }, 0>::new(
                        value
                    )
                ),
            }
        }
        fn write_der_header(
            &self,
            writer: &mut dyn ::std::io::Write
        ) -> tlvcore::SerializeResult<usize> {
            match self {
                Self(value) => tlvcore::ToDer::write_der_header(
                    &tlvcore::TaggedValue::<_, tlvcore::Error, tlvcore::Explicit, { tlvcore::Class::CONTEXT_SPECIFIC }, 0>::new(
                        value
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
                Self(value) => tlvcore::ToDer::write_der_content(
                    &tlvcore::TaggedValue::<_, tlvcore::Error, tlvcore::Explicit, { tlvcore::Class::CONTEXT_SPECIFIC }, 0>::new(
                        value
                    ),
                    writer
                ),
            }
        }
        fn der_form(&self) -> tlvcore::Result<(bool, usize)> {
            match self {
                Self(value) => tlvcore::ToDer::der_form(
                    &tlvcore::TaggedValue::<_, tlvcore::Error, tlvcore::Explicit, { tlvcore::Class::CONTEXT_SPECIFIC }, 0>::new(
                        value
                    )
                ),
            }
        }
        fn encode_into(&self, out: &mut ::std::vec::Vec<u8>) -> tlvcore::SerializeResult<usize> {
            match self {
                Self(value) => tlvcore::ToDer::encode_into(
                    &tlvcore::TaggedValue::<_, tlvcore::Error, tlvcore::Explicit, { tlvcore::Class::CONTEXT_SPECIFIC }, 0>::new(
                        value
                    ),
                    out
                ),
            }
        }
    }
};
#[derive(Debug, PartialEq)]
pub struct Hidden<'a>(pub OctetString<'a>);
const _: () = {
    extern crate tlvcore;
    #[cfg(feature = "std")]
    impl<'a> tlvcore::ToDer for Hidden<'a> {
        fn to_der_len(&self) -> tlvcore::Result<usize> {
            match self {
                Self(value) => tlvcore::ToDer::to_der_len(
                    &tlvcore::TaggedValue::<_, tlvcore::Error, tlvcore::Implicit, { tlvcore::Class::APPLICATION }, 3>::new(
                        value
                    )
                ),
            }
        }
        fn write_der_header(
            &self,
            writer: &mut dyn ::std::io::Write
        ) -> tlvcore::SerializeResult<usize> {
            match self {
                Self(value) => tlvcore::ToDer::write_der_header(
                    &tlvcore::TaggedValue::<_, tlvcore::Error, tlvcore::Implicit, { tlvcore::Class::APPLICATION }, 3>::new(
                        value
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
                Self(value) => tlvcore::ToDer::write_der_content(
                    &tlvcore::TaggedValue::<_, tlvcore::Error, tlvcore::Implicit, { tlvcore::Class::APPLICATION }, 3>::new(
                        value
                    ),
                    writer
                ),
            }
        }
        fn der_form(&self) -> tlvcore::Result<(bool, usize)> {
            match self {
                Self(value) => tlvcore::ToDer::der_form(
                    &tlvcore::TaggedValue::<_, tlvcore::Error, tlvcore::Implicit, { tlvcore::Class::APPLICATION }, 3>::new(
                        value
                    )
                ),
            }
        }
        fn encode_into(&self, out: &mut ::std::vec::Vec<u8>) -> tlvcore::SerializeResult<usize> {
            match self {
                Self(value) => tlvcore::ToDer::encode_into(
                    &tlvcore::TaggedValue::<_, tlvcore::Error, tlvcore::Implicit, { tlvcore::Class::APPLICATION }, 3>::new(
                        value
                    ),
                    out
                ),
            }
        }
    }
};
