// Text to token trees, agreeing with rustc's lexer: doc comments become
// `#[doc = "..."]` attributes as proc_macro delivers them, a lifetime is a
// joint '\'' and an identifier, a leading minus is punctuation.
#pragma once

#include <string>
#include <string_view>

#include "support/list.h"
#include "syntax/token.h"

namespace tlv {

struct LexError {
  std::string message;
  size_t offset = 0;  // byte offset into the text
};

struct LexResult {
  TokenStream tokens;
  List<LexError> errors;  // empty on success
};

// Spans are `first_span_id + byte offset of the token`, so a caller that
// keeps the text can turn a span back into a line and column; with
// first_span_id 0 every token gets the call site.
LexResult lex(std::string_view text, uint32_t first_span_id = 0);

}  // namespace tlv
