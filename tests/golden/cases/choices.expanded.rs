use tlvcore::*;
#[derive(Debug, PartialEq)]
pub struct E(pub Error);
impl From<Error> for E {
    fn from(e: Error) -> Self {
        E(e)
    }
}
#[derive(Debug, Clone, PartialEq)]
pub enum Time { Utc(UtcTime), General(GeneralizedTime), }
const _: () = {
    extern crate tlvcore;
    const _: &tlvcore::TagSet = <Time as tlvcore::Alternatives>::TAGS;
    impl tlvcore::Alternatives for Time {
        const TAGS: &'static tlvcore::TagSet = &tlvcore::TagSet::new("Time")
            .with(
                <UtcTime as tlvcore::Alternatives>::TAGS,
                "CHOICE Time: variant `Utc` takes a tag that an earlier variant takes"
            )
            .with(
                <GeneralizedTime as tlvcore::Alternatives>::TAGS,
                "CHOICE Time: variant `General` takes a tag that an earlier variant takes"
            );
    }
    impl tlvcore::Probe for Time {
        #[inline]
        fn probe(header: &tlvcore::Header) -> bool {
            <UtcTime as tlvcore::Probe>::probe(header) || <GeneralizedTime as tlvcore::Probe>::probe(
                header
            )
        }
    }
    impl<'ber> tlvcore::ErrorOf<'ber> for Time {
        type Error = tlvcore::Error;
    }
    impl<'ber> ::core::convert::TryFrom<tlvcore::Any<'ber>> for Time {
        type Error = tlvcore::Error;
        fn try_from(any: tlvcore::Any<'ber>) -> tlvcore::Result<Self, tlvcore::Error> {
            if <UtcTime as tlvcore::Probe>::probe(&any.header) {
                let value: UtcTime = ::core::convert::TryFrom::try_from(any)?;
                return ::core::result::Result::Ok(Self::Utc(value));
            }
            if <GeneralizedTime as tlvcore::Probe>::probe(&any.header) {
                let value: GeneralizedTime = ::core::convert::TryFrom::try_from(any)?;
                return ::core::result::Result::Ok(Self::General(value));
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
    impl<'ber> tlvcore::CheckDerConstraints for Time {
        fn check_constraints(any: &tlvcore::Any<'_>) -> tlvcore::Result<()> {
            if <UtcTime as tlvcore::Probe>::probe(&any.header) {
                return <UtcTime as tlvcore::CheckDerConstraints>::check_constraints(any);
            }
            if <GeneralizedTime as tlvcore::Probe>::probe(&any.header) {
                return <GeneralizedTime as tlvcore::CheckDerConstraints>::check_constraints(any);
            }
            ::core::result::Result::Err(
                tlvcore::__private_0_1::no_alternative(
                    &any.header,
                    <Self as tlvcore::Alternatives>::TAGS
                )
            )
        }
    }
    impl<'ber> tlvcore::FromDer<'ber, tlvcore::Error> for Time {
        #[cfg_attr(debug_assertions, inline)]
        #[cfg_attr(not(debug_assertions), inline(always))]
        fn from_der(bytes: &'ber [u8]) -> tlvcore::ParseResult<'ber, Self, tlvcore::Error> {
            let (_, header): (_, tlvcore::Header) = tlvcore::FromDer::from_der(bytes)
                .map_err(tlvcore::nom::Err::convert)?;
            if <UtcTime as tlvcore::Probe>::probe(&header) {
                let (rem, value): (_, UtcTime) = tlvcore::FromDer::from_der(bytes)?;
                return ::core::result::Result::Ok((rem, Self::Utc(value)));
            }
            if <GeneralizedTime as tlvcore::Probe>::probe(&header) {
                let (rem, value): (_, GeneralizedTime) = tlvcore::FromDer::from_der(bytes)?;
                return ::core::result::Result::Ok((rem, Self::General(value)));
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
    impl tlvcore::ToDer for Time {
        fn to_der_len(&self) -> tlvcore::Result<usize> {
            match self {
                Self::Utc(value) => tlvcore::ToDer::to_der_len(&value),
                Self::General(value) => tlvcore::ToDer::to_der_len(&value),
            }
        }
        fn write_der_header(
            &self,
            writer: &mut dyn ::std::io::Write
        ) -> tlvcore::SerializeResult<usize> {
            match self {
                Self::Utc(value) => tlvcore::ToDer::write_der_header(&value, writer),
                Self::General(value) => tlvcore::ToDer::write_der_header(&value, writer),
            }
        }
        fn write_der_content(
            &self,
            writer: &mut dyn ::std::io::Write
        ) -> tlvcore::SerializeResult<usize> {
            match self {
                Self::Utc(value) => tlvcore::ToDer::write_der_content(&value, writer),
                Self::General(value) => tlvcore::ToDer::write_der_content(&value, writer),
            }
        }
        fn der_form(&self) -> tlvcore::Result<(bool, usize)> {
            match self {
                Self::Utc(value) => tlvcore::ToDer::der_form(&value),
                Self::General(value) => tlvcore::ToDer::der_form(&value),
            }
        }
        fn encode_into(&self, out: &mut ::std::vec::Vec<u8>) -> tlvcore::SerializeResult<usize> {
            match self {
                Self::Utc(value) => tlvcore::ToDer::encode_into(&value, out),
                Self::General(value) => tlvcore::ToDer::encode_into(&value, out),
            }
        }
    }
};
const _: () = {
    use ::tlvcore::ToStatic as _;
    impl ::tlvcore::ToStatic for Time {
        type Owned = Time;
        fn to_static(&self) -> Self::Owned {
            match *self {
                Time::Utc(ref __binding_0,) => {
                    let _0 = __binding_0.to_static();
                    Time::Utc(_0,)
                }
                Time::General(ref __binding_0,) => {
                    let _0 = __binding_0.to_static();
                    Time::General(_0,)
                }
            }
        }
    }
};
#[derive(Debug, Clone, PartialEq)]
pub struct Pair<'a> { pub id: Oid<'a>, pub value: Any<'a>, }
const _: () = {
    extern crate tlvcore;
    impl<'ber, 'a> ::core::convert::TryFrom<tlvcore::Any<'ber>> for Pair<'a>
    where
        'ber: 'a
    {
        type Error = tlvcore::Error;
        fn try_from(any: tlvcore::Any<'ber>) -> tlvcore::Result<Self, tlvcore::Error> {
            tlvcore::__private_0_1::content_from_ber::<Self, tlvcore::Error>(any)
        }
    }
    impl<'ber, 'a> tlvcore::Tagged for Pair<'a> {
        const TAG: tlvcore::Tag = tlvcore::Tag::Sequence;
        const SPENDS: bool = false;
    }
    impl<'ber, 'a> tlvcore::__private_0_1::DecodeContent<'ber, tlvcore::Error> for Pair<'a>
    where
        'ber: 'a
    {
        type Shard = tlvcore::__private_0_1::shard::Inline;
        const NESTS: bool = false;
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
            let value = match fields.tagged::<_, _, tlvcore::Explicit, { tlvcore::Class::CONTEXT_SPECIFIC }, 0>(
                "value"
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
            ::core::result::Result::Ok((rem, Self { id, value }))
        }
    }
    impl<'ber, 'a> tlvcore::CheckDerConstraints for Pair<'a>
    where
        'ber: 'a
    {
        fn check_constraints(any: &tlvcore::Any<'_>) -> tlvcore::Result<()> {
            tlvcore::__private_0_1::content_check::<Pair<'_>>(any)
        }
    }
    impl<'a> tlvcore::__private_0_1::RuntimeErrorStruct for Pair<'a> {}
};
const _: () = {
    extern crate tlvcore;
    #[cfg(feature = "std")]
    impl<'a> tlvcore::ToDer for Pair<'a> {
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
    impl<'a> tlvcore::__private_0_1::EncodeFields for Pair<'a> {
        type Shard = tlvcore::__private_0_1::shard::Inline;
        #[inline(always)]
        fn encode_fields(&self, sink: &mut impl tlvcore::__private_0_1::FieldSink) {
            sink.field(&self.id);
            sink.explicit(&self.value, tlvcore::Class::ContextSpecific, 0);
        }
    }
};
const _: () = {
    use ::tlvcore::ToStatic as _;
    impl<'a> ::tlvcore::ToStatic for Pair<'a> {
        type Owned = Pair<'static>;
        fn to_static(&self) -> Self::Owned {
            match *self {
                Pair { id: ref __binding_0, value: ref __binding_1, } => {
                    let _0 = __binding_0.to_static();
                    let _1 = __binding_1.to_static();
                    Pair { id: _0, value: _1, }
                }
            }
        }
    }
};
#[derive(Debug, Clone, PartialEq)]
pub enum Name<'a> {
    Other(Pair<'a>),
    Email(Ia5String<'a>),
    Wrapped { number: u32 },
    Flag(bool),
    Real(OctetString<'a>),
    Absent,
    Nothing,
    When(Time),
    Text(Utf8String<'a>),
}
const _: () = {
    extern crate tlvcore;
    const _: &tlvcore::TagSet = <Name<'static> as tlvcore::Alternatives>::TAGS;
    impl<'a> tlvcore::Alternatives for Name<'a> {
        const TAGS: &'static tlvcore::TagSet = &tlvcore::TagSet::new("Name")
            .with_tag(
                tlvcore::Class::CONTEXT_SPECIFIC,
                0,
                "CHOICE Name: variant `Other` takes a tag that an earlier variant takes"
            )
            .with_tag(
                tlvcore::Class::CONTEXT_SPECIFIC,
                1,
                "CHOICE Name: variant `Email` takes a tag that an earlier variant takes"
            )
            .with_tag(
                tlvcore::Class::APPLICATION,
                2,
                "CHOICE Name: variant `Wrapped` takes a tag that an earlier variant takes"
            )
            .with_tag(
                tlvcore::Class::PRIVATE,
                3,
                "CHOICE Name: variant `Flag` takes a tag that an earlier variant takes"
            )
            .with_tag(
                tlvcore::Class::UNIVERSAL,
                9,
                "CHOICE Name: variant `Real` takes a tag that an earlier variant takes"
            )
            .with_tag(
                tlvcore::Class::CONTEXT_SPECIFIC,
                4,
                "CHOICE Name: variant `Absent` takes a tag that an earlier variant takes"
            )
            .with(
                <tlvcore::Null as tlvcore::Alternatives>::TAGS,
                "CHOICE Name: variant `Nothing` takes a tag that an earlier variant takes"
            )
            .with(
                <Time as tlvcore::Alternatives>::TAGS,
                "CHOICE Name: variant `When` takes a tag that an earlier variant takes"
            )
            .with(
                <Utf8String<'a> as tlvcore::Alternatives>::TAGS,
                "CHOICE Name: variant `Text` takes a tag that an earlier variant takes"
            );
    }
    impl<'a> tlvcore::Probe for Name<'a> {
        #[inline]
        fn probe(header: &tlvcore::Header) -> bool {
            tlvcore::__private_0_1::has_tag::<{ tlvcore::Class::CONTEXT_SPECIFIC }, 0>(
                header
            ) || tlvcore::__private_0_1::has_tag::<{ tlvcore::Class::CONTEXT_SPECIFIC }, 1>(
                header
            ) || tlvcore::__private_0_1::has_tag::<{ tlvcore::Class::APPLICATION }, 2>(
                header
            ) || tlvcore::__private_0_1::has_tag::<{ tlvcore::Class::PRIVATE }, 3>(
                header
            ) || tlvcore::__private_0_1::has_tag::<{ tlvcore::Class::UNIVERSAL }, 9>(
                header
            ) || tlvcore::__private_0_1::has_tag::<{ tlvcore::Class::CONTEXT_SPECIFIC }, 4>(
                header
            ) || <tlvcore::Null as tlvcore::Probe>::probe(header) || <Time as tlvcore::Probe>::probe(
                header
            ) || <Utf8String<'a> as tlvcore::Probe>::probe(header)
        }
    }
    impl<'ber, 'a> tlvcore::ErrorOf<'ber> for Name<'a>
    where
        'ber: 'a
    {
        type Error = tlvcore::Error;
    }
    impl<'ber, 'a> ::core::convert::TryFrom<tlvcore::Any<'ber>> for Name<'a>
    where
        'ber: 'a
    {
        type Error = tlvcore::Error;
        fn try_from(any: tlvcore::Any<'ber>) -> tlvcore::Result<Self, tlvcore::Error> {
            if tlvcore::__private_0_1::has_tag::<{ tlvcore::Class::CONTEXT_SPECIFIC }, 0>(
                &any.header
            ) {
                let value: tlvcore::TaggedValue<Pair<'a>, _, tlvcore::Implicit, { tlvcore::Class::CONTEXT_SPECIFIC }, 0> = ::core::convert::TryFrom::try_from(
                    any
                )?;
                return ::core::result::Result::Ok(Self::Other(value.into_inner()));
            }
            if tlvcore::__private_0_1::has_tag::<{ tlvcore::Class::CONTEXT_SPECIFIC }, 1>(
                &any.header
            ) {
                let value: tlvcore::TaggedValue<Ia5String<'a>, _, tlvcore::Implicit, { tlvcore::Class::CONTEXT_SPECIFIC }, 1> = ::core::convert::TryFrom::try_from(
                    any
                )?;
                return ::core::result::Result::Ok(Self::Email(value.into_inner()));
            }
            if tlvcore::__private_0_1::has_tag::<{ tlvcore::Class::APPLICATION }, 2>(&any.header) {
                let value: tlvcore::TaggedValue<u32, _, tlvcore::Explicit, { tlvcore::Class::APPLICATION }, 2> = ::core::convert::TryFrom::try_from(
                    any
                )?;
                return ::core::result::Result::Ok(Self::Wrapped { number: value.into_inner() });
            }
            if tlvcore::__private_0_1::has_tag::<{ tlvcore::Class::PRIVATE }, 3>(&any.header) {
                let value: tlvcore::TaggedValue<bool, _, tlvcore::Implicit, { tlvcore::Class::PRIVATE }, 3> = ::core::convert::TryFrom::try_from(
                    any
                )?;
                return ::core::result::Result::Ok(Self::Flag(value.into_inner()));
            }
            if tlvcore::__private_0_1::has_tag::<{ tlvcore::Class::UNIVERSAL }, 9>(&any.header) {
                let value: tlvcore::TaggedValue<OctetString<'a>, _, tlvcore::Explicit, { tlvcore::Class::UNIVERSAL }, 9> = ::core::convert::TryFrom::try_from(
                    any
                )?;
                return ::core::result::Result::Ok(Self::Real(value.into_inner()));
            }
            if tlvcore::__private_0_1::has_tag::<{ tlvcore::Class::CONTEXT_SPECIFIC }, 4>(
                &any.header
            ) {
                let value: tlvcore::TaggedValue<tlvcore::Null, _, tlvcore::Implicit, { tlvcore::Class::CONTEXT_SPECIFIC }, 4> = ::core::convert::TryFrom::try_from(
                    any
                )?;
                return ::core::result::Result::Ok(Self::Absent);
            }
            if <tlvcore::Null as tlvcore::Probe>::probe(&any.header) {
                let value: tlvcore::Null = ::core::convert::TryFrom::try_from(any)?;
                return ::core::result::Result::Ok(Self::Nothing);
            }
            if <Time as tlvcore::Probe>::probe(&any.header) {
                let value: Time = ::core::convert::TryFrom::try_from(any)?;
                return ::core::result::Result::Ok(Self::When(value));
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
    impl<'ber, 'a> tlvcore::CheckDerConstraints for Name<'a>
    where
        'ber: 'a
    {
        fn check_constraints(any: &tlvcore::Any<'_>) -> tlvcore::Result<()> {
            if tlvcore::__private_0_1::has_tag::<{ tlvcore::Class::CONTEXT_SPECIFIC }, 0>(
                &any.header
            ) {
                return <tlvcore::TaggedValue<Pair<'a>, tlvcore::Error, tlvcore::Implicit, { tlvcore::Class::CONTEXT_SPECIFIC }, 0> as tlvcore::CheckDerConstraints>::check_constraints(
                    any
                );
            }
            if tlvcore::__private_0_1::has_tag::<{ tlvcore::Class::CONTEXT_SPECIFIC }, 1>(
                &any.header
            ) {
                return <tlvcore::TaggedValue<Ia5String<'a>, tlvcore::Error, tlvcore::Implicit, { tlvcore::Class::CONTEXT_SPECIFIC }, 1> as tlvcore::CheckDerConstraints>::check_constraints(
                    any
                );
            }
            if tlvcore::__private_0_1::has_tag::<{ tlvcore::Class::APPLICATION }, 2>(&any.header) {
                return <tlvcore::TaggedValue<u32, tlvcore::Error, tlvcore::Explicit, { tlvcore::Class::APPLICATION }, 2> as tlvcore::CheckDerConstraints>::check_constraints(
                    any
                );
            }
            if tlvcore::__private_0_1::has_tag::<{ tlvcore::Class::PRIVATE }, 3>(&any.header) {
                return <tlvcore::TaggedValue<bool, tlvcore::Error, tlvcore::Implicit, { tlvcore::Class::PRIVATE }, 3> as tlvcore::CheckDerConstraints>::check_constraints(
                    any
                );
            }
            if tlvcore::__private_0_1::has_tag::<{ tlvcore::Class::UNIVERSAL }, 9>(&any.header) {
                return <tlvcore::TaggedValue<OctetString<'a>, tlvcore::Error, tlvcore::Explicit, { tlvcore::Class::UNIVERSAL }, 9> as tlvcore::CheckDerConstraints>::check_constraints(
                    any
                );
            }
            if tlvcore::__private_0_1::has_tag::<{ tlvcore::Class::CONTEXT_SPECIFIC }, 4>(
                &any.header
            ) {
                return <tlvcore::TaggedValue<tlvcore::Null, tlvcore::Error, tlvcore::Implicit, { tlvcore::Class::CONTEXT_SPECIFIC }, 4> as tlvcore::CheckDerConstraints>::check_constraints(
                    any
                );
            }
            if <tlvcore::Null as tlvcore::Probe>::probe(&any.header) {
                return <tlvcore::Null as tlvcore::CheckDerConstraints>::check_constraints(any);
            }
            if <Time as tlvcore::Probe>::probe(&any.header) {
                return <Time as tlvcore::CheckDerConstraints>::check_constraints(any);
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
    impl<'ber, 'a> tlvcore::FromDer<'ber, tlvcore::Error> for Name<'a>
    where
        'ber: 'a
    {
        fn from_der(bytes: &'ber [u8]) -> tlvcore::ParseResult<'ber, Self, tlvcore::Error> {
            let (_, header): (_, tlvcore::Header) = tlvcore::FromDer::from_der(bytes)
                .map_err(tlvcore::nom::Err::convert)?;
            if tlvcore::__private_0_1::has_tag::<{ tlvcore::Class::CONTEXT_SPECIFIC }, 0>(&header) {
                let (rem, value): (
                    _,
                    tlvcore::TaggedValue<Pair<'a>, _, tlvcore::Implicit, { tlvcore::Class::CONTEXT_SPECIFIC }, 0>
                ) = tlvcore::FromDer::from_der(bytes)?;
                return ::core::result::Result::Ok((rem, Self::Other(value.into_inner())));
            }
            if tlvcore::__private_0_1::has_tag::<{ tlvcore::Class::CONTEXT_SPECIFIC }, 1>(&header) {
                let (rem, value): (
                    _,
                    tlvcore::TaggedValue<Ia5String<'a>, _, tlvcore::Implicit, { tlvcore::Class::CONTEXT_SPECIFIC }, 1>
                ) = tlvcore::FromDer::from_der(bytes)?;
                return ::core::result::Result::Ok((rem, Self::Email(value.into_inner())));
            }
            if tlvcore::__private_0_1::has_tag::<{ tlvcore::Class::APPLICATION }, 2>(&header) {
                let (rem, value): (
                    _,
                    tlvcore::TaggedValue<u32, _, tlvcore::Explicit, { tlvcore::Class::APPLICATION }, 2>
                ) = tlvcore::FromDer::from_der(bytes)?;
                return ::core::result::Result::Ok(
                    (rem, Self::Wrapped { number: value.into_inner() })
                );
            }
            if tlvcore::__private_0_1::has_tag::<{ tlvcore::Class::PRIVATE }, 3>(&header) {
                let (rem, value): (
                    _,
                    tlvcore::TaggedValue<bool, _, tlvcore::Implicit, { tlvcore::Class::PRIVATE }, 3>
                ) = tlvcore::FromDer::from_der(bytes)?;
                return ::core::result::Result::Ok((rem, Self::Flag(value.into_inner())));
            }
            if tlvcore::__private_0_1::has_tag::<{ tlvcore::Class::UNIVERSAL }, 9>(&header) {
                let (rem, value): (
                    _,
                    tlvcore::TaggedValue<OctetString<'a>, _, tlvcore::Explicit, { tlvcore::Class::UNIVERSAL }, 9>
                ) = tlvcore::FromDer::from_der(bytes)?;
                return ::core::result::Result::Ok((rem, Self::Real(value.into_inner())));
            }
            if tlvcore::__private_0_1::has_tag::<{ tlvcore::Class::CONTEXT_SPECIFIC }, 4>(&header) {
                let (rem, value): (
                    _,
                    tlvcore::TaggedValue<tlvcore::Null, _, tlvcore::Implicit, { tlvcore::Class::CONTEXT_SPECIFIC }, 4>
                ) = tlvcore::FromDer::from_der(bytes)?;
                return ::core::result::Result::Ok((rem, Self::Absent));
            }
            if <tlvcore::Null as tlvcore::Probe>::probe(&header) {
                let (rem, value): (_, tlvcore::Null) = tlvcore::FromDer::from_der(bytes)?;
                return ::core::result::Result::Ok((rem, Self::Nothing));
            }
            if <Time as tlvcore::Probe>::probe(&header) {
                let (rem, value): (_, Time) = tlvcore::FromDer::from_der(bytes)?;
                return ::core::result::Result::Ok((rem, Self::When(value)));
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
    impl<'a> tlvcore::ToDer for Name<'a> {
        fn to_der_len(&self) -> tlvcore::Result<usize> {
            match self {
                Self::Other(value) => tlvcore::ToDer::to_der_len(
                    &tlvcore::TaggedValue::<_, tlvcore::Error, tlvcore::Implicit, { tlvcore::Class::CONTEXT_SPECIFIC }, 0>::new(
                        value
                    )
                ),
                Self::Email(value) => tlvcore::ToDer::to_der_len(
                    &tlvcore::TaggedValue::<_, tlvcore::Error, tlvcore::Implicit, { tlvcore::Class::CONTEXT_SPECIFIC }, 1>::new(
                        value
                    )
                ),
                Self::Wrapped { number: value } => tlvcore::ToDer::to_der_len(
                    &tlvcore::TaggedValue::<_, tlvcore::Error, tlvcore::Explicit, { tlvcore::Class::APPLICATION }, 2>::new(
                        value
                    )
                ),
                Self::Flag(value) => tlvcore::ToDer::to_der_len(
                    &tlvcore::TaggedValue::<_, tlvcore::Error, tlvcore::Implicit, { tlvcore::Class::PRIVATE }, 3>::new(
                        value
                    )
                ),
                Self::Real(value) => tlvcore::ToDer::to_der_len(
                    &tlvcore::TaggedValue::<_, tlvcore::Error, tlvcore::Explicit, { tlvcore::Class::UNIVERSAL }, 9>::new(
                        value
                    )
                ),
                Self::Absent => tlvcore::ToDer::to_der_len(
                    &tlvcore::TaggedValue::<_, tlvcore::Error, tlvcore::Implicit, { tlvcore::Class::CONTEXT_SPECIFIC }, 4>::new(
                        tlvcore::Null
                    )
                ),
                Self::Nothing => tlvcore::ToDer::to_der_len(&tlvcore::Null),
                Self::When(value) => tlvcore::ToDer::to_der_len(&value),
                Self::Text(value) => tlvcore::ToDer::to_der_len(&value),
            }
        }
        fn write_der_header(
            &self,
            writer: &mut dyn ::std::io::Write
        ) -> tlvcore::SerializeResult<usize> {
            match self {
                Self::Other(value) => tlvcore::ToDer::write_der_header(
                    &tlvcore::TaggedValue::<_, tlvcore::Error, tlvcore::Implicit, { tlvcore::Class::CONTEXT_SPECIFIC }, 0>::new(
                        value
                    ),
                    writer
                ),
                Self::Email(value) => tlvcore::ToDer::write_der_header(
                    &tlvcore::TaggedValue::<_, tlvcore::Error, tlvcore::Implicit, { tlvcore::Class::CONTEXT_SPECIFIC }, 1>::new(
                        value
                    ),
                    writer
                ),
                Self::Wrapped { number: value } => tlvcore::ToDer::write_der_header(
                    &tlvcore::TaggedValue::<_, tlvcore::Error, tlvcore::Explicit, { tlvcore::Class::APPLICATION }, 2>::new(
                        value
                    ),
                    writer
                ),
                Self::Flag(value) => tlvcore::ToDer::write_der_header(
                    &tlvcore::TaggedValue::<_, tlvcore::Error, tlvcore::Implicit, { tlvcore::Class::PRIVATE }, 3>::new(
                        value
                    ),
                    writer
                ),
                Self::Real(value) => tlvcore::ToDer::write_der_header(
                    &tlvcore::TaggedValue::<_, tlvcore::Error, tlvcore::Explicit, { tlvcore::Class::UNIVERSAL }, 9>::new(
                        value
                    ),
                    writer
                ),
                Self::Absent => tlvcore::ToDer::write_der_header(
                    &tlvcore::TaggedValue::<_, tlvcore::Error, tlvcore::Implicit, { tlvcore::Class::CONTEXT_SPECIFIC }, 4>::new(
                        tlvcore::Null
                    ),
                    writer
                ),
                Self::Nothing => tlvcore::ToDer::write_der_header(&tlvcore::Null, writer),
                Self::When(value) => tlvcore::ToDer::write_der_header(&value, writer),
                Self::Text(value) => tlvcore::ToDer::write_der_header(&value, writer),
            }
        }
        fn write_der_content(
            &self,
            writer: &mut dyn ::std::io::Write
        ) -> tlvcore::SerializeResult<usize> {
            match self {
                Self::Other(value) => tlvcore::ToDer::write_der_content(
                    &tlvcore::TaggedValue::<_, tlvcore::Error, tlvcore::Implicit, { tlvcore::Class::CONTEXT_SPECIFIC }, 0>::new(
                        value
                    ),
                    writer
                ),
                Self::Email(value) => tlvcore::ToDer::write_der_content(
                    &tlvcore::TaggedValue::<_, tlvcore::Error, tlvcore::Implicit, { tlvcore::Class::CONTEXT_SPECIFIC }, 1>::new(
                        value
                    ),
                    writer
                ),
                Self::Wrapped { number: value } => tlvcore::ToDer::write_der_content(
                    &tlvcore::TaggedValue::<_, tlvcore::Error, tlvcore::Explicit, { tlvcore::Class::APPLICATION }, 2>::new(
                        value
                    ),
                    writer
                ),
                Self::Flag(value) => tlvcore::ToDer::write_der_content(
                    &tlvcore::TaggedValue::<_, tlvcore::Error, tlvcore::Implicit, { tlvcore::Class::PRIVATE }, 3>::new(
                        value
                    ),
                    writer
                ),
                Self::Real(value) => tlvcore::ToDer::write_der_content(
                    &tlvcore::TaggedValue::<_, tlvcore::Error, tlvcore::Explicit, { tlvcore::Class::UNIVERSAL }, 9>::new(
                        value
                    ),
                    writer
                ),
                Self::Absent => tlvcore::ToDer::write_der_content(
                    &tlvcore::TaggedValue::<_, tlvcore::Error, tlvcore::Implicit, { tlvcore::Class::CONTEXT_SPECIFIC }, 4>::new(
                        tlvcore::Null
                    ),
                    writer
                ),
                Self::Nothing => tlvcore::ToDer::write_der_content(&tlvcore::Null, writer),
                Self::When(value) => tlvcore::ToDer::write_der_content(&value, writer),
                Self::Text(value) => tlvcore::ToDer::write_der_content(&value, writer),
            }
        }
        fn der_form(&self) -> tlvcore::Result<(bool, usize)> {
            match self {
                Self::Other(value) => tlvcore::ToDer::der_form(
                    &tlvcore::TaggedValue::<_, tlvcore::Error, tlvcore::Implicit, { tlvcore::Class::CONTEXT_SPECIFIC }, 0>::new(
                        value
                    )
                ),
                Self::Email(value) => tlvcore::ToDer::der_form(
                    &tlvcore::TaggedValue::<_, tlvcore::Error, tlvcore::Implicit, { tlvcore::Class::CONTEXT_SPECIFIC }, 1>::new(
                        value
                    )
                ),
                Self::Wrapped { number: value } => tlvcore::ToDer::der_form(
                    &tlvcore::TaggedValue::<_, tlvcore::Error, tlvcore::Explicit, { tlvcore::Class::APPLICATION }, 2>::new(
                        value
                    )
                ),
                Self::Flag(value) => tlvcore::ToDer::der_form(
                    &tlvcore::TaggedValue::<_, tlvcore::Error, tlvcore::Implicit, { tlvcore::Class::PRIVATE }, 3>::new(
                        value
                    )
                ),
                Self::Real(value) => tlvcore::ToDer::der_form(
                    &tlvcore::TaggedValue::<_, tlvcore::Error, tlvcore::Explicit, { tlvcore::Class::UNIVERSAL }, 9>::new(
                        value
                    )
                ),
                Self::Absent => tlvcore::ToDer::der_form(
                    &tlvcore::TaggedValue::<_, tlvcore::Error, tlvcore::Implicit, { tlvcore::Class::CONTEXT_SPECIFIC }, 4>::new(
                        tlvcore::Null
                    )
                ),
                Self::Nothing => tlvcore::ToDer::der_form(&tlvcore::Null),
                Self::When(value) => tlvcore::ToDer::der_form(&value),
                Self::Text(value) => tlvcore::ToDer::der_form(&value),
            }
        }
        fn encode_into(&self, out: &mut ::std::vec::Vec<u8>) -> tlvcore::SerializeResult<usize> {
            match self {
                Self::Other(value) => tlvcore::ToDer::encode_into(
                    &tlvcore::TaggedValue::<_, tlvcore::Error, tlvcore::Implicit, { tlvcore::Class::CONTEXT_SPECIFIC }, 0>::new(
                        value
                    ),
                    out
                ),
                Self::Email(value) => tlvcore::ToDer::encode_into(
                    &tlvcore::TaggedValue::<_, tlvcore::Error, tlvcore::Implicit, { tlvcore::Class::CONTEXT_SPECIFIC }, 1>::new(
                        value
                    ),
                    out
                ),
                Self::Wrapped { number: value } => tlvcore::ToDer::encode_into(
                    &tlvcore::TaggedValue::<_, tlvcore::Error, tlvcore::Explicit, { tlvcore::Class::APPLICATION }, 2>::new(
                        value
                    ),
                    out
                ),
                Self::Flag(value) => tlvcore::ToDer::encode_into(
                    &tlvcore::TaggedValue::<_, tlvcore::Error, tlvcore::Implicit, { tlvcore::Class::PRIVATE }, 3>::new(
                        value
                    ),
                    out
                ),
                Self::Real(value) => tlvcore::ToDer::encode_into(
                    &tlvcore::TaggedValue::<_, tlvcore::Error, tlvcore::Explicit, { tlvcore::Class::UNIVERSAL }, 9>::new(
                        value
                    ),
                    out
                ),
                Self::Absent => tlvcore::ToDer::encode_into(
                    &tlvcore::TaggedValue::<_, tlvcore::Error, tlvcore::Implicit, { tlvcore::Class::CONTEXT_SPECIFIC }, 4>::new(
                        tlvcore::Null
                    ),
                    out
                ),
                Self::Nothing => tlvcore::ToDer::encode_into(&tlvcore::Null, out),
                Self::When(value) => tlvcore::ToDer::encode_into(&value, out),
                Self::Text(value) => tlvcore::ToDer::encode_into(&value, out),
            }
        }
    }
};
const _: () = {
    use ::tlvcore::ToStatic as _;
    impl<'a> ::tlvcore::ToStatic for Name<'a> {
        type Owned = Name<'static>;
        fn to_static(&self) -> Self::Owned {
            match *self {
                Name::Other(ref __binding_0,) => {
                    let _0 = __binding_0.to_static();
                    Name::Other(_0,)
                }
                Name::Email(ref __binding_0,) => {
                    let _0 = __binding_0.to_static();
                    Name::Email(_0,)
                }
                Name::Wrapped { number: ref __binding_0, } => {
                    let _0 = __binding_0.to_static();
                    Name::Wrapped { number: _0, }
                }
                Name::Flag(ref __binding_0,) => {
                    let _0 = __binding_0.to_static();
                    Name::Flag(_0,)
                }
                Name::Real(ref __binding_0,) => {
                    let _0 = __binding_0.to_static();
                    Name::Real(_0,)
                }
                Name::Absent => { Name::Absent }
                Name::Nothing => { Name::Nothing }
                Name::When(ref __binding_0,) => {
                    let _0 = __binding_0.to_static();
                    Name::When(_0,)
                }
                Name::Text(ref __binding_0,) => {
                    let _0 = __binding_0.to_static();
                    Name::Text(_0,)
                }
            }
        }
    }
};
#[derive(Debug, PartialEq)]
pub enum Open<'a> { Number(u32), Rest(Any<'a>), }
const _: () = {
    extern crate tlvcore;
    const _: &tlvcore::TagSet = <Open<'static> as tlvcore::Alternatives>::TAGS;
    impl<'a> tlvcore::Alternatives for Open<'a> {
        const TAGS: &'static tlvcore::TagSet = &tlvcore::TagSet::new("Open")
            .with(
                <u32 as tlvcore::Alternatives>::TAGS,
                "CHOICE Open: variant `Number` takes a tag that an earlier variant takes"
            )
            .with(
                <Any<'a> as tlvcore::Alternatives>::TAGS,
                "CHOICE Open: variant `Rest` takes a tag that an earlier variant takes"
            );
    }
    impl<'a> tlvcore::Probe for Open<'a> {
        #[inline]
        fn probe(header: &tlvcore::Header) -> bool {
            <u32 as tlvcore::Probe>::probe(header) || true
        }
    }
    impl<'ber, 'a> tlvcore::ErrorOf<'ber> for Open<'a>
    where
        'ber: 'a
    {
        type Error = tlvcore::Error;
    }
    impl<'ber, 'a> ::core::convert::TryFrom<tlvcore::Any<'ber>> for Open<'a>
    where
        'ber: 'a
    {
        type Error = tlvcore::Error;
        fn try_from(any: tlvcore::Any<'ber>) -> tlvcore::Result<Self, tlvcore::Error> {
            if <u32 as tlvcore::Probe>::probe(&any.header) {
                let value: u32 = ::core::convert::TryFrom::try_from(any)?;
                return ::core::result::Result::Ok(Self::Number(value));
            }
            ::core::result::Result::Ok(Self::Rest(any))
        }
    }
};
#[derive(Debug, PartialEq)]
pub enum Custom<'a> { Flag(bool), Bytes(OctetString<'a>), }
const _: () = {
    extern crate tlvcore;
    const _: &tlvcore::TagSet = <Custom<'static> as tlvcore::Alternatives>::TAGS;
    impl<'a> tlvcore::Alternatives for Custom<'a> {
        const TAGS: &'static tlvcore::TagSet = &tlvcore::TagSet::new("Custom")
            .with(
                <bool as tlvcore::Alternatives>::TAGS,
                "CHOICE Custom: variant `Flag` takes a tag that an earlier variant takes"
            )
            .with_tag(
                tlvcore::Class::CONTEXT_SPECIFIC,
                0,
                "CHOICE Custom: variant `Bytes` takes a tag that an earlier variant takes"
            );
    }
    impl<'a> tlvcore::Probe for Custom<'a> {
        #[inline]
        fn probe(header: &tlvcore::Header) -> bool {
            <bool as tlvcore::Probe>::probe(header) || tlvcore::__private_0_1::has_tag::<{ tlvcore::Class::CONTEXT_SPECIFIC }, 0>(
                header
            )
        }
    }
    impl<'ber, 'a> tlvcore::ErrorOf<'ber> for Custom<'a>
    where
        'ber: 'a
    {
        type Error = E;
    }
    impl<'ber, 'a> ::core::convert::TryFrom<tlvcore::Any<'ber>> for Custom<'a>
    where
        'ber: 'a
    {
        type Error = E;
        fn try_from(any: tlvcore::Any<'ber>) -> tlvcore::Result<Self, E> {
            if <bool as tlvcore::Probe>::probe(&any.header) {
                let value: bool = ::core::convert::TryFrom::try_from(any)?;
                return ::core::result::Result::Ok(Self::Flag(value));
            }
            if tlvcore::__private_0_1::has_tag::<{ tlvcore::Class::CONTEXT_SPECIFIC }, 0>(
                &any.header
            ) {
                let value: tlvcore::TaggedValue<OctetString<'a>, _, tlvcore::Explicit, { tlvcore::Class::CONTEXT_SPECIFIC }, 0> = ::core::convert::TryFrom::try_from(
                    any
                )?;
                return ::core::result::Result::Ok(Self::Bytes(value.into_inner()));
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
    impl<'ber, 'a> tlvcore::CheckDerConstraints for Custom<'a>
    where
        'ber: 'a
    {
        fn check_constraints(any: &tlvcore::Any<'_>) -> tlvcore::Result<()> {
            if <bool as tlvcore::Probe>::probe(&any.header) {
                return <bool as tlvcore::CheckDerConstraints>::check_constraints(any);
            }
            if tlvcore::__private_0_1::has_tag::<{ tlvcore::Class::CONTEXT_SPECIFIC }, 0>(
                &any.header
            ) {
                return <tlvcore::TaggedValue<OctetString<'a>, tlvcore::Error, tlvcore::Explicit, { tlvcore::Class::CONTEXT_SPECIFIC }, 0> as tlvcore::CheckDerConstraints>::check_constraints(
                    any
                );
            }
            ::core::result::Result::Err(
                tlvcore::__private_0_1::no_alternative(
                    &any.header,
                    <Self as tlvcore::Alternatives>::TAGS
                )
            )
        }
    }
    impl<'ber, 'a> tlvcore::FromDer<'ber, E> for Custom<'a>
    where
        'ber: 'a
    {
        fn from_der(bytes: &'ber [u8]) -> tlvcore::ParseResult<'ber, Self, E> {
            let (_, header): (_, tlvcore::Header) = tlvcore::FromDer::from_der(bytes)
                .map_err(tlvcore::nom::Err::convert)?;
            if <bool as tlvcore::Probe>::probe(&header) {
                let (rem, value): (_, bool) = tlvcore::FromDer::from_der(bytes)
                    .map_err(tlvcore::nom::Err::convert)?;
                return ::core::result::Result::Ok((rem, Self::Flag(value)));
            }
            if tlvcore::__private_0_1::has_tag::<{ tlvcore::Class::CONTEXT_SPECIFIC }, 0>(&header) {
                let (rem, value): (
                    _,
                    tlvcore::TaggedValue<OctetString<'a>, _, tlvcore::Explicit, { tlvcore::Class::CONTEXT_SPECIFIC }, 0>
                ) = tlvcore::FromDer::from_der(bytes).map_err(tlvcore::nom::Err::convert)?;
                return ::core::result::Result::Ok((rem, Self::Bytes(value.into_inner())));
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
#[derive(Debug, PartialEq)]
pub struct Holder<'a> {
    pub first: Name<'a>,
    pub maybe: Option<Time>,
    pub tagged: Time,
    pub tagged_maybe: Option<Time>,
    pub names: SequenceOf<Name<'a>>,
}
const _: () = {
    extern crate tlvcore;
    const _: () = {
        let __tlv_tags = tlvcore::TagSet::new("");
        let __tlv_tags = <tlvcore::TagSet>::with_apart(
            __tlv_tags,
            <Option<Time> as tlvcore::Alternatives>::TAGS,
            ""
        );
        let __tlv_tags = <tlvcore::TagSet>::with_tag(
            __tlv_tags,
            tlvcore::Class::CONTEXT_SPECIFIC,
            5,
            "SEQUENCE Holder: field `tagged` takes a tag that field `maybe` takes, so a decoder cannot tell them apart"
        );
        let _ = __tlv_tags;
    };
    const _: () = {
        let __tlv_tags = tlvcore::TagSet::new("");
        let __tlv_tags = <tlvcore::TagSet>::with_tag(
            __tlv_tags,
            tlvcore::Class::CONTEXT_SPECIFIC,
            6,
            ""
        );
        let __tlv_tags = <tlvcore::TagSet>::with_apart(
            __tlv_tags,
            <SequenceOf<Name<'static>> as tlvcore::Alternatives>::TAGS,
            "SEQUENCE Holder: field `names` takes a tag that field `tagged_maybe` takes, so a decoder cannot tell them apart"
        );
        let _ = __tlv_tags;
    };
    impl<'ber, 'a> ::core::convert::TryFrom<tlvcore::Any<'ber>> for Holder<'a>
    where
        'ber: 'a
    {
        type Error = tlvcore::Error;
        fn try_from(any: tlvcore::Any<'ber>) -> tlvcore::Result<Self, tlvcore::Error> {
            tlvcore::__private_0_1::content_from_ber::<Self, tlvcore::Error>(any)
        }
    }
    impl<'ber, 'a> tlvcore::Tagged for Holder<'a> {
        const TAG: tlvcore::Tag = tlvcore::Tag::Sequence;
    }
    impl<'ber, 'a> tlvcore::__private_0_1::DecodeContent<'ber, tlvcore::Error> for Holder<'a>
    where
        'ber: 'a
    {
        type Shard = tlvcore::__private_0_1::shard::Shard15;
        #[inline(always)]
        fn decode_content(
            i: &'ber [u8],
            rem: &'ber [u8],
            rules: impl tlvcore::__private_0_1::ReadRules
        ) -> tlvcore::ParseResult<'ber, Self, tlvcore::Error> {
            let mut fields = tlvcore::__private_0_1::Fields::new(i, rules);
            let first = match fields.read("first") {
                ::core::result::Result::Ok(value) => value,
                ::core::result::Result::Err(e) => return ::core::result::Result::Err(e),
            };
            let maybe = match fields.read("maybe") {
                ::core::result::Result::Ok(value) => value,
                ::core::result::Result::Err(e) => return ::core::result::Result::Err(e),
            };
            let tagged = match fields.tagged::<_, _, tlvcore::Explicit, { tlvcore::Class::CONTEXT_SPECIFIC }, 5>(
                "tagged"
            ) {
                ::core::result::Result::Ok(value) => value,
                ::core::result::Result::Err(e) => return ::core::result::Result::Err(e),
            };
            let tagged_maybe = match fields.optional_tagged::<_, _, tlvcore::Explicit, { tlvcore::Class::CONTEXT_SPECIFIC }, 6>(
                "tagged_maybe"
            ) {
                ::core::result::Result::Ok(value) => value,
                ::core::result::Result::Err(e) => return ::core::result::Result::Err(e),
            };
            let names = match fields.read("names") {
                ::core::result::Result::Ok(value) => value,
                ::core::result::Result::Err(e) => return ::core::result::Result::Err(e),
            };
            match fields.end() {
                ::core::result::Result::Ok(value) => value,
                ::core::result::Result::Err(e) => return ::core::result::Result::Err(
                    ::core::convert::From::from(e)
                ),
            };
            ::core::result::Result::Ok((rem, Self { first, maybe, tagged, tagged_maybe, names }))
        }
    }
    impl<'ber, 'a> tlvcore::CheckDerConstraints for Holder<'a>
    where
        'ber: 'a
    {
        fn check_constraints(any: &tlvcore::Any<'_>) -> tlvcore::Result<()> {
            tlvcore::__private_0_1::content_check::<Holder<'_>>(any)
        }
    }
    impl<'a> tlvcore::__private_0_1::RuntimeErrorStruct for Holder<'a> {}
};
const _: () = {
    extern crate tlvcore;
    const _: () = {
        let __tlv_tags = tlvcore::TagSet::new("");
        let __tlv_tags = <tlvcore::TagSet>::with_apart(
            __tlv_tags,
            <Option<Time> as tlvcore::Alternatives>::TAGS,
            ""
        );
        let __tlv_tags = <tlvcore::TagSet>::with_tag(
            __tlv_tags,
            tlvcore::Class::CONTEXT_SPECIFIC,
            5,
            "SEQUENCE Holder: field `tagged` takes a tag that field `maybe` takes, so a decoder cannot tell them apart"
        );
        let _ = __tlv_tags;
    };
    const _: () = {
        let __tlv_tags = tlvcore::TagSet::new("");
        let __tlv_tags = <tlvcore::TagSet>::with_tag(
            __tlv_tags,
            tlvcore::Class::CONTEXT_SPECIFIC,
            6,
            ""
        );
        let __tlv_tags = <tlvcore::TagSet>::with_apart(
            __tlv_tags,
            <SequenceOf<Name<'static>> as tlvcore::Alternatives>::TAGS,
            "SEQUENCE Holder: field `names` takes a tag that field `tagged_maybe` takes, so a decoder cannot tell them apart"
        );
        let _ = __tlv_tags;
    };
    #[cfg(feature = "std")]
    impl<'a> tlvcore::ToDer for Holder<'a> {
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
    impl<'a> tlvcore::__private_0_1::EncodeFields for Holder<'a> {
        type Shard = tlvcore::__private_0_1::shard::Shard15;
        #[inline(always)]
        fn encode_fields(&self, sink: &mut impl tlvcore::__private_0_1::FieldSink) {
            sink.field(&self.first);
            sink.field(&self.maybe);
            sink.explicit(&self.tagged, tlvcore::Class::ContextSpecific, 5);
            if let ::core::option::Option::Some(value) = &self.tagged_maybe {
                sink.explicit(value, tlvcore::Class::ContextSpecific, 6);
            }
            sink.field(&self.names);
        }
    }
};
#[derive(Debug, PartialEq)]
pub struct BerHolder<'a> { pub names: SequenceOf<Name<'a>>, pub times: SetOf<Time>, }
const _: () = {
    extern crate tlvcore;
    impl<'ber, 'a> ::core::convert::TryFrom<tlvcore::Any<'ber>> for BerHolder<'a>
    where
        'ber: 'a
    {
        type Error = tlvcore::Error;
        fn try_from(any: tlvcore::Any<'ber>) -> tlvcore::Result<Self, tlvcore::Error> {
            any.header.expect_constructed(<Self as tlvcore::Tagged>::TAG)?;
            let i = any.data;
            let (i, names) = match tlvcore::__private_0_1::ber_field(i, "names") {
                ::core::result::Result::Ok(value) => value,
                ::core::result::Result::Err(e) => return ::core::result::Result::Err(
                    ::core::convert::From::from(e)
                ),
            };
            let (i, times) = match tlvcore::__private_0_1::ber_field(i, "times") {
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
            ::core::result::Result::Ok(Self { names, times })
        }
    }
    impl<'ber, 'a> tlvcore::Tagged for BerHolder<'a> {
        const TAG: tlvcore::Tag = tlvcore::Tag::Sequence;
    }
};
#[doc = " Alternatives of type parameters, one tagged: each is bounded by what"]
#[doc = " its statements call on it."]
#[derive(Debug, PartialEq)]
pub enum Either<L, R> { Left(L), Right(R), }
const _: () = {
    extern crate tlvcore;
    impl<L, R> tlvcore::Alternatives for Either<L, R>
    where
        R: tlvcore::Alternatives
    {
        const TAGS: &'static tlvcore::TagSet = &tlvcore::TagSet::new("Either")
            .with_tag(
                tlvcore::Class::CONTEXT_SPECIFIC,
                0,
                "CHOICE Either: variant `Left` takes a tag that an earlier variant takes"
            )
            .with(
                <R as tlvcore::Alternatives>::TAGS,
                "CHOICE Either: variant `Right` takes a tag that an earlier variant takes"
            );
    }
    impl<L, R> tlvcore::Probe for Either<L, R>
    where
        R: tlvcore::Probe
    {
        #[inline]
        fn probe(header: &tlvcore::Header) -> bool {
            tlvcore::__private_0_1::has_tag::<{ tlvcore::Class::CONTEXT_SPECIFIC }, 0>(
                header
            ) || <R as tlvcore::Probe>::probe(header)
        }
    }
    impl<'ber, L, R> tlvcore::ErrorOf<'ber> for Either<L, R> {
        type Error = tlvcore::Error;
    }
    impl<'ber, L, R> ::core::convert::TryFrom<tlvcore::Any<'ber>> for Either<L, R>
    where
        tlvcore::TaggedValue<L, tlvcore::Error, tlvcore::Explicit, { tlvcore::Class::CONTEXT_SPECIFIC }, 0>: ::core::convert::TryFrom<tlvcore::Any<'ber>, Error = tlvcore::Error>,
        R: ::core::convert::TryFrom<tlvcore::Any<'ber>> + tlvcore::Probe,
        <R as ::core::convert::TryFrom<tlvcore::Any<'ber>>>::Error: ::core::convert::Into<tlvcore::Error>,
        Self: tlvcore::Alternatives
    {
        type Error = tlvcore::Error;
        fn try_from(any: tlvcore::Any<'ber>) -> tlvcore::Result<Self, tlvcore::Error> {
            if tlvcore::__private_0_1::has_tag::<{ tlvcore::Class::CONTEXT_SPECIFIC }, 0>(
                &any.header
            ) {
                let value: tlvcore::TaggedValue<L, tlvcore::Error, tlvcore::Explicit, { tlvcore::Class::CONTEXT_SPECIFIC }, 0> = ::core::convert::TryFrom::try_from(
                    any
                )?;
                return ::core::result::Result::Ok(Self::Left(value.into_inner()));
            }
            if <R as tlvcore::Probe>::probe(&any.header) {
                let value: R = ::core::convert::TryFrom::try_from(any)
                    .map_err(::core::convert::Into::into)?;
                return ::core::result::Result::Ok(Self::Right(value));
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
    impl<'ber, L, R> tlvcore::CheckDerConstraints for Either<L, R>
    where
        tlvcore::TaggedValue<L, tlvcore::Error, tlvcore::Explicit, { tlvcore::Class::CONTEXT_SPECIFIC }, 0>: tlvcore::CheckDerConstraints,
        R: tlvcore::CheckDerConstraints + tlvcore::Probe,
        Self: tlvcore::Alternatives
    {
        fn check_constraints(any: &tlvcore::Any<'_>) -> tlvcore::Result<()> {
            if tlvcore::__private_0_1::has_tag::<{ tlvcore::Class::CONTEXT_SPECIFIC }, 0>(
                &any.header
            ) {
                return <tlvcore::TaggedValue<L, tlvcore::Error, tlvcore::Explicit, { tlvcore::Class::CONTEXT_SPECIFIC }, 0> as tlvcore::CheckDerConstraints>::check_constraints(
                    any
                );
            }
            if <R as tlvcore::Probe>::probe(&any.header) {
                return <R as tlvcore::CheckDerConstraints>::check_constraints(any);
            }
            ::core::result::Result::Err(
                tlvcore::__private_0_1::no_alternative(
                    &any.header,
                    <Self as tlvcore::Alternatives>::TAGS
                )
            )
        }
    }
    impl<'ber, L, R> tlvcore::FromDer<'ber, tlvcore::Error> for Either<L, R>
    where
        tlvcore::TaggedValue<L, tlvcore::Error, tlvcore::Explicit, { tlvcore::Class::CONTEXT_SPECIFIC }, 0>: tlvcore::FromDer<'ber, tlvcore::Error>,
        R: tlvcore::FromDer<'ber, tlvcore::Error> + tlvcore::Probe,
        Self: tlvcore::Alternatives
    {
        fn from_der(bytes: &'ber [u8]) -> tlvcore::ParseResult<'ber, Self, tlvcore::Error> {
            let (_, header): (_, tlvcore::Header) = tlvcore::FromDer::from_der(bytes)
                .map_err(tlvcore::nom::Err::convert)?;
            if tlvcore::__private_0_1::has_tag::<{ tlvcore::Class::CONTEXT_SPECIFIC }, 0>(&header) {
                let (rem, value): (
                    _,
                    tlvcore::TaggedValue<L, tlvcore::Error, tlvcore::Explicit, { tlvcore::Class::CONTEXT_SPECIFIC }, 0>
                ) = tlvcore::FromDer::from_der(bytes)?;
                return ::core::result::Result::Ok((rem, Self::Left(value.into_inner())));
            }
            if <R as tlvcore::Probe>::probe(&header) {
                let (rem, value): (_, R) = tlvcore::FromDer::from_der(bytes)?;
                return ::core::result::Result::Ok((rem, Self::Right(value)));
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
    impl<L, R> tlvcore::ToDer for Either<L, R>
    where
        L: tlvcore::ToDer,
        R: tlvcore::ToDer
    {
        fn to_der_len(&self) -> tlvcore::Result<usize> {
            match self {
                Self::Left(value) => tlvcore::ToDer::to_der_len(
                    &tlvcore::TaggedValue::<_, tlvcore::Error, tlvcore::Explicit, { tlvcore::Class::CONTEXT_SPECIFIC }, 0>::new(
                        value
                    )
                ),
                Self::Right(value) => tlvcore::ToDer::to_der_len(&value),
            }
        }
        fn write_der_header(
            &self,
            writer: &mut dyn ::std::io::Write
        ) -> tlvcore::SerializeResult<usize> {
            match self {
                Self::Left(value) => tlvcore::ToDer::write_der_header(
                    &tlvcore::TaggedValue::<_, tlvcore::Error, tlvcore::Explicit, { tlvcore::Class::CONTEXT_SPECIFIC }, 0>::new(
                        value
                    ),
                    writer
                ),
                Self::Right(value) => tlvcore::ToDer::write_der_header(&value, writer),
            }
        }
        fn write_der_content(
            &self,
            writer: &mut dyn ::std::io::Write
        ) -> tlvcore::SerializeResult<usize> {
            match self {
                Self::Left(value) => tlvcore::ToDer::write_der_content(
                    &tlvcore::TaggedValue::<_, tlvcore::Error, tlvcore::Explicit, { tlvcore::Class::CONTEXT_SPECIFIC }, 0>::new(
                        value
                    ),
                    writer
                ),
                Self::Right(value) => tlvcore::ToDer::write_der_content(&value, writer),
            }
        }
        fn der_form(&self) -> tlvcore::Result<(bool, usize)> {
            match self {
                Self::Left(value) => tlvcore::ToDer::der_form(
                    &tlvcore::TaggedValue::<_, tlvcore::Error, tlvcore::Explicit, { tlvcore::Class::CONTEXT_SPECIFIC }, 0>::new(
                        value
                    )
                ),
                Self::Right(value) => tlvcore::ToDer::der_form(&value),
            }
        }
        fn encode_into(&self, out: &mut ::std::vec::Vec<u8>) -> tlvcore::SerializeResult<usize> {
            match self {
                Self::Left(value) => tlvcore::ToDer::encode_into(
                    &tlvcore::TaggedValue::<_, tlvcore::Error, tlvcore::Explicit, { tlvcore::Class::CONTEXT_SPECIFIC }, 0>::new(
                        value
                    ),
                    out
                ),
                Self::Right(value) => tlvcore::ToDer::encode_into(&value, out),
            }
        }
    }
};
