// The finishing step: turns the impls a derive function gathered, each with
// its own generics apart, into finished impls for the annotated type, merging
// the item's generics and adding bounds, inside one block
// "const _: () = { ... };".
#pragma once

#include <string>

#include "expand/view.h"
#include "support/list.h"
#include "support/optional.h"
#include "syntax/token.h"

namespace tlv {

// An impl of a trait for the annotated type as a generator writes it: what
// it adds to the item's generics is kept apart, so finishing merges the two
// without reading any text again.
struct Impl {
  TokenStream attrs;          // outer attributes, as `#[cfg(feature = "std")]`
  List<GenericParam> params;  // its own, put before the item's of each kind
  TokenStream trait;          // the trait's path, generic arguments included
  TokenStream predicates;     // its own where-predicates, comma-separated
  TokenStream items;          // the impl's body
};

// What a derive hands to finishing, in order: items that stand as written
// (`extern crate`, `use`, constants) and impls.
struct Emitted {
  struct Piece {
    TokenStream items;  // before the impl, or alone
    Optional<Impl> impl;
  };
  List<Piece> pieces;

  Emitted() = default;
  // Implicit: most generators emit one impl.
  Emitted(Impl impl) { add(std::move(impl)); }
  void add(TokenStream items);
  void add(Impl impl);
  void add(Emitted other);
};

// An impl of `trait` with its own predicates and items, and the same with
// the lifetime 'ber (of the input the decoders borrow from) of its own,
// which its trait and items then name.
Impl impl_of(TokenStream trait, TokenStream predicates, TokenStream items);
Impl ber_impl_of(TokenStream trait, TokenStream predicates, TokenStream items);

// One-line dumps for test tables: an impl as
// "#attrs impl<own> Trait where own { items }", the pieces one after another.
std::string dump(const Impl& impl);
std::string dump(const Emitted& emitted);

struct Finished {
  TokenStream tokens;
  // Diagnostics emitted in `tokens` (a generic-parameter conflict), in
  // order; empty when the output holds only items.
  List<std::string> diagnostics;
};

// Which bounds the finishing step adds to every impl: "«field type»:
// «trait»" and "«parameter»: «trait»" for the fields that mention a type
// parameter, or none, for generators that write in their own predicates
// the bounds their bodies need.
enum class AddedBounds { FieldsAndParams, None };

Finished finish(const View& view, Emitted emitted,
                AddedBounds bounds = AddedBounds::FieldsAndParams);

// `::core::compile_error! { "message" }` with the path on `start` and the
// braces and string on `end`.
TokenStream compile_error(const std::string& message, Span start, Span end);

}  // namespace tlv
