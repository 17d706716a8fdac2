use tlvcore::*;
#[derive(Debug, Clone, PartialEq)]
pub struct Node { pub value: u32, pub next: Option<Box<Node>>, }
const _: () = {
    extern crate tlvcore;
    impl<'ber> ::core::convert::TryFrom<tlvcore::Any<'ber>> for Node {
        type Error = tlvcore::Error;
        fn try_from(any: tlvcore::Any<'ber>) -> tlvcore::Result<Self, tlvcore::Error> {
            tlvcore::__private_0_1::content_from_ber::<Self, tlvcore::Error>(any)
        }
    }
    impl<'ber> tlvcore::Tagged for Node {
        const TAG: tlvcore::Tag = tlvcore::Tag::Sequence;
    }
    impl<'ber> tlvcore::__private_0_1::DecodeContent<'ber, tlvcore::Error> for Node {
        type Shard = tlvcore::__private_0_1::shard::Inline;
        #[inline(always)]
        fn decode_content(
            i: &'ber [u8],
            rem: &'ber [u8],
            rules: impl tlvcore::__private_0_1::ReadRules
        ) -> tlvcore::ParseResult<'ber, Self, tlvcore::Error> {
            let mut fields = tlvcore::__private_0_1::Fields::new(i, rules);
            let value = match fields.read("value") {
                ::core::result::Result::Ok(value) => value,
                ::core::result::Result::Err(e) => return ::core::result::Result::Err(e),
            };
            let next = match fields.read("next") {
                ::core::result::Result::Ok(value) => value,
                ::core::result::Result::Err(e) => return ::core::result::Result::Err(e),
            };
            let next = tlvcore::__private_0_1::boxed_option(next);
            match fields.end() {
                ::core::result::Result::Ok(value) => value,
                ::core::result::Result::Err(e) => return ::core::result::Result::Err(
                    ::core::convert::From::from(e)
                ),
            };
            ::core::result::Result::Ok((rem, Self { value, next }))
        }
    }
    impl<'ber> tlvcore::CheckDerConstraints for Node {
        fn check_constraints(any: &tlvcore::Any<'_>) -> tlvcore::Result<()> {
            tlvcore::__private_0_1::content_check::<Node>(any)
        }
    }
    impl tlvcore::__private_0_1::RuntimeErrorStruct for Node {}
};
const _: () = {
    extern crate tlvcore;
    #[cfg(feature = "std")]
    impl tlvcore::ToDer for Node {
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
    impl tlvcore::__private_0_1::EncodeFields for Node {
        type Shard = tlvcore::__private_0_1::shard::Inline;
        #[inline(always)]
        fn encode_fields(&self, sink: &mut impl tlvcore::__private_0_1::FieldSink) {
            sink.field(&self.value);
            sink.field(&self.next);
        }
    }
};
const _: () = {
    use ::tlvcore::ToStatic as _;
    impl ::tlvcore::ToStatic for Node {
        type Owned = Node;
        fn to_static(&self) -> Self::Owned {
            match *self {
                Node { value: ref __binding_0, next: ref __binding_1, } => {
                    let _0 = __binding_0.to_static();
                    let _1 = __binding_1.to_static();
                    Node { value: _0, next: _1, }
                }
            }
        }
    }
};
#[derive(Debug, PartialEq)]
pub struct BerNode { pub next: Option< ::std::boxed::Box<BerNode>>, pub last: Box<Node>, }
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
            <Node as tlvcore::Alternatives>::TAGS,
            "SEQUENCE BerNode: field `last` takes a tag that field `next` takes, so a decoder cannot tell them apart"
        );
        let _ = __tlv_tags;
    };
    impl<'ber> ::core::convert::TryFrom<tlvcore::Any<'ber>> for BerNode {
        type Error = tlvcore::Error;
        fn try_from(any: tlvcore::Any<'ber>) -> tlvcore::Result<Self, tlvcore::Error> {
            any.header.expect_constructed(<Self as tlvcore::Tagged>::TAG)?;
            let i = any.data;
            let (i, next) = {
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
                        ) = match tlvcore::__private_0_1::ber_field(i, "next") {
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
            let next = tlvcore::__private_0_1::boxed_option(next);
            let (i, last) = match tlvcore::__private_0_1::ber_field(i, "last") {
                ::core::result::Result::Ok(value) => value,
                ::core::result::Result::Err(e) => return ::core::result::Result::Err(
                    ::core::convert::From::from(e)
                ),
            };
            let last = tlvcore::__private_0_1::boxed(last);
            match tlvcore::__private_0_1::expect_elements(i) {
                ::core::result::Result::Ok(value) => value,
                ::core::result::Result::Err(e) => return ::core::result::Result::Err(
                    ::core::convert::From::from(e)
                ),
            };
            ::core::result::Result::Ok(Self { next, last })
        }
    }
    impl<'ber> tlvcore::Tagged for BerNode {
        const TAG: tlvcore::Tag = tlvcore::Tag::Sequence;
    }
};
#[derive(Debug, PartialEq)]
pub struct Pair { pub left: Box<Node>, pub right: Box<Node>, }
const _: () = {
    extern crate tlvcore;
    const _: () = {
        let __tlv_tags = tlvcore::TagSet::new("");
        let __tlv_tags = <tlvcore::TagSet>::with_apart(
            __tlv_tags,
            <Node as tlvcore::Alternatives>::TAGS,
            ""
        );
        let __tlv_tags = <tlvcore::TagSet>::with_tag(
            __tlv_tags,
            tlvcore::Class::CONTEXT_SPECIFIC,
            1,
            "SET Pair: field `right` takes a tag that field `left` takes, so a decoder cannot tell them apart"
        );
        let _ = __tlv_tags;
    };
    impl<'ber> ::core::convert::TryFrom<tlvcore::Any<'ber>> for Pair {
        type Error = tlvcore::Error;
        fn try_from(any: tlvcore::Any<'ber>) -> tlvcore::Result<Self, tlvcore::Error> {
            tlvcore::__private_0_1::content_from_ber::<Self, tlvcore::Error>(any)
        }
    }
    impl<'ber> tlvcore::Tagged for Pair {
        const TAG: tlvcore::Tag = tlvcore::Tag::Set;
    }
    impl<'ber> tlvcore::__private_0_1::DecodeContent<'ber, tlvcore::Error> for Pair {
        type Shard = tlvcore::__private_0_1::shard::Inline;
        #[inline(always)]
        fn decode_content(
            i: &'ber [u8],
            rem: &'ber [u8],
            rules: impl tlvcore::__private_0_1::ReadRules
        ) -> tlvcore::ParseResult<'ber, Self, tlvcore::Error> {
            let slots = match tlvcore::__private_0_1::set_components(
                i,
                rules.is_der(),
                [<Node as tlvcore::__private_0_1::SetMember>::is_member, tlvcore::__private_0_1::has_tag::<{ tlvcore::Class::CONTEXT_SPECIFIC }, 1>]
            ) {
                ::core::result::Result::Ok(value) => value,
                ::core::result::Result::Err(e) => return ::core::result::Result::Err(
                    ::core::convert::From::from(e)
                ),
            };
            let mut fields = tlvcore::__private_0_1::Fields::new(slots[0], rules);
            let left = match fields.read("left") {
                ::core::result::Result::Ok(value) => value,
                ::core::result::Result::Err(e) => return ::core::result::Result::Err(e),
            };
            let left = tlvcore::__private_0_1::boxed(left);
            match fields.end_of_slot() {
                ::core::result::Result::Ok(value) => value,
                ::core::result::Result::Err(e) => return ::core::result::Result::Err(
                    ::core::convert::From::from(e)
                ),
            };
            let mut fields = tlvcore::__private_0_1::Fields::new(slots[1], rules);
            let right = match fields.tagged::<_, _, tlvcore::Implicit, { tlvcore::Class::CONTEXT_SPECIFIC }, 1>(
                "right"
            ) {
                ::core::result::Result::Ok(value) => value,
                ::core::result::Result::Err(e) => return ::core::result::Result::Err(e),
            };
            let right = tlvcore::__private_0_1::boxed(right);
            match fields.end_of_slot() {
                ::core::result::Result::Ok(value) => value,
                ::core::result::Result::Err(e) => return ::core::result::Result::Err(
                    ::core::convert::From::from(e)
                ),
            };
            ::core::result::Result::Ok((rem, Self { left, right }))
        }
    }
    impl<'ber> tlvcore::CheckDerConstraints for Pair {
        fn check_constraints(any: &tlvcore::Any<'_>) -> tlvcore::Result<()> {
            tlvcore::__private_0_1::content_check::<Pair>(any)
        }
    }
    impl tlvcore::__private_0_1::RuntimeErrorStruct for Pair {}
};
#[derive(Debug, PartialEq)]
pub struct BerPair { pub left: Box<Node>, pub right: Option<Box<Node>>, }
const _: () = {
    extern crate tlvcore;
    const _: () = {
        let __tlv_tags = tlvcore::TagSet::new("");
        let __tlv_tags = <tlvcore::TagSet>::with_apart(
            __tlv_tags,
            <Node as tlvcore::Alternatives>::TAGS,
            ""
        );
        let __tlv_tags = <tlvcore::TagSet>::with_tag(
            __tlv_tags,
            tlvcore::Class::CONTEXT_SPECIFIC,
            1,
            "SET BerPair: field `right` takes a tag that field `left` takes, so a decoder cannot tell them apart"
        );
        let _ = __tlv_tags;
    };
    impl<'ber> ::core::convert::TryFrom<tlvcore::Any<'ber>> for BerPair {
        type Error = tlvcore::Error;
        fn try_from(any: tlvcore::Any<'ber>) -> tlvcore::Result<Self, tlvcore::Error> {
            any.header.expect_constructed(<Self as tlvcore::Tagged>::TAG)?;
            let i = any.data;
            let slots = match tlvcore::__private_0_1::set_components(
                i,
                false,
                [<Node as tlvcore::__private_0_1::SetMember>::is_member, tlvcore::__private_0_1::has_tag::<{ tlvcore::Class::CONTEXT_SPECIFIC }, 1>]
            ) {
                ::core::result::Result::Ok(value) => value,
                ::core::result::Result::Err(e) => return ::core::result::Result::Err(
                    ::core::convert::From::from(e)
                ),
            };
            let i = slots[0];
            let (i, left) = match tlvcore::__private_0_1::ber_field(i, "left") {
                ::core::result::Result::Ok(value) => value,
                ::core::result::Result::Err(e) => return ::core::result::Result::Err(
                    ::core::convert::From::from(e)
                ),
            };
            let left = tlvcore::__private_0_1::boxed(left);
            match tlvcore::__private_0_1::expect_empty(i) {
                ::core::result::Result::Ok(value) => value,
                ::core::result::Result::Err(e) => return ::core::result::Result::Err(
                    ::core::convert::From::from(e)
                ),
            };
            let i = slots[1];
            let (i, right) = {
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
                        ) = match tlvcore::__private_0_1::ber_field(i, "right") {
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
            let right = tlvcore::__private_0_1::boxed_option(right);
            match tlvcore::__private_0_1::expect_empty(i) {
                ::core::result::Result::Ok(value) => value,
                ::core::result::Result::Err(e) => return ::core::result::Result::Err(
                    ::core::convert::From::from(e)
                ),
            };
            ::core::result::Result::Ok(Self { left, right })
        }
    }
    impl<'ber> tlvcore::Tagged for BerPair {
        const TAG: tlvcore::Tag = tlvcore::Tag::Set;
    }
};
#[derive(Debug, Clone, PartialEq)]
pub enum Expr { Number(u32), Negate(Box<Expr>), Sum(Vec<Expr>), }
const _: () = {
    extern crate tlvcore;
    const _: &tlvcore::TagSet = <Expr as tlvcore::Alternatives>::TAGS;
    impl tlvcore::Alternatives for Expr {
        const TAGS: &'static tlvcore::TagSet = &tlvcore::TagSet::new("Expr")
            .with_tag(
                tlvcore::Class::CONTEXT_SPECIFIC,
                0,
                "CHOICE Expr: variant `Number` takes a tag that an earlier variant takes"
            )
            .with_tag(
                tlvcore::Class::CONTEXT_SPECIFIC,
                1,
                "CHOICE Expr: variant `Negate` takes a tag that an earlier variant takes"
            )
            .with_tag(
                tlvcore::Class::CONTEXT_SPECIFIC,
                2,
                "CHOICE Expr: variant `Sum` takes a tag that an earlier variant takes"
            );
    }
    impl tlvcore::Probe for Expr {
        #[inline]
        fn probe(header: &tlvcore::Header) -> bool {
            tlvcore::__private_0_1::has_tag::<{ tlvcore::Class::CONTEXT_SPECIFIC }, 0>(
                header
            ) || tlvcore::__private_0_1::has_tag::<{ tlvcore::Class::CONTEXT_SPECIFIC }, 1>(
                header
            ) || tlvcore::__private_0_1::has_tag::<{ tlvcore::Class::CONTEXT_SPECIFIC }, 2>(header)
        }
    }
    impl<'ber> tlvcore::ErrorOf<'ber> for Expr {
        type Error = tlvcore::Error;
    }
    impl<'ber> ::core::convert::TryFrom<tlvcore::Any<'ber>> for Expr {
        type Error = tlvcore::Error;
        fn try_from(any: tlvcore::Any<'ber>) -> tlvcore::Result<Self, tlvcore::Error> {
            if tlvcore::__private_0_1::has_tag::<{ tlvcore::Class::CONTEXT_SPECIFIC }, 0>(
                &any.header
            ) {
                let value: tlvcore::TaggedValue<u32, _, tlvcore::Implicit, { tlvcore::Class::CONTEXT_SPECIFIC }, 0> = ::core::convert::TryFrom::try_from(
                    any
                )?;
                return ::core::result::Result::Ok(Self::Number(value.into_inner()));
            }
            if tlvcore::__private_0_1::has_tag::<{ tlvcore::Class::CONTEXT_SPECIFIC }, 1>(
                &any.header
            ) {
                let value: tlvcore::TaggedValue<Expr, _, tlvcore::Explicit, { tlvcore::Class::CONTEXT_SPECIFIC }, 1> = ::core::convert::TryFrom::try_from(
                    any
                )?;
                return ::core::result::Result::Ok(
                    Self::Negate(tlvcore::__private_0_1::boxed(value.into_inner()))
                );
            }
            if tlvcore::__private_0_1::has_tag::<{ tlvcore::Class::CONTEXT_SPECIFIC }, 2>(
                &any.header
            ) {
                let value: tlvcore::TaggedValue<Vec<Expr>, _, tlvcore::Implicit, { tlvcore::Class::CONTEXT_SPECIFIC }, 2> = ::core::convert::TryFrom::try_from(
                    any
                )?;
                return ::core::result::Result::Ok(Self::Sum(value.into_inner()));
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
    impl<'ber> tlvcore::CheckDerConstraints for Expr {
        fn check_constraints(any: &tlvcore::Any<'_>) -> tlvcore::Result<()> {
            if tlvcore::__private_0_1::has_tag::<{ tlvcore::Class::CONTEXT_SPECIFIC }, 0>(
                &any.header
            ) {
                return <tlvcore::TaggedValue<u32, tlvcore::Error, tlvcore::Implicit, { tlvcore::Class::CONTEXT_SPECIFIC }, 0> as tlvcore::CheckDerConstraints>::check_constraints(
                    any
                );
            }
            if tlvcore::__private_0_1::has_tag::<{ tlvcore::Class::CONTEXT_SPECIFIC }, 1>(
                &any.header
            ) {
                return <tlvcore::TaggedValue<Expr, tlvcore::Error, tlvcore::Explicit, { tlvcore::Class::CONTEXT_SPECIFIC }, 1> as tlvcore::CheckDerConstraints>::check_constraints(
                    any
                );
            }
            if tlvcore::__private_0_1::has_tag::<{ tlvcore::Class::CONTEXT_SPECIFIC }, 2>(
                &any.header
            ) {
                return <tlvcore::TaggedValue<Vec<Expr>, tlvcore::Error, tlvcore::Implicit, { tlvcore::Class::CONTEXT_SPECIFIC }, 2> as tlvcore::CheckDerConstraints>::check_constraints(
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
    impl<'ber> tlvcore::FromDer<'ber, tlvcore::Error> for Expr {
        fn from_der(bytes: &'ber [u8]) -> tlvcore::ParseResult<'ber, Self, tlvcore::Error> {
            let (_, header): (_, tlvcore::Header) = tlvcore::FromDer::from_der(bytes)
                .map_err(tlvcore::nom::Err::convert)?;
            if tlvcore::__private_0_1::has_tag::<{ tlvcore::Class::CONTEXT_SPECIFIC }, 0>(&header) {
                let (rem, value): (
                    _,
                    tlvcore::TaggedValue<u32, _, tlvcore::Implicit, { tlvcore::Class::CONTEXT_SPECIFIC }, 0>
                ) = tlvcore::FromDer::from_der(bytes)?;
                return ::core::result::Result::Ok((rem, Self::Number(value.into_inner())));
            }
            if tlvcore::__private_0_1::has_tag::<{ tlvcore::Class::CONTEXT_SPECIFIC }, 1>(&header) {
                let (rem, value): (
                    _,
                    tlvcore::TaggedValue<Expr, _, tlvcore::Explicit, { tlvcore::Class::CONTEXT_SPECIFIC }, 1>
                ) = tlvcore::FromDer::from_der(bytes)?;
                return ::core::result::Result::Ok(
                    (rem, Self::Negate(tlvcore::__private_0_1::boxed(value.into_inner())))
                );
            }
            if tlvcore::__private_0_1::has_tag::<{ tlvcore::Class::CONTEXT_SPECIFIC }, 2>(&header) {
                let (rem, value): (
                    _,
                    tlvcore::TaggedValue<Vec<Expr>, _, tlvcore::Implicit, { tlvcore::Class::CONTEXT_SPECIFIC }, 2>
                ) = tlvcore::FromDer::from_der(bytes)?;
                return ::core::result::Result::Ok((rem, Self::Sum(value.into_inner())));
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
    impl tlvcore::ToDer for Expr {
        fn to_der_len(&self) -> tlvcore::Result<usize> {
            match self {
                Self::Number(value) => tlvcore::ToDer::to_der_len(
                    &tlvcore::TaggedValue::<_, tlvcore::Error, tlvcore::Implicit, { tlvcore::Class::CONTEXT_SPECIFIC }, 0>::new(
                        value
                    )
                ),
                Self::Negate(value) => tlvcore::ToDer::to_der_len(
                    &tlvcore::TaggedValue::<_, tlvcore::Error, tlvcore::Explicit, { tlvcore::Class::CONTEXT_SPECIFIC }, 1>::new(
                        value
                    )
                ),
                Self::Sum(value) => tlvcore::ToDer::to_der_len(
                    &tlvcore::TaggedValue::<_, tlvcore::Error, tlvcore::Implicit, { tlvcore::Class::CONTEXT_SPECIFIC }, 2>::new(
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
                Self::Number(value) => tlvcore::ToDer::write_der_header(
                    &tlvcore::TaggedValue::<_, tlvcore::Error, tlvcore::Implicit, { tlvcore::Class::CONTEXT_SPECIFIC }, 0>::new(
                        value
                    ),
                    writer
                ),
                Self::Negate(value) => tlvcore::ToDer::write_der_header(
                    &tlvcore::TaggedValue::<_, tlvcore::Error, tlvcore::Explicit, { tlvcore::Class::CONTEXT_SPECIFIC }, 1>::new(
                        value
                    ),
                    writer
                ),
                Self::Sum(value) => tlvcore::ToDer::write_der_header(
                    &tlvcore::TaggedValue::<_, tlvcore::Error, tlvcore::Implicit, { tlvcore::Class::CONTEXT_SPECIFIC }, 2>::new(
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
                Self::Number(value) => tlvcore::ToDer::write_der_content(
                    &tlvcore::TaggedValue::<_, tlvcore::Error, tlvcore::Implicit, { tlvcore::Class::CONTEXT_SPECIFIC }, 0>::new(
                        value
                    ),
                    writer
                ),
                Self::Negate(value) => tlvcore::ToDer::write_der_content(
                    &tlvcore::TaggedValue::<_, tlvcore::Error, tlvcore::Explicit, { tlvcore::Class::CONTEXT_SPECIFIC }, 1>::new(
                        value
                    ),
                    writer
                ),
                Self::Sum(value) => tlvcore::ToDer::write_der_content(
                    &tlvcore::TaggedValue::<_, tlvcore::Error, tlvcore::Implicit, { tlvcore::Class::CONTEXT_SPECIFIC }, 2>::new(
                        value
                    ),
                    writer
                ),
            }
        }
        fn der_form(&self) -> tlvcore::Result<(bool, usize)> {
            match self {
                Self::Number(value) => tlvcore::ToDer::der_form(
                    &tlvcore::TaggedValue::<_, tlvcore::Error, tlvcore::Implicit, { tlvcore::Class::CONTEXT_SPECIFIC }, 0>::new(
                        value
                    )
                ),
                Self::Negate(value) => tlvcore::ToDer::der_form(
                    &tlvcore::TaggedValue::<_, tlvcore::Error, tlvcore::Explicit, { tlvcore::Class::CONTEXT_SPECIFIC }, 1>::new(
                        value
                    )
                ),
                Self::Sum(value) => tlvcore::ToDer::der_form(
                    &tlvcore::TaggedValue::<_, tlvcore::Error, tlvcore::Implicit, { tlvcore::Class::CONTEXT_SPECIFIC }, 2>::new(
                        value
                    )
                ),
            }
        }
        fn encode_into(&self, out: &mut ::std::vec::Vec<u8>) -> tlvcore::SerializeResult<usize> {
            match self {
                Self::Number(value) => tlvcore::ToDer::encode_into(
                    &tlvcore::TaggedValue::<_, tlvcore::Error, tlvcore::Implicit, { tlvcore::Class::CONTEXT_SPECIFIC }, 0>::new(
                        value
                    ),
                    out
                ),
                Self::Negate(value) => tlvcore::ToDer::encode_into(
                    &tlvcore::TaggedValue::<_, tlvcore::Error, tlvcore::Explicit, { tlvcore::Class::CONTEXT_SPECIFIC }, 1>::new(
                        value
                    ),
                    out
                ),
                Self::Sum(value) => tlvcore::ToDer::encode_into(
                    &tlvcore::TaggedValue::<_, tlvcore::Error, tlvcore::Implicit, { tlvcore::Class::CONTEXT_SPECIFIC }, 2>::new(
                        value
                    ),
                    out
                ),
            }
        }
    }
};
const _: () = {
    use ::tlvcore::ToStatic as _;
    impl ::tlvcore::ToStatic for Expr {
        type Owned = Expr;
        fn to_static(&self) -> Self::Owned {
            match *self {
                Expr::Number(ref __binding_0,) => {
                    let _0 = __binding_0.to_static();
                    Expr::Number(_0,)
                }
                Expr::Negate(ref __binding_0,) => {
                    let _0 = __binding_0.to_static();
                    Expr::Negate(_0,)
                }
                Expr::Sum(ref __binding_0,) => {
                    let _0 = __binding_0.to_static();
                    Expr::Sum(_0,)
                }
            }
        }
    }
};
#[derive(Debug, PartialEq)]
pub enum BerExpr { Number(u32), Nested(Box<Node>), }
const _: () = {
    extern crate tlvcore;
    const _: &tlvcore::TagSet = <BerExpr as tlvcore::Alternatives>::TAGS;
    impl tlvcore::Alternatives for BerExpr {
        const TAGS: &'static tlvcore::TagSet = &tlvcore::TagSet::new("BerExpr")
            .with(
                <u32 as tlvcore::Alternatives>::TAGS,
                "CHOICE BerExpr: variant `Number` takes a tag that an earlier variant takes"
            )
            .with(
                <Node as tlvcore::Alternatives>::TAGS,
                "CHOICE BerExpr: variant `Nested` takes a tag that an earlier variant takes"
            );
    }
    impl tlvcore::Probe for BerExpr {
        #[inline]
        fn probe(header: &tlvcore::Header) -> bool {
            <u32 as tlvcore::Probe>::probe(header) || <Node as tlvcore::Probe>::probe(header)
        }
    }
    impl<'ber> tlvcore::ErrorOf<'ber> for BerExpr {
        type Error = tlvcore::Error;
    }
    impl<'ber> ::core::convert::TryFrom<tlvcore::Any<'ber>> for BerExpr {
        type Error = tlvcore::Error;
        fn try_from(any: tlvcore::Any<'ber>) -> tlvcore::Result<Self, tlvcore::Error> {
            if <u32 as tlvcore::Probe>::probe(&any.header) {
                let value: u32 = ::core::convert::TryFrom::try_from(any)?;
                return ::core::result::Result::Ok(Self::Number(value));
            }
            if <Node as tlvcore::Probe>::probe(&any.header) {
                let value: Node = ::core::convert::TryFrom::try_from(any)?;
                return ::core::result::Result::Ok(
                    Self::Nested(tlvcore::__private_0_1::boxed(value))
                );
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
};
