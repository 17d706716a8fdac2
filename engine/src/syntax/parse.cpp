// Rust syntax from token trees: derive inputs, types, generics, where
// clauses and whole expressions. Parsers slice their result out of the input
// stream, so every node keeps the tokens exactly as written. Nesting is
// counted across groups and within one stream alike; input deeper than
// kMaxNesting is refused before it can exhaust the stack.
#include "syntax/parse.h"

#include <utility>

namespace tlv {

// ---------------------------------------------------------------------------
// Cursor

Cursor::Cursor(const TokenStream& ts, Span end_span, int depth)
    : ts_(&ts), end_span_(end_span), depth_(depth) {}

// The pointer goes straight into the stream, so it stays usable after the cursor moves on; many
// parsers below peek a group, call next(), and then open the same group through the old pointer.
// Past the end the answer is null, which callers must test.
const Token* Cursor::peek(size_t ahead) const noexcept {
  return pos_ + ahead < ts_->size() ? &(*ts_)[pos_ + ahead] : nullptr;
}

// There is no bounds check: call it only after a peek has shown that a token is there. The
// reference points into the stream, not into the cursor.
const Token& Cursor::next() noexcept { return (*ts_)[pos_++]; }

// Half-open range: `from` is included and `to` is not. Parsers note position() before they start
// and slice from there to the position they reached, so slice(3, 3) is an empty stream.
TokenStream Cursor::slice(size_t from, size_t to) const {
  return TokenStream(ts_->begin() + static_cast<std::ptrdiff_t>(from),
                     ts_->begin() + static_cast<std::ptrdiff_t>(to));
}

// Tests a prefix, not a whole operator: only the puncts before the last one must be Joint, and the
// spacing of the last is ignored. So ">" matches at `>>`, which lets nested generic lists close
// one level at a time. Use peek_exact where a longer operator must not match.
bool Cursor::peek_punct(std::string_view op) const noexcept {
  for (size_t k = 0; k < op.size(); ++k) {
    const Token* t = peek(k);
    if (!t || !t->is_punct(op[k])) return false;
    if (k + 1 < op.size() && t->spacing != Spacing::Joint) return false;
  }
  return !op.empty();
}

bool Cursor::peek_keyword(std::string_view kw) const noexcept {
  const Token* t = peek();
  return t && t->is_ident(kw);
}

namespace {

// Both halves are required: a `'` that is Joint and an identifier right behind it. A lifetime
// therefore takes up two tokens of a stream, which is why expect_lifetime steps by two.
bool is_lifetime_at(const TokenStream& ts, size_t i) noexcept {
  return i + 1 < ts.size() && ts[i].is_punct('\'') && ts[i].spacing == Spacing::Joint &&
         ts[i + 1].is_ident();
}

}  // namespace

// rustc hands a macro_rules fragment over in an invisible group, also when
// it is one identifier, literal or lifetime; these see through any number of
// them, so the single-token lookahead below reads a fragment as its tokens.
const Token* sole_token(const Token& t) noexcept {
  // A token that is not an invisible group is its own answer, whatever its kind; the caller still
  // has to check that it is an identifier.
  const Token* at = &t;
  for (int depth = 0; at->is_group(Delimiter::None); ++depth) {
    // An empty group or one with several tokens has no sole token and gives null. The size test
    // must precede the `[0]` below it.
    if (depth > kMaxNesting || at->inner().size() != 1) return nullptr;
    at = &at->inner()[0];
  }
  return at;
}

const TokenStream* invisible_lifetime(const Token& t) noexcept {
  const Token* at = &t;
  for (int depth = 0; at->is_group(Delimiter::None); ++depth) {
    const TokenStream& in = at->inner();
    // The pair is tested before the single-child rule because a lifetime is two tokens: `'a`
    // inside one group has size 2 and would otherwise be refused. A group inside a group has size
    // 1 and is followed further down.
    if (in.size() == 2 && is_lifetime_at(in, 0)) return &in;
    if (depth > kMaxNesting || in.size() != 1) return nullptr;
    at = &in[0];
  }
  // A bare `'` token ends up here, since it is no group; peek_lifetime tests that form itself.
  return nullptr;
}

bool Cursor::peek_lifetime() const noexcept {
  if (is_lifetime_at(*ts_, pos_)) return true;
  const Token* t = peek();
  return t && invisible_lifetime(*t);
}

bool Cursor::peek_plain_ident() const noexcept {
  const Token* t = peek() ? sole_token(*peek()) : nullptr;
  // A raw identifier passes even when its text is a keyword, so `r#type` is a plain identifier and
  // `type` is not.
  return t && t->is_ident() && (t->raw || !is_keyword(t->text()));
}

Status Cursor::expect_punct(std::string_view op) {
  if (!peek_punct(op)) return error("expected `" + std::string(op) + "`");
  // Each character of an operator is a token of its own, so `::` moves the cursor by two. On
  // failure the cursor has not moved, and the error points at the offending token.
  pos_ += op.size();
  return ok_status();
}

Status Cursor::expect_keyword(std::string_view kw) {
  if (!peek_keyword(kw)) return error("expected `" + std::string(kw) + "`");
  ++pos_;
  return ok_status();
}

Result<Token> Cursor::expect_ident() {
  const Token* t = peek() ? sole_token(*peek()) : nullptr;
  // Keywords are told apart first only for a clearer message; peek_plain_ident below would refuse
  // them too.
  if (t && t->is_ident() && !t->raw && is_keyword(t->text())) {
    if (t->text() == "_") return error("expected identifier, found `_`");
    return error("expected identifier, found keyword `" + std::string(t->text()) + "`");
  }
  if (!peek_plain_ident()) return error("expected identifier");
  // One step is enough even for an identifier wrapped in several invisible groups, because the
  // outermost group is a single token of this stream. What comes back is the identifier itself,
  // without its wrapping.
  ++pos_;
  return *t;
}

Result<TokenStream> Cursor::expect_lifetime() {
  if (!peek_lifetime()) return error("expected lifetime");
  // Either way the result is exactly two tokens, the `'` and the identifier. generic_param relies
  // on that when it reads the name at index 1.
  if (const TokenStream* in = invisible_lifetime((*ts_)[pos_])) {
    ++pos_;
    return *in;
  }
  pos_ += 2;
  return slice(pos_ - 2, pos_);
}

Result<Token> Cursor::expect_group(Delimiter d) {
  const Token* t = peek();
  if (!t || !t->is_group(d)) {
    // Indexed by the numeric value of Delimiter, so the order of these strings must follow the
    // order of that enum.
    static constexpr const char* kWhat[] = {"expected parentheses", "expected square brackets",
                                            "expected curly braces", "expected invisible group"};
    return error(kWhat[static_cast<int>(d)]);
  }
  return next();
}

Error Cursor::error(std::string_view what) const {
  // At the end there is no token to point at, so the span given at construction is used. For the
  // contents of a group that is the group's own span. With "expected type" the message reads
  // "unexpected end of input, expected type"; with an empty `what` the second part is left out.
  if (eof()) {
    std::string msg = "unexpected end of input";
    if (!what.empty()) msg += ", " + std::string(what);
    return Error::diagnostic(std::move(msg), end_span_, end_span_);
  }
  const Token& t = (*ts_)[pos_];
  return Error::diagnostic(what.empty() ? "unexpected token" : std::string(what), t.span, t.span);
}

Status Cursor::finish() const {
  // The empty text turns into "unexpected token", placed at the first token that was left over.
  if (!eof()) return error("");
  return ok_status();
}

namespace {

// ---------------------------------------------------------------------------
// Helpers shared by all parsers

// Replacements of single tokens of a stream, by index, in increasing order:
// how an expression's invisible operand groups become parentheses.
struct Patch {
  // Counts within the stream of one nesting level only. Every group has its own list, and record()
  // turns the inner list into a single patch of the level outside.
  size_t index;
  Token token{};
};
using Patches = List<Patch>;

TokenStream apply_patches(const Cursor& c, size_t from, size_t to, const Patches& patches) {
  TokenStream out = c.slice(from, to);
  for (const Patch& p : patches) {
    // One token replaces one token, so no index shifts. For the range 4 to 9 a patch at index 6
    // lands on out[2]; patches outside the range are passed over, since the list may cover more of
    // the stream than the slice does.
    if (p.index >= from && p.index < to) out[p.index - from] = p.token;
  }
  return out;
}

Error too_deep(const Cursor& c) {
  return Error::diagnostic("expression or type nested too deeply",
                           c.peek() ? c.peek()->span : Span{}, c.peek() ? c.peek()->span : Span{});
}

// The longest operator that begins at the cursor (its puncts joined). It is
// asked before nearly every token, so it reads the joined puncts once and
// compares only operators of their length.
std::string_view peek_operator(const Cursor& c) noexcept {
  static constexpr char kOps[][4] = {
      "<<=", ">>=", "...", "..=", "::", "->", "=>", "==", "!=", "<=", ">=", "&&",
      "||",  "+=",  "-=",  "*=",  "/=", "%=", "^=", "&=", "|=", "<<", ">>", "..",
      "=",   "<",   ">",   "!",   "+",  "-",  "*",  "/",  "%",  "^",  "&",  "|",
      "@",   ".",   ",",   ";",   ":",  "#",  "$",  "?",  "~",  "'"};
  // Three is the length of the longest operator in the table, so no more puncts than that need to
  // be read.
  char joined[3] = {};
  size_t n = 0;
  while (n < 3) {
    const Token* t = c.peek(n);
    if (!t || t->kind != Token::Kind::Punct) break;
    joined[n++] = t->punct;
    // An Alone punct still belongs to the operator but ends it: `< <` yields "<" here and `<<`
    // yields both characters.
    if (t->spacing != Spacing::Joint) break;
  }
  // Plain character compares: this runs unoptimised, where every library
  // call counts.
  for (; n > 0; --n) {
    for (const char* op : kOps) {
      // op[n] == 0 rejects operators longer than n, and the character compares reject shorter
      // ones, whose unused places are zero. When no operator has all n characters, the last one is
      // dropped: `<-` is not in the table, so the second round finds "<".
      if (op[n] == 0 && op[0] == joined[0] && (n < 2 || op[1] == joined[1]) &&
          (n < 3 || op[2] == joined[2])) {
        // The view points into the static table, so callers may keep it while the cursor moves, as
        // `c.expect_punct(op)` does.
        return std::string_view(op, n);
      }
    }
  }
  // Empty when the cursor is at the end or not on a punct, and for puncts that start no operator
  // of the table.
  return {};
}

// Exactly `op`, not the start of a longer operator (`:` but not `::`).
bool peek_exact(const Cursor& c, std::string_view op) noexcept { return peek_operator(c) == op; }

// type() reports which kind it read; callers that only need the cursor moved past the type drop
// the kind and keep the failure.
Status as_status(Result<Type::Kind> r) {
  if (!r.ok()) return r.take_failure();
  return ok_status();
}

bool is_path_keyword(const Token& t) {
  return t.is_ident("self") || t.is_ident("Self") || t.is_ident("super") || t.is_ident("crate");
}

bool peek_path_segment(const Cursor& c) {
  const Token* t = c.peek();
  // Does not look into invisible groups. A fragment at the start of a path is handled by path()
  // before it asks for a segment.
  return t && t->is_ident() && (t->raw || !is_keyword(t->text()) || is_path_keyword(*t));
}

// A recursive-descent parser over cursors. Most methods build no tree: they move the cursor past
// what they recognise, and the caller slices the tokens between the old and the new position. `d`
// is the nesting depth, raised both when entering a group and when recursing within one stream.
// After a failure the cursor stays where the error was found, so the caller must give up or
// restore a saved position.
class Parser {
 public:
  // Set by macro calls in types and in expressions alike, and not cleared by them. whole_type
  // clears and merges it to answer the question for one field.
  bool saw_macro = false;

 private:
  // True while the type after `as` is read. path_segment then leaves `<<` and `<-` to the
  // expression: `x as u64 << 2` shifts, and `x as i32 <-1` compares.
  bool in_cast_ = false;

 public:
  // --- attributes and visibility -------------------------------------------

  Result<Attribute> attribute(Cursor& c, int d) {
    Attribute a;
    size_t start = c.position();
    TLV_CHECK(c.expect_punct("#"));
    if (c.peek_punct("!")) {
      c.next();
      a.inner = true;
    }
    TLV_TRY(Token g, c.expect_group(Delimiter::Bracket));
    // The group's span becomes the end span of the inner cursor, so an attribute that stops short
    // is reported at its brackets rather than at whatever follows them.
    Cursor in(g.inner(), g.span, d + 1);
    TLV_CHECK(meta(in, d + 1, a));
    a.tokens = c.slice(start, c.position());
    return a;
  }

  // What stands inside `#[...]`: a path, alone, with a delimited list, or
  // with `= expr`. Uses up the whole cursor.
  Status meta(Cursor& c, int d, Attribute& a) {
    if (d > kMaxNesting) return too_deep(c);
    const Token* t = c.peek();
    // Only when the group is all there is: in `#[$p = 1]` more tokens follow, and the group is
    // read as a path below. The inner call fills in the same Attribute, while its `tokens` still
    // show the group as written.
    if (t && t->is_group(Delimiter::None) && !c.peek(1)) {
      // `#[$m]` with a `$m:meta` (or `$p:path`) fragment.
      c.next();
      Cursor in(t->inner(), t->span, d + 1);
      TLV_CHECK(meta(in, d + 1, a));
      return c.finish();
    }
    TLV_TRY(a.path, mod_style_path(c, d));
    // `a::b` is four tokens and `::a` is three, so a path of size one is a single identifier.
    // Otherwise `ident` stays empty and Attribute::is() matches no real name.
    if (a.path.size() == 1) a.ident = a.path[0].ident_string();
    t = c.peek();
    if (!t) {
      a.style = Attribute::Style::Path;
    } else if (t->is_group() && t->delimiter != Delimiter::None) {
      a.style = Attribute::Style::List;
      a.list_delimiter = t->delimiter;
      // The contents are handed on unparsed, because each attribute defines its own syntax inside
      // the delimiters.
      a.args = t->inner();
      c.next();
    } else if (peek_exact(c, "=")) {
      c.next();
      a.style = Attribute::Style::NameValue;
      size_t vs = c.position();
      // The value is parsed only to find where it ends. `args` is sliced from the stream itself,
      // so invisible groups in it stay as they were written.
      Patches unused;
      TLV_CHECK(expr(c, d, false, unused));
      a.args = c.slice(vs, c.position());
    }
    return c.finish();
  }

  // `a::b::c` with any identifiers, keywords included, as attribute paths
  // allow; a `$p:path` fragment comes back as the path inside it.
  Result<TokenStream> mod_style_path(Cursor& c, int d) {
    if (d > kMaxNesting) return too_deep(c);
    const Token* g = c.peek();
    if (g && g->is_group(Delimiter::None)) {
      c.next();
      Cursor in(g->inner(), g->span, d + 1);
      TLV_TRY(TokenStream inner, mod_style_path(in, d + 1));
      TLV_CHECK(in.finish());
      return inner;
    }
    size_t start = c.position();
    if (c.peek_punct("::")) c.expect_punct("::").value();
    while (true) {
      // Only is_ident() is asked, with no keyword test, and that is what lets keywords through
      // here, unlike expect_ident.
      const Token* t = c.peek() ? sole_token(*c.peek()) : nullptr;
      if (!t || !t->is_ident()) return c.error("expected identifier");
      c.next();
      if (!c.peek_punct("::")) break;
      c.expect_punct("::").value();
    }
    TokenStream path = c.slice(start, c.position());
    // An identifier fragment in the path stands there as itself.
    for (Token& t : path) {
      // The loop above let an invisible group into the path only after sole_token had found an
      // identifier in it, so the pointer is not null here.
      if (t.is_group(Delimiter::None)) t = *sole_token(t);
    }
    return path;
  }

  Result<List<Attribute>> outer_attrs(Cursor& c, int d) {
    List<Attribute> attrs;
    while (c.peek_punct("#")) {
      const Token* n = c.peek(1);
      // Checked before attribute() is called, since that accepts `#![...]` as well.
      if (n && n->is_punct('!')) return c.error("expected outer attribute, found inner attribute");
      TLV_TRY(Attribute a, attribute(c, d));
      attrs.push_back(std::move(a));
    }
    return attrs;
  }

  // The attributes are parsed, not just stepped over, so a malformed one is still an error. Inner
  // attributes pass too, which blocks and match bodies need.
  Status skip_attrs(Cursor& c, int d) {
    while (c.peek_punct("#")) TLV_CHECK(attribute(c, d));
    return ok_status();
  }

  // A `$v:vis` fragment is an invisible group holding a visibility or
  // nothing, and comes back as the tokens inside; a group holding anything
  // else (a tuple field's `$t:ty`) is left where it is.
  Visibility visibility(Cursor& c, int d) {
    Visibility v;
    const Token* fragment = c.peek();
    if (fragment && fragment->is_group(Delimiter::None)) {
      // There is no way to report an error from here. The group is left unread, and the parser
      // that runs next meets it with its own depth check.
      if (d > kMaxNesting) return v;
      Cursor in(fragment->inner(), fragment->span, d + 1);
      Visibility inner = visibility(in, d + 1);
      // Leftover tokens mean the fragment was no visibility. The cursor `c` has not moved yet, so
      // the group can still be read as a type. An empty group reaches its end at once and is used
      // up with an empty result.
      if (!in.eof()) return v;
      c.next();
      return inner;
    }
    size_t start = c.position();
    if (!c.peek_keyword("pub")) return v;
    c.next();
    const Token* g = c.peek();
    if (g && g->is_group(Delimiter::Parenthesis)) {
      const TokenStream& in = g->inner();
      // In a tuple struct the parentheses after `pub` may be the field's type: `struct S(pub (u8,
      // u8))`. Only a lone `crate`, `self` or `super`, or contents that begin with `in`, are taken
      // as part of the visibility; any other group is left for the type parser.
      bool restricted = (in.size() == 1 && (in[0].is_ident("crate") || in[0].is_ident("self") ||
                                            in[0].is_ident("super"))) ||
                        (!in.empty() && in[0].is_ident("in"));
      if (restricted) c.next();
    }
    v.tokens = c.slice(start, c.position());
    return v;
  }

  // --- generics --------------------------------------------------------------

  Result<Generics> generics(Cursor& c, int d) {
    Generics g;
    if (!peek_exact(c, "<") && !c.peek_punct("<'") && !c.peek_punct("<#")) {
      // Without a `<` there are no generics: the result is empty and the cursor has not moved.
      if (!c.peek_punct("<")) return g;
    }
    c.next();
    while (true) {
      // Asked before each parameter, so both `<>` and a trailing comma as in `<T,>` end the list.
      if (c.peek_punct(">")) {
        c.next();
        break;
      }
      TLV_TRY(GenericParam p, generic_param(c, d));
      g.params.push_back(std::move(p));
      if (c.peek_punct(">")) {
        c.next();
        break;
      }
      TLV_CHECK(c.expect_punct(","));
    }
    return g;
  }

  Result<GenericParam> generic_param(Cursor& c, int d) {
    GenericParam p;
    size_t start = c.position();
    TLV_TRY(p.attrs, outer_attrs(c, d));
    if (c.peek_lifetime()) {
      p.kind = GenericParam::Kind::Lifetime;
      TLV_TRY(p.name, c.expect_lifetime());
      // Index 1 is the identifier behind the `'`; expect_lifetime guarantees the pair.
      p.name_text = "'" + p.name[1].ident_string();
      if (peek_exact(c, ":")) {
        c.next();
        // Kept apart from `bounds` because `'a:` and `T:` are valid with nothing after the colon,
        // and the two spellings differ only in this flag.
        p.colon = true;
        size_t bs = c.position();
        TLV_CHECK(lifetime_bounds(c));
        p.bounds = c.slice(bs, c.position());
      }
    } else if (c.peek_keyword("const")) {
      p.kind = GenericParam::Kind::Const;
      c.next();
      TLV_TRY(Token id, c.expect_ident());
      p.name = {id};
      p.name_text = id.ident_string();
      TLV_CHECK(c.expect_punct(":"));
      // The colon of a const parameter introduces its type, so that goes to `const_type` and
      // `bounds` stays empty.
      p.colon = true;
      size_t ts = c.position();
      TLV_CHECK(type(c, d + 1, false));
      p.const_type = c.slice(ts, c.position());
      if (peek_exact(c, "=")) {
        c.next();
        size_t ds = c.position();
        TLV_CHECK(const_arg(c, d + 1));
        p.default_value = c.slice(ds, c.position());
      }
    } else {
      p.kind = GenericParam::Kind::Type;
      TLV_TRY(Token id, c.expect_ident());
      p.name = {id};
      p.name_text = id.ident_string();
      if (peek_exact(c, ":")) {
        c.next();
        p.colon = true;
        size_t bs = c.position();
        TLV_CHECK(bounds(c, d + 1));
        p.bounds = c.slice(bs, c.position());
      }
      if (peek_exact(c, "=")) {
        c.next();
        size_t ds = c.position();
        // A default may be a sum of bounds, such as `T = dyn A + B`, hence allow_plus.
        TLV_CHECK(type(c, d + 1, true));
        p.default_value = c.slice(ds, c.position());
      }
    }
    // Starts before the attributes, so the slice includes them as well as bounds and default.
    p.tokens = c.slice(start, c.position());
    return p;
  }

  // 'a + 'b + ..., possibly empty, trailing '+' allowed.
  Status lifetime_bounds(Cursor& c) {
    while (c.peek_lifetime()) {
      TLV_CHECK(c.expect_lifetime());
      if (!c.peek_punct("+")) break;
      c.next();
    }
    return ok_status();
  }

  // Trait and lifetime bounds joined by '+', possibly empty.
  Status bounds(Cursor& c, int d) {
    if (d > kMaxNesting) return too_deep(c);
    // The test at the top of each round is what allows an empty list and a trailing `+`: after `A
    // +` the next token starts no bound, and the loop ends without an error.
    while (starts_bound(c)) {
      TLV_CHECK(bound(c, d));
      if (!peek_exact(c, "+")) break;
      c.next();
    }
    return ok_status();
  }

  bool starts_bound(const Cursor& c) const {
    if (c.peek_lifetime() || c.peek_punct("?") || c.peek_punct("~") || c.peek_punct("::") ||
        c.peek_punct("<")) {
      return c.peek_lifetime() || !c.peek_punct("<");
    }
    const Token* t = c.peek();
    if (!t) return false;
    if (t->is_group(Delimiter::Parenthesis) || t->is_group(Delimiter::None)) return true;
    return peek_path_segment(c) || t->is_ident("for") || t->is_ident("const") ||
           t->is_ident("async");
  }

  Status bound(Cursor& c, int d) {
    if (d > kMaxNesting) return too_deep(c);
    if (c.peek_lifetime()) return c.expect_lifetime().ok() ? ok_status() : c.error("");
    const Token* t = c.peek();
    if (t && (t->is_group(Delimiter::Parenthesis) || t->is_group(Delimiter::None))) {
      c.next();
      Cursor in(t->inner(), t->span, d + 1);
      // Exactly one bound may stand inside: `(?Sized)` passes, while `(A + B)` is refused by
      // finish() at the `+`.
      TLV_CHECK(bound(in, d + 1));
      return in.finish();
    }
    if (c.peek_punct("~")) {
      c.next();
      TLV_CHECK(c.expect_keyword("const"));
    } else if (c.peek_keyword("const") || c.peek_keyword("async")) {
      c.next();
    }
    if (c.peek_punct("?")) c.next();
    if (c.peek_keyword("for")) TLV_CHECK(binder(c, d));
    // Type mode makes path_segment read `Fn(A) -> B` and `Iterator<Item = T>` to their ends.
    return path(c, d, PathMode::Type);
  }

  // for<'a, 'b>
  Status binder(Cursor& c, int d) {
    TLV_CHECK(c.expect_keyword("for"));
    TLV_TRY(Generics g, generics(c, d));
    (void)g;
    return ok_status();
  }

  Status where_clause(Cursor& c, int d, Generics& into) {
    // Adds to the Generics that already hold the parameters. Without the keyword nothing changes,
    // so callers need not look first.
    if (!c.peek_keyword("where")) return ok_status();
    c.next();
    into.has_where = true;
    while (true) {
      const Token* t = c.peek();
      // Tested before each predicate, so an empty `where` and a trailing comma are both fine. The
      // terminator itself stays unread for the caller.
      if (!t || t->is_group(Delimiter::Brace) || peek_exact(c, ";") || peek_exact(c, "=")) break;
      TLV_TRY(WherePredicate p, where_predicate(c, d));
      into.where_predicates.push_back(std::move(p));
      if (!c.peek_punct(",")) break;
      c.next();
    }
    return ok_status();
  }

  Result<WherePredicate> where_predicate(Cursor& c, int d) {
    WherePredicate p;
    size_t start = c.position();
    if (c.peek_lifetime()) {
      p.kind = WherePredicate::Kind::Lifetime;
      TLV_TRY(p.bounded, c.expect_lifetime());
      TLV_CHECK(c.expect_punct(":"));
      TLV_CHECK(lifetime_bounds(c));
    } else {
      p.kind = WherePredicate::Kind::Type;
      if (c.peek_keyword("for")) TLV_CHECK(binder(c, d));
      TLV_CHECK(type(c, d + 1, true));
      // Sliced from `start`, so a `for<'a>` binder read just above is part of the bounded type.
      p.bounded = c.slice(start, c.position());
      if (!peek_exact(c, ":")) return c.error("expected `:`");
      c.next();
      TLV_CHECK(bounds(c, d + 1));
    }
    p.tokens = c.slice(start, c.position());
    return p;
  }

  // --- types -----------------------------------------------------------------

  enum class PathMode { Type, Expr };

  // Parses one type; the slice it spans is the type's tokens.
  Result<Type::Kind> type(Cursor& c, int d, bool allow_plus) {
    // allow_plus says whether `A + B` may be read as one type. It is off where a `+` belongs to
    // the surroundings, as after `&`, after `as` or in a return type; the `+` is then left unread.
    if (d > kMaxNesting) return too_deep(c);
    const Token* t = c.peek();
    if (!t) return c.error("expected type");
    if (t->is_group(Delimiter::None)) {
      c.next();
      Cursor in(t->inner(), t->span, d + 1);
      // The group marks the end of the type by itself, so a `+` inside it is unambiguous and
      // allowed whatever the caller passed.
      TLV_CHECK(type(in, d + 1, true));
      TLV_CHECK(in.finish());
      // A type fragment can be the start of a path: `$t::Item` arrives as the group followed by
      // `::Item`.
      if (c.peek_punct("::")) {
        TLV_CHECK(path_rest(c, d, PathMode::Type));
        return Type::Kind::Path;
      }
      return Type::Kind::Group;
    }
    if (t->is_group(Delimiter::Parenthesis)) {
      c.next();
      Cursor in(t->inner(), t->span, d + 1);
      if (in.eof()) return Type::Kind::Tuple;
      size_t n = 0;
      bool trailing = false;
      while (!in.eof()) {
        TLV_CHECK(type(in, d + 1, true));
        ++n;
        trailing = false;
        if (in.eof()) break;
        TLV_CHECK(in.expect_punct(","));
        trailing = true;
      }
      // The trailing comma decides: `(T)` has n = 1 and no comma and is a Paren, `(T,)` has n = 1
      // with one and is a Tuple. `()` was answered above.
      if (n == 1 && !trailing) {
        if (allow_plus && peek_exact(c, "+")) {
          c.next();
          TLV_CHECK(bounds(c, d + 1));
          return Type::Kind::TraitObject;
        }
        return Type::Kind::Paren;
      }
      return Type::Kind::Tuple;
    }
    if (t->is_group(Delimiter::Bracket)) {
      c.next();
      Cursor in(t->inner(), t->span, d + 1);
      TLV_CHECK(type(in, d + 1, true));
      // `[T]` ends after the type. Anything more must be `;` and a length expression that fills
      // the rest of the brackets.
      if (in.eof()) return Type::Kind::Slice;
      TLV_CHECK(in.expect_punct(";"));
      Patches unused;
      TLV_CHECK(expr(in, d + 1, false, unused));
      TLV_CHECK(in.finish());
      return Type::Kind::Array;
    }
    if (t->is_punct('!')) {
      c.next();
      return Type::Kind::Never;
    }
    if (t->is_ident("_")) {
      c.next();
      return Type::Kind::Infer;
    }
    if (t->is_punct('&')) {
      c.next();
      // A Joint first `&` means both were written together, and both are used up in this one call.
      // With a space between them the second `&` is read by the recursive call below.
      if (c.peek_punct("&") && t->spacing == Spacing::Joint) {
        // `&&T` is two references.
        c.next();
      }
      if (c.peek_lifetime()) TLV_CHECK(c.expect_lifetime());
      if (c.peek_keyword("mut")) c.next();
      // In `&dyn A + B` the reference covers only `dyn A`, so the `+` must not be taken here.
      TLV_CHECK(type(c, d + 1, false));
      return Type::Kind::Reference;
    }
    if (t->is_punct('*')) {
      c.next();
      if (!c.peek_keyword("const") && !c.peek_keyword("mut")) {
        return c.error("expected `mut` or `const` keyword in raw pointer type");
      }
      c.next();
      TLV_CHECK(type(c, d + 1, false));
      return Type::Kind::Pointer;
    }
    if (t->is_ident("fn") || t->is_ident("unsafe") || t->is_ident("extern")) {
      TLV_CHECK(bare_fn(c, d));
      return Type::Kind::BareFn;
    }
    if (t->is_ident("for")) {
      size_t save = c.position();
      TLV_CHECK(binder(c, d));
      if (c.peek_keyword("fn") || c.peek_keyword("unsafe") || c.peek_keyword("extern")) {
        TLV_CHECK(bare_fn(c, d));
        return Type::Kind::BareFn;
      }
      // Only what follows the binder shows whether this is a function pointer or a trait. For
      // `for<'a> Fn(&'a T)` the cursor goes back to `for`, because bound() reads the binder
      // itself.
      c.set_position(save);
      TLV_CHECK(bounds(c, d + 1));
      return Type::Kind::TraitObject;
    }
    if (t->is_ident("impl")) {
      c.next();
      TLV_CHECK(bounds(c, d + 1));
      return Type::Kind::ImplTrait;
    }
    if (t->is_ident("dyn")) {
      c.next();
      // Without allow_plus exactly one bound is read, so in `x as &dyn A + y` the `+` is left to
      // the expression.
      if (allow_plus) {
        TLV_CHECK(bounds(c, d + 1));
      } else {
        TLV_CHECK(bound(c, d + 1));
      }
      return Type::Kind::TraitObject;
    }
    if (c.peek_lifetime() || c.peek_punct("?")) {
      TLV_CHECK(bounds(c, d + 1));
      return Type::Kind::TraitObject;
    }
    if (c.peek_punct("<")) {
      TLV_CHECK(qualified_path(c, d, PathMode::Type));
      return Type::Kind::QualifiedPath;
    }
    if (peek_path_segment(c) || c.peek_punct("::")) {
      TLV_CHECK(path(c, d, PathMode::Type));
      // peek_exact keeps `!=` out: in `x as u8 != y` the type is the path `u8`, not the start of a
      // macro call.
      if (peek_exact(c, "!")) {
        c.next();
        const Token* g = c.peek();
        if (!g || !g->is_group() || g->delimiter == Delimiter::None) {
          return c.error("expected one of `(`, `[`, or `{`");
        }
        c.next();
        // The arguments of the macro are not looked at. All that is known is that the final type
        // cannot be told from the tokens, and this flag passes that on.
        saw_macro = true;
        return Type::Kind::Macro;
      }
      // A path followed by `+` is a trait object written without `dyn`. Bounds after the `+` may
      // be missing, as in any bound list.
      if (allow_plus && peek_exact(c, "+")) {
        c.next();
        TLV_CHECK(bounds(c, d + 1));
        return Type::Kind::TraitObject;
      }
      return Type::Kind::Path;
    }
    return c.error("expected type");
  }

  // [unsafe] [extern ["abi"]] fn(args) [-> R], after any for<..>.
  Status bare_fn(Cursor& c, int d) {
    if (c.peek_keyword("unsafe")) c.next();
    if (c.peek_keyword("extern")) {
      c.next();
      const Token* abi = c.peek();
      if (abi && abi->is_literal()) c.next();
    }
    TLV_CHECK(c.expect_keyword("fn"));
    TLV_TRY(Token args, c.expect_group(Delimiter::Parenthesis));
    Cursor in(args.inner(), args.span, d + 1);
    while (!in.eof()) {
      TLV_CHECK(skip_attrs(in, d + 1));
      if (in.peek_punct("...")) {
        in.expect_punct("...").value();
      } else {
        const Token* n = in.peek(1);
        const Token* t = in.peek();
        if (t && t->is_ident() && (!is_keyword(t->text()) || t->raw || t->text() == "_") && n &&
            n->is_punct(':') && n->spacing == Spacing::Alone) {
          in.next();
          in.next();
        }
        TLV_CHECK(type(in, d + 1, true));
      }
      if (in.eof()) break;
      TLV_CHECK(in.expect_punct(","));
    }
    return return_type(c, d);
  }

  Status return_type(Cursor& c, int d) {
    if (!c.peek_punct("->")) return ok_status();
    c.expect_punct("->").value();
    // allow_plus is off, so in `dyn Fn() -> T + Send` the return type is `T`, and `+ Send` goes
    // back to the enclosing bound list.
    return as_status(type(c, d + 1, false));
  }

  // <T as Trait>::rest or <T>::rest
  Status qualified_path(Cursor& c, int d, PathMode mode) {
    // Takes a single `<`. In `<<T as A>::B as C>::D` the second one opens the qualified path that
    // type() reads next.
    TLV_CHECK(c.expect_punct("<"));
    TLV_CHECK(type(c, d + 1, false));
    if (c.peek_keyword("as")) {
      c.next();
      TLV_CHECK(path(c, d + 1, PathMode::Type));
    }
    TLV_CHECK(c.expect_punct(">"));
    if (!c.peek_punct("::")) return c.error("expected `::`");
    return path_rest(c, d, mode);
  }

  // [::] segment (:: segment)*, or a `$p:path` fragment and what follows it.
  Status path(Cursor& c, int d, PathMode mode) {
    if (d > kMaxNesting) return too_deep(c);
    const Token* g = c.peek();
    if (g && g->is_group(Delimiter::None)) {
      c.next();
      Cursor in(g->inner(), g->span, d + 1);
      // The fragment must be a complete path, and more segments may follow it: `$p::new` continues
      // in path_rest.
      TLV_CHECK(path(in, d + 1, mode));
      TLV_CHECK(in.finish());
      return path_rest(c, d, mode);
    }
    if (c.peek_punct("::")) c.expect_punct("::").value();
    TLV_CHECK(path_segment(c, d, mode));
    return path_rest(c, d, mode);
  }

  Status path_rest(Cursor& c, int d, PathMode mode) {
    while (c.peek_punct("::")) {
      // `::` fills two tokens, so the token behind it is at offset 2. A `<` there opens generic
      // arguments, anything else must be another segment.
      const Token* after = c.peek(2);
      if (mode == PathMode::Expr && after && after->is_punct('<')) {
        c.expect_punct("::").value();
        TLV_CHECK(generic_args(c, d));
        continue;
      }
      if (mode == PathMode::Type && after && after->is_punct('<')) {
        c.expect_punct("::").value();
        TLV_CHECK(generic_args(c, d));
        continue;
      }
      c.expect_punct("::").value();
      TLV_CHECK(path_segment(c, d, mode));
    }
    return ok_status();
  }

  Status path_segment(Cursor& c, int d, PathMode mode) {
    if (!peek_path_segment(c)) {
      const Token* t = c.peek();
      if (t && t->is_ident() && is_keyword(t->text())) {
        return c.error("expected identifier, found keyword `" + std::string(t->text()) + "`");
      }
      return c.error("expected identifier");
    }
    c.next();
    // In Expr mode a segment is just its name: `a < b` must remain a comparison and `f(x)` a call,
    // so generic arguments there need the `::<` that path_rest handles.
    if (mode == PathMode::Type) {
      // `Vec<T>` and `Foo<-1>`, but not the `<=` of an expression, nor the
      // `<<` or `< -x` after a cast.
      if (c.peek_punct("<") && !c.peek_punct("<=") &&
          !(in_cast_ && (c.peek_punct("<<") || c.peek_punct("<-")))) {
        TLV_CHECK(generic_args(c, d));
      } else if (c.peek() && c.peek()->is_group(Delimiter::Parenthesis)) {
        // Fn(A, B) -> C
        const Token& g = c.next();
        Cursor in(g.inner(), g.span, d + 1);
        while (!in.eof()) {
          TLV_CHECK(type(in, d + 1, true));
          if (in.eof()) break;
          TLV_CHECK(in.expect_punct(","));
        }
        TLV_CHECK(return_type(c, d));
      }
    }
    return ok_status();
  }

  // <'a, T, N, { N + 1 }, Item = T, Item: Bound, Gat<'a> = T>
  Status generic_args(Cursor& c, int d) {
    if (d > kMaxNesting) return too_deep(c);
    TLV_CHECK(c.expect_punct("<"));
    while (true) {
      // Only one `>` is taken. In `Vec<Vec<u8>>` the inner list uses the first half of `>>` and
      // the outer list the second. Being asked before each argument, it also ends `<>` and `<T,>`.
      if (c.peek_punct(">")) {
        c.next();
        return ok_status();
      }
      TLV_CHECK(generic_arg(c, d + 1));
      if (c.peek_punct(">")) {
        c.next();
        return ok_status();
      }
      TLV_CHECK(c.expect_punct(","));
    }
  }

  Status generic_arg(Cursor& c, int d) {
    if (d > kMaxNesting) return too_deep(c);
    if (c.peek_lifetime()) return c.expect_lifetime().ok() ? ok_status() : c.error("");
    const Token* t = c.peek();
    if (!t) return c.error("expected generic argument");
    // Literals, `-`, blocks and booleans cannot begin a type, so they are sorted out before the
    // type parser would refuse them.
    if (starts_const_arg(*t)) return const_arg(c, d);
    // Associated item bindings and constraints: `Item = T`, `Item: Bound`,
    // `Gat<'a> = T`.
    if (peek_path_segment(c) && !is_path_keyword(*t)) {
      size_t save = c.position();
      c.next();
      if (c.peek_punct("<") && !c.peek_punct("<=")) {
        // Only a `=` after the arguments makes this a binding; look for it
        // without parsing, so that a failure is not parsed twice.
        size_t after = skip_angles(c);
        // In `Item = Vec<u8>, N` style lists most `Name<...>` arguments are types: for `Vec<u8>`
        // the token after the angles is `,` or `>`, so the cursor returns to the name and type()
        // reads it whole. `Gat<'a> = T` has its `=` there and goes on as a binding.
        if (after == 0 || !peek_exact_at(c, after, "=")) {
          c.set_position(save);
          return as_status(type(c, d + 1, true));
        }
        TLV_CHECK(generic_args(c, d));
      }
      if (peek_exact(c, "=")) {
        c.next();
        const Token* v = c.peek();
        if (v && starts_const_arg(*v) && !v->is_ident()) return const_arg(c, d);
        return as_status(type(c, d + 1, true));
      }
      if (peek_exact(c, ":")) {
        c.next();
        return bounds(c, d + 1);
      }
      // A bare name such as `T`, or the first segment of `a::B`: it is given back so that type()
      // sees the path from its start.
      c.set_position(save);
    }
    return as_status(type(c, d + 1, true));
  }

  // The position after the `<...>` run at the cursor, or 0 when unbalanced.
  static size_t skip_angles(const Cursor& c) {
    // Each `<` and `>` is its own token, so `>>` lowers the depth twice, and a group is one token,
    // so angles inside parentheses are not counted. The `>` of `->` closes nothing: `F<fn() -> T>`
    // ends at its last `>`. A real end is never 0, which frees that value for failure.
    const TokenStream& ts = c.stream();
    int depth = 0;
    for (size_t i = c.position(); i < ts.size(); ++i) {
      const Token& t = ts[i];
      if (t.is_punct('<')) ++depth;
      if (t.is_punct('>') &&
          !(i > 0 && ts[i - 1].is_punct('-') && ts[i - 1].spacing == Spacing::Joint)) {
        if (--depth == 0) return i + 1;
      }
    }
    return 0;
  }
  static bool peek_exact_at(const Cursor& c, size_t pos, std::string_view op) {
    // A second cursor on the same stream looks ahead, so the caller's position is untouched.
    Cursor at(c.stream());
    at.set_position(pos);
    return peek_exact(at, op);
  }

  // What only a const argument starts with: a literal, `-`, a block or
  // `true`/`false`, also inside the invisible group of a `$l:literal`,
  // `$e:expr` or `$b:block` fragment. A group holding anything else is a
  // type, the only fragment rustc takes there that is not a literal or a
  // block; a path is read as a type, which it may equally be.
  static bool starts_const_arg(const Token& t) {
    const Token* first = &t;
    for (int depth = 0; first->is_group(Delimiter::None); ++depth) {
      // An empty fragment has no first token to judge by and counts as no const argument.
      if (depth > kMaxNesting || first->inner().empty()) return false;
      first = &first->inner()[0];
    }
    return first->is_literal() || first->is_punct('-') || first->is_group(Delimiter::Brace) ||
           first->is_ident("true") || first->is_ident("false");
  }

  // A const generic argument or default: literal, -literal, block or path,
  // or a fragment holding one.
  Status const_arg(Cursor& c, int d) {
    if (d > kMaxNesting) return too_deep(c);
    const Token* t = c.peek();
    if (!t) return c.error("expected const argument");
    if (t->is_group(Delimiter::None)) {
      c.next();
      Cursor in(t->inner(), t->span, d + 1);
      TLV_CHECK(const_arg(in, d + 1));
      return in.finish();
    }
    if (t->is_group(Delimiter::Brace)) {
      c.next();
      Cursor in(t->inner(), t->span, d + 1);
      // Patches are dropped here: the caller slices const arguments from the stream, which keeps
      // them as written.
      Patches unused;
      return block_contents(in, d + 1, unused);
    }
    if (t->is_punct('-')) c.next();
    t = c.peek();
    if (t && (t->is_literal() || t->is_ident("true") || t->is_ident("false"))) {
      c.next();
      return ok_status();
    }
    // Expr mode leaves a `<` after the name alone, since a plain path needs `::<` for arguments in
    // a const position.
    if (peek_path_segment(c)) return path(c, d, PathMode::Expr);
    return c.error("expected const argument");
  }

  // --- expressions -------------------------------------------------------------

  // Binding power of a binary operator, or 0. Higher binds tighter.
  static int binary_power(std::string_view op) {
    // The numbers matter only relative to each other. Assignment is 1, so a minimum of 1 admits
    // every operator, and the weakest binding ones end up outermost.
    if (op == "=" || op == "+=" || op == "-=" || op == "*=" || op == "/=" || op == "%=" ||
        op == "^=" || op == "&=" || op == "|=" || op == "<<=" || op == ">>=") {
      return 1;
    }
    if (op == ".." || op == "..=") return 2;
    if (op == "||") return 3;
    if (op == "&&") return 4;
    if (op == "==" || op == "!=" || op == "<" || op == ">" || op == "<=" || op == ">=") return 5;
    if (op == "|") return 6;
    if (op == "^") return 7;
    if (op == "&") return 8;
    if (op == "<<" || op == ">>") return 9;
    if (op == "+" || op == "-") return 10;
    if (op == "*" || op == "/" || op == "%") return 11;
    // Puncts such as `,`, `;` or `=>` land here, as does the empty view for a token that is no
    // operator; 0 ends the expression in binary().
    return 0;
  }
  // One above `*`: in `a * b as u8` the right side of `*` is read with a minimum of 12, and the
  // cast is still taken there, so it applies to `b` alone.
  static constexpr int kCastPower = 12;

  // One expression. `no_struct`: a path followed by braces is not a struct
  // literal (conditions of if/while/match, the iterator of for).
  Status expr(Cursor& c, int d, bool no_struct, Patches& patches) {
    return binary(c, d, 1, no_struct, patches);
  }

  Status binary(Cursor& c, int d, int min_power, bool no_struct, Patches& patches) {
    // Precedence climbing: reads an operand, then takes operators for as long as they bind at
    // least as tightly as min_power. In `a + b * c - d` the right side of `+` is read with minimum
    // 11, so it takes `* c` (11) and leaves `- d` (10) to the loop of the outer call.
    if (d > kMaxNesting) return too_deep(c);
    // Prefix ranges: `..`, `..x`, `..=x`.
    std::string_view op = peek_operator(c);
    if (op == ".." || op == "..=") {
      c.expect_punct(op).value();
      // The end of a range is read with minimum 3, one above the range operators, so it can hold
      // `a || b` but neither another range nor an assignment.
      if (starts_expr(c, no_struct)) TLV_CHECK(binary(c, d + 1, 3, no_struct, patches));
      return ok_status();
    }
    TLV_CHECK(unary(c, d, no_struct, patches));
    while (true) {
      op = peek_operator(c);
      if (c.peek_keyword("as")) {
        if (kCastPower < min_power) break;
        c.next();
        // `x as u64 << 2`: the shift is no generic argument list.
        bool outer = in_cast_;
        in_cast_ = true;
        Status cast = as_status(type(c, d + 1, false));
        // Put back before the result is checked, so that an early return cannot leave the flag
        // set. The old value is restored rather than false, because a cast can sit inside the type
        // of another cast.
        in_cast_ = outer;
        TLV_CHECK(cast);
        continue;
      }
      int power = binary_power(op);
      if (power == 0 || power < min_power) break;
      c.expect_punct(op).value();
      if (power == 2) {
        // Ranges may stand without an end: `a..`.
        if (starts_expr(c, no_struct)) TLV_CHECK(binary(c, d + 1, 3, no_struct, patches));
        continue;
      }
      // Assignment is right-associative; the others left.
      int next_min = power == 1 ? power : power + 1;
      // For `a - b - c` the right side has minimum 11, so the second `-` comes back to this loop
      // and the left pair is grouped first. For `a = b = c` the minimum remains 1, and the right
      // side takes the second `=` itself.
      TLV_CHECK(binary(c, d + 1, next_min, no_struct, patches));
    }
    return ok_status();
  }

  // Decides whether an optional operand is present, after `..`, `return`, `break` and `yield`.
  bool starts_expr(const Cursor& c, bool no_struct) const {
    const Token* t = c.peek();
    if (!t) return false;
    // In `for i in 0.. { }` the braces are the loop body, not the end of the range, so with
    // no_struct set a brace group does not count.
    if (t->is_group()) return !(no_struct && t->is_group(Delimiter::Brace));
    if (t->is_literal()) return true;
    if (t->is_ident()) {
      if (t->raw || !is_keyword(t->text())) return true;
      static constexpr std::string_view kStarts[] = {
          "self",  "Self",     "super", "crate", "true",   "false", "if",
          "match", "loop",     "while", "for",   "unsafe", "move",  "return",
          "break", "continue", "async", "let",   "static", "const", "yield"};
      for (std::string_view k : kStarts) {
        if (t->text() == k) return true;
      }
      return false;
    }
    std::string_view op = peek_operator(c);
    return op == "-" || op == "!" || op == "*" || op == "&" || op == "&&" || op == "|" ||
           op == "||" || op == "<" || op == "::" || op == ".." || op == "'" || op == "#";
  }

  Status unary(Cursor& c, int d, bool no_struct, Patches& patches) {
    if (d > kMaxNesting) return too_deep(c);
    std::string_view op = peek_operator(c);
    if (op == "-" || op == "!" || op == "*") {
      c.next();
      // Recurses within the same stream and so raises the depth: a long run such as `!!!!x` is
      // limited just like nested groups.
      return unary(c, d + 1, no_struct, patches);
    }
    if (op == "&" || op == "&&") {
      c.expect_punct(op).value();
      // `raw` is an ordinary name unless `const` or `mut` follows, so `&raw` alone borrows a
      // variable called `raw`.
      if (c.peek_keyword("raw") && c.peek(1) &&
          (c.peek(1)->is_ident("const") || c.peek(1)->is_ident("mut"))) {
        c.next();
        c.next();
      } else if (c.peek_keyword("mut")) {
        c.next();
      }
      return unary(c, d + 1, no_struct, patches);
    }
    TLV_CHECK(primary(c, d, no_struct, patches));
    // Postfix operators are applied before control returns to any prefix operator, so `-x.y`
    // negates the field and `&a[0]` borrows the element.
    return postfix(c, d, patches);
  }

  Status postfix(Cursor& c, int d, Patches& patches) {
    while (true) {
      const Token* t = c.peek();
      if (!t) return ok_status();
      if (t->is_punct('?')) {
        c.next();
        continue;
      }
      if (t->is_group(Delimiter::Parenthesis)) {
        TLV_CHECK(group_exprs(c, d, patches, ","));
        continue;
      }
      if (t->is_group(Delimiter::Bracket)) {
        TLV_CHECK(group_exprs(c, d, patches, ""));
        continue;
      }
      // An exact dot: `..` is a range and is left to binary().
      if (peek_exact(c, ".")) {
        c.next();
        const Token* f = c.peek();
        if (!f) return c.error("expected identifier or integer");
        if (f->is_literal()) {
          // `x.0`, and `x.0.1`, which arrives as the float `0.1`.
          c.next();
          continue;
        }
        // Must come before the keyword refusal below, for `await` is a keyword that is allowed
        // after a dot.
        if (f->is_ident("await")) {
          c.next();
          continue;
        }
        if (!f->is_ident() || (is_keyword(f->text()) && !f->raw)) {
          return c.error("expected identifier or integer");
        }
        c.next();
        // Explicit arguments, as in `s.parse::<u8>()`. The parentheses after them are picked up by
        // the next round of the loop.
        if (c.peek_punct("::")) {
          c.expect_punct("::").value();
          TLV_CHECK(generic_args(c, d));
        }
        continue;
      }
      return ok_status();
    }
  }

  // A parenthesized or bracketed list of expressions after an operand (call
  // arguments, index) or as an operand (tuple, array with `[x; n]`).
  Status group_exprs(Cursor& c, int d, Patches& patches, std::string_view) {
    // The group's place in the outer stream, noted before the cursor passes it; record() files the
    // rebuilt group under this index.
    size_t index = c.position();
    const Token& g = c.next();
    Cursor in(g.inner(), g.span, d + 1);
    Patches inner;
    bool first = true;
    while (!in.eof()) {
      TLV_CHECK(skip_attrs(in, d + 1));
      TLV_CHECK(expr(in, d + 1, false, inner));
      if (in.eof()) break;
      // `[x; n]` is accepted only right after the first element, so `[a, b; n]` fails at the `;`,
      // where a comma is expected.
      if (first && g.delimiter == Delimiter::Bracket && in.peek_punct(";")) {
        in.next();
        TLV_CHECK(expr(in, d + 1, false, inner));
        TLV_CHECK(in.finish());
        break;
      }
      TLV_CHECK(in.expect_punct(","));
      first = false;
    }
    record(patches, index, g, in, inner);
    return ok_status();
  }

  static void record(Patches& patches, size_t index, const Token& g, const Cursor& in,
                     const Patches& inner) {
    // With nothing changed inside, the original group token stays in place. Otherwise the group is
    // rebuilt with the same delimiter and span and becomes one patch outside. For `f($e * 2)` the
    // operand is patched at index 0 inside, and the new parentheses at index 1 outside, so one
    // apply_patches at the top sees all nested changes.
    if (inner.empty()) return;
    patches.push_back(
        {index,
         Token::group(g.delimiter, apply_patches(in, 0, in.stream().size(), inner), g.span)});
  }

  Status block_group(Cursor& c, int d, Patches& patches) {
    size_t index = c.position();
    TLV_TRY(Token g, c.expect_group(Delimiter::Brace));
    Cursor in(g.inner(), g.span, d + 1);
    Patches inner;
    TLV_CHECK(block_contents(in, d + 1, inner));
    record(patches, index, g, in, inner);
    return ok_status();
  }

  Status primary(Cursor& c, int d, bool no_struct, Patches& patches) {
    if (d > kMaxNesting) return too_deep(c);
    const Token* t = c.peek();
    if (!t) return c.error("expected an expression");
    if (t->is_literal()) {
      c.next();
      return ok_status();
    }
    if (t->is_group(Delimiter::None)) {
      // An operand from a macro_rules fragment: rustc forgets the invisible
      // grouping, so it leaves as parentheses to keep its precedence.
      size_t index = c.position();
      c.next();
      Cursor in(t->inner(), t->span, d + 1);
      Patches inner;
      TLV_CHECK(expr(in, d + 1, false, inner));
      TLV_CHECK(in.finish());
      // With `1 + 2` as the fragment, `$e * 3` is 9. Spliced without its grouping it would read `1
      // + 2 * 3`, which is 7. Patches found inside the fragment are applied first, so nested
      // fragments get their own parentheses.
      patches.push_back(
          {index, Token::group(Delimiter::Parenthesis,
                               apply_patches(in, 0, in.stream().size(), inner), t->span)});
      return ok_status();
    }
    if (t->is_group(Delimiter::Parenthesis) || t->is_group(Delimiter::Bracket)) {
      return group_exprs(c, d, patches, ",");
    }
    if (t->is_group(Delimiter::Brace)) return block_group(c, d, patches);
    if (c.peek_punct("#")) {
      TLV_CHECK(skip_attrs(c, d));
      return primary(c, d + 1, no_struct, patches);
    }
    if (c.peek_lifetime()) {
      // 'label: loop / while / for / block
      c.expect_lifetime().value();
      TLV_CHECK(c.expect_punct(":"));
      return primary(c, d + 1, no_struct, patches);
    }
    std::string_view op = peek_operator(c);
    if (op == "|" || op == "||") return closure(c, d, patches);
    // `<<` is two openings written together, as in `<<T as A>::B>::new()`; qualified_path takes
    // only the first.
    if (op == "<" || op == "<<") {
      TLV_CHECK(qualified_path(c, d, PathMode::Expr));
      return after_path(c, d, no_struct, patches);
    }
    if (op == "::") {
      TLV_CHECK(path(c, d, PathMode::Expr));
      return after_path(c, d, no_struct, patches);
    }
    if (!t->is_ident()) return c.error("expected an expression");
    if (t->raw || !is_keyword(t->text()) || is_path_keyword(*t)) {
      TLV_CHECK(path(c, d, PathMode::Expr));
      return after_path(c, d, no_struct, patches);
    }
    std::string_view kw = t->text();
    if (kw == "true" || kw == "false") {
      c.next();
      return ok_status();
    }
    if (kw == "if") return if_expr(c, d, patches);
    if (kw == "match") {
      c.next();
      // no_struct is set because the brace group after the scrutinee is the match body: in `match
      // x { .. }`, `x { .. }` must not be read as a struct literal.
      TLV_CHECK(expr(c, d + 1, true, patches));
      return match_body(c, d, patches);
    }
    if (kw == "loop" || kw == "unsafe" || kw == "const") {
      c.next();
      return block_group(c, d, patches);
    }
    if (kw == "while") {
      c.next();
      TLV_CHECK(condition(c, d, patches));
      return block_group(c, d, patches);
    }
    if (kw == "for") {
      c.next();
      TLV_CHECK(pattern_until(c, d, {"in"}));
      TLV_CHECK(c.expect_keyword("in"));
      TLV_CHECK(expr(c, d + 1, true, patches));
      return block_group(c, d, patches);
    }
    if (kw == "async" || kw == "static" || kw == "move") {
      c.next();
      if (kw == "async" && c.peek_keyword("move")) c.next();
      if (c.peek() && c.peek()->is_group(Delimiter::Brace)) return block_group(c, d, patches);
      // What is left after these keywords is a closure or a further keyword, as in `static move ||
      // ..`, so primary() is asked again one level deeper.
      return primary(c, d + 1, no_struct, patches);
    }
    if (kw == "return" || kw == "break" || kw == "yield") {
      c.next();
      if (kw == "break" && c.peek_lifetime()) c.expect_lifetime().value();
      // The value is optional: `return;` and `break 'a` stop here.
      if (starts_expr(c, no_struct)) return expr(c, d + 1, no_struct, patches);
      return ok_status();
    }
    if (kw == "continue") {
      c.next();
      if (c.peek_lifetime()) c.expect_lifetime().value();
      return ok_status();
    }
    if (kw == "let") {
      // Only as an if/while condition; reached there through condition().
      c.next();
      TLV_CHECK(pattern_until(c, d, {"="}));
      TLV_CHECK(c.expect_punct("="));
      // The minimum of 5 is just above `&&` (4) and `||` (3). In `if let Some(x) = a && b` the
      // scrutinee is `a`, and `&& b` is taken by the binary() loop that the `let` was an operand
      // of.
      return binary(c, d + 1, 5, true, patches);
    }
    return c.error("expected an expression");
  }

  // After a path: a macro call, a struct literal, or nothing more.
  Status after_path(Cursor& c, int d, bool no_struct, Patches& patches) {
    if (peek_exact(c, "!")) {
      const Token* g = c.peek(1);
      if (g && g->is_group() && g->delimiter != Delimiter::None) {
        c.next();
        c.next();
        // The macro's arguments are stepped over unparsed, so invisible groups inside them are not
        // patched.
        saw_macro = true;
        return ok_status();
      }
    }
    const Token* t = c.peek();
    if (!no_struct && t && t->is_group(Delimiter::Brace)) return struct_body(c, d, patches);
    return ok_status();
  }

  // { a, b: expr, 0: expr, ..base }
  Status struct_body(Cursor& c, int d, Patches& patches) {
    size_t index = c.position();
    const Token& g = c.next();
    Cursor in(g.inner(), g.span, d + 1);
    Patches inner;
    while (!in.eof()) {
      if (in.peek_punct("..")) {
        in.expect_punct("..").value();
        // The base is optional, so a lone `..` passes. When present it must be the last thing in
        // the braces.
        if (!in.eof()) TLV_CHECK(expr(in, d + 1, false, inner));
        TLV_CHECK(in.finish());
        break;
      }
      TLV_CHECK(skip_attrs(in, d + 1));
      const Token* f = in.peek();
      // A literal is allowed as a name for tuple structs: `S { 0: x }`. A name without `:` is the
      // shorthand `S { a }`.
      if (!f || !(f->is_ident() || f->is_literal())) return in.error("expected identifier");
      in.next();
      if (peek_exact(in, ":")) {
        in.next();
        TLV_CHECK(expr(in, d + 1, false, inner));
      }
      if (in.eof()) break;
      TLV_CHECK(in.expect_punct(","));
    }
    record(patches, index, g, in, inner);
    return ok_status();
  }

  Status condition(Cursor& c, int d, Patches& patches) { return expr(c, d + 1, true, patches); }

  Status if_expr(Cursor& c, int d, Patches& patches) {
    c.next();
    TLV_CHECK(condition(c, d, patches));
    TLV_CHECK(block_group(c, d, patches));
    if (!c.peek_keyword("else")) return ok_status();
    c.next();
    if (c.peek_keyword("if")) {
      // Each `else if` is one more recursive call in the same stream, so the chain is counted and
      // limited like real nesting.
      if (d + 1 > kMaxNesting) return too_deep(c);
      return if_expr(c, d + 1, patches);
    }
    return block_group(c, d, patches);
  }

  Status match_body(Cursor& c, int d, Patches& patches) {
    size_t index = c.position();
    TLV_TRY(Token g, c.expect_group(Delimiter::Brace));
    Cursor in(g.inner(), g.span, d + 1);
    Patches inner;
    while (!in.eof()) {
      TLV_CHECK(skip_attrs(in, d + 1));
      // Attributes may be all that is left, for instance `#![allow(..)]` in an otherwise empty
      // body.
      if (in.eof()) break;
      TLV_CHECK(pattern_until(in, d + 1, {"=>", "if"}));
      if (in.peek_keyword("if")) {
        in.next();
        TLV_CHECK(expr(in, d + 1, false, inner));
      }
      TLV_CHECK(in.expect_punct("=>"));
      const Token* body = in.peek();
      bool block = body && body->is_group(Delimiter::Brace);
      TLV_CHECK(expr(in, d + 1, false, inner));
      if (in.eof()) break;
      if (in.peek_punct(",")) {
        in.next();
      } else if (!block && !ends_with_block(in)) {
        return in.error("expected `,`");
      }
    }
    record(patches, index, g, in, inner);
    return ok_status();
  }

  static bool ends_with_block(const Cursor& c) {
    // Looks only at the token just before the cursor, so `if a { }`, `S { }` and `m! { }` all
    // count as ending in a block.
    size_t p = c.position();
    return p > 0 && c.stream()[p - 1].is_group(Delimiter::Brace);
  }

  // |a, b: T| body, move |x| -> R { .. }, || x
  Status closure(Cursor& c, int d, Patches& patches) {
    // Without parameters the two bars arrive joined as one operator and never reach the loop
    // below. Written apart, as `| |`, they do, and the loop body does not run.
    if (c.peek_punct("||")) {
      c.expect_punct("||").value();
    } else {
      TLV_CHECK(c.expect_punct("|"));
      while (!peek_exact(c, "|")) {
        TLV_CHECK(skip_attrs(c, d));
        TLV_CHECK(pattern_until(c, d, {"|", ",", ":"}));
        if (peek_exact(c, ":")) {
          c.next();
          TLV_CHECK(type(c, d + 1, false));
        }
        if (peek_exact(c, "|")) break;
        TLV_CHECK(c.expect_punct(","));
      }
      c.next();
    }
    if (c.peek_punct("->")) {
      TLV_CHECK(return_type(c, d));
      // After a written return type Rust requires a block as the body; without one, any expression
      // will do.
      return block_group(c, d, patches);
    }
    return expr(c, d + 1, false, patches);
  }

  // Patterns are not parsed, only stepped over: everything up to one of
  // `stops` outside groups (`=` inside `..=`, `==` or `=>` does not stop).
  Status pattern_until(Cursor& c, int d, std::initializer_list<std::string_view> stops) {
    (void)d;
    // Remembered so that an empty pattern is an error, whether a stop follows at once or the
    // stream ends.
    size_t start = c.position();
    while (!c.eof()) {
      const Token& t = *c.peek();
      for (std::string_view s : stops) {
        if (t.is_ident() ? t.is_ident(s) : peek_exact(c, s)) {
          if (c.position() == start) return c.error("expected pattern");
          return ok_status();
        }
      }
      std::string_view op = peek_operator(c);
      if (!op.empty()) {
        // Steps over the operator as a whole. Taken punct by punct, the second half of `..=` would
        // look like a lone `=` and stop the search too early.
        c.expect_punct(op).value();
      } else {
        c.next();
      }
    }
    if (c.position() == start) return c.error("expected pattern");
    // Running out of tokens is no error here; the caller's own check for the stop reports it.
    return ok_status();
  }

  // Statements of a block. Items inside a block are stepped over.
  Status block_contents(Cursor& c, int d, Patches& patches) {
    if (d > kMaxNesting) return too_deep(c);
    while (!c.eof()) {
      if (c.peek_punct(";")) {
        c.next();
        continue;
      }
      TLV_CHECK(skip_attrs(c, d));
      if (c.eof()) break;
      if (starts_item(c)) {
        // The item's tokens are not parsed, so macros inside it do not set saw_macro and no
        // patches are recorded for it.
        TLV_CHECK(skip_item(c));
        continue;
      }
      if (c.peek_keyword("let")) {
        c.next();
        TLV_CHECK(pattern_until(c, d, {"=", ":", ";", "else"}));
        if (peek_exact(c, ":")) {
          c.next();
          TLV_CHECK(type(c, d + 1, true));
        }
        if (peek_exact(c, "=")) {
          c.next();
          TLV_CHECK(expr(c, d + 1, false, patches));
          // An `else` still standing here belongs to the `let`, as in `let Some(x) = y else {
          // return };`, because if_expr has already taken the one of its own `if`.
          if (c.peek_keyword("else")) {
            c.next();
            TLV_CHECK(block_group(c, d, patches));
          }
        }
        TLV_CHECK(c.expect_punct(";"));
        continue;
      }
      TLV_CHECK(expr(c, d + 1, false, patches));
      // The last expression of a block is its value and needs no `;`.
      if (c.eof()) break;
      if (c.peek_punct(";")) {
        c.next();
      } else if (!ends_with_block(c)) {
        return c.error("expected `;`");
      }
    }
    return ok_status();
  }

  static bool starts_item(const Cursor& c) {
    const Token* t = c.peek();
    if (!t || !t->is_ident() || t->raw) return false;
    std::string_view w = t->text();
    // Some words start both items and expressions, so the next token decides: `unsafe fn` is an
    // item and `unsafe { }` an expression, `static X` an item and `static move ||` a closure.
    // `union` is also a usable variable name.
    const Token* n = c.peek(1);
    if (w == "fn" || w == "struct" || w == "enum" || w == "trait" || w == "impl" || w == "mod" ||
        w == "use" || w == "type" || w == "pub" || w == "extern") {
      return true;
    }
    if (w == "union" || w == "macro_rules") return n && (n->is_ident() || n->is_punct('!'));
    if (w == "static") return n && (n->is_ident() && !n->is_ident("move"));
    if (w == "const") return n && (n->is_ident() || n->is_punct('_'));
    if (w == "unsafe" || w == "async") {
      return n && (n->is_ident("fn") || n->is_ident("impl") || n->is_ident("trait") ||
                   n->is_ident("extern"));
    }
    return false;
  }

  // Up to a `;` or the first top-level brace group (with a `;` after
  // `=`-items such as `const X: T = T {..};`).
  static Status skip_item(Cursor& c) {
    bool until_semicolon = false;
    const Token& first = *c.peek();
    // In `use a::{b, c};` the braces stand in the middle of the item, so they must not end it.
    if (first.is_ident("use") || first.is_ident("const") || first.is_ident("static") ||
        first.is_ident("type")) {
      until_semicolon = true;
    }
    while (!c.eof()) {
      const Token& t = c.next();
      if (t.is_punct(';')) return ok_status();
      if (t.is_punct('=') && t.spacing == Spacing::Alone) until_semicolon = true;
      if (t.is_group(Delimiter::Brace) && !until_semicolon) {
        if (c.peek_punct(";")) c.next();
        return ok_status();
      }
    }
    return ok_status();
  }

  // --- derive input --------------------------------------------------------

  // The fields inside `{ ... }` (named) or `( ... )` (unnamed): the two
  // differ only in the `name:` before each type.
  Result<Fields> fields_in(const Token& g, Fields::Style style, int d) {
    Fields f;
    f.style = style;
    Cursor in(g.inner(), g.span, d + 1);
    while (!in.eof()) {
      Field field;
      size_t start = in.position();
      TLV_TRY(field.attrs, outer_attrs(in, d + 1));
      // Read before the type even for tuple fields. visibility() leaves a group that holds no
      // visibility where it is, so a `$t:ty` field is still whole for whole_type.
      field.vis = visibility(in, d + 1);
      if (style == Fields::Style::Named) {
        TLV_TRY(Token id, in.expect_ident());
        field.ident = id;
        TLV_CHECK(in.expect_punct(":"));
      }
      TLV_TRY(field.ty, whole_type(in, d + 1));
      // whole_type has succeeded and used at least one token, so both `start` and position() - 1
      // are valid indexes.
      field.first_span = in.stream()[start].span;
      field.last_span = in.stream()[in.position() - 1].span;
      f.fields.push_back(std::move(field));
      if (in.eof()) break;
      TLV_CHECK(in.expect_punct(","));
    }
    return f;
  }
  Result<Fields> named_fields(const Token& g, int d) {
    return fields_in(g, Fields::Style::Named, d);
  }
  Result<Fields> tuple_fields(const Token& g, int d) {
    return fields_in(g, Fields::Style::Unnamed, d);
  }

  Result<Type> whole_type(Cursor& c, int d) {
    bool outer_macro = saw_macro;
    // Cleared so that the flag answers for this type alone; the old value is merged back
    // afterwards, so an enclosing type still learns of a macro seen before or inside this one.
    saw_macro = false;
    size_t start = c.position();
    TLV_TRY(Type::Kind k, type(c, d, true));
    Type t;
    t.kind = k;
    t.tokens = c.slice(start, c.position());
    t.contains_macro = saw_macro;
    saw_macro = outer_macro || saw_macro;
    return t;
  }

  Result<List<Variant>> variants(const Token& g, int d) {
    List<Variant> out;
    Cursor in(g.inner(), g.span, d + 1);
    while (!in.eof()) {
      Variant v;
      TLV_TRY(v.attrs, outer_attrs(in, d + 1));
      Visibility vis = visibility(in, d + 1);  // allowed by the grammar, refused later by rustc
      (void)vis;
      TLV_TRY(v.ident, in.expect_ident());
      // A unit variant has no group here and keeps the default Fields, which is style Unit with an
      // empty list.
      const Token* t = in.peek();
      if (t && t->is_group(Delimiter::Brace)) {
        in.next();
        TLV_TRY(v.fields, named_fields(*t, d + 1));
      } else if (t && t->is_group(Delimiter::Parenthesis)) {
        in.next();
        TLV_TRY(v.fields, tuple_fields(*t, d + 1));
      }
      if (peek_exact(in, "=")) {
        in.next();
        size_t s = in.position();
        Patches patches;
        TLV_CHECK(expr(in, d + 1, false, patches));
        // Unlike attribute values and const arguments, the discriminant is returned with its
        // patches applied: `A = $e * 2` comes out with parentheses around the fragment. `s` and
        // the patch indexes both count in the stream of the enum body, as apply_patches needs.
        v.discriminant = apply_patches(in, s, in.position(), patches);
      }
      out.push_back(std::move(v));
      if (in.eof()) break;
      TLV_CHECK(in.expect_punct(","));
    }
    return out;
  }

  Result<DeriveInput> derive_input(const TokenStream& ts) {
    Cursor c(ts);
    DeriveInput di;
    // Also guards the front() and back() calls at the end, which need at least one token.
    if (ts.empty()) return c.error("expected one of: `struct`, `enum`, `union`");
    TLV_TRY(di.attrs, outer_attrs(c, 0));
    di.vis = visibility(c, 0);
    const Token* kw = c.peek();
    if (kw && kw->is_ident("struct")) {
      di.data = DeriveInput::Data::Struct;
    } else if (kw && kw->is_ident("enum")) {
      di.data = DeriveInput::Data::Enum;
    } else if (kw && kw->is_ident("union") && c.peek(1) && c.peek(1)->is_ident()) {
      di.data = DeriveInput::Data::Union;
    } else {
      return c.error("expected one of: `struct`, `enum`, `union`");
    }
    c.next();
    TLV_TRY(di.ident, c.expect_ident());
    TLV_TRY(di.generics, generics(c, 0));
    if (di.data == DeriveInput::Data::Struct) {
      TLV_CHECK(where_clause(c, 0, di.generics));
      const Token* t = c.peek();
      if (t && t->is_group(Delimiter::Brace) && !di.generics.has_where) {
        c.next();
        TLV_TRY(di.fields, named_fields(*t, 0));
      } else if (t && t->is_group(Delimiter::Brace)) {
        c.next();
        TLV_TRY(di.fields, named_fields(*t, 0));
      } else if (t && t->is_group(Delimiter::Parenthesis) && !di.generics.has_where) {
        c.next();
        TLV_TRY(di.fields, tuple_fields(*t, 0));
        // A tuple struct has its where clause behind the fields, `struct S<T>(T) where T: A;`,
        // whereas the call above covers the one in front of a brace body or a `;`.
        TLV_CHECK(where_clause(c, 0, di.generics));
        TLV_CHECK(c.expect_punct(";"));
      } else if (peek_exact(c, ";")) {
        c.next();
        di.fields.style = Fields::Style::Unit;
      } else {
        // Once `where` has been read, parentheses are no longer a possible body, so the message
        // stops offering them.
        return c.error(di.generics.has_where ? "expected `{` or `;`" : "expected `{`, `(` or `;`");
      }
    } else {
      TLV_CHECK(where_clause(c, 0, di.generics));
      const Token* t = c.peek();
      if (!t || !t->is_group(Delimiter::Brace)) return c.error("expected curly braces");
      c.next();
      if (di.data == DeriveInput::Data::Enum) {
        TLV_TRY(di.variants, variants(*t, 0));
      } else {
        TLV_TRY(di.fields, named_fields(*t, 0));
      }
    }
    // A derive input is one item and nothing else; tokens after the body are an error.
    TLV_CHECK(c.finish());
    di.first_span = ts.front().span;
    di.last_span = ts.back().span;
    return di;
  }
};

}  // namespace

// ---------------------------------------------------------------------------
// Entry points

Result<DeriveInput> parse_derive_input(const TokenStream& ts) {
  Parser p;
  return p.derive_input(ts);
}

Result<Type> parse_type(Cursor& c) {
  Parser p;
  // Starts from the cursor's own depth, so a type read from within nested groups goes on counting
  // instead of starting at zero. The cursor is left just behind the type, and what follows is the
  // caller's business.
  return p.whole_type(c, c.depth());
}

Result<Type> parse_type(const TokenStream& ts) {
  Cursor c(ts);
  TLV_TRY(Type t, parse_type(c));
  // This overload takes a complete stream, so anything after the type is an error.
  TLV_CHECK(c.finish());
  return t;
}

Result<TokenStream> parse_expr(Cursor& c) {
  Parser p;
  size_t start = c.position();
  Patches patches;
  TLV_CHECK(p.expr(c, c.depth(), false, patches));
  // The result may differ from the input: invisible operand groups come back as parentheses. Use
  // the cursor's slice() if the tokens are wanted as written.
  return apply_patches(c, start, c.position(), patches);
}

Result<TokenStream> parse_expr(const TokenStream& ts) {
  Cursor c(ts);
  TLV_TRY(TokenStream e, parse_expr(c));
  TLV_CHECK(c.finish());
  return e;
}

Result<WherePredicate> parse_where_predicate(const TokenStream& ts) {
  Parser p;
  Cursor c(ts);
  TLV_TRY(WherePredicate w, p.where_predicate(c, 0));
  TLV_CHECK(c.finish());
  return w;
}

Result<Generics> parse_generics(Cursor& c) {
  Parser p;
  return p.generics(c, c.depth());
}

std::string int_literal_base10(std::string_view text) {
  // An empty result means "not an integer literal". Strings, characters and byte literals such as
  // `b'a'` fail here already, as does a leading minus.
  if (text.empty() || text[0] < '0' || text[0] > '9') return {};
  unsigned radix = 10;
  size_t i = 0;
  if (text.size() > 1 && text[0] == '0') {
    if (text[1] == 'x') radix = 16;
    if (text[1] == 'o') radix = 8;
    if (text[1] == 'b') radix = 2;
    if (radix != 10) i = 2;
  }
  // Digits in base 10, least significant first; grows with the value.
  List<uint8_t> value;
  bool any = false;
  for (; i < text.size(); ++i) {
    char ch = text[i];
    if (ch == '_') continue;
    unsigned digit;
    if (ch >= '0' && ch <= '9') {
      digit = static_cast<unsigned>(ch - '0');
    } else if (radix == 16 && ch >= 'a' && ch <= 'f') {
      digit = static_cast<unsigned>(ch - 'a' + 10);
    } else if (radix == 16 && ch >= 'A' && ch <= 'F') {
      digit = static_cast<unsigned>(ch - 'A' + 10);
    } else {
      // In base 16 the letters up to `f` are digits, so `0xffu8` stops at the `u`. In base 10 any
      // letter or a dot stops: `1e5` leaves `e5` and `1.0` leaves `.0`, and neither is an integer
      // suffix.
      break;  // the suffix
    }
    // A digit too large for the base, as in `0b12`, makes the whole text invalid rather than
    // ending the number.
    if (digit >= radix) return {};
    any = true;
    unsigned carry = digit;
    for (uint8_t& v : value) {
      // Multiplies the number so far by the radix and adds the digit, in place. For `0x1f` the
      // first digit leaves [1]; then 1 * 16 + 15 = 31 stores 1 and carries 3, giving [1, 3], which
      // is printed from the back as "31". No width limits the value, so a u128 literal works too.
      unsigned x = v * radix + carry;
      v = static_cast<uint8_t>(x % 10);
      carry = x / 10;
    }
    // A loop, because the carry can have more than one decimal digit: a first hex digit `f`
    // carries 15 and appends 5, then 1.
    while (carry) {
      value.push_back(static_cast<uint8_t>(carry % 10));
      carry /= 10;
    }
  }
  // A prefix with no digits behind it, such as `0x` or `0x_`, is not a number.
  if (!any) return {};
  // What is left must be an integer suffix, not a float's.
  std::string_view suffix = text.substr(i);
  if (!suffix.empty()) {
    static constexpr std::string_view kSuffixes[] = {"u8", "u16", "u32", "u64", "u128", "usize",
                                                     "i8", "i16", "i32", "i64", "i128", "isize"};
    bool ok = false;
    for (std::string_view s : kSuffixes) ok = ok || s == suffix;
    if (!ok) return {};
  }
  while (value.size() > 1 && value.back() == 0) value.pop_back();
  // Zeros never append a digit, since their carry is 0, so `0` and `0x00` arrive here with an
  // empty list.
  if (value.empty()) return "0";
  std::string out;
  for (size_t k = value.size(); k-- > 0;) out += static_cast<char>('0' + value[k]);
  return out;
}

}  // namespace tlv
