// Readers of the helper-attribute arguments. Each returns an error value with
// the grammar's own message; the model turns it into a stop with a lead-in.
#include "container/attrs.h"

#include <cctype>
#include <cstdint>
#include <string>

#include "syntax/parse.h"
#include "syntax/printer.h"

namespace tlv {

namespace {

// The span covers the attribute's whole token run, since these errors concern its form and no
// single argument is at fault.
Error error_at(const Attribute& attr, std::string message) {
  return Error::diagnostic(std::move(message), first_span_of(attr.tokens),
                           last_span_of(attr.tokens));
}

// Argument access: only the list form carries arguments, and the argument
// parser must use all of them.
template <class T, class Parser>
Result<T> with_args(const Attribute& attr, Parser parse) {
  // A bare `#[size]` and a `#[size = 3]` are refused with different messages, and both spell the
  // attribute's path back to the user. After these two tests only the list form is left, so `args`
  // can be read.
  if (attr.style == Attribute::Style::Path) {
    return error_at(attr, "expected attribute arguments in parentheses: #[" +
                              print_compact(attr.path) + "(...)]");
  }
  if (attr.style == Attribute::Style::NameValue) {
    return error_at(attr, "expected parentheses: #[" + print_compact(attr.path) + "(...)]");
  }
  Cursor c(attr.args, last_span_of(attr.tokens));
  TLV_TRY(T value, parse(c));
  // The parser may stop early, so leftovers are refused here: `default(1, 2)` parses `1` as its
  // expression and then fails with "unexpected token" at the comma.
  TLV_CHECK(c.finish());
  return value;
}

// Tokens coming from a macro_rules fragment arrive in invisible groups; the
// grammar reads through them as if they were not there.
TokenStream flatten_invisible(const TokenStream& ts) {
  TokenStream out;
  out.reserve(ts.size());
  for (const Token& t : ts) {
    // The call recurses, so invisible groups nested in each other vanish too. A group with visible
    // delimiters is pushed whole, and what it holds is not looked into.
    if (t.is_group(Delimiter::None)) {
      append(out, flatten_invisible(t.inner()));
    } else {
      out.push_back(t);
    }
  }
  return out;
}

// A raw identifier counts even when its text is a keyword. A plain keyword or `_` does not, so
// `self 1` falls through to the number and gives "expected integer literal" instead of "Invalid
// tag class".
bool is_class_word(const Token& t) {
  if (!t.is_ident()) return false;
  if (t.raw) return true;
  return t.text() != "_" && !is_keyword(t.text());
}

// Digits of a base-10 value to u16; `digits` holds only '0'..'9'.
bool fits_u16(const std::string& digits, uint16_t& out) {
  // Leading zeros are skipped but the last digit is kept, so `000` becomes `0` and never an empty
  // string, on which `stoul` would throw.
  size_t i = 0;
  while (i + 1 < digits.size() && digits[i] == '0') ++i;
  // At most five digits reach `stoul`, so it cannot overflow. 65536 passes this length test and is
  // refused by the value test below.
  if (digits.size() - i > 5) return false;
  unsigned long value = std::stoul(digits.substr(i));
  if (value > 65535) return false;
  out = static_cast<uint16_t>(value);
  return true;
}

// Reads an optional class word and then the number, with context-specific as the class when no
// word is given. Tokens after the number are left for the caller's `finish()` to refuse.
Result<std::pair<Asn1TagClass, uint16_t>> tag_args(Cursor& c) {
  Asn1TagClass tag_class = Asn1TagClass::ContextSpecific;
  if (const Token* word = c.peek(); word && is_class_word(*word)) {
    std::string upper = word->ident_string();
    // The comparison ignores case: `universal 16` and `Private 7` are both accepted.
    for (char& ch : upper) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    if (upper == "UNIVERSAL") {
      tag_class = Asn1TagClass::Universal;
    } else if (upper == "APPLICATION") {
      tag_class = Asn1TagClass::Application;
    } else if (upper == "PRIVATE") {
      tag_class = Asn1TagClass::Private;
    } else {
      // The default class has no word of its own, so `CONTEXT_SPECIFIC 1` ends here too.
      return Error::diagnostic("Invalid tag class", word->span, word->span);
    }
    c.next();
  }

  const Token* tok = c.peek();
  bool negative = false;
  // A minus is noted only when an integer literal follows it. Otherwise `tok` stays on the sign,
  // `digits` stays empty and the error is the general one about a missing literal.
  if (tok && tok->is_punct('-') && c.peek(1) && c.peek(1)->is_literal() &&
      !int_literal_base10(c.peek(1)->text()).empty()) {
    negative = true;
    tok = c.peek(1);
  }
  std::string digits = tok && tok->is_literal() ? int_literal_base10(tok->text()) : std::string();
  if (digits.empty()) return c.error("expected integer literal");
  Span span = tok->span;
  c.next();
  // The sign itself is the fault, whatever the number: `-0` is refused like `-1`. The error is
  // placed at the literal, not at the sign.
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

// One bound of a constraint: an integer literal, negative with `-`, or
// the word MIN or MAX for an open end (`open` set, `word` checked).
Result<Optional<int64_t>> constraint_bound(Cursor& c, const char* word) {
  const Token* tok = c.peek();
  if (tok && tok->is_ident() && (tok->is_ident("MIN") || tok->is_ident("MAX"))) {
    // Each end accepts only its own word, so `size(MAX)` fails with "expected MIN or a number".
    if (!tok->is_ident(word)) return c.error(std::string("expected ") + word + " or a number");
    c.next();
    return Optional<int64_t>{};
  }
  bool negative = false;
  if (tok && tok->is_punct('-')) {
    negative = true;
    tok = c.peek(1);
  }
  std::string digits = tok && tok->is_literal() ? int_literal_base10(tok->text()) : std::string();
  if (digits.empty()) {
    // Stepping over the sign makes the error speak of what follows it: a lone `-` reports the end
    // of input.
    if (negative) c.next();
    return c.error("expected integer literal");
  }
  const Span span = tok->span;
  if (negative) c.next();
  c.next();
  size_t i = 0;
  while (i + 1 < digits.size() && digits[i] == '0') ++i;
  // i64 holds 19 digits: one more may only be its least value.
  if (digits.size() - i > 19 && !(negative && digits.substr(i) == "9223372036854775808")) {
    return Error::diagnostic("number too large to fit in target type", span, span);
  }
  // The magnitude 9223372036854775808 has no positive int64_t, so it cannot take the
  // convert-then-negate path below.
  if (negative && digits.substr(i) == "9223372036854775808") {
    return Optional<int64_t>{INT64_MIN};
  }
  // At most 19 digits are left here, which an unsigned 64-bit value can hold, so `stoull` cannot
  // overflow. The next test refuses those above INT64_MAX, such as the magnitude of
  // -9223372036854775809.
  unsigned long long value = std::stoull(digits.substr(i));
  if (value > static_cast<unsigned long long>(INT64_MAX)) {
    return Error::diagnostic("number too large to fit in target type", span, span);
  }
  const int64_t v = static_cast<int64_t>(value);
  return Optional<int64_t>{negative ? -v : v};
}

// Only looks ahead and consumes nothing. The second dot's spacing is not tested here; the caller
// needs it to recognise `..=`.
bool at_dots(Cursor& c) {
  const Token* a = c.peek();
  const Token* b = c.peek(1);
  return a && b && a->is_punct('.') && a->spacing == Spacing::Joint && b->is_punct('.');
}

// Reads the lower bound unless the text starts with `..`, then the dots and the upper bound, and
// checks the pair last. For `1..=64` it takes 1, both dots, the joined `=` and then 64.
Result<FieldConstraint> constraint_args(Cursor& c, bool size) {
  FieldConstraint out;
  out.size = size;
  const Span first = c.peek() ? c.peek()->span : Span{};
  auto take = [](const Optional<int64_t>& bound, bool& has, int64_t& value) {
    has = bound.has_value();
    value = has ? *bound : 0;
  };
  if (!at_dots(c)) {
    TLV_TRY(Optional<int64_t> low, constraint_bound(c, "MIN"));
    take(low, out.has_min, out.min);
    // A single number sets both ends: `8` becomes 8..8.
    if (c.eof()) {
      // `N` alone: exactly N.
      if (!out.has_min) return Error::diagnostic("MIN alone bounds nothing", first, first);
      out.has_max = true;
      out.max = out.min;
    }
  }
  if (!c.eof()) {
    if (!at_dots(c)) return c.error("expected `..=` or `..`");
    // `at_dots` has just shown that this token exists. It is kept because its spacing is needed
    // after both dots are consumed.
    const Token& second = c.stream()[c.position() + 1];
    c.next();
    c.next();
    // The `=` must touch the second dot. In `.. =5` it is left in place and then refused as a
    // bound.
    const bool inclusive = second.spacing == Spacing::Joint && c.peek() && c.peek()->is_punct('=');
    if (inclusive) c.next();
    if (!c.eof()) {
      const Span at = c.peek()->span;
      TLV_TRY(Optional<int64_t> high, constraint_bound(c, "MAX"));
      take(high, out.has_max, out.max);
      // An open end passes without `=`, because `MAX` leaves `has_max` false: `1..MAX` is accepted
      // and `1..64` is not.
      if (out.has_max && !inclusive) {
        return Error::diagnostic("ASN.1 bounds are inclusive: write `..=` before the upper bound",
                                 at, at);
      }
    } else if (inclusive) {
      return c.error("expected the upper bound");
    }
  }
  const int64_t kMaxSize = 0xffffffffLL;
  if (size && out.has_min && out.min < 0) {
    return Error::diagnostic("a SIZE is not negative", first, first);
  }
  if (size && ((out.has_max && out.max > kMaxSize) || (out.has_min && out.min > kMaxSize))) {
    return Error::diagnostic("a SIZE bound above 4294967295", first, first);
  }
  if (out.has_min && out.has_max && out.min > out.max) {
    return Error::diagnostic("the lower bound is above the upper one", first, first);
  }
  // This must come before a size gets its implied lower bound of 0, or `size(..)` would pass as
  // bounded.
  if (!out.has_min && !out.has_max) {
    return Error::diagnostic("`..` alone bounds nothing: give a bound", first, first);
  }
  // A size has no MIN: it counts from 0.
  if (size) out.has_min = true;
  return out;
}

}  // namespace

Result<FieldConstraint> read_constraint_arg(const Attribute& attr, bool size) {
  if (attr.style != Attribute::Style::List) {
    // The attribute is not a list here, so `with_args` returns one of its form errors and the
    // lambda is never run.
    return with_args<FieldConstraint>(attr, [size](Cursor& c) { return constraint_args(c, size); });
  }
  TokenStream flat = flatten_invisible(attr.args);
  Cursor c(flat, last_span_of(attr.tokens));
  TLV_TRY(FieldConstraint value, constraint_args(c, size));
  TLV_CHECK(c.finish());
  return value;
}

Result<TokenStream> read_expr_arg(const Attribute& attr) {
  return with_args<TokenStream>(attr, [](Cursor& c) { return parse_expr(c); });
}

Result<std::pair<Asn1TagClass, uint16_t>> read_tag_arg(const Attribute& attr) {
  if (attr.style != Attribute::Style::List) {
    return with_args<std::pair<Asn1TagClass, uint16_t>>(attr, tag_args);
  }
  return parse_tag_args(attr.args);
}

// Flattening first lets a number that arrives inside an invisible group be seen as a plain
// literal.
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
    // The joint spacing makes the two colons one `::` path separator.
    ty.push_back(Token::punct_token(':', Spacing::Joint));
    ty.push_back(Token::punct_token(':'));
    ty.push_back(Token::ident("Error"));
    return ty;
  }
  auto meta = get_attribute_meta(*c.error_attr);
  // The error becomes a stop, with the lead-in put before the reader's own message.
  if (!meta) return meta.error().into_stop("Invalid error attribute format");
  return meta;
}

}  // namespace tlv
