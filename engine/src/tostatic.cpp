// The ToStatic derive: one match arm per variant that binds every field by
// reference, converts each with its own to_static and builds the variant
// again, under an impl whose Owned type has every lifetime set to 'static.
#include <string>

#include "container/messages.h"
#include "expand/finish.h"
#include "lib.h"
#include "syntax/printer.h"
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

// "type Owned = «name»<'static, ..., T, N>;": every lifetime parameter
// becomes 'static, type and const parameters stay as they are.
TokenStream owned_type(const DeriveInput& item) {
  TokenStream name{item.ident};
  TokenStream args;
  for (const GenericParam& p : item.generics.params) {
    if (!args.empty()) args.push_back(Token::punct_token(','));
    if (p.kind == GenericParam::Kind::Lifetime) {
      append(args, quote("'static"));
    } else {
      append(args, p.name);
    }
  }
  if (args.empty()) return quote("type Owned = #name;", {{"name", &name}});
  return quote("type Owned = #name<#args>;", {{"name", &name}, {"args", &args}});
}

// A type parameter stays in the owned type, so each must be its own owned
// copy: `T: ToStatic<Owned = T> + 'static` (a u32 or an OctetString<'static> is;
// older compilers do not infer the lifetime from the associated type).
TokenStream type_param_predicates(const DeriveInput& item) {
  TokenStream out;
  for (const GenericParam& p : item.generics.params) {
    if (p.kind != GenericParam::Kind::Type) continue;
    if (!out.empty()) out.push_back(Token::punct_token(','));
    append(out,
           quote("#param: ::tlvcore::ToStatic<Owned = #param> + 'static", {{"param", &p.name}}));
  }
  return out;
}

// A reference field other than `&'static`: the copy would have to be a
// reference that outlives the data, and the runtime's owned copy of a
// slice or `str` is a `Vec` or `String` instead, which rustc reports as a
// mismatch at the derive. Said at the field, with the types that can own.
bool borrows(const Type& ty) {
  const Type* at = &ty;
  if (at->kind == Type::Kind::Group || at->kind == Type::Kind::Paren) {
    // A fragment's group holds the type whole; its kind is the first token's.
    const TokenStream& ts = at->tokens;
    if (ts.size() == 1 && ts[0].is_group(Delimiter::None)) {
      const TokenStream& inner = ts[0].inner();
      return !inner.empty() && inner[0].is_punct('&') &&
             !(inner.size() > 2 && inner[1].is_punct('\'') && inner[2].is_ident("static"));
    }
    return false;
  }
  if (at->kind != Type::Kind::Reference) return false;
  const TokenStream& ts = at->tokens;
  return !(ts.size() > 2 && ts[1].is_punct('\'') && ts[2].is_ident("static"));
}

}  // namespace

Result<TokenStream> derive_tostatic(const View& view, List<std::string>& diagnostics) {
  Sink sink;
  for (const VariantView& variant : view.variants) {
    for (const Binding& b : variant.bindings) {
      if (!borrows(b.field->ty)) continue;
      const std::string name =
          b.field->ident ? b.field->ident->ident_string() : std::to_string(b.index);
      sink.report(MessageId::ToStaticBorrowed, first_span_of(b.field->ty.tokens),
                  b.field->last_span, {name, print_compact(b.field->ty.tokens)});
    }
  }
  if (!sink.empty()) return std::move(sink).into_error();
  TokenStream arms;
  for (const VariantView& variant : view.variants) append(arms, arm(variant));
  TokenStream owned = owned_type(view.item);

  Emitted out;
  out.add(quote("use ::tlvcore::ToStatic as _;"));
  out.add(impl_of(quote("::tlvcore::ToStatic"), type_param_predicates(view.item),
                  quote("#owned "
                        "fn to_static(&self) -> Self::Owned { "
                        "  match *self { #arms } "
                        "}",
                        {{"owned", &owned}, {"arms", &arms}})));
  // A bound "«field type»: ToStatic" would hide the field's impl and with
  // it what the field's Owned is, which the constructor relies on; the
  // parameters' own predicates let every field's impl apply.
  return finish_and_print(view, std::move(out), diagnostics, AddedBounds::None, "TS: ");
}

}  // namespace tlv
