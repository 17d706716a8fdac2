// The finishing step: turns the marked templates a derive function gathered
// ("gen impl<own> Trait for @Self where own { body }", each possibly behind
// leading items) into finished impls for the annotated type, merging its
// generics and adding bounds, inside one block "const _: () = { ... };".
#pragma once

#include <string>

#include "expand/view.h"
#include "support/list.h"
#include "support/result.h"
#include "syntax/token.h"

namespace tlv {

struct Finished {
  TokenStream tokens;
  // Diagnostics emitted in `tokens` (a generic-parameter conflict), in
  // order; empty when the output holds only items.
  List<std::string> diagnostics;
};

// Which bounds the finishing step adds to every template: "«field type»:
// «trait»" and "«parameter»: «trait»" for the fields that mention a type
// parameter, or none, for generators that write in their own where clauses
// the bounds their bodies need.
enum class AddedBounds { FieldsAndParams, None };

// Fails only with the stop "Failed to parse gen_impl: Error(...)", which
// means a generator broke the template form.
Result<Finished> finish(const View& view, const TokenStream& input,
                        AddedBounds bounds = AddedBounds::FieldsAndParams);

// `::core::compile_error! { "message" }` with the path on `start` and the
// braces and string on `end`.
TokenStream compile_error(const std::string& message, Span start, Span end);

}  // namespace tlv
