// The registry of the derives and the entry path they share: parse the
// item, refuse what cannot be viewed, run the derive function and sort its
// outcome into items, a diagnostic or a stop; and the plumbing the derive
// functions share: the decoding and encoding paths of the structs, and the
// finishing and debug print of every derive's impls.
#include "lib.h"

#include <cstdio>

#include "container/attrs.h"
#include "container/generators.h"
#include "expand/finish.h"
#include "syntax/parse.h"
#include "syntax/printer.h"
#include "syntax/quote.h"

namespace tlv {

namespace {

#define TLV_HELPERS(list, ...) const char* const list[] = {__VA_ARGS__, nullptr};
#define TLV_DERIVE(name, function, helpers)
#include "derives.def"
#undef TLV_DERIVE
#undef TLV_HELPERS

TokenStream diagnostic_tokens(const Error& error, std::string& messages) {
  TokenStream out;
  for (const Diagnostic& d : error.messages) {
    append(out, compile_error(d.message, d.start, d.end));
    if (!messages.empty()) messages += '\n';
    messages += d.message;
  }
  return out;
}

Expansion refuse(const Error& error) {
  Expansion e;
  if (error.messages.empty()) {
    e.status = Expansion::Status::Stop;
    e.message = "internal error: a failure without a message";
    return e;
  }
  if (error.is_stop()) {
    e.status = Expansion::Status::Stop;
    e.message = error.message();
    return e;
  }
  e.status = Expansion::Status::Diagnostic;
  e.tokens = diagnostic_tokens(error, e.message);
  return e;
}

}  // namespace

const List<DeriveInfo>& registry() {
  static const List<DeriveInfo> derives = {
#define TLV_HELPERS(list, ...)
#define TLV_DERIVE(name, function, helpers) {#name, helpers, function},
#include "derives.def"
#undef TLV_DERIVE
#undef TLV_HELPERS
  };
  return derives;
}

const DeriveInfo* find_derive(std::string_view name) {
  for (const DeriveInfo& d : registry()) {
    if (name == d.name) return &d;
  }
  return nullptr;
}

Prepared prepare(const TokenStream& input) {
  Prepared p;
  auto item = parse_derive_input(input);
  if (!item) {
    // Whatever the parser reports is positioned at the offending tokens.
    Error error = item.error();
    error.kind = Error::Kind::Diagnostic;
    p.refusal = refuse(error);
    return p;
  }
  auto view = make_view(std::move(*item));
  if (!view) {
    p.refusal = refuse(view.error());
    return p;
  }
  p.view = std::move(*view);
  return p;
}

Expansion expand(const DeriveInfo& derive, const View& view) {
  List<std::string> diagnostics;
  auto tokens = derive.derive(view, diagnostics);
  if (!tokens) return refuse(tokens.error());

  Expansion e;
  e.tokens = std::move(*tokens);
  if (!diagnostics.empty()) {
    e.status = Expansion::Status::Diagnostic;
    for (const std::string& m : diagnostics) {
      if (!e.message.empty()) e.message += '\n';
      e.message += m;
    }
  }
  return e;
}

Expansion expand(const DeriveInfo& derive, const TokenStream& input) {
  Prepared p = prepare(input);
  if (!p.view) return std::move(p.refusal);
  return expand(derive, *p.view);
}

bool has_debug_derive(const DeriveInput& item) {
  for (const Attribute& a : item.attrs) {
    if (a.is("debug_derive")) return true;
  }
  return false;
}

void debug_print(const TokenStream& finished, const char* prefix) {
  std::string text = prefix;
  text += print_pretty(finished);
  // The laid-out text already ends in a line feed; the print ends in one.
  if (text.empty() || text.back() != '\n') text += '\n';
  // One write, so that prints of derives running side by side never interleave.
  std::fwrite(text.data(), 1, text.size(), stderr);
  std::fflush(stderr);
}

TokenStream finish_and_print(const View& view, Emitted emitted, List<std::string>& diagnostics,
                             AddedBounds bounds, const char* prefix) {
  Finished finished = finish(view, std::move(emitted), bounds);
  diagnostics.append(finished.diagnostics.begin(), finished.diagnostics.end());
  if (has_debug_derive(view.item)) debug_print(finished.tokens, prefix);
  return std::move(finished.tokens);
}

namespace {

bool bounds_ber(const WherePredicate& p) {
  return p.kind == WherePredicate::Kind::Lifetime && p.bounded.size() == 2 &&
         p.bounded[0].is_punct('\'') && p.bounded[1].is_ident("ber");
}

}  // namespace

Result<TokenStream> derive_decoding(const View& view, ContainerType kind, bool der,
                                    List<std::string>& diagnostics) {
  TLV_TRY(Container c, from_datastruct(view, kind));
  if (kind == ContainerType::Alias) {
    // An alias reads its field as the field's type does; a tag there would
    // be written by ToDerAlias and not read here.
    for (const Attribute& a : c.fields.front().syntax->attrs) {
      if (a.is("tag_explicit") || a.is("tag_implicit")) {
        return Error::diagnostic(
            "an alias decodes its field by the field's type: put the tag in the type "
            "(`TaggedExplicit<T, Error, N>`, `TaggedImplicit<T, Error, N>`) rather than on the "
            "field",
            first_span_of(a.tokens), last_span_of(a.tokens));
      }
    }
  }
  // «E» is settled before any generator runs, so a malformed `error`
  // attribute stops the derive before there is output, and the generators
  // need not fail.
  TLV_TRY(TokenStream error_ty, error_type(c));

  Emitted out;
  out.add(quote("extern crate tlvcore;"));
  TLV_TRY(TokenStream tag_checks, gen_component_tag_checks(c));
  out.add(std::move(tag_checks));
  out.add(gen_tryfrom(c, error_ty, der));
  out.add(gen_tagged(c));
  if (der) {
    out.add(gen_decode_content(c, error_ty));
    out.add(gen_checkconstraints(c, error_ty));
    out.add(gen_fromder(c, error_ty));
  }
  // A field's type must implement what its statements call, which is not
  // the impl's trait: the generators bound each generic field.
  return finish_and_print(view, std::move(out), diagnostics, AddedBounds::None);
}

Result<TokenStream> derive_toder_struct(const View& view, ContainerType kind,
                                        List<std::string>& diagnostics) {
  TLV_TRY(Container c, from_datastruct(view, kind));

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
    if (f.generic()) add(quote("#ty: tlvcore::ToDer", {{"ty", &f.ty.tokens}}));
    if (f.generic() && f.defined_by) add(defined_by_encoder_predicate(c, f));
  }
  TokenStream len = gen_to_der_len(c);
  TokenStream header = gen_write_der_header(c);
  // A SET's components go out sorted by their tags, which for an untagged
  // CHOICE or Any only the value knows.
  TokenStream content =
      kind == ContainerType::Set ? gen_write_der_set_content(c) : gen_write_der_content(c);
  Impl fields = gen_encode_fields(c, predicates);
  Impl toder = impl_of(quote("tlvcore::ToDer"), std::move(predicates), std::move(len));
  append(toder.items, std::move(header));
  append(toder.items, std::move(content));
  append(toder.items, gen_encode_into(c));
  // Both write to `std::io::Write`.
  toder.attrs = quote("#[cfg(feature = \"std\")]");
  fields.attrs = toder.attrs;
  TLV_TRY(TokenStream tag_checks, gen_component_tag_checks(c));
  Emitted out;
  out.add(quote("extern crate tlvcore;"));
  out.add(std::move(tag_checks));
  out.add(std::move(toder));
  out.add(std::move(fields));
  return finish_and_print(view, std::move(out), diagnostics, AddedBounds::None);
}

}  // namespace tlv
