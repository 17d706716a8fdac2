// The CHOICE derives: an enum of one-field variants, each an alternative
// told apart from the others by the tag of its element.
#include <string>

#include "container/attrs.h"
#include "container/generators.h"
#include "lib.h"
#include "syntax/quote.h"

namespace tlv {

namespace {

// The type with every lifetime 'static, or nothing when it has a type or
// const parameter: a constant outside any impl can name only such a type.
TokenStream static_self(const DeriveInput& item) {
  TokenStream name{item.ident};
  TokenStream args;
  for (const GenericParam& p : item.generics.params) {
    if (p.kind != GenericParam::Kind::Lifetime) return {};
    if (!args.empty()) args.push_back(Token::punct_token(','));
    append(args, quote("'static"));
  }
  if (args.empty()) return name;
  return quote("#name<#args>", {{"name", &name}, {"args", &args}});
}

Result<TokenStream> derive_choice(const View& view, bool der, bool decode,
                                  List<std::string>& diagnostics) {
  TLV_TRY(Container c, from_enum(view, ContainerType::Choice));
  Emitted out;
  out.add(quote("extern crate tlvcore;"));
  if (!decode) {
    // The encoder needs no tag set of its own, but two alternatives of one
    // tag cannot be written apart either; its decoder derive checks them.
    out.add(gen_choice_toder(c));
    return finish_and_print(view, std::move(out), diagnostics);
  }
  // Two alternatives of one tag fail the tag set's evaluation; a type that
  // can be named here has it evaluated where it is declared, a generic one
  // where it is first decoded.
  TokenStream self_ty = static_self(view.item);
  if (!self_ty.empty()) {
    out.add(quote("const _: &tlvcore::TagSet = <#ty as tlvcore::Alternatives>::TAGS;",
                  {{"ty", &self_ty}}));
  }
  TLV_TRY(TokenStream error_ty, error_type(c));
  out.add(gen_choice_alternatives(c));
  out.add(gen_choice_probe(c));
  out.add(gen_choice_tryfrom(c, error_ty));
  if (der) {
    out.add(gen_choice_check(c));
    out.add(gen_choice_fromder(c, error_ty));
  }
  // The generators bound each generic alternative by what its statements
  // call on it.
  return finish_and_print(view, std::move(out), diagnostics, AddedBounds::None);
}

}  // namespace

Result<TokenStream> derive_ber_choice(const View& view, List<std::string>& diagnostics) {
  return derive_choice(view, false, true, diagnostics);
}

Result<TokenStream> derive_der_choice(const View& view, List<std::string>& diagnostics) {
  return derive_choice(view, true, true, diagnostics);
}

Result<TokenStream> derive_toder_choice(const View& view, List<std::string>& diagnostics) {
  return derive_choice(view, false, false, diagnostics);
}

}  // namespace tlv
