use tlvcore::*;
#[derive(Debug, PartialEq)]
pub struct Ber { pub b: bool, pub a: u8, }
const _: () = {
    extern crate tlvcore;
    impl<'ber> ::core::convert::TryFrom<tlvcore::Any<'ber>> for Ber {
        type Error = tlvcore::Error;
        fn try_from(any: tlvcore::Any<'ber>) -> tlvcore::Result<Self, tlvcore::Error> {
            any.header.expect_constructed(<Self as tlvcore::Tagged>::TAG)?;
            let i = any.data;
            let (i, b) = match tlvcore::__private_0_1::ber_field(i, "b") {
                ::core::result::Result::Ok(value) => value,
                ::core::result::Result::Err(e) => return ::core::result::Result::Err(
                    ::core::convert::From::from(e)
                ),
            };
            let (i, a) = {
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
                    if tlvcore::__private_0_1::has_tag::<{ tlvcore::Class::CONTEXT_SPECIFIC }, 5>(
                        &header
                    ) {
                        let (i, t): (
                            _,
                            tlvcore::TaggedValue::<_, _, tlvcore::Implicit, { tlvcore::Class::CONTEXT_SPECIFIC }, 5>
                        ) = match tlvcore::__private_0_1::ber_field(i, "a") {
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
            let a: ::core::option::Option<_> = a;
            let a = a.unwrap_or(9);
            match tlvcore::__private_0_1::expect_elements(i) {
                ::core::result::Result::Ok(value) => value,
                ::core::result::Result::Err(e) => return ::core::result::Result::Err(
                    ::core::convert::From::from(e)
                ),
            };
            ::core::result::Result::Ok(Self { b, a })
        }
    }
    impl<'ber> tlvcore::Tagged for Ber {
        const TAG: tlvcore::Tag = tlvcore::Tag::Sequence;
        const SPENDS: bool = false;
    }
};
#[derive(Debug, PartialEq)]
pub struct Der { pub b: bool, pub a: u8, }
const _: () = {
    extern crate tlvcore;
    impl<'ber> ::core::convert::TryFrom<tlvcore::Any<'ber>> for Der {
        type Error = tlvcore::Error;
        fn try_from(any: tlvcore::Any<'ber>) -> tlvcore::Result<Self, tlvcore::Error> {
            tlvcore::__private_0_1::content_from_ber::<Self, tlvcore::Error>(any)
        }
    }
    impl<'ber> tlvcore::Tagged for Der {
        const TAG: tlvcore::Tag = tlvcore::Tag::Sequence;
        const SPENDS: bool = false;
    }
    impl<'ber> tlvcore::__private_0_1::DecodeContent<'ber, tlvcore::Error> for Der {
        type Shard = tlvcore::__private_0_1::shard::Inline;
        const NESTS: bool = false;
        #[inline(always)]
        fn decode_content(
            i: &'ber [u8],
            rem: &'ber [u8],
            rules: impl tlvcore::__private_0_1::ReadRules
        ) -> tlvcore::ParseResult<'ber, Self, tlvcore::Error> {
            let mut fields = tlvcore::__private_0_1::Fields::new(i, rules);
            let b = match fields.read("b") {
                ::core::result::Result::Ok(value) => value,
                ::core::result::Result::Err(e) => return ::core::result::Result::Err(e),
            };
            let a = match fields.optional_tagged::<_, _, tlvcore::Implicit, { tlvcore::Class::CONTEXT_SPECIFIC }, 5>(
                "a"
            ) {
                ::core::result::Result::Ok(value) => value,
                ::core::result::Result::Err(e) => return ::core::result::Result::Err(e),
            };
            let a: ::core::option::Option<_> = a;
            let a = match fields.default_value(a, 9, "a") {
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
            ::core::result::Result::Ok((rem, Self { b, a }))
        }
    }
    impl<'ber> tlvcore::CheckDerConstraints for Der {
        fn check_constraints(any: &tlvcore::Any<'_>) -> tlvcore::Result<()> {
            tlvcore::__private_0_1::content_check::<Der>(any)
        }
    }
    impl tlvcore::__private_0_1::RuntimeErrorStruct for Der {}
};
#[derive(Debug, PartialEq)]
pub struct BerSet { pub b: bool, pub a: u8, }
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
            5,
            "SET BerSet: field `a` takes a tag that field `b` takes, so a decoder cannot tell them apart"
        );
        let _ = __tlv_tags;
    };
    impl<'ber> ::core::convert::TryFrom<tlvcore::Any<'ber>> for BerSet {
        type Error = tlvcore::Error;
        fn try_from(any: tlvcore::Any<'ber>) -> tlvcore::Result<Self, tlvcore::Error> {
            any.header.expect_constructed(<Self as tlvcore::Tagged>::TAG)?;
            let i = any.data;
            let slots = match tlvcore::__private_0_1::set_components(
                i,
                false,
                [<bool as tlvcore::__private_0_1::SetMember>::is_member, tlvcore::__private_0_1::has_tag::<{ tlvcore::Class::CONTEXT_SPECIFIC }, 5>]
            ) {
                ::core::result::Result::Ok(value) => value,
                ::core::result::Result::Err(e) => return ::core::result::Result::Err(
                    ::core::convert::From::from(e)
                ),
            };
            let i = slots[0];
            let (i, b) = match tlvcore::__private_0_1::ber_field(i, "b") {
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
            let (i, a) = {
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
                    if tlvcore::__private_0_1::has_tag::<{ tlvcore::Class::CONTEXT_SPECIFIC }, 5>(
                        &header
                    ) {
                        let (i, t): (
                            _,
                            tlvcore::TaggedValue::<_, _, tlvcore::Implicit, { tlvcore::Class::CONTEXT_SPECIFIC }, 5>
                        ) = match tlvcore::__private_0_1::ber_field(i, "a") {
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
            let a: ::core::option::Option<_> = a;
            let a = a.unwrap_or(9);
            match tlvcore::__private_0_1::expect_empty(i) {
                ::core::result::Result::Ok(value) => value,
                ::core::result::Result::Err(e) => return ::core::result::Result::Err(
                    ::core::convert::From::from(e)
                ),
            };
            ::core::result::Result::Ok(Self { b, a })
        }
    }
    impl<'ber> tlvcore::Tagged for BerSet {
        const TAG: tlvcore::Tag = tlvcore::Tag::Set;
        const SPENDS: bool = false;
    }
};
#[derive(Debug, PartialEq)]
pub struct DerSet { pub b: bool, pub a: u8, }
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
            5,
            "SET DerSet: field `a` takes a tag that field `b` takes, so a decoder cannot tell them apart"
        );
        let _ = __tlv_tags;
    };
    impl<'ber> ::core::convert::TryFrom<tlvcore::Any<'ber>> for DerSet {
        type Error = tlvcore::Error;
        fn try_from(any: tlvcore::Any<'ber>) -> tlvcore::Result<Self, tlvcore::Error> {
            tlvcore::__private_0_1::content_from_ber::<Self, tlvcore::Error>(any)
        }
    }
    impl<'ber> tlvcore::Tagged for DerSet {
        const TAG: tlvcore::Tag = tlvcore::Tag::Set;
        const SPENDS: bool = false;
    }
    impl<'ber> tlvcore::__private_0_1::DecodeContent<'ber, tlvcore::Error> for DerSet {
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
                [<bool as tlvcore::__private_0_1::SetMember>::is_member, tlvcore::__private_0_1::has_tag::<{ tlvcore::Class::CONTEXT_SPECIFIC }, 5>]
            ) {
                ::core::result::Result::Ok(value) => value,
                ::core::result::Result::Err(e) => return ::core::result::Result::Err(
                    ::core::convert::From::from(e)
                ),
            };
            let mut fields = tlvcore::__private_0_1::Fields::new(slots[0], rules);
            let b = match fields.read("b") {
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
            let a = match fields.optional_tagged::<_, _, tlvcore::Implicit, { tlvcore::Class::CONTEXT_SPECIFIC }, 5>(
                "a"
            ) {
                ::core::result::Result::Ok(value) => value,
                ::core::result::Result::Err(e) => return ::core::result::Result::Err(e),
            };
            let a: ::core::option::Option<_> = a;
            let a = match fields.default_value(a, 9, "a") {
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
            ::core::result::Result::Ok((rem, Self { b, a }))
        }
    }
    impl<'ber> tlvcore::CheckDerConstraints for DerSet {
        fn check_constraints(any: &tlvcore::Any<'_>) -> tlvcore::Result<()> {
            tlvcore::__private_0_1::content_check::<DerSet>(any)
        }
    }
    impl tlvcore::__private_0_1::RuntimeErrorStruct for DerSet {}
};
#[derive(Debug, PartialEq)]
pub struct Encoded { pub b: bool, pub a: u8, }
const _: () = {
    extern crate tlvcore;
    #[cfg(feature = "std")]
    impl tlvcore::ToDer for Encoded {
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
    impl tlvcore::__private_0_1::EncodeFields for Encoded {
        type Shard = tlvcore::__private_0_1::shard::Inline;
        #[inline(always)]
        fn encode_fields(&self, sink: &mut impl tlvcore::__private_0_1::FieldSink) {
            sink.field(&self.b);
            if self.a != (9) {
                sink.implicit(&self.a, tlvcore::Class::ContextSpecific, 5);
            }
        }
    }
};
