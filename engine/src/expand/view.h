// The per-variant view of a parsed item: its variants in order (a struct has
// one) and for each field a binding that knows which type parameters the
// field's type mentions. ToStatic builds its match arms from it and the
// finishing step its added bounds.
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
  TokenStream path;  // `Name` for a struct, `Name::Variant` for an enum variant
  const Fields* fields = nullptr;
  List<Binding> bindings;
};

struct View {
  DeriveInput item;
  List<VariantView> variants;
};

// Refuses a union with the diagnostic "unexpected unsupported untagged union"
// spanning the whole item. The view points into its own `item`, so it is
// returned by pointer and never copied.
Result<Box<View>> make_view(DeriveInput item);

}  // namespace tlv
