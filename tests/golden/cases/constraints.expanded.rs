use tlvcore::*;
#[derive(Debug, PartialEq)]
pub struct Ber<'a> { pub names: Vec<u32>, pub percent: u8, pub label: Option<Utf8String<'a>>, }
const _: () = {
    extern crate tlvcore;
    impl<'ber, 'a> ::core::convert::TryFrom<tlvcore::Any<'ber>> for Ber<'a>
    where
        'ber: 'a
    {
        type Error = tlvcore::Error;
        fn try_from(any: tlvcore::Any<'ber>) -> tlvcore::Result<Self, tlvcore::Error> {
            any.header.expect_constructed(<Self as tlvcore::Tagged>::TAG)?;
            let i = any.data;
            let at = i;
            let (i, names) = match tlvcore::__private_0_1::ber_field(i, "names") {
                ::core::result::Result::Ok(value) => value,
                ::core::result::Result::Err(e) => return ::core::result::Result::Err(
                    ::core::convert::From::from(e)
                ),
            };
            match tlvcore::__private_0_1::ber_checked(
                tlvcore::check_size(&names, 1, ::core::option::Option::None),
                at,
                "names"
            ) {
                ::core::result::Result::Ok(value) => value,
                ::core::result::Result::Err(e) => return ::core::result::Result::Err(
                    ::core::convert::From::from(e)
                ),
            };
            let at = i;
            let (i, percent) = match tlvcore::__private_0_1::ber_field(i, "percent") {
                ::core::result::Result::Ok(value) => value,
                ::core::result::Result::Err(e) => return ::core::result::Result::Err(
                    ::core::convert::From::from(e)
                ),
            };
            match tlvcore::__private_0_1::ber_checked(
                tlvcore::check_range(
                    &percent,
                    ::core::option::Option::Some(0),
                    ::core::option::Option::Some(100)
                ),
                at,
                "percent"
            ) {
                ::core::result::Result::Ok(value) => value,
                ::core::result::Result::Err(e) => return ::core::result::Result::Err(
                    ::core::convert::From::from(e)
                ),
            };
            let at = i;
            let (i, label) = {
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
                            tlvcore::TaggedValue::<_, _, tlvcore::Implicit, { tlvcore::Class::CONTEXT_SPECIFIC }, 0>
                        ) = match tlvcore::__private_0_1::ber_field(i, "label") {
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
            match tlvcore::__private_0_1::ber_checked(
                tlvcore::__private_0_1::sized_option(&label, 1, ::core::option::Option::Some(4)),
                at,
                "label"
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
            ::core::result::Result::Ok(Self { names, percent, label })
        }
    }
    impl<'ber, 'a> tlvcore::Tagged for Ber<'a> {
        const TAG: tlvcore::Tag = tlvcore::Tag::Sequence;
    }
};
#[derive(Debug, PartialEq)]
pub struct Der<'a> { pub names: Vec<u32>, pub percent: u8, pub label: Option<Utf8String<'a>>, }
const _: () = {
    extern crate tlvcore;
    impl<'ber, 'a> ::core::convert::TryFrom<tlvcore::Any<'ber>> for Der<'a>
    where
        'ber: 'a
    {
        type Error = tlvcore::Error;
        fn try_from(any: tlvcore::Any<'ber>) -> tlvcore::Result<Self, tlvcore::Error> {
            tlvcore::__private_0_1::content_from_ber::<Self, tlvcore::Error>(any)
        }
    }
    impl<'ber, 'a> tlvcore::Tagged for Der<'a> {
        const TAG: tlvcore::Tag = tlvcore::Tag::Sequence;
    }
    impl<'ber, 'a> tlvcore::__private_0_1::DecodeContent<'ber, tlvcore::Error> for Der<'a>
    where
        'ber: 'a
    {
        type Shard = tlvcore::__private_0_1::shard::Inline;
        #[inline(always)]
        fn decode_content(
            i: &'ber [u8],
            rem: &'ber [u8],
            rules: impl tlvcore::__private_0_1::ReadRules
        ) -> tlvcore::ParseResult<'ber, Self, tlvcore::Error> {
            let mut fields = tlvcore::__private_0_1::Fields::new(i, rules);
            let names = match fields.read("names") {
                ::core::result::Result::Ok(value) => value,
                ::core::result::Result::Err(e) => return ::core::result::Result::Err(e),
            };
            match fields
                .checked(tlvcore::check_size(&names, 1, ::core::option::Option::None), "names") {
                ::core::result::Result::Ok(value) => value,
                ::core::result::Result::Err(e) => return ::core::result::Result::Err(
                    ::core::convert::From::from(e)
                ),
            };
            let percent = match fields.read("percent") {
                ::core::result::Result::Ok(value) => value,
                ::core::result::Result::Err(e) => return ::core::result::Result::Err(e),
            };
            match fields
                .checked(
                    tlvcore::check_range(
                        &percent,
                        ::core::option::Option::Some(0),
                        ::core::option::Option::Some(100)
                    ),
                    "percent"
                ) {
                ::core::result::Result::Ok(value) => value,
                ::core::result::Result::Err(e) => return ::core::result::Result::Err(
                    ::core::convert::From::from(e)
                ),
            };
            let label = match fields.optional_tagged::<_, _, tlvcore::Implicit, { tlvcore::Class::CONTEXT_SPECIFIC }, 0>(
                "label"
            ) {
                ::core::result::Result::Ok(value) => value,
                ::core::result::Result::Err(e) => return ::core::result::Result::Err(e),
            };
            match fields
                .checked(
                    tlvcore::__private_0_1::sized_option(
                        &label,
                        1,
                        ::core::option::Option::Some(4)
                    ),
                    "label"
                ) {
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
            ::core::result::Result::Ok((rem, Self { names, percent, label }))
        }
    }
    impl<'ber, 'a> tlvcore::CheckDerConstraints for Der<'a>
    where
        'ber: 'a
    {
        fn check_constraints(any: &tlvcore::Any<'_>) -> tlvcore::Result<()> {
            tlvcore::__private_0_1::content_check::<Der<'_>>(any)
        }
    }
    impl<'a> tlvcore::__private_0_1::RuntimeErrorStruct for Der<'a> {}
};
#[derive(Debug, PartialEq)]
pub struct DerSet<'a> { pub key_id: OctetString<'a>, pub below: i64, }
const _: () = {
    extern crate tlvcore;
    const _: () = {
        let __tlv_tags = tlvcore::TagSet::new("");
        let __tlv_tags = <tlvcore::TagSet>::with_apart(
            __tlv_tags,
            <OctetString<'static> as tlvcore::Alternatives>::TAGS,
            ""
        );
        let __tlv_tags = <tlvcore::TagSet>::with_apart(
            __tlv_tags,
            <i64 as tlvcore::Alternatives>::TAGS,
            "SET DerSet: field `below` takes a tag that field `key_id` takes, so a decoder cannot tell them apart"
        );
        let _ = __tlv_tags;
    };
    impl<'ber, 'a> ::core::convert::TryFrom<tlvcore::Any<'ber>> for DerSet<'a>
    where
        'ber: 'a
    {
        type Error = tlvcore::Error;
        fn try_from(any: tlvcore::Any<'ber>) -> tlvcore::Result<Self, tlvcore::Error> {
            tlvcore::__private_0_1::content_from_ber::<Self, tlvcore::Error>(any)
        }
    }
    impl<'ber, 'a> tlvcore::Tagged for DerSet<'a> {
        const TAG: tlvcore::Tag = tlvcore::Tag::Set;
        const SPENDS: bool = false;
    }
    impl<'ber, 'a> tlvcore::__private_0_1::DecodeContent<'ber, tlvcore::Error> for DerSet<'a>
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
            let slots = match tlvcore::__private_0_1::set_components(
                i,
                rules.is_der(),
                [<OctetString<'a> as tlvcore::__private_0_1::SetMember>::is_member, <i64 as tlvcore::__private_0_1::SetMember>::is_member]
            ) {
                ::core::result::Result::Ok(value) => value,
                ::core::result::Result::Err(e) => return ::core::result::Result::Err(
                    ::core::convert::From::from(e)
                ),
            };
            let mut fields = tlvcore::__private_0_1::Fields::new(slots[0], rules);
            let key_id = match fields.read("key_id") {
                ::core::result::Result::Ok(value) => value,
                ::core::result::Result::Err(e) => return ::core::result::Result::Err(e),
            };
            match fields
                .checked(
                    tlvcore::check_size(&key_id, 8, ::core::option::Option::Some(8)),
                    "key_id"
                ) {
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
            let mut fields = tlvcore::__private_0_1::Fields::new(slots[1], rules);
            let below = match fields.read("below") {
                ::core::result::Result::Ok(value) => value,
                ::core::result::Result::Err(e) => return ::core::result::Result::Err(e),
            };
            match fields
                .checked(
                    tlvcore::check_range(
                        &below,
                        ::core::option::Option::None,
                        ::core::option::Option::Some(-1)
                    ),
                    "below"
                ) {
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
            ::core::result::Result::Ok((rem, Self { key_id, below }))
        }
    }
    impl<'ber, 'a> tlvcore::CheckDerConstraints for DerSet<'a>
    where
        'ber: 'a
    {
        fn check_constraints(any: &tlvcore::Any<'_>) -> tlvcore::Result<()> {
            tlvcore::__private_0_1::content_check::<DerSet<'_>>(any)
        }
    }
    impl<'a> tlvcore::__private_0_1::RuntimeErrorStruct for DerSet<'a> {}
};
const _: () = {
    extern crate tlvcore;
    const _: () = {
        let __tlv_tags = tlvcore::TagSet::new("");
        let __tlv_tags = <tlvcore::TagSet>::with_apart(
            __tlv_tags,
            <OctetString<'static> as tlvcore::Alternatives>::TAGS,
            ""
        );
        let __tlv_tags = <tlvcore::TagSet>::with_apart(
            __tlv_tags,
            <i64 as tlvcore::Alternatives>::TAGS,
            "SET DerSet: field `below` takes a tag that field `key_id` takes, so a decoder cannot tell them apart"
        );
        let _ = __tlv_tags;
    };
    #[cfg(feature = "std")]
    impl<'a> tlvcore::ToDer for DerSet<'a> {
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
            if let ::core::result::Result::Err(e) = tlvcore::check_size(
                &self.key_id,
                8,
                ::core::option::Option::Some(8)
            ) {
                return ::core::result::Result::Err(::core::convert::From::from(e));
            }
            let component_0 = &self.key_id;
            if let ::core::result::Result::Err(e) = tlvcore::check_range(
                &self.below,
                ::core::option::Option::None,
                ::core::option::Option::Some(-1)
            ) {
                return ::core::result::Result::Err(::core::convert::From::from(e));
            }
            let component_1 = &self.below;
            tlvcore::__private_0_1::write_der_set_content(
                &[&component_0 as &dyn tlvcore::ToDer, &component_1 as &dyn tlvcore::ToDer,],
                writer
            )
        }
        fn encode_into(&self, out: &mut ::std::vec::Vec<u8>) -> tlvcore::SerializeResult<usize> {
            tlvcore::__private_0_1::encode_set_into(self, out)
        }
    }
    #[cfg(feature = "std")]
    impl<'a> tlvcore::__private_0_1::EncodeFields for DerSet<'a> {
        type Shard = tlvcore::__private_0_1::shard::Inline;
        #[inline(always)]
        fn encode_fields(&self, sink: &mut impl tlvcore::__private_0_1::FieldSink) {
            sink.check(tlvcore::check_size(&self.key_id, 8, ::core::option::Option::Some(8)));
            sink.field(&self.key_id);
            sink
                .check(
                    tlvcore::check_range(
                        &self.below,
                        ::core::option::Option::None,
                        ::core::option::Option::Some(-1)
                    )
                );
            sink.field(&self.below);
        }
    }
};
#[derive(Debug, PartialEq)]
pub struct BerSet<'a> { pub key_id: OctetString<'a>, pub below: i64, }
const _: () = {
    extern crate tlvcore;
    const _: () = {
        let __tlv_tags = tlvcore::TagSet::new("");
        let __tlv_tags = <tlvcore::TagSet>::with_apart(
            __tlv_tags,
            <OctetString<'static> as tlvcore::Alternatives>::TAGS,
            ""
        );
        let __tlv_tags = <tlvcore::TagSet>::with_apart(
            __tlv_tags,
            <i64 as tlvcore::Alternatives>::TAGS,
            "SET BerSet: field `below` takes a tag that field `key_id` takes, so a decoder cannot tell them apart"
        );
        let _ = __tlv_tags;
    };
    impl<'ber, 'a> ::core::convert::TryFrom<tlvcore::Any<'ber>> for BerSet<'a>
    where
        'ber: 'a
    {
        type Error = tlvcore::Error;
        fn try_from(any: tlvcore::Any<'ber>) -> tlvcore::Result<Self, tlvcore::Error> {
            any.header.expect_constructed(<Self as tlvcore::Tagged>::TAG)?;
            let i = any.data;
            let slots = match tlvcore::__private_0_1::set_components(
                i,
                false,
                [<OctetString<'a> as tlvcore::__private_0_1::SetMember>::is_member, <i64 as tlvcore::__private_0_1::SetMember>::is_member]
            ) {
                ::core::result::Result::Ok(value) => value,
                ::core::result::Result::Err(e) => return ::core::result::Result::Err(
                    ::core::convert::From::from(e)
                ),
            };
            let i = slots[0];
            let at = i;
            let (i, key_id) = match tlvcore::__private_0_1::ber_field(i, "key_id") {
                ::core::result::Result::Ok(value) => value,
                ::core::result::Result::Err(e) => return ::core::result::Result::Err(
                    ::core::convert::From::from(e)
                ),
            };
            match tlvcore::__private_0_1::ber_checked(
                tlvcore::check_size(&key_id, 8, ::core::option::Option::Some(8)),
                at,
                "key_id"
            ) {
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
            let at = i;
            let (i, below) = match tlvcore::__private_0_1::ber_field(i, "below") {
                ::core::result::Result::Ok(value) => value,
                ::core::result::Result::Err(e) => return ::core::result::Result::Err(
                    ::core::convert::From::from(e)
                ),
            };
            match tlvcore::__private_0_1::ber_checked(
                tlvcore::check_range(
                    &below,
                    ::core::option::Option::None,
                    ::core::option::Option::Some(-1)
                ),
                at,
                "below"
            ) {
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
            ::core::result::Result::Ok(Self { key_id, below })
        }
    }
    impl<'ber, 'a> tlvcore::Tagged for BerSet<'a> {
        const TAG: tlvcore::Tag = tlvcore::Tag::Set;
        const SPENDS: bool = false;
    }
};
#[derive(Debug, PartialEq)]
pub struct Encoded<'a> {
    pub names: Vec<u32>,
    pub percent: u8,
    pub label: Option<Utf8String<'a>>,
    pub level: u32,
    pub flags: Option<BitString<'a>>,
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
            <u32 as tlvcore::Alternatives>::TAGS,
            "SEQUENCE Encoded: field `level` takes a tag that field `label` takes, so a decoder cannot tell them apart"
        );
        let __tlv_tags = <tlvcore::TagSet>::with_apart(
            __tlv_tags,
            <Option<BitString<'static>> as tlvcore::Alternatives>::TAGS,
            "SEQUENCE Encoded: field `flags` takes a tag that one of the fields `label`, `level` takes, so a decoder cannot tell them apart"
        );
        let _ = __tlv_tags;
    };
    #[cfg(feature = "std")]
    impl<'a> tlvcore::ToDer for Encoded<'a> {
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
    impl<'a> tlvcore::__private_0_1::EncodeFields for Encoded<'a> {
        type Shard = tlvcore::__private_0_1::shard::Shard9;
        #[inline(always)]
        fn encode_fields(&self, sink: &mut impl tlvcore::__private_0_1::FieldSink) {
            sink.check(tlvcore::check_size(&self.names, 1, ::core::option::Option::None));
            sink.field(&self.names);
            sink
                .check(
                    tlvcore::check_range(
                        &self.percent,
                        ::core::option::Option::Some(0),
                        ::core::option::Option::Some(100)
                    )
                );
            sink.field(&self.percent);
            sink
                .check(
                    tlvcore::__private_0_1::sized_option(
                        &self.label,
                        1,
                        ::core::option::Option::Some(4)
                    )
                );
            if let ::core::option::Option::Some(value) = &self.label {
                sink.implicit(value, tlvcore::Class::ContextSpecific, 0);
            }
            sink
                .check(
                    tlvcore::check_range(
                        &self.level,
                        ::core::option::Option::Some(1),
                        ::core::option::Option::Some(9)
                    )
                );
            if self.level != (3) {
                sink.field(&self.level);
            }
            sink
                .check(
                    tlvcore::__private_0_1::sized_option(
                        &self.flags,
                        0,
                        ::core::option::Option::Some(3)
                    )
                );
            sink.field(&self.flags);
        }
    }
};
#[doc = " GeneralNames ::= SEQUENCE SIZE (1..MAX) OF GeneralName"]
#[derive(Debug, PartialEq)]
pub struct Names<'a>(pub Vec<Utf8String<'a>>);
const _: () = {
    extern crate tlvcore;
    impl<'ber, 'a> ::core::convert::TryFrom<tlvcore::Any<'ber>> for Names<'a>
    where
        'ber: 'a
    {
        type Error = tlvcore::Error;
        fn try_from(any: tlvcore::Any<'ber>) -> tlvcore::Result<Self, tlvcore::Error> {
            let res = ::core::convert::TryFrom::try_from(any)?;
            tlvcore::check_size(&res, 1, ::core::option::Option::None)?;
            ::core::result::Result::Ok(Self(res))
        }
    }
    impl<'ber, 'a> tlvcore::Tagged for Names<'a> {
        const TAG: tlvcore::Tag = <Vec<Utf8String<'a>> as tlvcore::Tagged>::TAG;
    }
    impl<'ber, 'a> tlvcore::CheckDerConstraints for Names<'a>
    where
        'ber: 'a
    {
        fn check_constraints(any: &tlvcore::Any<'_>) -> tlvcore::Result<()> {
            any.tag().assert_eq(<Self as tlvcore::Tagged>::TAG)?;
            <Vec<Utf8String<'a>> as tlvcore::CheckDerConstraints>::check_constraints(any)?;
            let res: Vec<Utf8String<'_>> = ::core::convert::TryFrom::try_from(any.clone())?;
            tlvcore::check_size(&res, 1, ::core::option::Option::None)
        }
    }
    impl<'ber, 'a> tlvcore::FromDer<'ber, tlvcore::Error> for Names<'a>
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
            <Vec<Utf8String<'a>> as tlvcore::CheckDerConstraints>::check_constraints(&any)?;
            let res = ::core::convert::TryFrom::try_from(any)?;
            tlvcore::check_size(&res, 1, ::core::option::Option::None)?;
            ::core::result::Result::Ok((rem, Self(res)))
        }
    }
};
const _: () = {
    extern crate tlvcore;
    #[cfg(feature = "std")]
    impl<'a> tlvcore::ToDer for Names<'a> {
        fn to_der_len(&self) -> tlvcore::Result<usize> {
            match self {
                Self(value) => {
                    if let ::core::result::Result::Err(e) = tlvcore::check_size(
                        value,
                        1,
                        ::core::option::Option::None
                    ) {
                        return ::core::result::Result::Err(::core::convert::From::from(e));
                    }
                    tlvcore::ToDer::to_der_len(&value)
                }
            }
        }
        fn write_der_header(
            &self,
            writer: &mut dyn ::std::io::Write
        ) -> tlvcore::SerializeResult<usize> {
            match self {
                Self(value) => {
                    if let ::core::result::Result::Err(e) = tlvcore::check_size(
                        value,
                        1,
                        ::core::option::Option::None
                    ) {
                        return ::core::result::Result::Err(::core::convert::From::from(e));
                    }
                    tlvcore::ToDer::write_der_header(&value, writer)
                }
            }
        }
        fn write_der_content(
            &self,
            writer: &mut dyn ::std::io::Write
        ) -> tlvcore::SerializeResult<usize> {
            match self {
                Self(value) => {
                    if let ::core::result::Result::Err(e) = tlvcore::check_size(
                        value,
                        1,
                        ::core::option::Option::None
                    ) {
                        return ::core::result::Result::Err(::core::convert::From::from(e));
                    }
                    tlvcore::ToDer::write_der_content(&value, writer)
                }
            }
        }
        fn der_form(&self) -> tlvcore::Result<(bool, usize)> {
            match self { Self(value) => tlvcore::ToDer::der_form(&value), }
        }
        fn encode_into(&self, out: &mut ::std::vec::Vec<u8>) -> tlvcore::SerializeResult<usize> {
            match self {
                Self(value) => {
                    if let ::core::result::Result::Err(e) = tlvcore::check_size(
                        value,
                        1,
                        ::core::option::Option::None
                    ) {
                        return ::core::result::Result::Err(::core::convert::From::from(e));
                    }
                    tlvcore::ToDer::encode_into(&value, out)
                }
            }
        }
    }
};
#[derive(Debug, PartialEq)]
pub struct BerNames<'a>(pub Vec<Utf8String<'a>>);
const _: () = {
    extern crate tlvcore;
    impl<'ber, 'a> ::core::convert::TryFrom<tlvcore::Any<'ber>> for BerNames<'a>
    where
        'ber: 'a
    {
        type Error = tlvcore::Error;
        fn try_from(any: tlvcore::Any<'ber>) -> tlvcore::Result<Self, tlvcore::Error> {
            let res = ::core::convert::TryFrom::try_from(any)?;
            tlvcore::check_size(&res, 1, ::core::option::Option::None)?;
            ::core::result::Result::Ok(Self(res))
        }
    }
    impl<'ber, 'a> tlvcore::Tagged for BerNames<'a> {
        const TAG: tlvcore::Tag = <Vec<Utf8String<'a>> as tlvcore::Tagged>::TAG;
    }
};
#[derive(Debug, PartialEq)]
pub struct Boxed { pub children: Box<Vec<u32>>, pub depth: Option<Box<i32>>, }
const _: () = {
    extern crate tlvcore;
    impl<'ber> ::core::convert::TryFrom<tlvcore::Any<'ber>> for Boxed {
        type Error = tlvcore::Error;
        fn try_from(any: tlvcore::Any<'ber>) -> tlvcore::Result<Self, tlvcore::Error> {
            tlvcore::__private_0_1::content_from_ber::<Self, tlvcore::Error>(any)
        }
    }
    impl<'ber> tlvcore::Tagged for Boxed {
        const TAG: tlvcore::Tag = tlvcore::Tag::Sequence;
    }
    impl<'ber> tlvcore::__private_0_1::DecodeContent<'ber, tlvcore::Error> for Boxed {
        type Shard = tlvcore::__private_0_1::shard::Inline;
        #[inline(always)]
        fn decode_content(
            i: &'ber [u8],
            rem: &'ber [u8],
            rules: impl tlvcore::__private_0_1::ReadRules
        ) -> tlvcore::ParseResult<'ber, Self, tlvcore::Error> {
            let mut fields = tlvcore::__private_0_1::Fields::new(i, rules);
            let children = match fields.read("children") {
                ::core::result::Result::Ok(value) => value,
                ::core::result::Result::Err(e) => return ::core::result::Result::Err(e),
            };
            match fields
                .checked(
                    tlvcore::check_size(&children, 1, ::core::option::Option::None),
                    "children"
                ) {
                ::core::result::Result::Ok(value) => value,
                ::core::result::Result::Err(e) => return ::core::result::Result::Err(
                    ::core::convert::From::from(e)
                ),
            };
            let children = tlvcore::__private_0_1::boxed(children);
            let depth = match fields.read("depth") {
                ::core::result::Result::Ok(value) => value,
                ::core::result::Result::Err(e) => return ::core::result::Result::Err(e),
            };
            match fields
                .checked(
                    tlvcore::__private_0_1::ranged_option(
                        &depth,
                        ::core::option::Option::Some(0),
                        ::core::option::Option::None
                    ),
                    "depth"
                ) {
                ::core::result::Result::Ok(value) => value,
                ::core::result::Result::Err(e) => return ::core::result::Result::Err(
                    ::core::convert::From::from(e)
                ),
            };
            let depth = tlvcore::__private_0_1::boxed_option(depth);
            match fields.end() {
                ::core::result::Result::Ok(value) => value,
                ::core::result::Result::Err(e) => return ::core::result::Result::Err(
                    ::core::convert::From::from(e)
                ),
            };
            ::core::result::Result::Ok((rem, Self { children, depth }))
        }
    }
    impl<'ber> tlvcore::CheckDerConstraints for Boxed {
        fn check_constraints(any: &tlvcore::Any<'_>) -> tlvcore::Result<()> {
            tlvcore::__private_0_1::content_check::<Boxed>(any)
        }
    }
    impl tlvcore::__private_0_1::RuntimeErrorStruct for Boxed {}
};
const _: () = {
    extern crate tlvcore;
    #[cfg(feature = "std")]
    impl tlvcore::ToDer for Boxed {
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
    impl tlvcore::__private_0_1::EncodeFields for Boxed {
        type Shard = tlvcore::__private_0_1::shard::Inline;
        #[inline(always)]
        fn encode_fields(&self, sink: &mut impl tlvcore::__private_0_1::FieldSink) {
            sink.check(tlvcore::check_size(&self.children, 1, ::core::option::Option::None));
            sink.field(&self.children);
            sink
                .check(
                    tlvcore::__private_0_1::ranged_option(
                        &self.depth,
                        ::core::option::Option::Some(0),
                        ::core::option::Option::None
                    )
                );
            sink.field(&self.depth);
        }
    }
};
#[derive(Debug, PartialEq)]
pub struct BerBoxed { pub children: Box<Vec<u32>>, pub depth: Option<Box<i32>>, }
const _: () = {
    extern crate tlvcore;
    impl<'ber> ::core::convert::TryFrom<tlvcore::Any<'ber>> for BerBoxed {
        type Error = tlvcore::Error;
        fn try_from(any: tlvcore::Any<'ber>) -> tlvcore::Result<Self, tlvcore::Error> {
            any.header.expect_constructed(<Self as tlvcore::Tagged>::TAG)?;
            let i = any.data;
            let at = i;
            let (i, children) = match tlvcore::__private_0_1::ber_field(i, "children") {
                ::core::result::Result::Ok(value) => value,
                ::core::result::Result::Err(e) => return ::core::result::Result::Err(
                    ::core::convert::From::from(e)
                ),
            };
            match tlvcore::__private_0_1::ber_checked(
                tlvcore::check_size(&children, 1, ::core::option::Option::None),
                at,
                "children"
            ) {
                ::core::result::Result::Ok(value) => value,
                ::core::result::Result::Err(e) => return ::core::result::Result::Err(
                    ::core::convert::From::from(e)
                ),
            };
            let children = tlvcore::__private_0_1::boxed(children);
            let at = i;
            let (i, depth) = match tlvcore::__private_0_1::ber_field(i, "depth") {
                ::core::result::Result::Ok(value) => value,
                ::core::result::Result::Err(e) => return ::core::result::Result::Err(
                    ::core::convert::From::from(e)
                ),
            };
            match tlvcore::__private_0_1::ber_checked(
                tlvcore::__private_0_1::ranged_option(
                    &depth,
                    ::core::option::Option::Some(0),
                    ::core::option::Option::None
                ),
                at,
                "depth"
            ) {
                ::core::result::Result::Ok(value) => value,
                ::core::result::Result::Err(e) => return ::core::result::Result::Err(
                    ::core::convert::From::from(e)
                ),
            };
            let depth = tlvcore::__private_0_1::boxed_option(depth);
            match tlvcore::__private_0_1::expect_elements(i) {
                ::core::result::Result::Ok(value) => value,
                ::core::result::Result::Err(e) => return ::core::result::Result::Err(
                    ::core::convert::From::from(e)
                ),
            };
            ::core::result::Result::Ok(Self { children, depth })
        }
    }
    impl<'ber> tlvcore::Tagged for BerBoxed {
        const TAG: tlvcore::Tag = tlvcore::Tag::Sequence;
    }
};
#[derive(Debug, PartialEq)]
pub enum MyError { Asn1(Error), Bad(Error), }
impl From<Error> for MyError {
    fn from(e: Error) -> Self {
        MyError::Asn1(e)
    }
}
#[derive(Debug, PartialEq)]
pub struct Custom { pub level: u32, }
const _: () = {
    extern crate tlvcore;
    impl<'ber> ::core::convert::TryFrom<tlvcore::Any<'ber>> for Custom {
        type Error = MyError;
        fn try_from(any: tlvcore::Any<'ber>) -> tlvcore::Result<Self, MyError> {
            tlvcore::__private_0_1::content_from_ber::<Self, MyError>(any)
        }
    }
    impl<'ber> tlvcore::Tagged for Custom {
        const TAG: tlvcore::Tag = tlvcore::Tag::Sequence;
        const SPENDS: bool = false;
    }
    impl<'ber> tlvcore::__private_0_1::DecodeContent<'ber, MyError> for Custom {
        type Shard = tlvcore::__private_0_1::shard::Inline;
        const NESTS: bool = false;
        #[inline(always)]
        fn decode_content(
            i: &'ber [u8],
            rem: &'ber [u8],
            rules: impl tlvcore::__private_0_1::ReadRules
        ) -> tlvcore::ParseResult<'ber, Self, MyError> {
            let mut fields = tlvcore::__private_0_1::Fields::new(i, rules);
            let level = match fields
                .read::<_, tlvcore::Error>("level")
                .map_err(|err| err.map(MyError::Bad)) {
                ::core::result::Result::Ok(value) => value,
                ::core::result::Result::Err(e) => return ::core::result::Result::Err(e),
            };
            match fields
                .checked(
                    tlvcore::check_range(
                        &level,
                        ::core::option::Option::Some(1),
                        ::core::option::Option::Some(9)
                    ),
                    "level"
                ) {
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
            ::core::result::Result::Ok((rem, Self { level }))
        }
    }
    impl<'ber> tlvcore::CheckDerConstraints for Custom {
        fn check_constraints(any: &tlvcore::Any<'_>) -> tlvcore::Result<()> {
            tlvcore::__private_0_1::content_check_custom::<Custom, MyError>(any)
        }
    }
    impl<'ber> tlvcore::FromDer<'ber, MyError> for Custom {
        fn from_der(bytes: &'ber [u8]) -> tlvcore::ParseResult<'ber, Self, MyError> {
            tlvcore::__private_0_1::content_from_der::<Self, MyError>(bytes)
        }
    }
};
#[derive(Debug, PartialEq)]
pub struct BerCustom { pub level: u32, }
const _: () = {
    extern crate tlvcore;
    impl<'ber> ::core::convert::TryFrom<tlvcore::Any<'ber>> for BerCustom {
        type Error = MyError;
        fn try_from(any: tlvcore::Any<'ber>) -> tlvcore::Result<Self, MyError> {
            any.header.expect_constructed(<Self as tlvcore::Tagged>::TAG)?;
            let i = any.data;
            let at = i;
            let (i, level) = match tlvcore::__private_0_1::ber_field::<_, tlvcore::Error>(
                i,
                "level"
            )
                .map_err(|err| err.map(MyError::Bad))
                .map_err(tlvcore::from_nom_error::<_, Self::Error>) {
                ::core::result::Result::Ok(value) => value,
                ::core::result::Result::Err(e) => return ::core::result::Result::Err(
                    ::core::convert::From::from(e)
                ),
            };
            match tlvcore::__private_0_1::ber_checked(
                tlvcore::check_range(
                    &level,
                    ::core::option::Option::Some(1),
                    ::core::option::Option::Some(9)
                ),
                at,
                "level"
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
            ::core::result::Result::Ok(Self { level })
        }
    }
    impl<'ber> tlvcore::Tagged for BerCustom {
        const TAG: tlvcore::Tag = tlvcore::Tag::Sequence;
        const SPENDS: bool = false;
    }
};
