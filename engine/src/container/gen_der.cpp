// The impls only the DER derives emit: the decoder of a sequence's or
// set's content under either rules, and the constraint check and, for a
// struct of its own error type, the FromDer parser, which hand it to the
// runtime's entries for DER (TryFrom does so for BER); for an alias, the
// check and parser that hand it to its field type.
#include "container/generators.h"
#include "syntax/quote.h"

namespace tlv {

Emitted gen_checkconstraints(const Container& c, const TokenStream& error_ty) {
  TokenStream body;
  if (c.kind == ContainerType::Alias) {
    if (c.aliases_any) return {};
    // The field type's check is the whole result, so no `?` and no `;`.
    const FieldInfo& f = c.fields.front();
    if (f.constraint) {
      // A constraint bounds the value, which only its reading tells: the
      // check reads it, borrowing the element for the call, as from_der
      // would.
      TokenStream borrowed = with_lifetimes(f.ty.tokens, "_");
      TokenStream check = constraint_check(f, quote("&res"));
      body = quote(
          "any.tag().assert_eq(<Self as tlvcore::Tagged>::TAG)?; "
          "<#ty as tlvcore::CheckDerConstraints>::check_constraints(any)?; "
          "let res: #borrowed = ::core::convert::TryFrom::try_from(any.clone())?; "
          "#check",
          {{"ty", &f.ty.tokens}, {"borrowed", &borrowed}, {"check", &check}});
    } else {
      body = quote(
          "any.tag().assert_eq(<Self as tlvcore::Tagged>::TAG)?; <#ty as "
          "tlvcore::CheckDerConstraints>::check_constraints(any)",
          {{"ty", &f.ty.tokens}});
    }
  } else {
    // The check runs the DER content decoder of from_der, so that the two
    // accept the same input. A struct's own error type cannot be turned
    // back into the runtime's, so there a failure is reported as such.
    body = c.error_attr ? quote("tlvcore::__private_0_1::content_check_custom::<#ty, #error>(any)",
                                {{"ty", &c.inferred_self}, {"error", &error_ty}})
                        : quote("tlvcore::__private_0_1::content_check::<#ty>(any)",
                                {{"ty", &c.inferred_self}});
  }

  return ber_impl_of(quote("tlvcore::CheckDerConstraints"),
                     decoder_predicates(c, BoundsFor::Check, error_ty),
                     quote("fn check_constraints(any: &tlvcore::Any<'_>) -> tlvcore::Result<()> { "
                           "  #body "
                           "}",
                           {{"body", &body}}));
}

Impl gen_fromder(const Container& c, const TokenStream& error_ty) {
  TokenStream body;
  if (c.kind != ContainerType::Alias) {
    // The runtime's FromDer over content decoders serves a struct that
    // reports the runtime's error, which the marker says: one function
    // fewer for the compiler to check per struct. An error type of its own
    // may be the runtime's under another name, whose impl then stays apart.
    if (!c.error_attr) return impl_of(quote("tlvcore::__private_0_1::RuntimeErrorStruct"), {}, {});
    body = quote("tlvcore::__private_0_1::content_from_der::<Self, #error>(bytes)",
                 {{"error", &error_ty}});
  } else if (c.aliases_any) {
    // Any object is accepted and kept as it is.
    body = quote(
        "let (rem, any) = <tlvcore::Any<'ber> as tlvcore::FromDer<'ber>>::from_der(bytes)"
        "  .map_err(tlvcore::nom::Err::convert)?; "
        "::core::result::Result::Ok((rem, Self(any)))");
  } else {
    TokenStream check = constraint_check(c.fields.front(), quote("&res"));
    if (!check.empty()) append(check, quote("?;"));
    // The field type's conversion is its BER reader; its DER check comes
    // first, so that a DER alias is read by DER rules throughout. The
    // element's header is read alone: the check covers its content.
    body = quote(
        "let (rem, any) = tlvcore::Any::read_der(bytes).map_err(|e| "
        "tlvcore::nom::Err::Error(::core::convert::Into::into(e)))?; "
        "any.header.assert_tag(<Self as tlvcore::Tagged>::TAG).map_err(|e| "
        "tlvcore::nom::Err::Error(::core::convert::Into::into(e)))?; "
        "<#ty as tlvcore::CheckDerConstraints>::check_constraints(&any)?; "
        "let res = ::core::convert::TryFrom::try_from(any)?; #check "
        "::core::result::Result::Ok((rem, Self(res)))",
        {{"ty", &c.fields.front().ty.tokens}, {"check", &check}});
  }

  return ber_impl_of(
      quote("tlvcore::FromDer<'ber, #error>", {{"error", &error_ty}}),
      decoder_predicates(c, BoundsFor::FromDer, error_ty),
      quote("fn from_der(bytes: &'ber [u8]) -> tlvcore::ParseResult<'ber, Self, #error> { "
            "  #body "
            "}",
            {{"error", &error_ty}, {"body", &body}}));
}

Emitted gen_decode_content(const Container& c, const TokenStream& error_ty) {
  if (c.kind == ContainerType::Alias) return {};
  TokenStream shard = shard_type(c);
  TokenStream nests = nesting_items(c);
  TokenStream content = content_statements(c, Asn1Type::Der);
  TokenStream names = field_names(c.fields);
  return ber_impl_of(
      quote("tlvcore::__private_0_1::DecodeContent<'ber, #error>", {{"error", &error_ty}}),
      decoder_predicates(c, BoundsFor::FromDer, error_ty),
      quote("type Shard = #shard; "
            "#nests "
            "#[inline(always)] "
            "fn decode_content(i: &'ber [u8], rem: &'ber [u8], rules: impl "
            "tlvcore::__private_0_1::ReadRules) "
            "    -> tlvcore::ParseResult<'ber, Self, #error> { "
            "  #content "
            "  ::core::result::Result::Ok((rem, Self { #names })) "
            "}",
            {{"error", &error_ty},
             {"shard", &shard},
             {"nests", &nests},
             {"content", &content},
             {"names", &names}}));
}

}  // namespace tlv
