// The two templates only the DER derives emit: the constraint check, which
// hands every element of the content to the check of its field's type, and
// the FromDer parser, which decodes with the DER field statements.
#include "container/generators.h"
#include "syntax/quote.h"

namespace tlv {

TokenStream gen_checkconstraints(const Container& c) {
  TokenStream body;
  if (c.kind == ContainerType::Alias) {
    if (c.aliases_any) return {};
    // The field type's check is the whole result, so no `?` and no `;`.
    body = quote("any.tag().assert_eq(Self::TAG)?; <#ty>::check_constraints(any)",
                 {{"ty", &c.fields.front().ty.tokens}});
  } else {
    // One element per declared field, whether or not the field is optional;
    // trailing content is not looked at.
    TokenStream checks;
    for (const FieldInfo& f : c.fields) {
      append(checks, quote("let (rem, any) = Any::from_der(rem)?; "
                           "<#ty as CheckDerConstraints>::check_constraints(&any)?;",
                           {{"ty", &f.ty.tokens}}));
    }
    body = quote("any.tag().assert_eq(Self::TAG)?; let rem = &any.data; #checks Ok(())",
                 {{"checks", &checks}});
  }

  // `Any` and `Any::from_der` come into scope through the `use` items of the
  // TryFrom and FromDer templates of the same block.
  TokenStream predicates = where_predicates(c);
  return quote(
      "use tlvcore::{CheckDerConstraints, Tagged}; "
      "gen impl<'ber> CheckDerConstraints for @Self where #predicates { "
      "  fn check_constraints(any: &Any) -> tlvcore::Result<()> { "
      "    #body "
      "  } "
      "}",
      {{"predicates", &predicates}, {"body", &body}});
}

TokenStream gen_fromder(const Container& c, const TokenStream& error_ty) {
  TokenStream names = field_names(c.fields);
  TokenStream statements =
      derive_ber_sequence_content(c.fields, Asn1Type::Der, c.error_attr.has_value());

  TokenStream body;
  if (c.kind != ContainerType::Alias) {
    body = quote(
        "let (rem, any) = tlvcore::Any::from_der(bytes).map_err(tlvcore::nom::Err::convert)?; "
        "any.header.assert_tag(Self::TAG).map_err(|e| tlvcore::nom::Err::Error(e.into()))?; "
        "let i = any.data; "
        "#statements "
        "Ok((rem, Self { #names }))",
        {{"statements", &statements}, {"names", &names}});
  } else if (c.aliases_any) {
    // Any object is accepted and kept as it is.
    body = quote(
        "let (rem, any) = tlvcore::Any::from_der(bytes).map_err(tlvcore::nom::Err::convert)?; "
        "Ok((rem, Self(any)))");
  } else {
    body = quote(
        "let (rem, any) = tlvcore::Any::from_der(bytes).map_err(tlvcore::nom::Err::convert)?; "
        "any.header.assert_tag(Self::TAG).map_err(|e| tlvcore::nom::Err::Error(e.into()))?; "
        "let res = TryFrom::try_from(any)?; "
        "Ok((rem, Self(res)))");
  }

  TokenStream predicates = where_predicates(c);
  return quote(
      "use tlvcore::FromDer; "
      "gen impl<'ber> tlvcore::FromDer<'ber, #error> for @Self where #predicates { "
      "  fn from_der(bytes: &'ber [u8]) -> tlvcore::ParseResult<'ber, Self, #error> { "
      "    #body "
      "  } "
      "}",
      {{"error", &error_ty}, {"predicates", &predicates}, {"body", &body}});
}

}  // namespace tlv
