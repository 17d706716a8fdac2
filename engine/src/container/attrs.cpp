// Readers of the helper-attribute arguments. Each returns an error value with
// the grammar's own message; the model turns it into a stop with a lead-in.
#include "container/attrs.h"

#include <cctype>
#include <string>

#include "syntax/parse.h"
#include "syntax/printer.h"

namespace tlv {

namespace {

// Marks the attribute's tokens from first to last, because the forms refused here have no argument
// token of their own to point at.
Error error_at(const Attribute& attr, std::string message) {
  return Error::diagnostic(std::move(message), first_span_of(attr.tokens),
                           last_span_of(attr.tokens));
}

// Argument access: only the list form carries arguments, and the argument
// parser must use all of them.
template <class T, class Parser>
Result<T> with_args(const Attribute& attr, Parser parse) {
  if (attr.style == Attribute::Style::Path) {
    return error_at(attr, "expected attribute arguments in parentheses: #[" +
                              print_compact(attr.path) + "(...)]");
  }
  if (attr.style == Attribute::Style::NameValue) {
    return error_at(attr, "expected parentheses: #[" + print_compact(attr.path) + "(...)]");
  }
  Cursor c(attr.args, last_span_of(attr.tokens));
  TLV_TRY(T value, parse(c));
  // Leftover tokens are an error even after a good parse: `default(1, 2)` reads `1` and then stops
  // here at the comma with "unexpected token".
  TLV_CHECK(c.finish());
  return value;
}

// Tokens coming from a macro_rules fragment arrive in invisible groups; the
// grammar reads through them as if they were not there.
TokenStream flatten_invisible(const TokenStream& ts) {
  // Recurses only into invisible groups, so nested ones open at any depth, while a group with
  // visible delimiters is copied whole with its contents untouched.
  TokenStream out;
  out.reserve(ts.size());
  for (const Token& t : ts) {
    if (t.is_group(Delimiter::None)) {
      append(out, flatten_invisible(t.inner()));
    } else {
      out.push_back(t);
    }
  }
  return out;
}

// Decides whether a token is judged as a class name at all. For `self 1` the answer is no, so the
// caller looks for a number there; `UNIVERSAL_ 1` is a word and is refused as a class. A raw
// identifier counts even when its text is a keyword.
bool is_class_word(const Token& t) {
  if (!t.is_ident()) return false;
  if (t.raw) return true;
  return t.text() != "_" && !is_keyword(t.text());
}

// Digits of a base-10 value to u16; `digits` holds only '0'..'9'.
bool fits_u16(const std::string& digits, uint16_t& out) {
  // Skips leading zeros but keeps the last digit, so "000000000042" becomes "42" and "000" becomes
  // "0".
  size_t i = 0;
  while (i + 1 < digits.size() && digits[i] == '0') ++i;
  // Must come before the conversion: std::stoul throws on a value out of its range, while five
  // digits give at most 99999.
  if (digits.size() - i > 5) return false;
  unsigned long value = std::stoul(digits.substr(i));
  if (value > 65535) return false;
  out = static_cast<uint16_t>(value);
  return true;
}

Result<std::pair<Asn1TagClass, uint16_t>> tag_args(Cursor& c) {
  // Stands when no class word comes first, as in `tag_explicit(0)`.
  Asn1TagClass tag_class = Asn1TagClass::ContextSpecific;
  if (const Token* word = c.peek(); word && is_class_word(*word)) {
    std::string upper = word->ident_string();
    for (char& ch : upper) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    if (upper == "UNIVERSAL") {
      tag_class = Asn1TagClass::Universal;
    } else if (upper == "APPLICATION") {
      tag_class = Asn1TagClass::Application;
    } else if (upper == "PRIVATE") {
      tag_class = Asn1TagClass::Private;
    } else {
      return Error::diagnostic("Invalid tag class", word->span, word->span);
    }
    c.next();
  }

  const Token* tok = c.peek();
  bool negative = false;
  // A minus counts as a sign only before an integer literal. Any negative number is then refused,
  // `-0` included, with the span of the literal and not of the sign.
  if (tok && tok->is_punct('-') && c.peek(1) && c.peek(1)->is_literal() &&
      !int_literal_base10(c.peek(1)->text()).empty()) {
    negative = true;
    tok = c.peek(1);
  }
  std::string digits = tok && tok->is_literal() ? int_literal_base10(tok->text()) : std::string();
  if (digits.empty()) return c.error("expected integer literal");
  Span span = tok->span;
  c.next();
  if (negative) {
    c.next();
    return Error::diagnostic("invalid digit found in string", span, span);
  }
  uint16_t number = 0;
  if (!fits_u16(digits, number)) {
    return Error::diagnostic("number too large to fit in target type", span, span);
  }
  return std::make_pair(tag_class, number);
}

}  // namespace

Result<TokenStream> read_expr_arg(const Attribute& attr) {
  return with_args<TokenStream>(attr, [](Cursor& c) { return parse_expr(c); });
}

Result<std::pair<Asn1TagClass, uint16_t>> read_tag_arg(const Attribute& attr) {
  if (attr.style != Attribute::Style::List) {
    // Taken for its error only: with_args refuses both other forms before tag_args could run.
    return with_args<std::pair<Asn1TagClass, uint16_t>>(attr, tag_args);
  }
  return parse_tag_args(attr.args);
}

Result<std::pair<Asn1TagClass, uint16_t>> parse_tag_args(const TokenStream& args) {
  TokenStream flat = flatten_invisible(args);
  Cursor c(flat);
  TLV_TRY(auto value, tag_args(c));
  TLV_CHECK(c.finish());
  return value;
}

Result<TokenStream> get_attribute_meta(const Attribute& attr) {
  if (attr.style != Attribute::Style::List) {
    return error_at(attr, "Invalid error attribute format");
  }
  return attr.args;
}

Result<TokenStream> error_type(const Container& c) {
  if (!c.error_attr) {
    TokenStream ty;
    ty.push_back(Token::ident("tlvcore"));
    // Joint spacing ties the two colons into one `::`.
    ty.push_back(Token::punct_token(':', Spacing::Joint));
    ty.push_back(Token::punct_token(':'));
    ty.push_back(Token::ident("Error"));
    return ty;
  }
  auto meta = get_attribute_meta(*c.error_attr);
  // Adds the lead-in, so the text reads "Invalid error attribute format: Error(...)".
  if (!meta) return meta.error().into_stop("Invalid error attribute format");
  return meta;
}

}  // namespace tlv
