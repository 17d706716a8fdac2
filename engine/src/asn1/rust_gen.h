// Parsed modules to Rust: the checks across the modules given together
// (imports resolved, the tagging environment applied, recursion found)
// and one Rust module per ASN.1 module, for the derives of tlvcore.
#pragma once

#include <string>

#include "asn1/ast.h"
#include "support/list.h"

namespace tlv {
namespace asn1 {

struct RustModule {
  std::string asn1_name;
  std::string file;       // the ASN.1 file it came from
  std::string rust_name;  // the Rust module's name, unique among them
  std::string text;       // the Rust source
  size_t warnings = 0;
};

struct Generated {
  List<RustModule> modules;
  List<Finding> findings;  // errors and warnings, located
  std::string lib_text;    // `pub mod` lines for every module
};

// Generates every module; errors among the findings mean a module could
// not be mapped (an unresolved import, say), warnings a fallback taken.
Generated generate_rust(const List<Module>& modules);

// Rust names from ASN.1 ones: `E-UTRAN-Trace-ID` gives `EUtranTraceId`,
// `extnID` gives `extn_id`, `id-at-commonName` gives `ID_AT_COMMON_NAME`.
std::string camel_name(const std::string& asn1);
std::string snake_name(const std::string& asn1);
std::string constant_name(const std::string& asn1);

}  // namespace asn1
}  // namespace tlv
