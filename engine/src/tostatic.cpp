// The ToStatic derive: one match arm per variant that binds every field by
// reference, converts each with its own to_static and builds the variant
// again, under an impl whose Owned type has every lifetime set to 'static.
#include <string>

#include "expand/finish.h"
#include "lib.h"
#include "syntax/quote.h"

namespace tlv {

namespace {

// The converted value of field `index`; a call-site name, so it cannot
// clash with anything the user wrote.
TokenStream converted(size_t index) {
  return TokenStream{Token::ident("_" + std::to_string(index))};
}

TokenStream arm(const VariantView& variant) {
  TokenStream pattern_fields;
  TokenStream conversions;
  TokenStream value_fields;
  const bool named = variant.fields->style == Fields::Style::Named;
  for (const Binding& b : variant.bindings) {
    TokenStream binding{b.name};
    TokenStream value = converted(b.index);
    if (named) {
      TokenStream field_name{*b.field->ident};
      append(pattern_fields,
             quote("#field: ref #binding,", {{"field", &field_name}, {"binding", &binding}}));
      append(value_fields, quote("#field: #value,", {{"field", &field_name}, {"value", &value}}));
    } else {
      append(pattern_fields, quote("ref #binding,", {{"binding", &binding}}));
      append(value_fields, quote("#value,", {{"value", &value}}));
    }
    append(conversions,
           quote("let #value = #binding.to_static();", {{"value", &value}, {"binding", &binding}}));
  }

  TokenStream pattern;
  TokenStream constructor;
  switch (variant.fields->style) {
    case Fields::Style::Named:
      pattern = quote("#path { #fields }", {{"path", &variant.path}, {"fields", &pattern_fields}});
      constructor =
          quote("#path { #fields }", {{"path", &variant.path}, {"fields", &value_fields}});
      break;
    case Fields::Style::Unnamed:
      pattern = quote("#path(#fields)", {{"path", &variant.path}, {"fields", &pattern_fields}});
      constructor = quote("#path(#fields)", {{"path", &variant.path}, {"fields", &value_fields}});
      break;
    case Fields::Style::Unit:
      pattern = variant.path;
      constructor = variant.path;
      break;
  }
  return quote(
      "#pattern => { #conversions #constructor }",
      {{"pattern", &pattern}, {"conversions", &conversions}, {"constructor", &constructor}});
}

// "type Owned = «name»<'static, ...>;", one 'static per lifetime parameter;
// type and const parameters are not written.
TokenStream owned_type(const DeriveInput& item) {
  TokenStream name{item.ident};
  TokenStream lifetimes;
  for (const GenericParam& p : item.generics.params) {
    if (p.kind != GenericParam::Kind::Lifetime) continue;
    if (!lifetimes.empty()) lifetimes.push_back(Token::punct_token(','));
    append(lifetimes, quote("'static"));
  }
  if (lifetimes.empty()) return quote("type Owned = #name;", {{"name", &name}});
  return quote("type Owned = #name<#lifetimes>;", {{"name", &name}, {"lifetimes", &lifetimes}});
}

}  // namespace

Result<TokenStream> derive_tostatic(const View& view, List<std::string>& diagnostics) {
  const bool debug = has_debug_derive(view.item);

  TokenStream arms;
  for (const VariantView& variant : view.variants) append(arms, arm(variant));
  TokenStream owned = owned_type(view.item);

  TokenStream tmpl = quote(
      "gen impl tlvcore::ToStatic for @Self { "
      "  #owned "
      "  fn to_static(&self) -> Self::Owned { "
      "    match *self { #arms } "
      "  } "
      "}",
      {{"owned", &owned}, {"arms", &arms}});

  TLV_TRY(Finished finished, finish(view, tmpl));
  for (std::string& d : finished.diagnostics) diagnostics.push_back(std::move(d));
  if (debug) debug_print(finished.tokens, "TS: ");
  return std::move(finished.tokens);
}

}  // namespace tlv
