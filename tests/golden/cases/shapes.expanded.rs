use tlvcore::*;
#[derive(Debug, PartialEq)]
pub enum MyError { Asn1(Error), BadVersion, BadKind(Error), }
impl From<Error> for MyError {
    fn from(e: Error) -> Self {
        MyError::Asn1(e)
    }
}
pub fn kind_error(e: Error) -> MyError {
    MyError::BadKind(e)
}
#[derive(Debug, PartialEq)]
pub struct AlgorithmIdentifier<'a> { pub algorithm: Oid<'a>, pub parameters: Option<Any<'a>>, }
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
        const SPENDS: bool = false;
    }
    impl<'ber, 'a> tlvcore::__private_0_1::DecodeContent<'ber, tlvcore::Error> for AlgorithmIdentifier<'a>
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
            let algorithm = match fields.read("algorithm") {
                ::core::result::Result::Ok(value) => value,
                ::core::result::Result::Err(e) => return ::core::result::Result::Err(e),
            };
            let parameters = match fields.read("parameters") {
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
            sink.field(&self.parameters);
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
    const _: () = {
        let __tlv_tags = tlvcore::TagSet::new("");
        let __tlv_tags = <tlvcore::TagSet>::with_tag(
            __tlv_tags,
            tlvcore::Class::CONTEXT_SPECIFIC,
            0,
            ""
        );
        let __tlv_tags = <tlvcore::TagSet>::with_apart(
            __tlv_tags,
            <Integer<'static> as tlvcore::Alternatives>::TAGS,
            "SEQUENCE Record: field `serial` takes a tag that field `version` takes, so a decoder cannot tell them apart"
        );
        let _ = __tlv_tags;
    };
    const _: () = {
        let __tlv_tags = tlvcore::TagSet::new("");
        let __tlv_tags = <tlvcore::TagSet>::with_apart(
            __tlv_tags,
            <Option<Utf8String<'static>> as tlvcore::Alternatives>::TAGS,
            ""
        );
        let __tlv_tags = <tlvcore::TagSet>::with_tag(
            __tlv_tags,
            tlvcore::Class::CONTEXT_SPECIFIC,
            1,
            "SEQUENCE Record: field `uid` takes a tag that field `name` takes, so a decoder cannot tell them apart"
        );
        let __tlv_tags = <tlvcore::TagSet>::with_tag(
            __tlv_tags,
            tlvcore::Class::CONTEXT_SPECIFIC,
            3,
            "SEQUENCE Record: field `ext` takes a tag that one of the fields `name`, `uid` takes, so a decoder cannot tell them apart"
        );
        let __tlv_tags = <tlvcore::TagSet>::with_apart(
            __tlv_tags,
            <bool as tlvcore::Alternatives>::TAGS,
            "SEQUENCE Record: field `flag` takes a tag that one of the fields `name`, `uid`, `ext` takes, so a decoder cannot tell them apart"
        );
        let __tlv_tags = <tlvcore::TagSet>::with_tag(
            __tlv_tags,
            tlvcore::Class::APPLICATION,
            5,
            "SEQUENCE Record: field `app` takes a tag that one of the fields `name`, `uid`, `ext`, `flag` takes, so a decoder cannot tell them apart"
        );
        let _ = __tlv_tags;
    };
    impl<'ber, 'a> ::core::convert::TryFrom<tlvcore::Any<'ber>> for Record<'a>
    where
        'ber: 'a
    {
        type Error = tlvcore::Error;
        fn try_from(any: tlvcore::Any<'ber>) -> tlvcore::Result<Self, tlvcore::Error> {
            any.header.expect_constructed(<Self as tlvcore::Tagged>::TAG)?;
            let i = any.data;
            let (i, version) = {
                if i.is_empty() {
                    (i, ::core::option::Option::None)
                } else {
                    let (
                        _,
                        header
                    ) = match <tlvcore::Header as tlvcore::FromBer<'_, tlvcore::Error>>::from_ber(
                        i
                    ) {
                        ::core::result::Result::Ok(value) => value,
                        ::core::result::Result::Err(e) => return ::core::result::Result::Err(
                            ::core::convert::From::from(e)
                        ),
                    };
                    if tlvcore::__private_0_1::has_tag::<{ tlvcore::Class::CONTEXT_SPECIFIC }, 0>(
                        &header
                    ) {
                        let (i, t): (
                            _,
                            tlvcore::TaggedValue::<_, _, tlvcore::Explicit, { tlvcore::Class::CONTEXT_SPECIFIC }, 0>
                        ) = match tlvcore::__private_0_1::ber_field(i, "version") {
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
            let version: ::core::option::Option<_> = version;
            let version = version.unwrap_or(0);
            let (i, serial) = match tlvcore::__private_0_1::ber_field(i, "serial") {
                ::core::result::Result::Ok(value) => value,
                ::core::result::Result::Err(e) => return ::core::result::Result::Err(
                    ::core::convert::From::from(e)
                ),
            };
            let (i, alg) = match tlvcore::__private_0_1::ber_field(i, "alg") {
                ::core::result::Result::Ok(value) => value,
                ::core::result::Result::Err(e) => return ::core::result::Result::Err(
                    ::core::convert::From::from(e)
                ),
            };
            let (i, name) = match tlvcore::__private_0_1::ber_field(i, "name") {
                ::core::result::Result::Ok(value) => value,
                ::core::result::Result::Err(e) => return ::core::result::Result::Err(
                    ::core::convert::From::from(e)
                ),
            };
            let (i, uid) = {
                if i.is_empty() {
                    (i, ::core::option::Option::None)
                } else {
                    let (
                        _,
                        header
                    ) = match <tlvcore::Header as tlvcore::FromBer<'_, tlvcore::Error>>::from_ber(
                        i
                    ) {
                        ::core::result::Result::Ok(value) => value,
                        ::core::result::Result::Err(e) => return ::core::result::Result::Err(
                            ::core::convert::From::from(e)
                        ),
                    };
                    if tlvcore::__private_0_1::has_tag::<{ tlvcore::Class::CONTEXT_SPECIFIC }, 1>(
                        &header
                    ) {
                        let (i, t): (
                            _,
                            tlvcore::TaggedValue::<_, _, tlvcore::Implicit, { tlvcore::Class::CONTEXT_SPECIFIC }, 1>
                        ) = match tlvcore::__private_0_1::ber_field(i, "uid") {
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
            let (i, ext) = {
                if i.is_empty() {
                    (i, ::core::option::Option::None)
                } else {
                    let (
                        _,
                        header
                    ) = match <tlvcore::Header as tlvcore::FromBer<'_, tlvcore::Error>>::from_ber(
                        i
                    ) {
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
                            tlvcore::TaggedValue::<_, _, tlvcore::Explicit, { tlvcore::Class::CONTEXT_SPECIFIC }, 3>
                        ) = match tlvcore::__private_0_1::ber_field(i, "ext") {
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
            let (i, flag) = match tlvcore::__private_0_1::ber_field(i, "flag") {
                ::core::result::Result::Ok(value) => value,
                ::core::result::Result::Err(e) => return ::core::result::Result::Err(
                    ::core::convert::From::from(e)
                ),
            };
            let flag: ::core::option::Option<_> = flag;
            let flag = flag.unwrap_or(false);
            let (i, app) = {
                let (i, t): (
                    _,
                    tlvcore::TaggedValue::<_, _, tlvcore::Implicit, { tlvcore::Class::APPLICATION }, 5>
                ) = match tlvcore::__private_0_1::ber_field(i, "app") {
                    ::core::result::Result::Ok(value) => value,
                    ::core::result::Result::Err(e) => return ::core::result::Result::Err(
                        ::core::convert::From::from(e)
                    ),
                };
                (i, t.into_inner())
            };
            let (i, big) = {
                let (i, t): (
                    _,
                    tlvcore::TaggedValue::<_, _, tlvcore::Explicit, { tlvcore::Class::PRIVATE }, 200>
                ) = match tlvcore::__private_0_1::ber_field(i, "big") {
                    ::core::result::Result::Ok(value) => value,
                    ::core::result::Result::Err(e) => return ::core::result::Result::Err(
                        ::core::convert::From::from(e)
                    ),
                };
                (i, t.into_inner())
            };
            match tlvcore::__private_0_1::expect_elements(i) {
                ::core::result::Result::Ok(value) => value,
                ::core::result::Result::Err(e) => return ::core::result::Result::Err(
                    ::core::convert::From::from(e)
                ),
            };
            ::core::result::Result::Ok(
                Self { version, serial, alg, name, uid, ext, flag, app, big }
            )
        }
    }
    impl<'ber, 'a> tlvcore::Tagged for Record<'a> {
        const TAG: tlvcore::Tag = tlvcore::Tag::Sequence;
    }
};
#[derive(Debug, PartialEq)]
pub struct Flags { pub version: u8, pub kind: Enumerated, pub extra: Option<u16>, pub more: Option<bool>, }
const _: () = {
    extern crate tlvcore;
    const _: () = {
        let __tlv_tags = tlvcore::TagSet::new("");
        let __tlv_tags = <tlvcore::TagSet>::with_apart(
            __tlv_tags,
            <u8 as tlvcore::Alternatives>::TAGS,
            ""
        );
        let __tlv_tags = <tlvcore::TagSet>::with_apart(
            __tlv_tags,
            <Enumerated as tlvcore::Alternatives>::TAGS,
            "SET Flags: field `kind` takes a tag that field `version` takes, so a decoder cannot tell them apart"
        );
        let __tlv_tags = <tlvcore::TagSet>::with_tag(
            __tlv_tags,
            tlvcore::Class::CONTEXT_SPECIFIC,
            2,
            "SET Flags: field `extra` takes a tag that one of the fields `version`, `kind` takes, so a decoder cannot tell them apart"
        );
        let __tlv_tags = <tlvcore::TagSet>::with_apart(
            __tlv_tags,
            <Option<bool> as tlvcore::Alternatives>::TAGS,
            "SET Flags: field `more` takes a tag that one of the fields `version`, `kind`, `extra` takes, so a decoder cannot tell them apart"
        );
        let _ = __tlv_tags;
    };
    impl<'ber> ::core::convert::TryFrom<tlvcore::Any<'ber>> for Flags {
        type Error = MyError;
        fn try_from(any: tlvcore::Any<'ber>) -> tlvcore::Result<Self, MyError> {
            tlvcore::__private_0_1::content_from_ber::<Self, MyError>(any)
        }
    }
    impl<'ber> tlvcore::Tagged for Flags {
        const TAG: tlvcore::Tag = tlvcore::Tag::Set;
        const SPENDS: bool = false;
    }
    impl<'ber> tlvcore::__private_0_1::DecodeContent<'ber, MyError> for Flags {
        type Shard = tlvcore::__private_0_1::shard::Shard12;
        const NESTS: bool = false;
        #[inline(always)]
        fn decode_content(
            i: &'ber [u8],
            rem: &'ber [u8],
            rules: impl tlvcore::__private_0_1::ReadRules
        ) -> tlvcore::ParseResult<'ber, Self, MyError> {
            let slots = match tlvcore::__private_0_1::set_components(
                i,
                rules.is_der(),
                [<u8 as tlvcore::__private_0_1::SetMember>::is_member, <Enumerated as tlvcore::__private_0_1::SetMember>::is_member, tlvcore::__private_0_1::has_tag::<{ tlvcore::Class::CONTEXT_SPECIFIC }, 2>, <Option<bool> as tlvcore::__private_0_1::SetMember>::is_member]
            ) {
                ::core::result::Result::Ok(value) => value,
                ::core::result::Result::Err(e) => return ::core::result::Result::Err(
                    ::core::convert::From::from(e)
                ),
            };
            let mut fields = tlvcore::__private_0_1::Fields::new(slots[0], rules);
            let version = match fields
                .read::<_, tlvcore::Error>("version")
                .map_err(|err| err.map(|_| MyError::BadVersion)) {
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
            let kind = match fields
                .read::<_, tlvcore::Error>("kind")
                .map_err(|err| err.map(kind_error)) {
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
            let extra = match fields.optional_tagged::<_, _, tlvcore::Implicit, { tlvcore::Class::CONTEXT_SPECIFIC }, 2>(
                "extra"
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
            let more = match fields.read("more").map_err(tlvcore::nom::Err::convert) {
                ::core::result::Result::Ok(value) => value,
                ::core::result::Result::Err(e) => return ::core::result::Result::Err(e),
            };
            match fields.end_of_slot() {
                ::core::result::Result::Ok(value) => value,
                ::core::result::Result::Err(e) => return ::core::result::Result::Err(
                    ::core::convert::From::from(e)
                ),
            };
            ::core::result::Result::Ok((rem, Self { version, kind, extra, more }))
        }
    }
    impl<'ber> tlvcore::CheckDerConstraints for Flags {
        fn check_constraints(any: &tlvcore::Any<'_>) -> tlvcore::Result<()> {
            tlvcore::__private_0_1::content_check_custom::<Flags, MyError>(any)
        }
    }
    impl<'ber> tlvcore::FromDer<'ber, MyError> for Flags {
        fn from_der(bytes: &'ber [u8]) -> tlvcore::ParseResult<'ber, Self, MyError> {
            tlvcore::__private_0_1::content_from_der::<Self, MyError>(bytes)
        }
    }
};
#[derive(Debug, PartialEq)]
pub struct Inner { pub n: i64, }
const _: () = {
    extern crate tlvcore;
    impl<'ber> ::core::convert::TryFrom<tlvcore::Any<'ber>> for Inner {
        type Error = tlvcore::Error;
        fn try_from(any: tlvcore::Any<'ber>) -> tlvcore::Result<Self, tlvcore::Error> {
            any.header.expect_constructed(<Self as tlvcore::Tagged>::TAG)?;
            let i = any.data;
            let (i, n) = match tlvcore::__private_0_1::ber_field(i, "n") {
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
            ::core::result::Result::Ok(Self { n })
        }
    }
    impl<'ber> tlvcore::Tagged for Inner {
        const TAG: tlvcore::Tag = tlvcore::Tag::Sequence;
        const SPENDS: bool = false;
    }
};
#[derive(Debug, PartialEq)]
pub struct Outer<'a> {
    pub alg: Option<AlgorithmIdentifier<'a>>,
    pub flags: Flags,
    pub inner: Option<Inner>,
    pub tail: Option<Inner>,
}
const _: () = {
    extern crate tlvcore;
    const _: () = {
        let __tlv_tags = tlvcore::TagSet::new("");
        let __tlv_tags = <tlvcore::TagSet>::with_apart(
            __tlv_tags,
            <Option<AlgorithmIdentifier<'static>> as tlvcore::Alternatives>::TAGS,
            ""
        );
        let __tlv_tags = <tlvcore::TagSet>::with_apart(
            __tlv_tags,
            <Flags as tlvcore::Alternatives>::TAGS,
            "SEQUENCE Outer: field `flags` takes a tag that field `alg` takes, so a decoder cannot tell them apart"
        );
        let _ = __tlv_tags;
    };
    const _: () = {
        let __tlv_tags = tlvcore::TagSet::new("");
        let __tlv_tags = <tlvcore::TagSet>::with_apart(
            __tlv_tags,
            <Option<Inner> as tlvcore::Alternatives>::TAGS,
            ""
        );
        let __tlv_tags = <tlvcore::TagSet>::with_tag(
            __tlv_tags,
            tlvcore::Class::CONTEXT_SPECIFIC,
            7,
            "SEQUENCE Outer: field `tail` takes a tag that field `inner` takes, so a decoder cannot tell them apart"
        );
        let _ = __tlv_tags;
    };
    impl<'ber, 'a> ::core::convert::TryFrom<tlvcore::Any<'ber>> for Outer<'a>
    where
        'ber: 'a
    {
        type Error = MyError;
        fn try_from(any: tlvcore::Any<'ber>) -> tlvcore::Result<Self, MyError> {
            any.header.expect_constructed(<Self as tlvcore::Tagged>::TAG)?;
            let i = any.data;
            let (i, alg) = match tlvcore::__private_0_1::ber_field(i, "alg")
                .map_err(tlvcore::from_nom_error::<_, Self::Error>) {
                ::core::result::Result::Ok(value) => value,
                ::core::result::Result::Err(e) => return ::core::result::Result::Err(
                    ::core::convert::From::from(e)
                ),
            };
            let (i, flags) = match tlvcore::__private_0_1::ber_field(i, "flags")
                .map_err(tlvcore::from_nom_error::<_, Self::Error>) {
                ::core::result::Result::Ok(value) => value,
                ::core::result::Result::Err(e) => return ::core::result::Result::Err(
                    ::core::convert::From::from(e)
                ),
            };
            let (i, inner) = match tlvcore::__private_0_1::ber_field(i, "inner")
                .map_err(tlvcore::from_nom_error::<_, Self::Error>) {
                ::core::result::Result::Ok(value) => value,
                ::core::result::Result::Err(e) => return ::core::result::Result::Err(
                    ::core::convert::From::from(e)
                ),
            };
            let (i, tail) = {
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
                    if tlvcore::__private_0_1::has_tag::<{ tlvcore::Class::CONTEXT_SPECIFIC }, 7>(
                        &header
                    ) {
                        let (i, t): (
                            _,
                            tlvcore::TaggedValue::<_, _, tlvcore::Explicit, { tlvcore::Class::CONTEXT_SPECIFIC }, 7>
                        ) = match tlvcore::__private_0_1::ber_field(i, "tail")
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
            match tlvcore::__private_0_1::expect_elements(i) {
                ::core::result::Result::Ok(value) => value,
                ::core::result::Result::Err(e) => return ::core::result::Result::Err(
                    ::core::convert::From::from(e)
                ),
            };
            ::core::result::Result::Ok(Self { alg, flags, inner, tail })
        }
    }
    impl<'ber, 'a> tlvcore::Tagged for Outer<'a> {
        const TAG: tlvcore::Tag = tlvcore::Tag::Sequence;
    }
};
#[derive(Debug, PartialEq)]
pub struct Signed<'a> {
    pub version: i32,
    pub alg: AlgorithmIdentifier<'a>,
    pub opt_alg: Option<AlgorithmIdentifier<'a>>,
    pub sig: BitString<'a>,
}
const _: () = {
    extern crate tlvcore;
    const _: () = {
        let __tlv_tags = tlvcore::TagSet::new("");
        let __tlv_tags = <tlvcore::TagSet>::with_tag(
            __tlv_tags,
            tlvcore::Class::CONTEXT_SPECIFIC,
            0,
            ""
        );
        let __tlv_tags = <tlvcore::TagSet>::with_apart(
            __tlv_tags,
            <AlgorithmIdentifier<'static> as tlvcore::Alternatives>::TAGS,
            "SEQUENCE Signed: field `alg` takes a tag that field `version` takes, so a decoder cannot tell them apart"
        );
        let _ = __tlv_tags;
    };
    const _: () = {
        let __tlv_tags = tlvcore::TagSet::new("");
        let __tlv_tags = <tlvcore::TagSet>::with_apart(
            __tlv_tags,
            <Option<AlgorithmIdentifier<'static>> as tlvcore::Alternatives>::TAGS,
            ""
        );
        let __tlv_tags = <tlvcore::TagSet>::with_apart(
            __tlv_tags,
            <BitString<'static> as tlvcore::Alternatives>::TAGS,
            "SEQUENCE Signed: field `sig` takes a tag that field `opt_alg` takes, so a decoder cannot tell them apart"
        );
        let _ = __tlv_tags;
    };
    impl<'ber, 'a> ::core::convert::TryFrom<tlvcore::Any<'ber>> for Signed<'a>
    where
        'ber: 'a
    {
        type Error = tlvcore::Error;
        fn try_from(any: tlvcore::Any<'ber>) -> tlvcore::Result<Self, tlvcore::Error> {
            tlvcore::__private_0_1::content_from_ber::<Self, tlvcore::Error>(any)
        }
    }
    impl<'ber, 'a> tlvcore::Tagged for Signed<'a> {
        const TAG: tlvcore::Tag = tlvcore::Tag::Sequence;
    }
    impl<'ber, 'a> tlvcore::__private_0_1::DecodeContent<'ber, tlvcore::Error> for Signed<'a>
    where
        'ber: 'a
    {
        type Shard = tlvcore::__private_0_1::shard::Shard5;
        #[inline(always)]
        fn decode_content(
            i: &'ber [u8],
            rem: &'ber [u8],
            rules: impl tlvcore::__private_0_1::ReadRules
        ) -> tlvcore::ParseResult<'ber, Self, tlvcore::Error> {
            let mut fields = tlvcore::__private_0_1::Fields::new(i, rules);
            let version = match fields.optional_tagged::<_, _, tlvcore::Explicit, { tlvcore::Class::CONTEXT_SPECIFIC }, 0>(
                "version"
            ) {
                ::core::result::Result::Ok(value) => value,
                ::core::result::Result::Err(e) => return ::core::result::Result::Err(e),
            };
            let version: ::core::option::Option<_> = version;
            let version = match fields.default_value(version, 1, "version") {
                ::core::result::Result::Ok(value) => value,
                ::core::result::Result::Err(e) => return ::core::result::Result::Err(
                    ::core::convert::From::from(e)
                ),
            };
            let alg = match fields.read("alg") {
                ::core::result::Result::Ok(value) => value,
                ::core::result::Result::Err(e) => return ::core::result::Result::Err(e),
            };
            let opt_alg = match fields.read("opt_alg") {
                ::core::result::Result::Ok(value) => value,
                ::core::result::Result::Err(e) => return ::core::result::Result::Err(e),
            };
            let sig = match fields.read("sig") {
                ::core::result::Result::Ok(value) => value,
                ::core::result::Result::Err(e) => return ::core::result::Result::Err(e),
            };
            match fields.end() {
                ::core::result::Result::Ok(value) => value,
                ::core::result::Result::Err(e) => return ::core::result::Result::Err(
                    ::core::convert::From::from(e)
                ),
            };
            ::core::result::Result::Ok((rem, Self { version, alg, opt_alg, sig }))
        }
    }
    impl<'ber, 'a> tlvcore::CheckDerConstraints for Signed<'a>
    where
        'ber: 'a
    {
        fn check_constraints(any: &tlvcore::Any<'_>) -> tlvcore::Result<()> {
            tlvcore::__private_0_1::content_check::<Signed<'_>>(any)
        }
    }
    impl<'a> tlvcore::__private_0_1::RuntimeErrorStruct for Signed<'a> {}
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
#[derive(Debug, PartialEq)]
pub struct Serial<'a>(pub Integer<'a>);
const _: () = {
    extern crate tlvcore;
    impl<'ber, 'a> ::core::convert::TryFrom<tlvcore::Any<'ber>> for Serial<'a>
    where
        'ber: 'a
    {
        type Error = MyError;
        fn try_from(any: tlvcore::Any<'ber>) -> tlvcore::Result<Self, MyError> {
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
    impl<'ber, 'a> tlvcore::FromDer<'ber, MyError> for Serial<'a>
    where
        'ber: 'a
    {
        fn from_der(bytes: &'ber [u8]) -> tlvcore::ParseResult<'ber, Self, MyError> {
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
pub struct Empty {}
const _: () = {
    extern crate tlvcore;
    impl<'ber> ::core::convert::TryFrom<tlvcore::Any<'ber>> for Empty {
        type Error = tlvcore::Error;
        fn try_from(any: tlvcore::Any<'ber>) -> tlvcore::Result<Self, tlvcore::Error> {
            tlvcore::__private_0_1::content_from_ber::<Self, tlvcore::Error>(any)
        }
    }
    impl<'ber> tlvcore::Tagged for Empty {
        const TAG: tlvcore::Tag = tlvcore::Tag::Sequence;
        const SPENDS: bool = false;
    }
    impl<'ber> tlvcore::__private_0_1::DecodeContent<'ber, tlvcore::Error> for Empty {
        type Shard = tlvcore::__private_0_1::shard::Inline;
        const NESTS: bool = false;
        #[inline(always)]
        fn decode_content(
            i: &'ber [u8],
            rem: &'ber [u8],
            rules: impl tlvcore::__private_0_1::ReadRules
        ) -> tlvcore::ParseResult<'ber, Self, tlvcore::Error> {
            let fields = tlvcore::__private_0_1::Fields::new(i, rules);
            match fields.end() {
                ::core::result::Result::Ok(value) => value,
                ::core::result::Result::Err(e) => return ::core::result::Result::Err(
                    ::core::convert::From::from(e)
                ),
            };
            ::core::result::Result::Ok((rem, Self {}))
        }
    }
    impl<'ber> tlvcore::CheckDerConstraints for Empty {
        fn check_constraints(any: &tlvcore::Any<'_>) -> tlvcore::Result<()> {
            tlvcore::__private_0_1::content_check::<Empty>(any)
        }
    }
    impl tlvcore::__private_0_1::RuntimeErrorStruct for Empty {}
};
const _: () = {
    extern crate tlvcore;
    #[cfg(feature = "std")]
    impl tlvcore::ToDer for Empty {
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
    impl tlvcore::__private_0_1::EncodeFields for Empty {
        type Shard = tlvcore::__private_0_1::shard::Inline;
        #[inline(always)]
        fn encode_fields(&self, sink: &mut impl tlvcore::__private_0_1::FieldSink) {
            let _ = sink;
        }
    }
};
#[derive(Debug, PartialEq)]
pub enum Name<'a, 'b> {
    P(PrintableString<'a>),
    Q { y: Option<Utf8String<'b>>, z: Vec<u32> },
    R,
}
const _: () = {
    use ::tlvcore::ToStatic as _;
    impl<'a, 'b> ::tlvcore::ToStatic for Name<'a, 'b> {
        type Owned = Name<'static, 'static>;
        fn to_static(&self) -> Self::Owned {
            match *self {
                Name::P(ref __binding_0,) => {
                    let _0 = __binding_0.to_static();
                    Name::P(_0,)
                }
                Name::Q { y: ref __binding_0, z: ref __binding_1, } => {
                    let _0 = __binding_0.to_static();
                    let _1 = __binding_1.to_static();
                    Name::Q { y: _0, z: _1, }
                }
                Name::R => { Name::R }
            }
        }
    }
};
