// The C ABI of ffi.h: the same run as `tlvderive asn1`, with the outcome
// as a status and a text, since no C++ value may cross into Rust.
#include "asn1/ffi.h"

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "asn1/parser.h"
#include "asn1/rust_gen.h"

namespace tlv {
namespace asn1 {
namespace ffi_detail {

// The buffer comes from malloc because tlv_asn1_free hands it to std::free; new[] would not match.
// The extra byte holds the terminator, so an empty text still gives a valid one-byte string, and a
// failed allocation gives null.
char* copy_out(const std::string& text) {
  char* out = static_cast<char*>(std::malloc(text.size() + 1));
  if (!out) return nullptr;
  std::memcpy(out, text.data(), text.size());
  out[text.size()] = '\0';
  return out;
}

int run(const char* const* paths, size_t count, const char* out_path, std::string& report) {
  List<Module> modules;
  bool errors = false;
  for (size_t k = 0; k < count; ++k) {
    std::ifstream in(paths[k], std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    // Tested on `in` and not on `ss`: inserting an empty file sets the fail bit of `ss` only, so
    // an empty file still reaches the parser.
    if (!in) {
      report += std::string("cannot read ") + paths[k] + "\n";
      return 64;
    }
    // Tokens are views into this string, while the nodes own their strings, so the modules may
    // outlive the loop body.
    std::string text = ss.str();
    ParseOutput parsed = parse_asn1(text, paths[k]);
    for (const Finding& f : parsed.errors) {
      report += f.text() + "\n";
      errors = errors || f.level == Finding::Level::Error;
    }
    for (Module& m : parsed.modules) modules.push_back(std::move(m));
  }
  // Checked after the loop, so that the report holds the parse errors of all the files.
  if (errors) return 2;
  Generated generated = generate_rust(modules);
  for (const Finding& f : generated.findings) {
    report += f.text() + "\n";
    errors = errors || f.level == Finding::Level::Error;
  }
  std::string rust;
  for (const RustModule& m : generated.modules) {
    report +=
        m.asn1_name + " (" + m.rust_name + "): " + std::to_string(m.warnings) + " warning(s)\n";
    rust += "pub mod " + m.rust_name + " {\n" + m.text + "}\n";
  }
  if (errors) return 2;
  std::ofstream out(out_path, std::ios::binary);
  out << rust;
  if (!out) {
    report += std::string("cannot write ") + out_path + "\n";
    return 64;
  }
  return 0;
}

}  // namespace ffi_detail
}  // namespace asn1
}  // namespace tlv

extern "C" int tlv_asn1_generate(const char* const* paths, size_t count, const char* out_path,
                                 char** report) {
  std::string text;
  int status = 64;
  // No exception may unwind through the C ABI. When run() throws, `status` keeps its initial 64
  // and `text` the lines reported so far.
  try {
    status = tlv::asn1::ffi_detail::run(paths, count, out_path, text);
  } catch (...) {
    text += "internal error: out of memory\n";
  }
  *report = tlv::asn1::ffi_detail::copy_out(text);
  return status;
}

extern "C" void tlv_asn1_free(char* report) { std::free(report); }
