// Shared by the engine's fuzz targets: the checks every outcome must pass,
// so that a wrong-but-quiet result is a finding as much as a crash is.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

#include "lib.h"
#include "syntax/lexer.h"
#include "syntax/printer.h"

namespace tlv_fuzz {

// A broken invariant must stop the run with a report libFuzzer keeps.
[[noreturn]] inline void fail(const char* what, const std::string& detail) {
  std::fprintf(stderr, "fuzz invariant broken: %s\n%s\n", what, detail.c_str());
  std::abort();
}

// What the entry promises rustc: items, a stop with a message, or
// diagnostics whose tokens are compile_error! invocations.
inline void check_expansion(const tlv::Expansion& e) {
  switch (e.status) {
    case tlv::Expansion::Status::Items:
      if (!e.message.empty()) fail("items with a message", e.message);
      break;
    case tlv::Expansion::Status::Stop:
      if (e.message.empty()) fail("a stop without a message", "");
      if (!e.tokens.empty()) fail("a stop with tokens", e.message);
      break;
    case tlv::Expansion::Status::Diagnostic:
      if (e.message.empty()) fail("a diagnostic without a message", "");
      if (e.tokens.empty()) fail("a diagnostic without tokens", e.message);
      break;
    default:
      fail("unknown status", std::to_string(static_cast<int>(e.status)));
  }
  // Whatever goes back must print as text that reads back as the same
  // trees: rustc re-reads nothing, but the debug print and tlvderive show
  // that text as the expansion.
  std::string text = tlv::print_pretty(e.tokens);
  tlv::LexResult again = tlv::lex(text);
  if (!again.errors.empty()) fail("printed output does not lex", text);
  if (!tlv::same_tokens(again.tokens, e.tokens))
    fail("printed output reads back differently", text);
}

}  // namespace tlv_fuzz
