// Fuzz target: the ASN.1 front end on arbitrary text. Lexing, parsing and
// generating either succeed or report located findings; none may crash,
// and every finding lies inside the text it is about.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "asn1/parser.h"
#include "asn1/rust_gen.h"
#include "common.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  size_t lines = 1;
  for (char c : text) lines += c == '\n';
  auto check = [&](const tlv::asn1::Finding& f) {
    if (f.message.empty()) tlv_fuzz::fail("finding without a message", f.text());
    if (f.file != "fuzz.asn1") tlv_fuzz::fail("finding of another file", f.text());
    // Generation may warn about an item as a whole, at line 0.
    if (f.at.line > lines) tlv_fuzz::fail("finding past the last line", f.text());
  };
  tlv::asn1::ParseOutput parsed = tlv::asn1::parse_asn1(text, "fuzz.asn1");
  bool errors = false;
  for (const tlv::asn1::Finding& f : parsed.errors) {
    check(f);
    errors = errors || f.level == tlv::asn1::Finding::Level::Error;
  }
  for (const tlv::asn1::Module& m : parsed.modules) (void)tlv::asn1::dump(m);
  if (errors) return 0;
  tlv::asn1::Generated generated = tlv::asn1::generate_rust(parsed.modules);
  for (const tlv::asn1::Finding& f : generated.findings) check(f);
  if (generated.modules.size() != parsed.modules.size()) {
    tlv_fuzz::fail("a module without Rust", generated.lib_text);
  }
  return 0;
}
