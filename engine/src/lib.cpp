// The registry of the derives and the entry path they share: parse the
// item, refuse what cannot be viewed, run the derive function and sort its
// outcome into items, a diagnostic or a stop.
#include "lib.h"

#include <cstdio>

#include "expand/finish.h"
#include "syntax/parse.h"
#include "syntax/printer.h"

namespace tlv {

namespace {

const char* const kDecodingHelpers[] = {"debug_derive", "default", "optional", "tag_explicit",
                                        "tag_implicit", "error",   "map_err",  nullptr};
// The encoder writes each field as the decoders read it, so it reads the
// same field attributes; errors are the decoders' alone.
const char* const kEncodingHelpers[] = {"debug_derive", "default",      "optional",
                                        "tag_explicit", "tag_implicit", nullptr};
const char* const kDebugOnly[] = {"debug_derive", nullptr};
// An alternative's tag sits on its variant; OPTIONAL, DEFAULT and map_err
// have no meaning for one.
const char* const kChoiceHelpers[] = {"debug_derive", "tag_explicit", "tag_implicit", "error",
                                      nullptr};
const char* const kChoiceEncodingHelpers[] = {"debug_derive", "tag_explicit", "tag_implicit",
                                              nullptr};
const char* const kEnumeratedHelpers[] = {"debug_derive", "error", nullptr};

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
      {"BerAlias", kDecodingHelpers, derive_ber_alias},
      {"DerAlias", kDecodingHelpers, derive_der_alias},
      {"BerSequence", kDecodingHelpers, derive_ber_sequence},
      {"DerSequence", kDecodingHelpers, derive_der_sequence},
      {"BerSet", kDecodingHelpers, derive_ber_set},
      {"DerSet", kDecodingHelpers, derive_der_set},
      {"ToStatic", kDebugOnly, derive_tostatic},
      {"ToDerSequence", kEncodingHelpers, derive_toder_sequence},
      {"ToDerSet", kEncodingHelpers, derive_toder_set},
      {"ToDerAlias", kEncodingHelpers, derive_toder_alias},
      {"BerChoice", kChoiceHelpers, derive_ber_choice},
      {"DerChoice", kChoiceHelpers, derive_der_choice},
      {"ToDerChoice", kChoiceEncodingHelpers, derive_toder_choice},
      {"BerEnumerated", kEnumeratedHelpers, derive_ber_enumerated},
      {"DerEnumerated", kEnumeratedHelpers, derive_der_enumerated},
      {"ToDerEnumerated", kDebugOnly, derive_toder_enumerated},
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

}  // namespace tlv
