// The two impls every decoding derive emits: the TryFrom<Any> conversion
// (BER content statements for a sequence or set, or a call of the DER
// derives' content decoder; a hand-over for an alias) and the Tagged constant
// the decoders compare against.
#include "container/generators.h"
#include "syntax/quote.h"

namespace tlv {

Impl gen_tryfrom(const Container& c, const TokenStream& error_ty, bool der) {
  TokenStream names = field_names(c.fields);

  TokenStream body;
  if (der && c.kind != ContainerType::Alias) {
    // A DER derive's content decoder, by BER rules.
    body = quote("tlvcore::__private_0_1::content_from_ber::<Self, #error>(any)",
                 {{"error", &error_ty}});
  } else if (c.kind != ContainerType::Alias) {
    // Class and form count as much as the number: a [CONTEXT 16] or a
    // primitive element is no SEQUENCE.
    TokenStream content = content_statements(c, Asn1Type::Ber);
    body = quote(
        "any.header.expect_constructed(<Self as tlvcore::Tagged>::TAG)?; "
        "let i = any.data; "
        "#content "
        "::core::result::Result::Ok(Self { #names })",
        {{"content", &content}, {"names", &names}});
  } else if (c.aliases_any) {
    body = quote("::core::result::Result::Ok(Self(any))");
  } else {
    // The field type's own conversion checks the tag.
    // A constraint bounds the value read, under BER and DER alike (the DER
    // reader ends in this conversion).
    TokenStream check = constraint_check(c.fields.front(), quote("&res"));
    if (!check.empty()) append(check, quote("?;"));
    body = quote(
        "let res = ::core::convert::TryFrom::try_from(any)?; #check "
        "::core::result::Result::Ok(Self(res))",
        {{"check", &check}});
  }

  const bool content = der && c.kind != ContainerType::Alias;
  TokenStream predicates =
      decoder_predicates(c, content ? BoundsFor::FromDer : BoundsFor::TryFrom, error_ty);
  // The trait is named in the path rather than imported: a `use` of a
  // `tlvcore` path is ambiguous to rustc 1.63 beside a module of that name.
  return ber_impl_of(
      quote("::core::convert::TryFrom<tlvcore::Any<'ber>>"), std::move(predicates),
      quote("type Error = #error; "
            "fn try_from(any: tlvcore::Any<'ber>) -> tlvcore::Result<Self, #error> { "
            "  #body "
            "}",
            {{"error", &error_ty}, {"body", &body}}));
}

Emitted gen_tagged(const Container& c) {
  TokenStream tag;
  if (c.kind != ContainerType::Alias) {
    append_tokens(c.kind, tag);
  } else if (c.aliases_any) {
    // An alias of the generic element has no tag of its own.
    return {};
  } else {
    tag = quote("<#ty as tlvcore::Tagged>::TAG", {{"ty", &c.fields.front().ty.tokens}});
  }
  // Empty but for a generic alias.
  TokenStream predicates = decoder_predicates(c, BoundsFor::Tagged, {});
  // The BER reader spends no level of the nesting budget on a struct of
  // flat fields.
  TokenStream spends = holds_flat_fields(c) ? quote("const SPENDS: bool = false;") : TokenStream{};
  return ber_impl_of(
      quote("tlvcore::Tagged"), std::move(predicates),
      quote("const TAG: tlvcore::Tag = #tag; #spends", {{"tag", &tag}, {"spends", &spends}}));
}

}  // namespace tlv
