// The per-variant view of a parsed item: its variants in order (a struct has
// one) and for each field a binding that knows which type parameters the
// field's type mentions, and the item's generics split for its impls.
// ToStatic builds its match arms from it, the models of the other derives
// point into it, and the finishing step takes its generics and added bounds
// from it.
#pragma once

#include <string>

#include "support/box.h"
#include "support/list.h"
#include "support/result.h"
#include "syntax/ast.h"

namespace tlv {

struct Binding {
  Token name{};      // __binding_«i», call-site hygiene located at the field
  size_t index = 0;  // position in the variant
  const Field* field = nullptr;
  bool mentions_any = false;  // a type parameter or a macro occurs in the type
  List<size_t> type_params;   // indices into item.generics.params, in item order
};

struct VariantView {
  TokenStream path;                  // `Name` for a struct, `Name::Variant` for an enum variant
  const Variant* variant = nullptr;  // an enum's variant as written; null for a struct
  const Fields* fields = nullptr;
  List<Binding> bindings;
};

// The item's generics as every impl for it names them, split once: its
// parameters by kind for the impl's list, and the type's own arguments.
struct ImplParts {
  List<const GenericParam*> lifetimes;
  List<const GenericParam*> others;  // type and const, in item order
  TokenStream type_generics;         // "<'a, T, N>", or nothing
};

struct View {
  DeriveInput item;
  List<VariantView> variants;
  ImplParts parts;
};

// Refuses a union with the diagnostic "unexpected unsupported untagged union"
// spanning the whole item. The view points into its own `item`, so it is
// returned by pointer and never copied.
Result<Box<View>> make_view(DeriveInput item);

// A one-line dump for test tables: each variant's path and its bindings'
// mentioned parameters ("S: __binding_0(T) __binding_1()"), then the impl
// parts: "| impl <'a> <T> type <'a, T>".
std::string dump(const View& view);

}  // namespace tlv
