// The sequence derives: BerSequence and DerSequence, the decoding path they
// share with the set and alias derives, and the one ToDer impl ToDerSequence
// and ToDerSet share.
#include <string>

#include "container/attrs.h"
#include "container/generators.h"
#include "expand/finish.h"
#include "lib.h"
#include "support/list.h"
#include "syntax/quote.h"

namespace tlv {

Result<TokenStream> finish_and_print(const View& view, const TokenStream& templates,
                                     List<std::string>& diagnostics, AddedBounds bounds) {
  TLV_TRY(Finished finished, finish(view, templates, bounds));
  diagnostics.append(finished.diagnostics.begin(), finished.diagnostics.end());
  if (has_debug_derive(view.item)) debug_print(finished.tokens, "");
  return std::move(finished.tokens);
}

namespace {

bool bounds_ber(const WherePredicate& p) {
  return p.kind == WherePredicate::Kind::Lifetime && p.bounded.size() == 2 &&
         p.bounded[0].is_punct('\'') && p.bounded[1].is_ident("ber");
}

// Marks the fields whose types mention a parameter of the item: the
// generators bound each of them by what its statements call.
void mark_generic_fields(const View& view, Container& c) {
  const List<Binding>& bindings = view.variants.front().bindings;
  for (size_t k = 0; k < c.fields.size() && k < bindings.size(); ++k) {
    c.fields[k].generic = bindings[k].mentions_any;
  }
}

}  // namespace

Result<TokenStream> derive_decoding(const View& view, ContainerType kind, bool der,
                                    List<std::string>& diagnostics) {
  const DeriveInput& item = view.item;
  if (item.data != DeriveInput::Data::Struct) return Error::stop("Unsupported type, cannot derive");
  TLV_TRY(Container c, from_datastruct(item.fields, item, kind));
  if (kind == ContainerType::Alias) {
    // An alias reads its field as the field's type does; a tag there would
    // be written by ToDerAlias and not read here.
    for (const Attribute& a : item.fields.fields.front().attrs) {
      if (a.is("tag_explicit") || a.is("tag_implicit")) {
        return Error::diagnostic(
            "an alias decodes its field by the field's type: put the tag in the type "
            "(`TaggedExplicit<T, Error, N>`, `TaggedImplicit<T, Error, N>`) rather than on the "
            "field",
            first_span_of(a.tokens), last_span_of(a.tokens));
      }
    }
  }
  mark_generic_fields(view, c);
  // «E» is settled before any generator runs, so a malformed `error`
  // attribute stops the derive before there is output, and the generators
  // need not fail.
  TLV_TRY(TokenStream error_ty, error_type(c));

  TokenStream templates = quote("extern crate tlvcore;");
  TLV_TRY(TokenStream tag_checks, gen_component_tag_checks(c));
  append(templates, tag_checks);
  append(templates, gen_tryfrom(c, error_ty, der));
  append(templates, gen_tagged(c));
  if (der) {
    append(templates, gen_decode_content(c, error_ty));
    append(templates, gen_checkconstraints(c, error_ty));
    append(templates, gen_fromder(c, error_ty));
  }
  // A field's type must implement what its statements call, which is not
  // the template's trait: the generators bound each generic field.
  return finish_and_print(view, templates, diagnostics, AddedBounds::None);
}

Result<TokenStream> derive_ber_sequence(const View& view, List<std::string>& diagnostics) {
  return derive_decoding(view, ContainerType::Sequence, false, diagnostics);
}

Result<TokenStream> derive_der_sequence(const View& view, List<std::string>& diagnostics) {
  return derive_decoding(view, ContainerType::Sequence, true, diagnostics);
}

Result<TokenStream> derive_toder_sequence(const View& view, List<std::string>& diagnostics) {
  return derive_toder_struct(view, ContainerType::Sequence, diagnostics);
}

Result<TokenStream> derive_toder_struct(const View& view, ContainerType kind,
                                        List<std::string>& diagnostics) {
  const DeriveInput& item = view.item;
  if (item.data != DeriveInput::Data::Struct) return Error::stop("Unsupported type, cannot derive");
  TLV_TRY(Container c, from_datastruct(item.fields, item, kind));
  mark_generic_fields(view, c);

  // The encoder borrows nothing for 'ber, so the model's outlives bound on it
  // is left out; the struct's own lifetimes come in through finishing. The
  // field statements need ToDer of every generic field, in both impls.
  TokenStream predicates;
  auto add = [&](const TokenStream& p) {
    if (!predicates.empty()) predicates.push_back(Token::punct_token(','));
    append(predicates, p);
  };
  for (const WherePredicate& p : c.extra_predicates) {
    if (!bounds_ber(p)) add(p.tokens);
  }
  for (const FieldInfo& f : c.fields) {
    if (f.generic) add(quote("#ty: tlvcore::ToDer", {{"ty", &f.ty.tokens}}));
  }
  TokenStream len = gen_to_der_len(c);
  TokenStream header = gen_write_der_header(c);
  // A SET's components go out sorted by their tags, which for an untagged
  // CHOICE or Any only the value knows.
  TokenStream content =
      kind == ContainerType::Set ? gen_write_der_set_content(c) : gen_write_der_content(c);
  TokenStream fields = gen_encode_fields(c, predicates);
  TLV_TRY(TokenStream tag_checks, gen_component_tag_checks(c));
  TokenStream templates = quote(
      "extern crate tlvcore; "
      "#tag_checks "
      "#[cfg(feature = \"std\")] "
      "gen impl tlvcore::ToDer for @Self where #predicates { #len #header #content } "
      "#[cfg(feature = \"std\")] "
      "#fields",
      {{"tag_checks", &tag_checks},
       {"predicates", &predicates},
       {"len", &len},
       {"header", &header},
       {"content", &content},
       {"fields", &fields}});
  return finish_and_print(view, templates, diagnostics, AddedBounds::None);
}

}  // namespace tlv
