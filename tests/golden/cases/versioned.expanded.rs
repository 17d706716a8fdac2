use tlvcore::*;
#[derive(Debug, PartialEq)]
pub struct Versioned<'a> { pub version: u32, pub id: Oid<'a>, pub note: Option<Utf8String<'a>>, }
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
        let __tlv_tags = <tlvcore::TagSet>::with_tag(
            __tlv_tags,
            tlvcore::Class::APPLICATION,
            1,
            "SEQUENCE Versioned: field `id` takes a tag that field `version` takes, so a decoder cannot tell them apart"
        );
        let _ = __tlv_tags;
    };
    impl<'ber, 'a> ::core::convert::TryFrom<tlvcore::Any<'ber>> for Versioned<'a>
    where
        'ber: 'a
    {
        type Error = tlvcore::Error;
        fn try_from(any: tlvcore::Any<'ber>) -> tlvcore::Result<Self, tlvcore::Error> {
            tlvcore::__private_0_1::content_from_ber::<Self, tlvcore::Error>(any)
        }
    }
    impl<'ber, 'a> tlvcore::Tagged for Versioned<'a> {
        const TAG: tlvcore::Tag = tlvcore::Tag::Sequence;
        const SPENDS: bool = false;
    }
    impl<'ber, 'a> tlvcore::__private_0_1::DecodeContent<'ber, tlvcore::Error> for Versioned<'a>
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
            let id = match fields.tagged::<_, _, tlvcore::Implicit, { tlvcore::Class::APPLICATION }, 1>(
                "id"
            ) {
                ::core::result::Result::Ok(value) => value,
                ::core::result::Result::Err(e) => return ::core::result::Result::Err(e),
            };
            let note = match fields.optional_tagged::<_, _, tlvcore::Explicit, { tlvcore::Class::PRIVATE }, 2>(
                "note"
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
            ::core::result::Result::Ok((rem, Self { version, id, note }))
        }
    }
    impl<'ber, 'a> tlvcore::CheckDerConstraints for Versioned<'a>
    where
        'ber: 'a
    {
        fn check_constraints(any: &tlvcore::Any<'_>) -> tlvcore::Result<()> {
            tlvcore::__private_0_1::content_check::<Versioned<'_>>(any)
        }
    }
    impl<'a> tlvcore::__private_0_1::RuntimeErrorStruct for Versioned<'a> {}
};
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
        let __tlv_tags = <tlvcore::TagSet>::with_tag(
            __tlv_tags,
            tlvcore::Class::APPLICATION,
            1,
            "SEQUENCE Versioned: field `id` takes a tag that field `version` takes, so a decoder cannot tell them apart"
        );
        let _ = __tlv_tags;
    };
    #[cfg(feature = "std")]
    impl<'a> tlvcore::ToDer for Versioned<'a> {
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
    impl<'a> tlvcore::__private_0_1::EncodeFields for Versioned<'a> {
        type Shard = tlvcore::__private_0_1::shard::Inline;
        #[inline(always)]
        fn encode_fields(&self, sink: &mut impl tlvcore::__private_0_1::FieldSink) {
            if self.version != (1) {
                sink.explicit(&self.version, tlvcore::Class::ContextSpecific, 0);
            }
            sink.implicit(&self.id, tlvcore::Class::Application, 1);
            if let ::core::option::Option::Some(value) = &self.note {
                sink.explicit(value, tlvcore::Class::Private, 2);
            }
        }
    }
};
