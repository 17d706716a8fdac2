use tlvcore::*;
#[derive(Debug, PartialEq)]
pub enum E { Asn1(Error), Field(Error), }
impl From<Error> for E {
    fn from(e: Error) -> Self {
        E::Asn1(e)
    }
}
#[derive(Debug, PartialEq)]
pub struct BerSeq<'a> {
    pub plain: bool,
    pub mapped: u32,
    pub explicit: u32,
    pub implicit: u8,
    pub optional: ::core::option::Option<OctetString<'a>>,
    pub tagged_optional: ::core::option::Option<Utf8String<'a>>,
    pub default: Enumerated,
    pub tagged_default: u32,
}
const _: () = {
    extern crate tlvcore;
    const _: () = {
        let __tlv_tags = tlvcore::TagSet::new("");
        let __tlv_tags = <tlvcore::TagSet>::with_apart(
            __tlv_tags,
            < ::core::option::Option<OctetString<'static>> as tlvcore::Alternatives>::TAGS,
            ""
        );
        let __tlv_tags = <tlvcore::TagSet>::with_tag(
            __tlv_tags,
            tlvcore::Class::PRIVATE,
            2,
            "SEQUENCE BerSeq: field `tagged_optional` takes a tag that field `optional` takes, so a decoder cannot tell them apart"
        );
        let __tlv_tags = <tlvcore::TagSet>::with_apart(
            __tlv_tags,
            <Enumerated as tlvcore::Alternatives>::TAGS,
            "SEQUENCE BerSeq: field `default` takes a tag that one of the fields `optional`, `tagged_optional` takes, so a decoder cannot tell them apart"
        );
        let __tlv_tags = <tlvcore::TagSet>::with_tag(
            __tlv_tags,
            tlvcore::Class::CONTEXT_SPECIFIC,
            3,
            "SEQUENCE BerSeq: field `tagged_default` takes a tag that one of the fields `optional`, `tagged_optional`, `default` takes, so a decoder cannot tell them apart"
        );
        let _ = __tlv_tags;
    };
    impl<'ber, 'a> ::core::convert::TryFrom<tlvcore::Any<'ber>> for BerSeq<'a>
    where
        'ber: 'a
    {
        type Error = E;
        fn try_from(any: tlvcore::Any<'ber>) -> tlvcore::Result<Self, E> {
            any.header.expect_constructed(<Self as tlvcore::Tagged>::TAG)?;
            let i = any.data;
            let (i, plain) = match tlvcore::__private_0_1::ber_field(i, "plain")
                .map_err(tlvcore::from_nom_error::<_, Self::Error>) {
                ::core::result::Result::Ok(value) => value,
                ::core::result::Result::Err(e) => return ::core::result::Result::Err(
                    ::core::convert::From::from(e)
                ),
            };
            let (i, mapped) = match tlvcore::__private_0_1::ber_field::<_, tlvcore::Error>(
                i,
                "mapped"
            ).map_err(|err| err.map(E::Field)).map_err(tlvcore::from_nom_error::<_, Self::Error>) {
                ::core::result::Result::Ok(value) => value,
                ::core::result::Result::Err(e) => return ::core::result::Result::Err(
                    ::core::convert::From::from(e)
                ),
            };
            let (i, explicit) = {
                let (i, t): (
                    _,
                    tlvcore::TaggedValue::<_, _, tlvcore::Explicit, { tlvcore::Class::CONTEXT_SPECIFIC }, 0>
                ) = match tlvcore::__private_0_1::ber_field(i, "explicit")
                    .map_err(tlvcore::from_nom_error::<_, Self::Error>) {
                    ::core::result::Result::Ok(value) => value,
                    ::core::result::Result::Err(e) => return ::core::result::Result::Err(
                        ::core::convert::From::from(e)
                    ),
                };
                (i, t.into_inner())
            };
            let (i, implicit) = {
                let (i, t): (
                    _,
                    tlvcore::TaggedValue::<_, _, tlvcore::Implicit, { tlvcore::Class::APPLICATION }, 1>
                ) = match tlvcore::__private_0_1::ber_field::<_, tlvcore::Error>(i, "implicit")
                    .map_err(|err| err.map(E::Field))
                    .map_err(tlvcore::from_nom_error::<_, Self::Error>) {
                    ::core::result::Result::Ok(value) => value,
                    ::core::result::Result::Err(e) => return ::core::result::Result::Err(
                        ::core::convert::From::from(e)
                    ),
                };
                (i, t.into_inner())
            };
            let (i, optional) = match tlvcore::__private_0_1::ber_field(i, "optional")
                .map_err(tlvcore::from_nom_error::<_, Self::Error>) {
                ::core::result::Result::Ok(value) => value,
                ::core::result::Result::Err(e) => return ::core::result::Result::Err(
                    ::core::convert::From::from(e)
                ),
            };
            let (i, tagged_optional) = {
                if i.is_empty() {
                    (i, ::core::option::Option::None)
                } else {
                    let (
                        _,
                        header
                    ) = match <tlvcore::Header as tlvcore::FromBer<'_, tlvcore::Error>>::from_ber(i)
                        .map_err(|err| err.map(E::Field))
                        .map_err(tlvcore::from_nom_error::<_, Self::Error>) {
                        ::core::result::Result::Ok(value) => value,
                        ::core::result::Result::Err(e) => return ::core::result::Result::Err(
                            ::core::convert::From::from(e)
                        ),
                    };
                    if tlvcore::__private_0_1::has_tag::<{ tlvcore::Class::PRIVATE }, 2>(&header) {
                        let (i, t): (
                            _,
                            tlvcore::TaggedValue::<_, _, tlvcore::Explicit, { tlvcore::Class::PRIVATE }, 2>
                        ) = match tlvcore::__private_0_1::ber_field::<_, tlvcore::Error>(
                            i,
                            "tagged_optional"
                        )
                            .map_err(|err| err.map(E::Field))
                            .map_err(tlvcore::from_nom_error::<_, Self::Error>) {
                            ::core::result::Result::Ok(value) => value,
                            ::core::result::Result::Err(e) => return ::core::result::Result::Err(
                                ::core::convert::From::from(e)
                            ),
                        };
                        (i, ::core::option::Option::Some(t.into_inner()))
                    } else {
                        (i, ::core::option::Option::None)
                    }
                }
            };
            let (i, default) = match tlvcore::__private_0_1::ber_field(i, "default")
                .map_err(tlvcore::from_nom_error::<_, Self::Error>) {
                ::core::result::Result::Ok(value) => value,
                ::core::result::Result::Err(e) => return ::core::result::Result::Err(
                    ::core::convert::From::from(e)
                ),
            };
            let default: ::core::option::Option<_> = default;
            let default = default.unwrap_or(Enumerated(0));
            let (i, tagged_default) = {
                if i.is_empty() {
                    (i, ::core::option::Option::None)
                } else {
                    let (
                        _,
                        header
                    ) = match <tlvcore::Header as tlvcore::FromBer<'_, tlvcore::Error>>::from_ber(i)
                        .map_err(tlvcore::from_nom_error::<tlvcore::Error, Self::Error>) {
                        ::core::result::Result::Ok(value) => value,
                        ::core::result::Result::Err(e) => return ::core::result::Result::Err(
                            ::core::convert::From::from(e)
                        ),
                    };
                    if tlvcore::__private_0_1::has_tag::<{ tlvcore::Class::CONTEXT_SPECIFIC }, 3>(
                        &header
                    ) {
                        let (i, t): (
                            _,
                            tlvcore::TaggedValue::<_, _, tlvcore::Implicit, { tlvcore::Class::CONTEXT_SPECIFIC }, 3>
                        ) = match tlvcore::__private_0_1::ber_field(i, "tagged_default")
                            .map_err(tlvcore::from_nom_error::<_, Self::Error>) {
                            ::core::result::Result::Ok(value) => value,
                            ::core::result::Result::Err(e) => return ::core::result::Result::Err(
                                ::core::convert::From::from(e)
                            ),
                        };
                        (i, ::core::option::Option::Some(t.into_inner()))
                    } else {
                        (i, ::core::option::Option::None)
                    }
                }
            };
            let tagged_default: ::core::option::Option<_> = tagged_default;
            let tagged_default = tagged_default.unwrap_or(7);
            match tlvcore::__private_0_1::expect_elements(i) {
                ::core::result::Result::Ok(value) => value,
                ::core::result::Result::Err(e) => return ::core::result::Result::Err(
                    ::core::convert::From::from(e)
                ),
            };
            ::core::result::Result::Ok(
                Self { plain, mapped, explicit, implicit, optional, tagged_optional, default, tagged_default }
            )
        }
    }
    impl<'ber, 'a> tlvcore::Tagged for BerSeq<'a> {
        const TAG: tlvcore::Tag = tlvcore::Tag::Sequence;
    }
};
const _: () = {
    use ::tlvcore::ToStatic as _;
    impl<'a> ::tlvcore::ToStatic for BerSeq<'a> {
        type Owned = BerSeq<'static>;
        fn to_static(&self) -> Self::Owned {
            match *self {
                BerSeq {
                    plain: ref __binding_0,
                    mapped: ref __binding_1,
                    explicit: ref __binding_2,
                    implicit: ref __binding_3,
                    optional: ref __binding_4,
                    tagged_optional: ref __binding_5,
                    default: ref __binding_6,
                    tagged_default: ref __binding_7,
                } => {
                    let _0 = __binding_0.to_static();
                    let _1 = __binding_1.to_static();
                    let _2 = __binding_2.to_static();
                    let _3 = __binding_3.to_static();
                    let _4 = __binding_4.to_static();
                    let _5 = __binding_5.to_static();
                    let _6 = __binding_6.to_static();
                    let _7 = __binding_7.to_static();
                    BerSeq {
                        plain: _0,
                        mapped: _1,
                        explicit: _2,
                        implicit: _3,
                        optional: _4,
                        tagged_optional: _5,
                        default: _6,
                        tagged_default: _7,
                    }
                }
            }
        }
    }
};
#[derive(Debug, PartialEq)]
pub struct DerSeq<'a> {
    pub plain: bool,
    pub mapped: u32,
    pub explicit: u32,
    pub implicit: u8,
    pub optional: ::core::option::Option<OctetString<'a>>,
    pub tagged_optional: ::core::option::Option<Utf8String<'a>>,
    pub default: Enumerated,
    pub tagged_default: u32,
}
const _: () = {
    extern crate tlvcore;
    const _: () = {
        let __tlv_tags = tlvcore::TagSet::new("");
        let __tlv_tags = <tlvcore::TagSet>::with_apart(
            __tlv_tags,
            < ::core::option::Option<OctetString<'static>> as tlvcore::Alternatives>::TAGS,
            ""
        );
        let __tlv_tags = <tlvcore::TagSet>::with_tag(
            __tlv_tags,
            tlvcore::Class::PRIVATE,
            2,
            "SEQUENCE DerSeq: field `tagged_optional` takes a tag that field `optional` takes, so a decoder cannot tell them apart"
        );
        let __tlv_tags = <tlvcore::TagSet>::with_apart(
            __tlv_tags,
            <Enumerated as tlvcore::Alternatives>::TAGS,
            "SEQUENCE DerSeq: field `default` takes a tag that one of the fields `optional`, `tagged_optional` takes, so a decoder cannot tell them apart"
        );
        let __tlv_tags = <tlvcore::TagSet>::with_tag(
            __tlv_tags,
            tlvcore::Class::CONTEXT_SPECIFIC,
            3,
            "SEQUENCE DerSeq: field `tagged_default` takes a tag that one of the fields `optional`, `tagged_optional`, `default` takes, so a decoder cannot tell them apart"
        );
        let _ = __tlv_tags;
    };
    impl<'ber, 'a> ::core::convert::TryFrom<tlvcore::Any<'ber>> for DerSeq<'a>
    where
        'ber: 'a
    {
        type Error = E;
        fn try_from(any: tlvcore::Any<'ber>) -> tlvcore::Result<Self, E> {
            tlvcore::__private_0_1::content_from_ber::<Self, E>(any)
        }
    }
    impl<'ber, 'a> tlvcore::Tagged for DerSeq<'a> {
        const TAG: tlvcore::Tag = tlvcore::Tag::Sequence;
    }
    impl<'ber, 'a> tlvcore::__private_0_1::DecodeContent<'ber, E> for DerSeq<'a>
    where
        'ber: 'a
    {
        type Shard = tlvcore::__private_0_1::shard::Shard15;
        #[inline(always)]
        fn decode_content(
            i: &'ber [u8],
            rem: &'ber [u8],
            rules: impl tlvcore::__private_0_1::ReadRules
        ) -> tlvcore::ParseResult<'ber, Self, E> {
            let mut fields = tlvcore::__private_0_1::Fields::new(i, rules);
            let plain = match fields.read("plain").map_err(tlvcore::nom::Err::convert) {
                ::core::result::Result::Ok(value) => value,
                ::core::result::Result::Err(e) => return ::core::result::Result::Err(e),
            };
            let mapped = match fields
                .read::<_, tlvcore::Error>("mapped")
                .map_err(|err| err.map(E::Field)) {
                ::core::result::Result::Ok(value) => value,
                ::core::result::Result::Err(e) => return ::core::result::Result::Err(e),
            };
            let explicit = match fields.tagged::<_, _, tlvcore::Explicit, { tlvcore::Class::CONTEXT_SPECIFIC }, 0>(
                "explicit"
            ).map_err(tlvcore::nom::Err::convert) {
                ::core::result::Result::Ok(value) => value,
                ::core::result::Result::Err(e) => return ::core::result::Result::Err(e),
            };
            let implicit = match fields.tagged::<_, tlvcore::Error, tlvcore::Implicit, { tlvcore::Class::APPLICATION }, 1>(
                "implicit"
            ).map_err(|err| err.map(E::Field)) {
                ::core::result::Result::Ok(value) => value,
                ::core::result::Result::Err(e) => return ::core::result::Result::Err(e),
            };
            let optional = match fields.read("optional").map_err(tlvcore::nom::Err::convert) {
                ::core::result::Result::Ok(value) => value,
                ::core::result::Result::Err(e) => return ::core::result::Result::Err(e),
            };
            let tagged_optional = match fields
                .optional_tagged::<_, tlvcore::Error, tlvcore::Explicit, { tlvcore::Class::PRIVATE }, 2>(
                "tagged_optional"
            ).map_err(|err| err.map(E::Field)) {
                ::core::result::Result::Ok(value) => value,
                ::core::result::Result::Err(e) => return ::core::result::Result::Err(e),
            };
            let default = match fields.read("default").map_err(tlvcore::nom::Err::convert) {
                ::core::result::Result::Ok(value) => value,
                ::core::result::Result::Err(e) => return ::core::result::Result::Err(e),
            };
            let default: ::core::option::Option<_> = default;
            let default = match fields.default_value(default, Enumerated(0), "default") {
                ::core::result::Result::Ok(value) => value,
                ::core::result::Result::Err(e) => return ::core::result::Result::Err(
                    ::core::convert::From::from(e)
                ),
            };
            let tagged_default = match fields.optional_tagged::<_, _, tlvcore::Implicit, { tlvcore::Class::CONTEXT_SPECIFIC }, 3>(
                "tagged_default"
            ).map_err(tlvcore::nom::Err::convert) {
                ::core::result::Result::Ok(value) => value,
                ::core::result::Result::Err(e) => return ::core::result::Result::Err(e),
            };
            let tagged_default: ::core::option::Option<_> = tagged_default;
            let tagged_default = match fields.default_value(tagged_default, 7, "tagged_default") {
                ::core::result::Result::Ok(value) => value,
                ::core::result::Result::Err(e) => return ::core::result::Result::Err(
                    ::core::convert::From::from(e)
                ),
            };
            match fields.end() {
                ::core::result::Result::Ok(value) => value,
                ::core::result::Result::Err(e) => return ::core::result::Result::Err(
                    ::core::convert::From::from(e)
                ),
            };
            ::core::result::Result::Ok(
                (
                    rem,
                    Self { plain, mapped, explicit, implicit, optional, tagged_optional, default, tagged_default }
                )
            )
        }
    }
    impl<'ber, 'a> tlvcore::CheckDerConstraints for DerSeq<'a>
    where
        'ber: 'a
    {
        fn check_constraints(any: &tlvcore::Any<'_>) -> tlvcore::Result<()> {
            tlvcore::__private_0_1::content_check_custom::<DerSeq<'_>, E>(any)
        }
    }
    impl<'ber, 'a> tlvcore::FromDer<'ber, E> for DerSeq<'a>
    where
        'ber: 'a
    {
        fn from_der(bytes: &'ber [u8]) -> tlvcore::ParseResult<'ber, Self, E> {
            tlvcore::__private_0_1::content_from_der::<Self, E>(bytes)
        }
    }
};
const _: () = {
    extern crate tlvcore;
    const _: () = {
        let __tlv_tags = tlvcore::TagSet::new("");
        let __tlv_tags = <tlvcore::TagSet>::with_apart(
            __tlv_tags,
            < ::core::option::Option<OctetString<'static>> as tlvcore::Alternatives>::TAGS,
            ""
        );
        let __tlv_tags = <tlvcore::TagSet>::with_tag(
            __tlv_tags,
            tlvcore::Class::PRIVATE,
            2,
            "SEQUENCE DerSeq: field `tagged_optional` takes a tag that field `optional` takes, so a decoder cannot tell them apart"
        );
        let __tlv_tags = <tlvcore::TagSet>::with_apart(
            __tlv_tags,
            <Enumerated as tlvcore::Alternatives>::TAGS,
            "SEQUENCE DerSeq: field `default` takes a tag that one of the fields `optional`, `tagged_optional` takes, so a decoder cannot tell them apart"
        );
        let __tlv_tags = <tlvcore::TagSet>::with_tag(
            __tlv_tags,
            tlvcore::Class::CONTEXT_SPECIFIC,
            3,
            "SEQUENCE DerSeq: field `tagged_default` takes a tag that one of the fields `optional`, `tagged_optional`, `default` takes, so a decoder cannot tell them apart"
        );
        let _ = __tlv_tags;
    };
    #[cfg(feature = "std")]
    impl<'a> tlvcore::ToDer for DerSeq<'a> {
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
    impl<'a> tlvcore::__private_0_1::EncodeFields for DerSeq<'a> {
        type Shard = tlvcore::__private_0_1::shard::Shard15;
        #[inline(always)]
        fn encode_fields(&self, sink: &mut impl tlvcore::__private_0_1::FieldSink) {
            sink.field(&self.plain);
            sink.field(&self.mapped);
            sink.explicit(&self.explicit, tlvcore::Class::ContextSpecific, 0);
            sink.implicit(&self.implicit, tlvcore::Class::Application, 1);
            sink.field(&self.optional);
            if let ::core::option::Option::Some(value) = &self.tagged_optional {
                sink.explicit(value, tlvcore::Class::Private, 2);
            }
            if self.default != (Enumerated(0)) {
                sink.field(&self.default);
            }
            if self.tagged_default != (7) {
                sink.implicit(&self.tagged_default, tlvcore::Class::ContextSpecific, 3);
            }
        }
    }
};
const _: () = {
    use ::tlvcore::ToStatic as _;
    impl<'a> ::tlvcore::ToStatic for DerSeq<'a> {
        type Owned = DerSeq<'static>;
        fn to_static(&self) -> Self::Owned {
            match *self {
                DerSeq {
                    plain: ref __binding_0,
                    mapped: ref __binding_1,
                    explicit: ref __binding_2,
                    implicit: ref __binding_3,
                    optional: ref __binding_4,
                    tagged_optional: ref __binding_5,
                    default: ref __binding_6,
                    tagged_default: ref __binding_7,
                } => {
                    let _0 = __binding_0.to_static();
                    let _1 = __binding_1.to_static();
                    let _2 = __binding_2.to_static();
                    let _3 = __binding_3.to_static();
                    let _4 = __binding_4.to_static();
                    let _5 = __binding_5.to_static();
                    let _6 = __binding_6.to_static();
                    let _7 = __binding_7.to_static();
                    DerSeq {
                        plain: _0,
                        mapped: _1,
                        explicit: _2,
                        implicit: _3,
                        optional: _4,
                        tagged_optional: _5,
                        default: _6,
                        tagged_default: _7,
                    }
                }
            }
        }
    }
};
#[derive(Debug, PartialEq)]
pub struct BerSt<'a> {
    pub plain: bool,
    pub mapped: u32,
    pub explicit: u32,
    pub implicit: u8,
    pub optional: ::core::option::Option<OctetString<'a>>,
    pub tagged_optional: ::core::option::Option<Utf8String<'a>>,
    pub default: Enumerated,
    pub tagged_default: u32,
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
        let __tlv_tags = <tlvcore::TagSet>::with_apart(
            __tlv_tags,
            <u32 as tlvcore::Alternatives>::TAGS,
            "SET BerSt: field `mapped` takes a tag that field `plain` takes, so a decoder cannot tell them apart"
        );
        let __tlv_tags = <tlvcore::TagSet>::with_tag(
            __tlv_tags,
            tlvcore::Class::CONTEXT_SPECIFIC,
            0,
            "SET BerSt: field `explicit` takes a tag that one of the fields `plain`, `mapped` takes, so a decoder cannot tell them apart"
        );
        let __tlv_tags = <tlvcore::TagSet>::with_tag(
            __tlv_tags,
            tlvcore::Class::APPLICATION,
            1,
            "SET BerSt: field `implicit` takes a tag that one of the fields `plain`, `mapped`, `explicit` takes, so a decoder cannot tell them apart"
        );
        let __tlv_tags = <tlvcore::TagSet>::with_apart(
            __tlv_tags,
            < ::core::option::Option<OctetString<'static>> as tlvcore::Alternatives>::TAGS,
            "SET BerSt: field `optional` takes a tag that one of the fields `plain`, `mapped`, `explicit`, `implicit` takes, so a decoder cannot tell them apart"
        );
        let __tlv_tags = <tlvcore::TagSet>::with_tag(
            __tlv_tags,
            tlvcore::Class::PRIVATE,
            2,
            "SET BerSt: field `tagged_optional` takes a tag that one of the fields `plain`, `mapped`, `explicit`, `implicit`, `optional` takes, so a decoder cannot tell them apart"
        );
        let __tlv_tags = <tlvcore::TagSet>::with_apart(
            __tlv_tags,
            <Enumerated as tlvcore::Alternatives>::TAGS,
            "SET BerSt: field `default` takes a tag that one of the fields `plain`, `mapped`, `explicit`, `implicit`, `optional`, `tagged_optional` takes, so a decoder cannot tell them apart"
        );
        let __tlv_tags = <tlvcore::TagSet>::with_tag(
            __tlv_tags,
            tlvcore::Class::CONTEXT_SPECIFIC,
            3,
            "SET BerSt: field `tagged_default` takes a tag that one of the fields `plain`, `mapped`, `explicit`, `implicit`, `optional`, `tagged_optional`, `default` takes, so a decoder cannot tell them apart"
        );
        let _ = __tlv_tags;
    };
    impl<'ber, 'a> ::core::convert::TryFrom<tlvcore::Any<'ber>> for BerSt<'a>
    where
        'ber: 'a
    {
        type Error = E;
        fn try_from(any: tlvcore::Any<'ber>) -> tlvcore::Result<Self, E> {
            any.header.expect_constructed(<Self as tlvcore::Tagged>::TAG)?;
            let i = any.data;
            let slots = match tlvcore::__private_0_1::set_components(
                i,
                false,
                [<bool as tlvcore::__private_0_1::SetMember>::is_member, <u32 as tlvcore::__private_0_1::SetMember>::is_member, tlvcore::__private_0_1::has_tag::<{ tlvcore::Class::CONTEXT_SPECIFIC }, 0>, tlvcore::__private_0_1::has_tag::<{ tlvcore::Class::APPLICATION }, 1>, < ::core::option::Option<OctetString<'a>> as tlvcore::__private_0_1::SetMember>::is_member, tlvcore::__private_0_1::has_tag::<{ tlvcore::Class::PRIVATE }, 2>, <Enumerated as tlvcore::__private_0_1::SetMember>::is_member, tlvcore::__private_0_1::has_tag::<{ tlvcore::Class::CONTEXT_SPECIFIC }, 3>]
            ) {
                ::core::result::Result::Ok(value) => value,
                ::core::result::Result::Err(e) => return ::core::result::Result::Err(
                    ::core::convert::From::from(e)
                ),
            };
            let i = slots[0];
            let (i, plain) = match tlvcore::__private_0_1::ber_field(i, "plain")
                .map_err(tlvcore::from_nom_error::<_, Self::Error>) {
                ::core::result::Result::Ok(value) => value,
                ::core::result::Result::Err(e) => return ::core::result::Result::Err(
                    ::core::convert::From::from(e)
                ),
            };
            match tlvcore::__private_0_1::expect_empty(i) {
                ::core::result::Result::Ok(value) => value,
                ::core::result::Result::Err(e) => return ::core::result::Result::Err(
                    ::core::convert::From::from(e)
                ),
            };
            let i = slots[1];
            let (i, mapped) = match tlvcore::__private_0_1::ber_field::<_, tlvcore::Error>(
                i,
                "mapped"
            ).map_err(|err| err.map(E::Field)).map_err(tlvcore::from_nom_error::<_, Self::Error>) {
                ::core::result::Result::Ok(value) => value,
                ::core::result::Result::Err(e) => return ::core::result::Result::Err(
                    ::core::convert::From::from(e)
                ),
            };
            match tlvcore::__private_0_1::expect_empty(i) {
                ::core::result::Result::Ok(value) => value,
                ::core::result::Result::Err(e) => return ::core::result::Result::Err(
                    ::core::convert::From::from(e)
                ),
            };
            let i = slots[2];
            let (i, explicit) = {
                let (i, t): (
                    _,
                    tlvcore::TaggedValue::<_, _, tlvcore::Explicit, { tlvcore::Class::CONTEXT_SPECIFIC }, 0>
                ) = match tlvcore::__private_0_1::ber_field(i, "explicit")
                    .map_err(tlvcore::from_nom_error::<_, Self::Error>) {
                    ::core::result::Result::Ok(value) => value,
                    ::core::result::Result::Err(e) => return ::core::result::Result::Err(
                        ::core::convert::From::from(e)
                    ),
                };
                (i, t.into_inner())
            };
            match tlvcore::__private_0_1::expect_empty(i) {
                ::core::result::Result::Ok(value) => value,
                ::core::result::Result::Err(e) => return ::core::result::Result::Err(
                    ::core::convert::From::from(e)
                ),
            };
            let i = slots[3];
            let (i, implicit) = {
                let (i, t): (
                    _,
                    tlvcore::TaggedValue::<_, _, tlvcore::Implicit, { tlvcore::Class::APPLICATION }, 1>
                ) = match tlvcore::__private_0_1::ber_field::<_, tlvcore::Error>(i, "implicit")
                    .map_err(|err| err.map(E::Field))
                    .map_err(tlvcore::from_nom_error::<_, Self::Error>) {
                    ::core::result::Result::Ok(value) => value,
                    ::core::result::Result::Err(e) => return ::core::result::Result::Err(
                        ::core::convert::From::from(e)
                    ),
                };
                (i, t.into_inner())
            };
            match tlvcore::__private_0_1::expect_empty(i) {
                ::core::result::Result::Ok(value) => value,
                ::core::result::Result::Err(e) => return ::core::result::Result::Err(
                    ::core::convert::From::from(e)
                ),
            };
            let i = slots[4];
            let (i, optional) = match tlvcore::__private_0_1::ber_field(i, "optional")
                .map_err(tlvcore::from_nom_error::<_, Self::Error>) {
                ::core::result::Result::Ok(value) => value,
                ::core::result::Result::Err(e) => return ::core::result::Result::Err(
                    ::core::convert::From::from(e)
                ),
            };
            match tlvcore::__private_0_1::expect_empty(i) {
                ::core::result::Result::Ok(value) => value,
                ::core::result::Result::Err(e) => return ::core::result::Result::Err(
                    ::core::convert::From::from(e)
                ),
            };
            let i = slots[5];
            let (i, tagged_optional) = {
                if i.is_empty() {
                    (i, ::core::option::Option::None)
                } else {
                    let (
                        _,
                        header
                    ) = match <tlvcore::Header as tlvcore::FromBer<'_, tlvcore::Error>>::from_ber(i)
                        .map_err(|err| err.map(E::Field))
                        .map_err(tlvcore::from_nom_error::<_, Self::Error>) {
                        ::core::result::Result::Ok(value) => value,
                        ::core::result::Result::Err(e) => return ::core::result::Result::Err(
                            ::core::convert::From::from(e)
                        ),
                    };
                    if tlvcore::__private_0_1::has_tag::<{ tlvcore::Class::PRIVATE }, 2>(&header) {
                        let (i, t): (
                            _,
                            tlvcore::TaggedValue::<_, _, tlvcore::Explicit, { tlvcore::Class::PRIVATE }, 2>
                        ) = match tlvcore::__private_0_1::ber_field::<_, tlvcore::Error>(
                            i,
                            "tagged_optional"
                        )
                            .map_err(|err| err.map(E::Field))
                            .map_err(tlvcore::from_nom_error::<_, Self::Error>) {
                            ::core::result::Result::Ok(value) => value,
                            ::core::result::Result::Err(e) => return ::core::result::Result::Err(
                                ::core::convert::From::from(e)
                            ),
                        };
                        (i, ::core::option::Option::Some(t.into_inner()))
                    } else {
                        (i, ::core::option::Option::None)
                    }
                }
            };
            match tlvcore::__private_0_1::expect_empty(i) {
                ::core::result::Result::Ok(value) => value,
                ::core::result::Result::Err(e) => return ::core::result::Result::Err(
                    ::core::convert::From::from(e)
                ),
            };
            let i = slots[6];
            let (i, default) = match tlvcore::__private_0_1::ber_field(i, "default")
                .map_err(tlvcore::from_nom_error::<_, Self::Error>) {
                ::core::result::Result::Ok(value) => value,
                ::core::result::Result::Err(e) => return ::core::result::Result::Err(
                    ::core::convert::From::from(e)
                ),
            };
            let default: ::core::option::Option<_> = default;
            let default = default.unwrap_or(Enumerated(0));
            match tlvcore::__private_0_1::expect_empty(i) {
                ::core::result::Result::Ok(value) => value,
                ::core::result::Result::Err(e) => return ::core::result::Result::Err(
                    ::core::convert::From::from(e)
                ),
            };
            let i = slots[7];
            let (i, tagged_default) = {
                if i.is_empty() {
                    (i, ::core::option::Option::None)
                } else {
                    let (
                        _,
                        header
                    ) = match <tlvcore::Header as tlvcore::FromBer<'_, tlvcore::Error>>::from_ber(i)
                        .map_err(tlvcore::from_nom_error::<tlvcore::Error, Self::Error>) {
                        ::core::result::Result::Ok(value) => value,
                        ::core::result::Result::Err(e) => return ::core::result::Result::Err(
                            ::core::convert::From::from(e)
                        ),
                    };
                    if tlvcore::__private_0_1::has_tag::<{ tlvcore::Class::CONTEXT_SPECIFIC }, 3>(
                        &header
                    ) {
                        let (i, t): (
                            _,
                            tlvcore::TaggedValue::<_, _, tlvcore::Implicit, { tlvcore::Class::CONTEXT_SPECIFIC }, 3>
                        ) = match tlvcore::__private_0_1::ber_field(i, "tagged_default")
                            .map_err(tlvcore::from_nom_error::<_, Self::Error>) {
                            ::core::result::Result::Ok(value) => value,
                            ::core::result::Result::Err(e) => return ::core::result::Result::Err(
                                ::core::convert::From::from(e)
                            ),
                        };
                        (i, ::core::option::Option::Some(t.into_inner()))
                    } else {
                        (i, ::core::option::Option::None)
                    }
                }
            };
            let tagged_default: ::core::option::Option<_> = tagged_default;
            let tagged_default = tagged_default.unwrap_or(7);
            match tlvcore::__private_0_1::expect_empty(i) {
                ::core::result::Result::Ok(value) => value,
                ::core::result::Result::Err(e) => return ::core::result::Result::Err(
                    ::core::convert::From::from(e)
                ),
            };
            ::core::result::Result::Ok(
                Self { plain, mapped, explicit, implicit, optional, tagged_optional, default, tagged_default }
            )
        }
    }
    impl<'ber, 'a> tlvcore::Tagged for BerSt<'a> {
        const TAG: tlvcore::Tag = tlvcore::Tag::Set;
    }
};
#[derive(Debug, PartialEq)]
pub struct DerSt<'a> {
    pub plain: bool,
    pub mapped: u32,
    pub explicit: u32,
    pub implicit: u8,
    pub optional: ::core::option::Option<OctetString<'a>>,
    pub tagged_optional: ::core::option::Option<Utf8String<'a>>,
    pub default: Enumerated,
    pub tagged_default: u32,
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
        let __tlv_tags = <tlvcore::TagSet>::with_apart(
            __tlv_tags,
            <u32 as tlvcore::Alternatives>::TAGS,
            "SET DerSt: field `mapped` takes a tag that field `plain` takes, so a decoder cannot tell them apart"
        );
        let __tlv_tags = <tlvcore::TagSet>::with_tag(
            __tlv_tags,
            tlvcore::Class::CONTEXT_SPECIFIC,
            0,
            "SET DerSt: field `explicit` takes a tag that one of the fields `plain`, `mapped` takes, so a decoder cannot tell them apart"
        );
        let __tlv_tags = <tlvcore::TagSet>::with_tag(
            __tlv_tags,
            tlvcore::Class::APPLICATION,
            1,
            "SET DerSt: field `implicit` takes a tag that one of the fields `plain`, `mapped`, `explicit` takes, so a decoder cannot tell them apart"
        );
        let __tlv_tags = <tlvcore::TagSet>::with_apart(
            __tlv_tags,
            < ::core::option::Option<OctetString<'static>> as tlvcore::Alternatives>::TAGS,
            "SET DerSt: field `optional` takes a tag that one of the fields `plain`, `mapped`, `explicit`, `implicit` takes, so a decoder cannot tell them apart"
        );
        let __tlv_tags = <tlvcore::TagSet>::with_tag(
            __tlv_tags,
            tlvcore::Class::PRIVATE,
            2,
            "SET DerSt: field `tagged_optional` takes a tag that one of the fields `plain`, `mapped`, `explicit`, `implicit`, `optional` takes, so a decoder cannot tell them apart"
        );
        let __tlv_tags = <tlvcore::TagSet>::with_apart(
            __tlv_tags,
            <Enumerated as tlvcore::Alternatives>::TAGS,
            "SET DerSt: field `default` takes a tag that one of the fields `plain`, `mapped`, `explicit`, `implicit`, `optional`, `tagged_optional` takes, so a decoder cannot tell them apart"
        );
        let __tlv_tags = <tlvcore::TagSet>::with_tag(
            __tlv_tags,
            tlvcore::Class::CONTEXT_SPECIFIC,
            3,
            "SET DerSt: field `tagged_default` takes a tag that one of the fields `plain`, `mapped`, `explicit`, `implicit`, `optional`, `tagged_optional`, `default` takes, so a decoder cannot tell them apart"
        );
        let _ = __tlv_tags;
    };
    impl<'ber, 'a> ::core::convert::TryFrom<tlvcore::Any<'ber>> for DerSt<'a>
    where
        'ber: 'a
    {
        type Error = E;
        fn try_from(any: tlvcore::Any<'ber>) -> tlvcore::Result<Self, E> {
            tlvcore::__private_0_1::content_from_ber::<Self, E>(any)
        }
    }
    impl<'ber, 'a> tlvcore::Tagged for DerSt<'a> {
        const TAG: tlvcore::Tag = tlvcore::Tag::Set;
    }
    impl<'ber, 'a> tlvcore::__private_0_1::DecodeContent<'ber, E> for DerSt<'a>
    where
        'ber: 'a
    {
        type Shard = tlvcore::__private_0_1::shard::Shard7;
        #[inline(always)]
        fn decode_content(
            i: &'ber [u8],
            rem: &'ber [u8],
            rules: impl tlvcore::__private_0_1::ReadRules
        ) -> tlvcore::ParseResult<'ber, Self, E> {
            let slots = match tlvcore::__private_0_1::set_components(
                i,
                rules.is_der(),
                [<bool as tlvcore::__private_0_1::SetMember>::is_member, <u32 as tlvcore::__private_0_1::SetMember>::is_member, tlvcore::__private_0_1::has_tag::<{ tlvcore::Class::CONTEXT_SPECIFIC }, 0>, tlvcore::__private_0_1::has_tag::<{ tlvcore::Class::APPLICATION }, 1>, < ::core::option::Option<OctetString<'a>> as tlvcore::__private_0_1::SetMember>::is_member, tlvcore::__private_0_1::has_tag::<{ tlvcore::Class::PRIVATE }, 2>, <Enumerated as tlvcore::__private_0_1::SetMember>::is_member, tlvcore::__private_0_1::has_tag::<{ tlvcore::Class::CONTEXT_SPECIFIC }, 3>]
            ) {
                ::core::result::Result::Ok(value) => value,
                ::core::result::Result::Err(e) => return ::core::result::Result::Err(
                    ::core::convert::From::from(e)
                ),
            };
            let mut fields = tlvcore::__private_0_1::Fields::new(slots[0], rules);
            let plain = match fields.read("plain").map_err(tlvcore::nom::Err::convert) {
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
            let mapped = match fields
                .read::<_, tlvcore::Error>("mapped")
                .map_err(|err| err.map(E::Field)) {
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
            let explicit = match fields.tagged::<_, _, tlvcore::Explicit, { tlvcore::Class::CONTEXT_SPECIFIC }, 0>(
                "explicit"
            ).map_err(tlvcore::nom::Err::convert) {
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
            let implicit = match fields.tagged::<_, tlvcore::Error, tlvcore::Implicit, { tlvcore::Class::APPLICATION }, 1>(
                "implicit"
            ).map_err(|err| err.map(E::Field)) {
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
            let optional = match fields.read("optional").map_err(tlvcore::nom::Err::convert) {
                ::core::result::Result::Ok(value) => value,
                ::core::result::Result::Err(e) => return ::core::result::Result::Err(e),
            };
            match fields.end_of_slot() {
                ::core::result::Result::Ok(value) => value,
                ::core::result::Result::Err(e) => return ::core::result::Result::Err(
                    ::core::convert::From::from(e)
                ),
            };
            let mut fields = tlvcore::__private_0_1::Fields::new(slots[5], rules);
            let tagged_optional = match fields
                .optional_tagged::<_, tlvcore::Error, tlvcore::Explicit, { tlvcore::Class::PRIVATE }, 2>(
                "tagged_optional"
            ).map_err(|err| err.map(E::Field)) {
                ::core::result::Result::Ok(value) => value,
                ::core::result::Result::Err(e) => return ::core::result::Result::Err(e),
            };
            match fields.end_of_slot() {
                ::core::result::Result::Ok(value) => value,
                ::core::result::Result::Err(e) => return ::core::result::Result::Err(
                    ::core::convert::From::from(e)
                ),
            };
            let mut fields = tlvcore::__private_0_1::Fields::new(slots[6], rules);
            let default = match fields.read("default").map_err(tlvcore::nom::Err::convert) {
                ::core::result::Result::Ok(value) => value,
                ::core::result::Result::Err(e) => return ::core::result::Result::Err(e),
            };
            let default: ::core::option::Option<_> = default;
            let default = match fields.default_value(default, Enumerated(0), "default") {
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
            let mut fields = tlvcore::__private_0_1::Fields::new(slots[7], rules);
            let tagged_default = match fields.optional_tagged::<_, _, tlvcore::Implicit, { tlvcore::Class::CONTEXT_SPECIFIC }, 3>(
                "tagged_default"
            ).map_err(tlvcore::nom::Err::convert) {
                ::core::result::Result::Ok(value) => value,
                ::core::result::Result::Err(e) => return ::core::result::Result::Err(e),
            };
            let tagged_default: ::core::option::Option<_> = tagged_default;
            let tagged_default = match fields.default_value(tagged_default, 7, "tagged_default") {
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
            ::core::result::Result::Ok(
                (
                    rem,
                    Self { plain, mapped, explicit, implicit, optional, tagged_optional, default, tagged_default }
                )
            )
        }
    }
    impl<'ber, 'a> tlvcore::CheckDerConstraints for DerSt<'a>
    where
        'ber: 'a
    {
        fn check_constraints(any: &tlvcore::Any<'_>) -> tlvcore::Result<()> {
            tlvcore::__private_0_1::content_check_custom::<DerSt<'_>, E>(any)
        }
    }
    impl<'ber, 'a> tlvcore::FromDer<'ber, E> for DerSt<'a>
    where
        'ber: 'a
    {
        fn from_der(bytes: &'ber [u8]) -> tlvcore::ParseResult<'ber, Self, E> {
            tlvcore::__private_0_1::content_from_der::<Self, E>(bytes)
        }
    }
};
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
const _: () = {
    use ::tlvcore::ToStatic as _;
    impl ::tlvcore::ToStatic for BerNumber {
        type Owned = BerNumber;
        fn to_static(&self) -> Self::Owned {
            match *self {
                BerNumber(ref __binding_0,) => {
                    let _0 = __binding_0.to_static();
                    BerNumber(_0,)
                }
            }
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
const _: () = {
    use ::tlvcore::ToStatic as _;
    impl<'a> ::tlvcore::ToStatic for Serial<'a> {
        type Owned = Serial<'static>;
        fn to_static(&self) -> Self::Owned {
            match *self {
                Serial(ref __binding_0,) => {
                    let _0 = __binding_0.to_static();
                    Serial(_0,)
                }
            }
        }
    }
};
#[derive(Debug, PartialEq)]
pub struct Opaque<'a>(pub Any<'a>);
const _: () = {
    extern crate tlvcore;
    impl<'ber, 'a> ::core::convert::TryFrom<tlvcore::Any<'ber>> for Opaque<'a>
    where
        'ber: 'a
    {
        type Error = tlvcore::Error;
        fn try_from(any: tlvcore::Any<'ber>) -> tlvcore::Result<Self, tlvcore::Error> {
            ::core::result::Result::Ok(Self(any))
        }
    }
    impl<'ber, 'a> tlvcore::FromDer<'ber, tlvcore::Error> for Opaque<'a>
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
