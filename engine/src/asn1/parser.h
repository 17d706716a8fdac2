// Tokens to modules. Every fault is collected with its location and the
// parser resumes at the next assignment, so one run reports every error
// of a file.
#pragma once

#include <string>
#include <string_view>

#include "asn1/ast.h"
#include "asn1/lexer.h"
#include "support/list.h"

namespace tlv {
namespace asn1 {

struct ParseOutput {
  List<Module> modules;
  List<Finding> errors;  // lexer's and parser's, in source order
};

// Parses every module of a file. `text` must outlive nothing: the modules
// copy what they keep.
ParseOutput parse_asn1(std::string_view text, const std::string& file);

}  // namespace asn1
}  // namespace tlv
