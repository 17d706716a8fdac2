// Token trees to text. Spacing follows a few readable rules (no space inside
// `::`, before `,` `;` `.`, after a prefix `&` `!` `-` `*`, around generic
// angle brackets), but every rule gives way to what lexing back needs: the
// printed text always lexes back to the same tokens (same_tokens). Layout
// follows rustfmt where that is cheap: where clauses one predicate a line,
// if/else branches alike, a group or method chain past 100 columns broken.
#include "syntax/printer.h"

#include <string_view>

#include "syntax/token.h"

namespace tlv {
namespace {

bool is_item_keyword(std::string_view w) {
  return w == "fn" || w == "struct" || w == "enum" || w == "union" || w == "trait" || w == "type" ||
         w == "impl" || w == "mod" || w == "let" || w == "use" || w == "const" || w == "static" ||
         w == "extern";
}

// Keywords that end an operand rather than start one.
bool is_value_keyword(std::string_view w) {
  return w == "self" || w == "Self" || w == "super" || w == "crate" || w == "true" ||
         w == "false" || w == "_";
}

// Operator runs that print glued to their operand when prefix: `&x`, `&&x`,
// `*p`, `-1`, `!b`, `?Sized`, `$x`, `~const`; not `->` or `=`.
bool is_prefix_operator(std::string_view run) {
  for (char c : run) {
    if (c != '&' && c != '*' && c != '-' && c != '!' && c != '?' && c != '$' && c != '~') {
      return false;
    }
  }
  return !run.empty();
}

bool is_unsuffixed_decimal_int(std::string_view lit) {
  if (lit.empty() || lit[0] < '0' || lit[0] > '9') return false;
  if (lit.size() > 1 && (lit[1] == 'x' || lit[1] == 'o' || lit[1] == 'b')) return false;
  for (char c : lit) {
    if (!((c >= '0' && c <= '9') || c == '_')) return false;
  }
  return true;
}

// A brace group is laid out on several lines when it holds statements or
// items, or is too long to read on one line.
bool locally_multiline(const TokenStream& ts) {
  for (const Token& t : ts) {
    if (t.is_punct(';') || t.is_punct('#')) return true;
    if (t.is_ident() && !t.raw && is_item_keyword(t.text())) return true;
  }
  return false;
}
// Counts tokens up to `budget`; recursion is bounded by the budget.
int count_tokens(const TokenStream& ts, int budget) {
  int n = 0;
  for (const Token& t : ts) {
    if (++n >= budget) return n;
    if (t.is_group()) n += count_tokens(t.inner(), budget - n);
    if (n >= budget) return n;
  }
  return n;
}
bool wants_multiline(const TokenStream& ts) {
  if (ts.empty()) return false;
  if (locally_multiline(ts)) return true;
  for (const Token& t : ts) {
    if (t.is_group(Delimiter::Brace) && locally_multiline(t.inner())) return true;
  }
  return count_tokens(ts, 28) >= 28;
}

constexpr size_t kMaxWidth = 100;
// Deeper than this, groups stay on the line they open on: indentation would
// otherwise grow the text with the square of the depth.
constexpr int kMaxIndent = 32;

class Printer {
 public:
  // `limit`: stop once the text is longer (for measuring).
  explicit Printer(bool pretty, size_t limit = std::string::npos)
      : pretty_(pretty), limit_(limit) {}

  std::string run(const TokenStream& ts) {
    stack_.push_back(Frame{&ts, 0, Delimiter::None, pretty_});
    while (!stack_.empty() && out_.size() <= limit_) {
      Frame& f = stack_.back();
      if (f.i == f.s->size()) {
        close_frame();
        continue;
      }
      const Token& t = (*f.s)[f.i++];
      const Token* next = f.i < f.s->size() ? &(*f.s)[f.i] : nullptr;
      if (t.is_group()) {
        open_group(t);
      } else {
        leaf(t, next);
      }
    }
    if (pretty_ && !out_.empty()) out_ += '\n';
    return std::move(out_);
  }

 private:
  enum class Cat : uint8_t { Start, Open, Close, Ident, Literal, Punct };
  struct Last {
    Cat cat = Cat::Start;
    const Token* tok = nullptr;
    Delimiter delim = Delimiter::None;
    bool keyword = false;        // Ident: a keyword
    bool item_kw = false;        // Ident: fn, struct, ... (for `fn name<`)
    bool after_item_kw = false;  // Ident: right after an item keyword
    bool closer = false;         // Punct: a '>' that closes generic arguments
    bool closes_impl = false;    // Punct: the '>' of `impl<...>`, before a trait path
    bool opener = false;         // Punct: a '<' that opens them
    bool prefix = false;         // Punct: this operator run stands in prefix position
    bool joint = false;          // Punct: effectively Joint (see effective_spacing)
    bool lifetime = false;       // Ident: the name of a lifetime
    std::string run;             // Punct: the Joint run this punct ends so far ("->", "..=")
    bool path_sep = false;       // Punct: the second ':' of "::"
    bool bang_macro = false;     // Punct: the '!' of a macro call
    bool closure_bar = false;    // Punct: an opening '|' of closure parameters
    bool multiline = false;      // Close: of a multi-line brace group
  };
  struct Frame {
    const TokenStream* s;
    size_t i;
    Delimiter d;
    bool multi;
    bool tight = false;  // `{a, b}` of a use tree: no inner spaces
    int generic_depth = 0;
    int impl_generics = 0;  // the generic_depth that `impl<` opened, or 0
    bool closure_params = false;
    int attr = 0;               // 1: a '#' began a line, 2: its '!' came too
    bool where_clause = false;  // between `where` and the body, one predicate a line
    bool multi_chain = false;   // the if/else chain under way is laid out on lines
    bool method_chain = false;  // the statement's method calls go one a line, indented
    bool fn_body = false;       // a `fn` came: its body is laid out on lines
  };

  bool at_line_start() const { return pending_nl_ || out_.empty() || out_.back() == '\n'; }
  void emit(std::string_view text, bool space) {
    if (pending_nl_) {
      out_ += '\n';
      out_.append(static_cast<size_t>(indent_) * 4, ' ');
      pending_nl_ = false;
    } else if (space && !out_.empty()) {
      out_ += ' ';
    }
    out_ += text;
  }
  // A line may not end after a Joint punct: the break would part it from
  // its neighbour when the text is lexed back.
  void request_newline() {
    if (!pretty_) return;
    if (last_.cat == Cat::Punct && last_.joint) return;
    // Nor after a dot written right behind an integer: "1." and a line
    // break read back as a float.
    if (last_.cat == Cat::Punct && last_.tok->is_punct('.') && out_.size() >= 2 &&
        out_.back() == '.' &&
        ((out_[out_.size() - 2] >= '0' && out_[out_.size() - 2] <= '9') ||
         out_[out_.size() - 2] == '_'))
      return;
    pending_nl_ = true;
  }

  bool prefix_position() const {
    switch (last_.cat) {
      case Cat::Start:
      case Cat::Open:
        return true;
      case Cat::Punct:
        if (last_.joint) return last_.prefix;
        // `for<'a> &'a T`: after generic arguments comes a type.
        return !last_.tok->is_punct('?');
      case Cat::Ident:
        return last_.keyword && !is_value_keyword(last_.tok->text());
      default:
        return false;
    }
  }

  bool ident_like_before_paren() const {
    if (last_.cat == Cat::Close || (last_.cat == Cat::Punct && last_.closer)) return true;
    if (last_.cat != Cat::Ident) return false;
    if (!last_.keyword) return !last_.lifetime;
    std::string_view w = last_.tok->text();
    return w == "fn" || w == "Self" || w == "self" || w == "super" || w == "crate" || w == "pub";
  }
  bool operand_end() const {
    return last_.cat == Cat::Ident || last_.cat == Cat::Literal || last_.cat == Cat::Close ||
           (last_.cat == Cat::Punct && (last_.closer || last_.tok->is_punct('?')) && !last_.joint);
  }

  // Whether a space goes before `t`; `ctx` carries what was decided about a
  // punct (opener, closer, ...).
  bool space_before(const Token& t, const Token* next, const Last& ctx) const {
    if (last_.cat == Cat::Start) return false;
    if (last_.cat == Cat::Open) return last_.delim == Delimiter::Brace && !stack_.back().tight;
    bool lp = last_.cat == Cat::Punct;
    if (lp && last_.joint) return false;
    // What lexing back requires: puncts side by side are lexed as joined,
    // which only matters where they would glue or open a comment.
    if (t.kind == Token::Kind::Punct && lp &&
        (puncts_glue(last_.tok->punct, t.punct) ||
         (last_.tok->punct == '/' && (t.punct == '/' || t.punct == '*')))) {
      return true;
    }
    bool leaf_t = t.is_ident() || t.is_literal();
    bool leaf_l = last_.cat == Cat::Ident || last_.cat == Cat::Literal;
    if (leaf_t && leaf_l) return true;
    if (leaf_l && (t.is_punct('#') || t.is_punct('\''))) return true;
    if (last_.cat == Cat::Literal && t.is_punct('.')) {
      std::string_view lit = last_.tok->text();
      if (lit.back() == '.') return true;
      if (is_unsuffixed_decimal_int(lit)) {
        // "1.f" and "1.." keep the integer; "1.=" and "1.0" would be read
        // as a float (and so would "1." before a line break, which
        // request_newline refuses).
        bool safe =
            next && ((!ctx.joint && next->is_ident()) || (ctx.joint && next->is_punct('.')));
        if (!safe) return true;
      }
    }
    // Readability.
    if (t.is_punct(',') || t.is_punct(';')) return false;
    if (t.is_punct('.')) return !operand_end();
    if (lp && (last_.tok->is_punct('.') || last_.run == "..=")) {
      return t.kind == Token::Kind::Punct;
    }
    if (t.is_punct(':')) {
      // `impl<T> ::path::Trait` and `} ::path`: a path begins there.
      if (ctx.joint && lp && last_.closes_impl) return true;
      if (ctx.joint && last_.cat == Cat::Close && last_.delim == Delimiter::Brace) return true;
      if (ctx.joint) {
        return !ident_like_before_paren() ||
               (last_.cat == Cat::Ident && last_.keyword && last_.tok->text() == "pub");
      }
      return false;
    }
    if (lp && last_.path_sep) return false;
    if (t.is_group(Delimiter::Parenthesis) || t.is_group(Delimiter::Bracket)) {
      if (ident_like_before_paren()) return false;
      if (lp && (last_.tok->is_punct('!') || last_.tok->is_punct('#') || last_.tok->is_punct('?') ||
                 last_.prefix || last_.opener || last_.closure_bar)) {
        return false;
      }
      return true;
    }
    if (ctx.bang_macro) return false;
    if (t.is_punct('?') && operand_end()) return false;
    if (ctx.opener) {
      // `if <T as X>::f()`, `return <T>::f()`: a qualified path after a
      // keyword; `impl<T>`, `for<'a>` and `Self<T>` take their generics.
      if (last_.cat == Cat::Ident && last_.keyword) {
        std::string_view w = last_.tok->text();
        return w != "impl" && w != "for" && w != "Self";
      }
      return !(last_.cat == Cat::Ident || (lp && last_.path_sep));
    }
    if (ctx.closer) return false;
    if (lp && (last_.opener || last_.closure_bar)) return false;
    if (lp && last_.prefix && !last_.bang_macro && is_prefix_operator(last_.run)) {
      // `&*x`, `!-x` glue; `~ ^` and `& {` read better apart.
      if (t.kind == Token::Kind::Punct) {
        return !t.is_punct('\'') && !is_prefix_operator(std::string_view(&t.punct, 1));
      }
      return t.is_group(Delimiter::Brace);
    }
    if (t.is_punct('|') && ctx.closure_bar == false && stack_.back().closure_params) return false;
    return true;
  }

  void leaf(const Token& t, const Token* next) {
    Frame& f = stack_.back();
    Last ctx;
    ctx.tok = &t;
    bool closes_params = false;
    if (t.kind == Token::Kind::Punct) {
      ctx.cat = Cat::Punct;
      bool joined = last_.cat == Cat::Punct && last_.joint;
      ctx.joint = effective_spacing(t, next) == Spacing::Joint;
      ctx.prefix = joined ? last_.prefix : prefix_position();
      ctx.run = joined ? last_.run : std::string();
      ctx.run += t.punct;
      if (t.is_punct('<') && !(ctx.joint && next->is_punct('='))) {
        ctx.opener = opens_generics(joined);
      } else if (t.is_punct('>') && f.generic_depth > 0 && (!joined || last_.closer)) {
        ctx.closer = true;
        ctx.closes_impl = f.generic_depth == f.impl_generics;
      }
      if (t.is_punct(':') && joined && last_.tok->is_punct(':')) ctx.path_sep = true;
      if (t.is_punct('!') && !ctx.joint && last_.cat == Cat::Ident && !last_.keyword) {
        ctx.bang_macro = true;
      }
      if (t.is_punct('|') && !ctx.joint && !joined) {
        if (f.closure_params) {
          closes_params = true;
        } else if (ctx.prefix) {
          ctx.closure_bar = true;
        }
      }
      // Operators that are only ever prefix: `$x`, `~const`.
      if (!ctx.prefix && (t.is_punct('$') || t.is_punct('~'))) ctx.prefix = true;
    } else if (t.is_ident()) {
      ctx.cat = Cat::Ident;
      ctx.keyword = !t.raw && is_keyword(t.text());
      ctx.item_kw = ctx.keyword && is_item_keyword(t.text());
      ctx.after_item_kw = last_.cat == Cat::Ident && last_.item_kw;
      ctx.lifetime = last_.cat == Cat::Punct && last_.tok->is_punct('\'') && last_.joint;
    } else {
      ctx.cat = Cat::Literal;
    }

    bool opens_where = pretty_ && f.multi && f.generic_depth == 0 && t.is_ident("where");
    if (opens_where) request_newline();
    if (pretty_ && f.multi && t.is_punct('.') && !ctx.joint && operand_end() && next &&
        next->is_ident()) {
      if (!f.method_chain && indent_ < kMaxIndent && too_wide(f, f.i - 1, true)) {
        f.method_chain = true;
        ++indent_;
      }
      if (f.method_chain) request_newline();
    }
    bool line_start = at_line_start();
    bool space = space_before(t, next, ctx);
    if (t.is_ident()) {
      if (t.raw) {
        emit("r#", space);
        emit(t.text(), false);
      } else {
        emit(t.text(), space);
      }
    } else if (t.is_literal()) {
      emit(t.text(), space);
    } else {
      char c[1] = {t.punct};
      emit(std::string_view(c, 1), space);
    }
    if (ctx.opener) {
      ++f.generic_depth;
      if (last_.cat == Cat::Ident && last_.tok->is_ident("impl")) f.impl_generics = f.generic_depth;
    }
    if (ctx.closer) {
      if (ctx.closes_impl) f.impl_generics = 0;
      --f.generic_depth;
    }
    if (ctx.closure_bar) f.closure_params = true;
    if (closes_params) f.closure_params = false;
    // Attribute lines.
    if (t.is_punct('#') && f.multi && line_start) {
      f.attr = 1;
    } else if (t.is_punct('!') && f.attr == 1) {
      f.attr = 2;
    } else {
      f.attr = 0;
    }
    last_ = ctx;
    if (opens_where) {
      f.where_clause = true;
      ++indent_;
      request_newline();
    } else if (f.where_clause && t.is_punct(';')) {
      f.where_clause = false;
      --indent_;
    }
    if (t.is_punct(';') || (t.is_punct(',') && f.generic_depth == 0)) end_method_chain(f);
    if (t.is_ident("fn") && f.multi) f.fn_body = true;
    if (t.is_punct(';')) f.fn_body = false;
    bool lists = f.d == Delimiter::Brace || f.d == Delimiter::Parenthesis || f.where_clause;
    if (f.multi && (t.is_punct(';') ||
                    (t.is_punct(',') && lists && f.generic_depth == 0 && !f.closure_params))) {
      request_newline();
    }
  }

  bool opens_generics(bool joined) const {
    if (joined) return last_.opener || last_.path_sep;
    switch (last_.cat) {
      case Cat::Start:
      case Cat::Open:
        return true;
      case Cat::Punct:
        return last_.path_sep || (!last_.closer && !last_.tok->is_punct('?'));
      case Cat::Ident: {
        std::string_view w = last_.tok->text();
        if (last_.keyword) return w == "Self" || !is_value_keyword(w);
        if (last_.after_item_kw) return true;
        return !w.empty() && w[0] >= 'A' && w[0] <= 'Z';
      }
      default:
        return false;
    }
  }

  void open_group(const Token& t) {
    Frame& f = stack_.back();
    const Token* next = f.i < f.s->size() ? &(*f.s)[f.i] : nullptr;
    Last ctx;
    ctx.cat = Cat::Open;
    ctx.tok = &t;
    ctx.delim = t.delimiter;
    bool tight = t.delimiter == Delimiter::Brace && last_.cat == Cat::Punct && last_.path_sep;
    bool multi = false;
    bool room = pretty_ && indent_ < kMaxIndent;
    if (room && t.delimiter == Delimiter::Brace && !tight) {
      end_method_chain(f);
      multi = brace_multiline(t, f);
      if (f.where_clause && f.generic_depth == 0) {
        f.where_clause = false;
        --indent_;
        pending_nl_ = true;
      }
    } else if (room && t.delimiter == Delimiter::Parenthesis && !t.inner().empty()) {
      multi = too_wide(f, f.i - 1, false);
    }
    if (t.delimiter != Delimiter::None) {
      static constexpr const char* kOpen[] = {"(", "[", "{"};
      emit(kOpen[static_cast<int>(t.delimiter)], space_before(t, next, ctx));
      last_ = ctx;
    }
    if (f.attr && t.delimiter != Delimiter::Bracket) f.attr = 0;
    stack_.push_back(Frame{t.stream, 0, t.delimiter, multi});
    stack_.back().tight = tight;
    if (multi) {
      ++indent_;
      request_newline();
    }
  }

  void close_frame() {
    Frame done = stack_.back();
    stack_.pop_back();
    if (stack_.empty()) return;
    if (done.d == Delimiter::None) return;  // invisible: no text of its own
    Frame& parent = stack_.back();
    // A chain that ends the block, with no `;` after it, ends with it.
    end_method_chain(done);
    if (done.multi) {
      --indent_;
      pending_nl_ = true;
    }
    static constexpr const char* kClose[] = {")", "]", "}"};
    bool space = done.d == Delimiter::Brace && !done.s->empty() && !done.multi && !done.tight;
    emit(kClose[static_cast<int>(done.d)], space);
    Last ctx;
    ctx.cat = Cat::Close;
    ctx.delim = done.d;
    ctx.multiline = done.multi;
    ctx.tok = nullptr;
    last_ = ctx;
    if (!parent.multi) return;
    if (done.d == Delimiter::Bracket && parent.attr) {
      parent.attr = 0;
      request_newline();
      return;
    }
    parent.attr = 0;
    if (done.d == Delimiter::Brace && parent.i < parent.s->size()) {
      const Token& n = (*parent.s)[parent.i];
      // No path goes on from a block: `::` after one opens the next
      // statement, an absolute path.
      const bool path = n.is_punct(':') && parent.i + 1 < parent.s->size() &&
                        (*parent.s)[parent.i + 1].is_punct(':');
      if ((n.is_ident() && !n.is_ident("else") && !n.is_ident("as")) || n.is_punct('#') ||
          n.is_literal() || path) {
        request_newline();
      }
    }
  }

  // A brace group of an if/else chain is laid out on lines when any group
  // of the chain is, so that the branches look alike.
  bool brace_multiline(const Token& t, Frame& f) const {
    bool body = f.fn_body && f.generic_depth == 0;
    if (body) f.fn_body = false;
    bool multi = f.multi_chain || (body && !t.inner().empty()) || wants_multiline(t.inner());
    const TokenStream& s = *f.s;
    size_t i = f.i;
    bool chained = i < s.size() && s[i].is_ident("else");
    for (size_t j = i; !multi && j < s.size() && s[j].is_ident("else"); ++j) {
      while (j < s.size() && !s[j].is_group(Delimiter::Brace)) ++j;
      if (j < s.size()) multi = wants_multiline(s[j].inner());
    }
    f.multi_chain = chained && multi;
    return multi;
  }

  size_t column() const {
    if (pending_nl_) return static_cast<size_t>(indent_) * 4;
    size_t nl = out_.rfind('\n');
    return nl == std::string::npos ? out_.size() : out_.size() - nl - 1;
  }

  void end_method_chain(Frame& f) {
    if (!f.method_chain) return;
    f.method_chain = false;
    --indent_;
  }

  // Whether the tokens of `f` from `from` on, up to where the line may break
  // anyway (`;`, `,`, a block, `where`; for one group also the next method
  // call or group), run past the width.
  bool too_wide(const Frame& f, size_t from, bool whole_statement) const {
    size_t budget = kMaxWidth > column() ? kMaxWidth - column() : 0;
    TokenStream line{(*f.s)[from]};
    int angles = 0;  // a rough count, enough to see the `,` of `R<A, B>` is no break
    for (size_t j = from + 1; j < f.s->size(); ++j) {
      const Token& n = (*f.s)[j];
      if (n.is_punct('<')) ++angles;
      if (n.is_punct('>') && !line.back().is_punct('-') && !line.back().is_punct('=')) --angles;
      if (n.is_group(Delimiter::Brace)) {
        line.push_back(Token::punct_token('{'));
        break;
      }
      if (n.is_ident("where")) break;
      if (!whole_statement && (n.is_punct('.') || n.is_group(Delimiter::Parenthesis))) break;
      line.push_back(n);
      if (n.is_punct(';') || (n.is_punct(',') && angles <= 0)) break;
    }
    return Printer(false, budget).run(line).size() > budget;
  }

  bool pretty_;
  size_t limit_;
  std::string out_;
  int indent_ = 0;
  bool pending_nl_ = false;
  Last last_;
  List<Frame> stack_;
};

}  // namespace

std::string print_pretty(const TokenStream& ts) { return Printer(true).run(ts); }

std::string print_compact(const TokenStream& ts) { return Printer(false).run(ts); }

}  // namespace tlv
