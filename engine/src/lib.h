// The derive registry and the entry path shared by all derives: parse
// the item, report parse failures as diagnostics, build the per-variant view,
// run the derive function, return its tokens.
#pragma once

#include <string>
#include <string_view>

#include "container/model.h"
#include "expand/finish.h"
#include "expand/view.h"
#include "support/result.h"
#include "syntax/token.h"

namespace tlv {

struct Expansion {
  enum class Status : int { Items = 0, Stop = 1, Diagnostic = 2 };
  Status status = Status::Items;
  TokenStream tokens;   // Items and Diagnostic
  std::string message;  // Stop: the stop text; Diagnostic: the messages, one a line
};

using DeriveFn = Result<TokenStream> (*)(const View& view, List<std::string>& diagnostics);

struct DeriveInfo {
  const char* name;
  const char* const* helpers;  // null-terminated, in declaration order
  DeriveFn derive;
};

// The derives in the order of their table (derives.def).
const List<DeriveInfo>& registry();
const DeriveInfo* find_derive(std::string_view name);

// The entry function of every derive. Never throws.
Expansion expand(const DeriveInfo& derive, const TokenStream& input);

// The same in two steps, so that several derives on one item share its
// parse: the item parsed and viewed, or, with a null view, its refusal.
struct Prepared {
  Box<View> view;
  Expansion refusal;
};
Prepared prepare(const TokenStream& input);
Expansion expand(const DeriveInfo& derive, const View& view);

// Debug flag: an attribute of the item whose path is exactly `debug_derive`.
bool has_debug_derive(const DeriveInput& item);
// The debug print: prefix, the finished stream's text and a line feed, in one
// write to standard error.
void debug_print(const TokenStream& finished, const char* prefix);

// The derive functions (sequence.cpp, set.cpp, alias.cpp, choice.cpp,
// enumerated.cpp, open.cpp, tostatic.cpp), one for each line of the table.
#define TLV_HELPERS(list, ...)
#define TLV_DERIVE(name, function, helpers) \
  Result<TokenStream> function(const View& view, List<std::string>& diagnostics);
#include "derives.def"
#undef TLV_DERIVE
#undef TLV_HELPERS

// What the six decoding derives share (lib.cpp): they differ only in the
// container kind and in whether the two DER generators run.
Result<TokenStream> derive_decoding(const View& view, ContainerType kind, bool der,
                                    List<std::string>& diagnostics);
// The ToDer impl of a sequence or set (lib.cpp).
Result<TokenStream> derive_toder_struct(const View& view, ContainerType kind,
                                        List<std::string>& diagnostics);

// Finishes the gathered impls, hands any conflict on and prints, behind
// `prefix`, when asked (lib.cpp).
TokenStream finish_and_print(const View& view, Emitted emitted, List<std::string>& diagnostics,
                             AddedBounds bounds = AddedBounds::FieldsAndParams,
                             const char* prefix = "");

}  // namespace tlv
