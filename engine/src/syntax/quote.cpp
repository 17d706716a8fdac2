// Filling templates: each template text is lexed and cut into pieces once,
// kept by address; every later use only copies runs and splices the holes.
#include "syntax/quote.h"

#include "support/check.h"
#include "syntax/lexer.h"

namespace tlv {
namespace {

bool hole_at(const TokenStream& ts, size_t i) {
  return i + 1 < ts.size() && ts[i].is_punct('#') && ts[i + 1].is_ident();
}

// The locals and parameters the templates bind. They get mixed-site
// hygiene, as a macro_rules! macro's own locals do, so that a field named
// `i` or `rem` (bound from the user's tokens, with the user's hygiene) never
// meets them, whatever the field names. A field access or a path segment
// spelt the same (`any.header`) is no local and keeps the call site.
bool is_engine_local(std::string_view name) {
  static constexpr std::string_view kLocals[] = {
      "any", "bytes", "content", "e",    "err",   "fields", "header", "i",     "n",
      "res", "rem",   "rules",   "sink", "slots", "t",      "value",  "writer"};
  for (std::string_view local : kLocals) {
    if (name == local) return true;
  }
  return false;
}

// Prepares a lexed template: engine locals get their hygiene, and the join
// the lexer makes from a punct to the `#` of a hole after it goes, since a
// join to what the hole turns into was never written: `self.#ident` and
// `<#ty as X>` get the spacing of `self.x` and `<T as X>`. (`'#` never lexes
// as a punct: no lifetime is at stake.)
// Templates nest only as deep as their text, so recursion is safe here.
TokenStream prepare_template(const TokenStream& ts) {
  TokenStream out;
  out.reserve(ts.size());
  for (size_t i = 0; i < ts.size(); ++i) {
    const Token& t = ts[i];
    if (t.is_group()) {
      out.push_back(Token::group(t.delimiter, prepare_template(t.inner()), t.span));
      continue;
    }
    out.push_back(t);
    if (t.kind == Token::Kind::Punct && hole_at(ts, i + 1)) {
      out.back().spacing = Spacing::Alone;
    }
    const bool accessed = i > 0 && (ts[i - 1].is_punct('.') || ts[i - 1].is_punct(':'));
    const bool hole_name = i > 0 && ts[i - 1].is_punct('#');
    if (t.is_ident() && !t.raw && !accessed && !hole_name && is_engine_local(t.text())) {
      out.back().span = Span::mixed_site();
    }
  }
  return out;
}

// A lexed template cut into what filling it does: copy a run of template
// tokens, splice a hole, or rebuild a group that holds a hole. Cut once per
// template, so a fill copies runs whole and never looks for holes again.
struct Piece {
  enum class Kind : uint8_t { Run, Hole, Group };
  Kind kind;
  size_t from, to;        // Run: tokens [from, to) of the stream
  std::string_view hole;  // Hole: its name
  const Token* group;     // Group: the template's group
  List<Piece> inner;
};

// Templates nest only as deep as their text, so recursion is safe here.
List<Piece> cut(const TokenStream& ts) {
  List<Piece> pieces;
  size_t run = 0;
  auto close_run = [&](size_t end) {
    if (end > run) pieces.push_back(Piece{Piece::Kind::Run, run, end, {}, nullptr, {}});
  };
  for (size_t i = 0; i < ts.size(); ++i) {
    if (hole_at(ts, i)) {
      close_run(i);
      pieces.push_back(Piece{Piece::Kind::Hole, 0, 0, ts[i + 1].text(), nullptr, {}});
      run = ++i + 1;
    } else if (ts[i].is_group()) {
      // A group without a hole is one run of its contents and stays in the
      // run around it, shared with the template.
      List<Piece> inner = cut(ts[i].inner());
      if (inner.empty() || (inner.size() == 1 && inner[0].kind == Piece::Kind::Run)) continue;
      close_run(i);
      pieces.push_back(Piece{Piece::Kind::Group, 0, 0, {}, &ts[i], std::move(inner)});
      run = i + 1;
    }
  }
  close_run(ts.size());
  return pieces;
}

struct LexedTemplate {
  TokenStream tokens;
  List<Piece> pieces;
};

struct CachedTemplate {
  const char* text;  // the template's own string, compared by address
  const LexedTemplate* lexed;
};

// Per thread, like the permanent arena its tokens live in, and never freed
// for the same reasons. The engine has a few dozen templates, so a scan of
// addresses finds one sooner than hashing would.
const LexedTemplate& lexed_template(const char* tmpl) {
  thread_local List<CachedTemplate>* cache = nullptr;
  if (!cache) cache = new List<CachedTemplate>;
  for (const CachedTemplate& c : *cache) {
    if (c.text == tmpl) return *c.lexed;
  }
  // The cache outlives the expansion that first meets a template.
  ArenaScope scope(Arena::permanent());
  LexResult r = lex(tmpl);
  TLV_INVARIANT(r.errors.empty(), "template does not lex");
  auto* t = new LexedTemplate;
  t->tokens = prepare_template(r.tokens);
  t->pieces = cut(t->tokens);
  cache->push_back(CachedTemplate{tmpl, t});
  return *t;
}

const TokenStream* find_hole(std::string_view name, std::initializer_list<Hole> holes) {
  for (const Hole& h : holes) {
    if (h.name == name) return h.value;
  }
  return nullptr;
}

void fill(const TokenStream& tmpl, const List<Piece>& pieces, std::initializer_list<Hole> holes,
          TokenStream& out) {
  for (const Piece& p : pieces) {
    switch (p.kind) {
      case Piece::Kind::Run:
        append(out, tmpl.data() + p.from, p.to - p.from);
        break;
      case Piece::Kind::Hole: {
        const TokenStream* value = find_hole(p.hole, holes);
        TLV_INVARIANT_ABOUT(value, "template hole without a value", p.hole);
        if (value) append(out, *value);
        break;
      }
      case Piece::Kind::Group: {
        TokenStream inner;
        fill(p.group->inner(), p.inner, holes, inner);
        out.push_back(Token::group(p.group->delimiter, std::move(inner), p.group->span));
        break;
      }
    }
  }
}

}  // namespace

TokenStream quote(const char* tmpl, std::initializer_list<Hole> holes) {
  const LexedTemplate& t = lexed_template(tmpl);
  TokenStream out;
  out.reserve(t.tokens.size());
  fill(t.tokens, t.pieces, holes, out);
  return out;
}

std::string string_literal(std::string_view text) {
  static const char kHex[] = "0123456789abcdef";
  std::string out = "\"";
  for (unsigned char ch : text) {
    switch (ch) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      case '\0':
        out += "\\0";
        break;
      default:
        if (ch < 0x20 || ch == 0x7f) {
          out += "\\u{";
          out += kHex[ch >> 4];
          out += kHex[ch & 15];
          out += "}";
        } else {
          out += static_cast<char>(ch);
        }
    }
  }
  out += "\"";
  return out;
}

TokenStream tokens_of(std::string_view text) {
  LexResult r = lex(text);
  TLV_INVARIANT(r.errors.empty(), "snippet does not lex");
  return std::move(r.tokens);
}

}  // namespace tlv
