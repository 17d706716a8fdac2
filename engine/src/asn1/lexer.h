// ASN.1 text to tokens: references, field names (&id), numbers, the three
// string forms and the punctuation of X.680/X.681/X.682, every token with
// the line and column it starts at, comments dropped.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "support/list.h"

namespace tlv {
namespace asn1 {

// Where a token or a finding lies: 1-based line and column of a file.
struct Location {
  uint32_t line = 0;
  uint32_t column = 0;
};

// A located finding. Errors stop the module from generating; warnings say
// what was mapped to a fallback.
struct Finding {
  enum class Level : uint8_t { Error, Warning };
  Level level = Level::Error;
  std::string file;
  Location at;
  std::string message;

  // "file:line:column: error: message"
  std::string text() const;
};

enum class TokenKind : uint8_t {
  Ident,    // a type, value, class or module reference, or a keyword
  Field,    // &name, a field of an information object class
  Number,   // unsigned decimal
  CString,  // "..." with "" for a quote
  BString,  // '0101'B
  HString,  // '1F'H
  Punct,    // ::= ... .. [[ ]] and the single characters
  End,
};

struct Token {
  TokenKind kind = TokenKind::End;
  std::string_view text;  // into the module's source
  Location at;
  uint32_t offset = 0;  // byte offset of the token's start

  bool is(std::string_view punct) const {
    return (kind == TokenKind::Punct || kind == TokenKind::Ident) && text == punct;
  }
};

struct LexOutput {
  List<Token> tokens;          // ends with one End token
  List<Finding> errors;        // warnings too: text read leniently
  List<size_t> error_offsets;  // the byte offset of each
};

// Lexes a whole module text; `file` names it in the errors. Lexing goes on
// past a bad character so that one run reports every fault.
LexOutput lex_asn1(std::string_view text, const std::string& file);

// "Ident", "Number", ... for dumps.
const char* kind_name(TokenKind kind);

// One token a line: "3:1 Ident Name".
std::string dump_tokens(const List<Token>& tokens);

}  // namespace asn1
}  // namespace tlv
