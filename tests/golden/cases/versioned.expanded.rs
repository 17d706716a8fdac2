use tlvcore::*;
#[derive(Debug, PartialEq)]
pub struct Versioned<'a> { pub version: u32, pub id: Oid<'a>, pub note: Option<Utf8String<'a>>, }
const _: () = {
    extern crate tlvcore;
    use tlvcore::Tagged as _;
    impl<'ber, 'a> ::core::convert::TryFrom<tlvcore::Any<'ber>> for Versioned<'a>
    where
        'ber: 'a
    {
        type Error = tlvcore::Error;
        fn try_from(any: tlvcore::Any<'ber>) -> tlvcore::Result<Self, tlvcore::Error> {
            any.header.expect_constructed(Self::TAG)?;
            let (
                _,
                value
            ) = <Self as tlvcore::DecodeContent<'ber, tlvcore::Error>>::decode_content::<false, false>(
                any.data,
                &[]
            ).map_err(tlvcore::from_nom_error::<_, tlvcore::Error>)?;
            ::core::result::Result::Ok(value)
        }
    }
    impl<'ber, 'a> tlvcore::Tagged for Versioned<'a> {
        const TAG: tlvcore::Tag = tlvcore::Tag::Sequence;
    }
    impl<'ber, 'a> tlvcore::DecodeContent<'ber, tlvcore::Error> for Versioned<'a>
    where
        'ber: 'a
    {
        #[cfg_attr(not(debug_assertions), inline(always))]
        fn decode_content<const __DER: bool, const __CHECK: bool>(
            i: &'ber [u8],
            rem: &'ber [u8]
        ) -> tlvcore::ParseResult<'ber, Self, tlvcore::Error> {
            let (i, version) = {
                if i.is_empty() {
                    (i, ::core::option::Option::None)
                } else {
                    let (_, header): (_, tlvcore::Header) = tlvcore::Decode::decode::<__DER, __CHECK>(
                        i
                    )?;
                    if tlvcore::has_tag::<{ tlvcore::Class::CONTEXT_SPECIFIC }, 0>(&header) {
                        let (i, t): (
                            _,
                            tlvcore::TaggedValue::<_, _, tlvcore::Explicit, { tlvcore::Class::CONTEXT_SPECIFIC }, 0>
                        ) = tlvcore::Decode::decode::<__DER, __CHECK>(i)?;
                        (i, ::core::option::Option::Some(t.into_inner()))
                    } else {
                        (i, ::core::option::Option::None)
                    }
                }
            };
            let version: ::core::option::Option<_> = version;
            let version = tlvcore::default_value::<__DER, _>(version, 1)?;
            let (i, id) = {
                let (i, t): (
                    _,
                    tlvcore::TaggedValue::<_, _, tlvcore::Implicit, { tlvcore::Class::APPLICATION }, 1>
                ) = tlvcore::Decode::decode::<__DER, __CHECK>(i)?;
                (i, t.into_inner())
            };
            let (i, note) = {
                if i.is_empty() {
                    (i, ::core::option::Option::None)
                } else {
                    let (_, header): (_, tlvcore::Header) = tlvcore::Decode::decode::<__DER, __CHECK>(
                        i
                    )?;
                    if tlvcore::has_tag::<{ tlvcore::Class::PRIVATE }, 2>(&header) {
                        let (i, t): (
                            _,
                            tlvcore::TaggedValue::<_, _, tlvcore::Explicit, { tlvcore::Class::PRIVATE }, 2>
                        ) = tlvcore::Decode::decode::<__DER, __CHECK>(i)?;
                        (i, ::core::option::Option::Some(t.into_inner()))
                    } else {
                        (i, ::core::option::Option::None)
                    }
                }
            };
            tlvcore::expect_end::<__DER>(i)?;
            ::core::result::Result::Ok((rem, Self { version, id, note }))
        }
    }
    impl<'ber, 'a> tlvcore::CheckDerConstraints for Versioned<'a>
    where
        'ber: 'a
    {
        fn check_constraints(any: &tlvcore::Any<'_>) -> tlvcore::Result<()> {
            any.header.expect_constructed(Self::TAG)?;
            <Versioned<'_> as tlvcore::DecodeContent<'_, tlvcore::Error>>::decode_content::<true, { tlvcore::CHECK_CALLS }>(
                any.data,
                &[]
            )?;
            ::core::result::Result::Ok(())
        }
    }
    use tlvcore::FromDer as _;
    impl<'ber, 'a> tlvcore::FromDer<'ber, tlvcore::Error> for Versioned<'a>
    where
        'ber: 'a
    {
        fn from_der(bytes: &'ber [u8]) -> tlvcore::ParseResult<'ber, Self, tlvcore::Error> {
            let (rem, any) = tlvcore::Any::from_der(bytes).map_err(tlvcore::nom::Err::convert)?;
            any
                .header
                .expect_constructed(Self::TAG)
                .map_err(|e| tlvcore::nom::Err::Error(::core::convert::Into::into(e)))?;
            <Self as tlvcore::DecodeContent<'ber, tlvcore::Error>>::decode_content::<true, false>(
                any.data,
                rem
            )
        }
    }
};
const _: () = {
    extern crate tlvcore;
    #[cfg(feature = "std")]
    use tlvcore::ToDer as _;
    #[cfg(feature = "std")]
    impl<'a> tlvcore::ToDer for Versioned<'a> {
        fn to_der_len(&self) -> tlvcore::Result<usize> {
            tlvcore::constructed_der_len(self.der_content_len()?)
        }
        fn write_der_header(
            &self,
            writer: &mut dyn ::std::io::Write
        ) -> tlvcore::SerializeResult<usize> {
            tlvcore::write_constructed_header(
                tlvcore::Tag::Sequence,
                self.der_content_len()?,
                writer
            )
        }
        fn write_der_content(
            &self,
            writer: &mut dyn ::std::io::Write
        ) -> tlvcore::SerializeResult<usize> {
            tlvcore::write_fields_der(self, writer)
        }
        fn der_content_len(&self) -> tlvcore::Result<usize> {
            tlvcore::fields_der_len(self)
        }
        fn der_constructed(&self) -> bool {
            true
        }
    }
    #[cfg(feature = "std")]
    impl<'a> tlvcore::EncodeFields for Versioned<'a> {
        fn encode_fields(&self, sink: &mut impl tlvcore::FieldSink) -> tlvcore::SerializeResult<()> {
            if self.version != (1) {
                sink.explicit(&self.version, tlvcore::Class::ContextSpecific, 0)?;
            }
            sink.implicit(&self.id, tlvcore::Class::Application, 1)?;
            if let ::core::option::Option::Some(value) = &self.note {
                sink.explicit(value, tlvcore::Class::Private, 2)?;
            }
            ::core::result::Result::Ok(())
        }
    }
};
