// The finishing step: every marked template a derive gathered becomes an impl
// for the annotated type, with the item's generics merged behind the
// template's own and bounds added for the fields, all inside one anonymous
// const block.
#include "expand/finish.h"

#include <string>

#include "support/name_map.h"
#include "syntax/parse.h"
#include "syntax/printer.h"
#include "syntax/quote.h"

namespace tlv {

namespace {

struct Template {
  bool is_unsafe = false;
  Generics own;  // own parameters and own where-predicates
  TokenStream trait;
  Token body{};
};

void push_punct(TokenStream& ts, char c) { ts.push_back(Token::punct_token(c)); }

bool at_prefix(const Cursor& c) {
  const Token* t = c.peek();
  if (!t || !t->is_ident("gen")) return false;
  size_t next = 1;
  if (const Token* u = c.peek(next); u && u->is_ident("unsafe")) ++next;
  const Token* i = c.peek(next);
  return i && i->is_ident("impl");
}

Result<Template> parse_template(Cursor& c) {
  Template t;
  const Token* gen = c.peek();
  if (!gen || !gen->is_ident("gen")) return c.error("Expected keyword `gen`");
  c.next();
  if (c.peek_keyword("unsafe")) {
    c.next();
    t.is_unsafe = true;
  }
  TLV_CHECK(c.expect_keyword("impl"));
  TLV_TRY(t.own, parse_generics(c));
  TLV_TRY(t.trait, parse_type_path_bound(c));
  TLV_CHECK(c.expect_keyword("for"));
  TLV_CHECK(c.expect_punct("@"));
  TLV_CHECK(c.expect_keyword("Self"));
  TLV_CHECK(parse_where_clause(c, t.own));
  TLV_TRY(t.body, c.expect_group(Delimiter::Brace));
  return t;
}

// A parameter as it stands in impl generics: bounds kept, default dropped.
void append_impl_param(TokenStream& to, const GenericParam& p) {
  for (const Attribute& a : p.attrs) append(to, a.tokens);
  if (p.kind == GenericParam::Kind::Const) {
    to.push_back(Token::ident("const"));
    append(to, p.name);
    push_punct(to, ':');
    append(to, p.const_type);
    return;
  }
  append(to, p.name);
  if (!p.bounds.empty()) {
    push_punct(to, ':');
    append(to, p.bounds);
  }
}

// What every template of one call shares: the item's half of the generics,
// the type generics and the bound keys of the fields, computed once.
struct ItemParts {
  const DeriveInput& item;
  List<const GenericParam*> lifetimes;
  List<const GenericParam*> others;  // type and const, in item order
  TokenStream type_generics;
  // Per binding that mentions a parameter, the printed type: its key for
  // "type already bounded".
  struct Bounded {
    const Binding* binding;
    std::string key;
  };
  List<Bounded> bindings;

  ItemParts(const View& view, AddedBounds bounds) : item(view.item) {
    for (const GenericParam& p : item.generics.params) {
      (p.kind == GenericParam::Kind::Lifetime ? lifetimes : others).push_back(&p);
    }
    if (!item.generics.params.empty()) {
      push_punct(type_generics, '<');
      bool first = true;
      for (const auto* group : {&lifetimes, &others}) {
        for (const GenericParam* p : *group) {
          if (!first) push_punct(type_generics, ',');
          first = false;
          append(type_generics, p->name);
        }
      }
      push_punct(type_generics, '>');
    }
    if (bounds == AddedBounds::None) return;
    for (const VariantView& v : view.variants) {
      for (const Binding& b : v.bindings) {
        if (b.mentions_any) bindings.push_back({&b, print_compact(b.field->ty.tokens)});
      }
    }
  }
};

// Two parameters of one name and kind, or none when `own` is null.
struct Conflict {
  const GenericParam* own;
  const GenericParam* item;
};

// A template has a parameter or two of its own, so a plain scan finds a
// clash sooner than any index. Const parameters never clash.
Conflict find_conflict(const Template& t, const ItemParts& parts) {
  for (const GenericParam& p : parts.item.generics.params) {
    if (p.kind == GenericParam::Kind::Const) continue;
    for (const GenericParam& own : t.own.params) {
      if (own.kind == p.kind && own.name_text == p.name_text) return Conflict{&own, &p};
    }
  }
  return Conflict{nullptr, nullptr};
}

void emit_impl(TokenStream& out, const Template& t, const ItemParts& parts) {
  if (t.is_unsafe) out.push_back(Token::ident("unsafe"));
  out.push_back(Token::ident("impl"));

  List<const GenericParam*> lifetimes, others;
  for (const GenericParam& p : t.own.params) {
    (p.kind == GenericParam::Kind::Lifetime ? lifetimes : others).push_back(&p);
  }
  lifetimes.append(parts.lifetimes.begin(), parts.lifetimes.end());
  others.append(parts.others.begin(), parts.others.end());
  if (!lifetimes.empty() || !others.empty()) {
    push_punct(out, '<');
    bool first = true;
    for (const auto* group : {&lifetimes, &others}) {
      for (const GenericParam* p : *group) {
        if (!first) push_punct(out, ',');
        first = false;
        append_impl_param(out, *p);
      }
    }
    push_punct(out, '>');
  }

  append(out, t.trait);
  out.push_back(Token::ident("for"));
  out.push_back(parts.item.ident);
  append(out, parts.type_generics);

  // Bounds for the fields, gathered as pointers first so that every token
  // is copied once. The where-predicates are deliberately not consulted:
  // "T: Copy" does not stand in for "T: «trait»".
  List<const TokenStream*> bounded_types;
  NameMap bounded;
  const auto& params = parts.item.generics.params;
  for (const auto& entry : parts.bindings) {
    const Binding& b = *entry.binding;
    if (bounded.insert(entry.key)) bounded_types.push_back(&b.field->ty.tokens);
    for (size_t index : b.type_params) {
      const GenericParam& p = params[index];
      if (bounded.insert(p.name_text)) bounded_types.push_back(&p.name);
    }
  }

  const auto& own = t.own.where_predicates;
  const auto& item = parts.item.generics.where_predicates;
  if (own.empty() && item.empty() && bounded_types.empty()) {
    out.push_back(t.body);
    return;
  }
  out.push_back(Token::ident("where"));
  bool first = true;
  auto comma = [&] {
    if (!first) push_punct(out, ',');
    first = false;
  };
  for (const WherePredicate& p : own) {
    comma();
    append(out, p.tokens);
  }
  for (const WherePredicate& p : item) {
    comma();
    append(out, p.tokens);
  }
  for (const TokenStream* ty : bounded_types) {
    comma();
    append(out, *ty);
    push_punct(out, ':');
    append(out, t.trait);
  }
  out.push_back(t.body);
}

}  // namespace

TokenStream compile_error(const std::string& message, Span start, Span end) {
  TokenStream ts;
  ts.push_back(Token::punct_token(':', Spacing::Joint, start));
  ts.push_back(Token::punct_token(':', Spacing::Alone, start));
  ts.push_back(Token::ident("core", start));
  ts.push_back(Token::punct_token(':', Spacing::Joint, start));
  ts.push_back(Token::punct_token(':', Spacing::Alone, start));
  ts.push_back(Token::ident("compile_error", start));
  ts.push_back(Token::punct_token('!', Spacing::Alone, start));
  ts.push_back(Token::group(Delimiter::Brace, {Token::literal(string_literal(message), end)}, end));
  return ts;
}

Result<Finished> finish(const View& view, const TokenStream& input, AddedBounds bounds) {
  ItemParts parts(view, bounds);
  Finished finished;
  TokenStream out;
  Cursor c(input);
  bool first = true;
  for (;;) {
    size_t start = c.position();
    while (!c.eof() && !at_prefix(c)) c.next();
    size_t template_start = c.position();
    const bool at_template = !c.eof();
    auto t = parse_template(c);
    if (!t) {
      // Tokens after the last template pass through as they are, but a
      // template the generators got wrong is a fault wherever it stands.
      if (first || at_template) {
        return Error::stop("Failed to parse gen_impl: " + debug_form(t.error().message()));
      }
      append(out, c.slice(start, input.size()));
      break;
    }
    if (Conflict conflict = find_conflict(*t, parts); conflict.own) {
      std::string message = "Attempted to merge conflicting generic parameters: " +
                            print_compact(conflict.own->tokens) + " and " +
                            print_compact(conflict.item->tokens);
      TokenStream diag = compile_error(message, first_span_of(conflict.item->tokens),
                                       last_span_of(conflict.item->tokens));
      finished.diagnostics.push_back(std::move(message));
      if (first) {
        finished.tokens = std::move(diag);
        return finished;
      }
      append(out, diag);
      break;
    }
    append(out, c.slice(start, template_start));
    emit_impl(out, *t, parts);
    first = false;
    if (c.eof()) break;
  }
  // The block is built around `out` rather than quoted, so the items are
  // moved, not copied.
  finished.tokens = quote("const _: () =");
  finished.tokens.push_back(Token::group(Delimiter::Brace, std::move(out)));
  finished.tokens.push_back(Token::punct_token(';'));
  return finished;
}

}  // namespace tlv
