// The per-variant view: the item's variants with a binding per field, each
// binding knowing which type parameters its field's type names, so that the
// finishing step can add bounds without looking at the types again.
#include "expand/view.h"

#include <initializer_list>
#include <string>

#include "support/name_map.h"
#include "syntax/printer.h"

namespace tlv {

namespace {

// A type parameter's name to its index in the item's generics.
using ParamIndex = NameMap;

// Adds `index` to the ascending `out` unless it is there already.
void add_mention(List<size_t>& out, size_t index) {
  size_t at = out.size();
  while (at > 0 && out[at - 1] > index) --at;
  if (at > 0 && out[at - 1] == index) return;
  out.push_back(index);
  for (size_t i = out.size() - 1; i > at; --i) out[i] = out[i - 1];
  out[at] = index;
}

// Any identifier equal to a type parameter's name counts, also as a path
// segment such as `T::Output`. Walks with its own stack, like every walk that
// follows groups. The indices come out ascending and once each.
void collect_mentions(const TokenStream& ts, const ParamIndex& params, List<size_t>& out) {
  List<const TokenStream*> pending{&ts};
  while (!pending.empty()) {
    const TokenStream* s = pending.back();
    pending.pop_back();
    for (const Token& t : *s) {
      if (t.is_group()) {
        pending.push_back(&t.inner());
      } else if (t.is_ident()) {
        const size_t* index = t.raw ? params.find(t.ident_string()) : params.find(t.text());
        if (index) add_mention(out, *index);
      }
    }
  }
}

Binding make_binding(const Field& field, size_t index, const ParamIndex& params,
                     const List<size_t>& all_type_params, bool has_params) {
  Binding b;
  b.name = Token::ident("__binding_" + std::to_string(index),
                        Span::located_at_call_site(field.first_span));
  b.index = index;
  b.field = &field;
  if (field.ty.contains_macro || field.ty.kind == Type::Kind::Macro) {
    // A macro may expand to anything, so it is taken to name every parameter.
    b.type_params = all_type_params;
    b.mentions_any = has_params;
    return b;
  }
  if (!params.empty()) collect_mentions(field.ty.tokens, params, b.type_params);
  b.mentions_any = !b.type_params.empty();
  return b;
}

VariantView make_variant(TokenStream path, const Fields& fields, const ParamIndex& params,
                         const List<size_t>& all_type_params, bool has_params) {
  VariantView v;
  v.path = std::move(path);
  v.fields = &fields;
  v.bindings.reserve(fields.fields.size());
  for (size_t i = 0; i < fields.fields.size(); ++i) {
    v.bindings.push_back(make_binding(fields.fields[i], i, params, all_type_params, has_params));
  }
  return v;
}

ImplParts impl_parts(const Generics& generics) {
  ImplParts parts;
  for (const GenericParam& p : generics.params) {
    (p.kind == GenericParam::Kind::Lifetime ? parts.lifetimes : parts.others).push_back(&p);
  }
  if (generics.params.empty()) return parts;
  parts.type_generics.push_back(Token::punct_token('<'));
  bool first = true;
  for (const auto* group : {&parts.lifetimes, &parts.others}) {
    for (const GenericParam* p : *group) {
      if (!first) parts.type_generics.push_back(Token::punct_token(','));
      first = false;
      append(parts.type_generics, p->name);
    }
  }
  parts.type_generics.push_back(Token::punct_token('>'));
  return parts;
}

}  // namespace

Result<Box<View>> make_view(DeriveInput item) {
  if (item.data == DeriveInput::Data::Union) {
    return Error::diagnostic("unexpected unsupported untagged union", item.first_span,
                             item.last_span);
  }
  Box<View> view(new View);
  view->item = std::move(item);
  const DeriveInput& it = view->item;
  view->parts = impl_parts(it.generics);

  const bool has_params = !it.generics.params.empty();
  ParamIndex params;
  List<size_t> all_type_params;
  for (size_t i = 0; i < it.generics.params.size(); ++i) {
    const GenericParam& p = it.generics.params[i];
    if (p.kind != GenericParam::Kind::Type) continue;
    params.insert(p.name_text, i);
    all_type_params.push_back(i);
  }

  if (it.data == DeriveInput::Data::Struct) {
    view->variants.push_back(
        make_variant({it.ident}, it.fields, params, all_type_params, has_params));
  } else {
    view->variants.reserve(it.variants.size());
    for (const Variant& var : it.variants) {
      TokenStream path{it.ident, Token::punct_token(':', Spacing::Joint), Token::punct_token(':'),
                       var.ident};
      view->variants.push_back(
          make_variant(std::move(path), var.fields, params, all_type_params, has_params));
      view->variants.back().variant = &var;
    }
  }
  return Result<Box<View>>(std::move(view));
}

std::string dump(const View& view) {
  std::string out;
  for (const VariantView& v : view.variants) {
    if (!out.empty()) out += "; ";
    out += print_compact(v.path) + ":";
    for (const Binding& b : v.bindings) {
      out += " " + std::string(b.name.text()) + "(";
      for (size_t i = 0; i < b.type_params.size(); ++i) {
        if (i) out += ", ";
        out += view.item.generics.params[b.type_params[i]].name_text;
      }
      out += b.mentions_any && b.type_params.empty() ? "?)" : ")";
    }
  }
  const ImplParts& parts = view.parts;
  out += " | impl <";
  for (size_t i = 0; i < parts.lifetimes.size(); ++i) {
    out += (i ? ", " : "") + parts.lifetimes[i]->name_text;
  }
  out += "> <";
  for (size_t i = 0; i < parts.others.size(); ++i) {
    out += (i ? ", " : "") + parts.others[i]->name_text;
  }
  out += "> type " + print_compact(parts.type_generics);
  return out;
}

}  // namespace tlv
