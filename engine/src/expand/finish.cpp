// The finishing step: every impl a derive gathered is written for the
// annotated type, with the item's generics merged behind the impl's own and
// bounds added for the fields, all inside one anonymous const block.
#include "expand/finish.h"

#include <initializer_list>
#include <string>

#include "support/name_map.h"
#include "syntax/printer.h"
#include "syntax/quote.h"

namespace tlv {

namespace {

void push_punct(TokenStream& ts, char c) { ts.push_back(Token::punct_token(c)); }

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

// Per binding that mentions a parameter, the printed type: its key for
// "type already bounded". Printed once for all the impls of a call.
struct Bounded {
  const Binding* binding;
  std::string key;
};

List<Bounded> bounded_bindings(const View& view, AddedBounds bounds) {
  List<Bounded> out;
  if (bounds == AddedBounds::None) return out;
  for (const VariantView& v : view.variants) {
    for (const Binding& b : v.bindings) {
      if (b.mentions_any) out.push_back({&b, print_compact(b.field->ty.tokens)});
    }
  }
  return out;
}

// Two parameters of one name and kind, or none when `own` is null.
struct Conflict {
  const GenericParam* own;
  const GenericParam* item;
};

// An impl has a parameter or two of its own, so a plain scan finds a clash
// sooner than any index. Const parameters never clash.
Conflict find_conflict(const Impl& impl, const DeriveInput& item) {
  for (const GenericParam& p : item.generics.params) {
    if (p.kind == GenericParam::Kind::Const) continue;
    for (const GenericParam& own : impl.params) {
      if (own.kind == p.kind && own.name_text == p.name_text) return Conflict{&own, &p};
    }
  }
  return Conflict{nullptr, nullptr};
}

void emit_impl(TokenStream& out, Impl& impl, const View& view, const List<Bounded>& bindings) {
  const ImplParts& parts = view.parts;
  append(out, std::move(impl.attrs));
  out.push_back(Token::ident("impl"));

  List<const GenericParam*> lifetimes, others;
  for (const GenericParam& p : impl.params) {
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

  append(out, impl.trait);
  out.push_back(Token::ident("for"));
  out.push_back(view.item.ident);
  append(out, parts.type_generics);

  // Bounds for the fields, gathered as pointers first so that every token
  // is copied once. The where-predicates are deliberately not consulted:
  // "T: Copy" does not stand in for "T: «trait»".
  List<const TokenStream*> bounded_types;
  NameMap bounded;
  const auto& params = view.item.generics.params;
  for (const Bounded& entry : bindings) {
    const Binding& b = *entry.binding;
    if (bounded.insert(entry.key)) bounded_types.push_back(&b.field->ty.tokens);
    for (size_t index : b.type_params) {
      const GenericParam& p = params[index];
      if (bounded.insert(p.name_text)) bounded_types.push_back(&p.name);
    }
  }

  const auto& item = view.item.generics.where_predicates;
  if (!impl.predicates.empty() || !item.empty() || !bounded_types.empty()) {
    out.push_back(Token::ident("where"));
    bool first = impl.predicates.empty();
    append(out, std::move(impl.predicates));
    auto comma = [&] {
      if (!first) push_punct(out, ',');
      first = false;
    };
    for (const WherePredicate& p : item) {
      comma();
      append(out, p.tokens);
    }
    for (const TokenStream* ty : bounded_types) {
      comma();
      append(out, *ty);
      push_punct(out, ':');
      append(out, impl.trait);
    }
  }
  out.push_back(Token::group(Delimiter::Brace, std::move(impl.items)));
}

}  // namespace

void Emitted::add(TokenStream items) {
  if (items.empty()) return;
  if (pieces.empty() || pieces.back().impl) pieces.push_back(Piece{});
  append(pieces.back().items, std::move(items));
}

void Emitted::add(Impl impl) {
  // Items gathered before an impl stand in front of it.
  if (pieces.empty() || pieces.back().impl) pieces.push_back(Piece{});
  pieces.back().impl = std::move(impl);
}

void Emitted::add(Emitted other) {
  for (Piece& p : other.pieces) {
    add(std::move(p.items));
    if (p.impl) add(std::move(*p.impl));
  }
}

Impl impl_of(TokenStream trait, TokenStream predicates, TokenStream items) {
  Impl impl;
  impl.trait = std::move(trait);
  impl.predicates = std::move(predicates);
  impl.items = std::move(items);
  return impl;
}

Impl ber_impl_of(TokenStream trait, TokenStream predicates, TokenStream items) {
  Impl impl = impl_of(std::move(trait), std::move(predicates), std::move(items));
  GenericParam ber;
  ber.kind = GenericParam::Kind::Lifetime;
  ber.name = quote("'ber");
  ber.name_text = "'ber";
  ber.tokens = ber.name;
  impl.params.push_back(std::move(ber));
  return impl;
}

std::string dump(const Impl& impl) {
  std::string out;
  if (!impl.attrs.empty()) out += dump(impl.attrs) + " ";
  out += "impl";
  if (!impl.params.empty()) {
    out += "<";
    for (size_t i = 0; i < impl.params.size(); ++i) {
      if (i) out += ", ";
      out += dump(impl.params[i].tokens);
    }
    out += ">";
  }
  out += " " + dump(impl.trait);
  if (!impl.predicates.empty()) out += " where " + dump(impl.predicates);
  out += " {" + (impl.items.empty() ? std::string() : " " + dump(impl.items) + " ") + "}";
  return out;
}

std::string dump(const Emitted& emitted) {
  std::string out;
  for (const Emitted::Piece& p : emitted.pieces) {
    if (!p.items.empty()) out += (out.empty() ? "" : " ") + dump(p.items);
    if (p.impl) out += (out.empty() ? "" : " ") + dump(*p.impl);
  }
  return out;
}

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

Finished finish(const View& view, Emitted emitted, AddedBounds bounds) {
  const List<Bounded> bindings = bounded_bindings(view, bounds);
  Finished finished;
  TokenStream out;
  bool first = true;
  for (Emitted::Piece& piece : emitted.pieces) {
    if (piece.impl) {
      if (Conflict conflict = find_conflict(*piece.impl, view.item); conflict.own) {
        std::string message = "Attempted to merge conflicting generic parameters: " +
                              print_compact(conflict.own->tokens) + " and " +
                              print_compact(conflict.item->tokens);
        TokenStream diag = compile_error(message, first_span_of(conflict.item->tokens),
                                         last_span_of(conflict.item->tokens));
        finished.diagnostics.push_back(std::move(message));
        // A clash in the first impl leaves nothing worth keeping; in a later
        // one, the impls before it stay.
        if (first) {
          finished.tokens = std::move(diag);
          return finished;
        }
        append(out, diag);
        break;
      }
    }
    append(out, std::move(piece.items));
    if (piece.impl) {
      emit_impl(out, *piece.impl, view, bindings);
      first = false;
    }
  }
  // The block is built around `out` rather than quoted, so the items are
  // moved, not copied.
  finished.tokens = quote("const _: () =");
  finished.tokens.push_back(Token::group(Delimiter::Brace, std::move(out)));
  finished.tokens.push_back(Token::punct_token(';'));
  return finished;
}

}  // namespace tlv
