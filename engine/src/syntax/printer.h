// Token trees to text a person can read: one item or statement a line,
// nested blocks indented. The debug print of the derives and the
// command-line expander both use it, so they show the same text.
#pragma once

#include <string>

#include "syntax/token.h"

namespace tlv {

// Laid-out text, ending with a line feed when non-empty.
std::string print_pretty(const TokenStream& ts);

// All on one line, tokens separated as rustc's TokenStream Display would
// (used for textual tests such as "does this type begin with Any").
std::string print_compact(const TokenStream& ts);

}  // namespace tlv
