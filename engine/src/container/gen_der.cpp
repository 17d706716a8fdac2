// The two templates only the DER derives emit: the constraint check and the
// FromDer parser, which decode a sequence's or set's content with the same
// DER statements, and hand an alias to its field type.
#include "container/generators.h"
#include "syntax/quote.h"

namespace tlv {

TokenStream gen_checkconstraints(const Container& c, const TokenStream& error_ty) {
  TokenStream body;
  if (c.kind == ContainerType::Alias) {
    if (c.aliases_any) return {};
    // The field type's check is the whole result, so no `?` and no `;`.
    body = quote(
        "any.tag().assert_eq(Self::TAG)?; <#ty as "
        "tlvcore::CheckDerConstraints>::check_constraints(any)",
        {{"ty", &c.fields.front().ty.tokens}});
  } else if (!c.error_attr) {
    // The check decodes the content exactly as from_der does, so that the
    // two accept the same input; the values are only typed and dropped,
    // since they would borrow from an element the caller keeps.
    TokenStream content = content_statements(c, Asn1Type::Der, true);
    body = quote(
        "any.header.expect_constructed(Self::TAG)?; "
        "let i = any.data; "
        "#content "
        "::core::result::Result::Ok(())",
        {{"content", &content}});
  } else {
    // The field statements convert into the struct's own error type, which
    // cannot be turned back into the runtime's: they run in a closure of
    // that type, and a failure is reported as such.
    TokenStream content = content_statements(c, Asn1Type::Der, true);
    body = quote(
        "any.header.expect_constructed(Self::TAG)?; "
        "let content = |i: &[u8]| -> tlvcore::Result<(), tlvcore::nom::Err<#error>> { "
        "  #content "
        "  ::core::result::Result::Ok(()) "
        "}; "
        "content(any.data).map_err(tlvcore::refused_with_custom_error)",
        {{"content", &content}, {"error", &error_ty}});
  }

  // `Any` and `Any::from_der` come into scope through the `use` items of the
  // TryFrom and FromDer templates of the same block.
  TokenStream predicates = decoder_predicates(c, BoundsFor::Check, error_ty);
  return quote(
      "gen impl<'ber> tlvcore::CheckDerConstraints for @Self where #predicates { "
      "  fn check_constraints(any: &tlvcore::Any<'_>) -> tlvcore::Result<()> { "
      "    #body "
      "  } "
      "}",
      {{"predicates", &predicates}, {"body", &body}});
}

TokenStream gen_fromder(const Container& c, const TokenStream& error_ty) {
  TokenStream names = field_names(c.fields);

  TokenStream body;
  if (c.kind != ContainerType::Alias) {
    TokenStream content = content_statements(c, Asn1Type::Der, false);
    body = quote(
        "let (rem, any) = tlvcore::Any::from_der(bytes).map_err(tlvcore::nom::Err::convert)?; "
        "any.header.expect_constructed(Self::TAG).map_err(|e| "
        "tlvcore::nom::Err::Error(::core::convert::Into::into(e)))?; "
        "let i = any.data; "
        "#content "
        "::core::result::Result::Ok((rem, Self { #names }))",
        {{"content", &content}, {"names", &names}});
  } else if (c.aliases_any) {
    // Any object is accepted and kept as it is.
    body = quote(
        "let (rem, any) = tlvcore::Any::from_der(bytes).map_err(tlvcore::nom::Err::convert)?; "
        "::core::result::Result::Ok((rem, Self(any)))");
  } else {
    // The field type's conversion is its BER reader; its DER check comes
    // first, so that a DER alias is read by DER rules throughout.
    body = quote(
        "let (rem, any) = tlvcore::Any::from_der(bytes).map_err(tlvcore::nom::Err::convert)?; "
        "any.header.assert_tag(Self::TAG).map_err(|e| "
        "tlvcore::nom::Err::Error(::core::convert::Into::into(e)))?; "
        "<#ty as tlvcore::CheckDerConstraints>::check_constraints(&any)?; "
        "let res = ::core::convert::TryFrom::try_from(any)?; "
        "::core::result::Result::Ok((rem, Self(res)))",
        {{"ty", &c.fields.front().ty.tokens}});
  }

  TokenStream predicates = decoder_predicates(c, BoundsFor::FromDer, error_ty);
  return quote(
      "use tlvcore::FromDer as _; "
      "gen impl<'ber> tlvcore::FromDer<'ber, #error> for @Self where #predicates { "
      "  fn from_der(bytes: &'ber [u8]) -> tlvcore::ParseResult<'ber, Self, #error> { "
      "    #body "
      "  } "
      "}",
      {{"error", &error_ty}, {"predicates", &predicates}, {"body", &body}});
}

}  // namespace tlv
