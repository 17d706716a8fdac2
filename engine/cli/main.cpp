// tlvderive: runs one of the eight derives on an item read from a file or
// standard input, without rustc, and shows what the macro would hand back.
// The exit status tells the outcome apart, so scripts and tests can rely on it.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "lib.h"
#include "syntax/lexer.h"
#include "syntax/printer.h"

namespace {

constexpr int kOk = 0;
constexpr int kStop = 1;
constexpr int kDiagnostic = 2;
constexpr int kUsage = 64;  // EX_USAGE of sysexits.h

void usage(std::FILE* to) {
  std::string names;
  for (const tlv::DeriveInfo& d : tlv::registry()) {
    names += names.empty() ? "" : ", ";
    names += d.name;
  }
  std::fprintf(to,
               "usage: tlvderive <Derive> [FILE]\n"
               "       tlvderive --help\n"
               "\n"
               "Runs one derive on one Rust item (a struct, enum or union with its\n"
               "attributes), read from FILE or, without FILE or with '-', from standard\n"
               "input, and prints what the derive macro would return to rustc.\n"
               "\n"
               "Derives: %s\n"
               "\n"
               "Outcome and exit status:\n"
               "  0   the generated items, laid out for reading, on standard output\n"
               "  1   the derive stopped: 'error: <message>' on standard error (rustc\n"
               "      reports this as an error of the derive)\n"
               "  2   a diagnostic: the ::core::compile_error! invocations on standard\n"
               "      output and 'error: <message>' on standard error, one line per\n"
               "      message; input that is not a struct, enum or union ends here too\n"
               "  64  a bad call (unknown derive, unreadable file, wrong arguments) or\n"
               "      input that is not Rust tokens (an unterminated string, say)\n"
               "\n"
               "With #[debug_derive] on the item the derive also writes its debug print\n"
               "to standard error, exactly as it does inside rustc.\n",
               names.c_str());
}

bool read_all(std::istream& in, std::string& out) {
  std::ostringstream ss;
  ss << in.rdbuf();
  out = ss.str();
  return !in.bad();
}

// 1-based line and column of a byte offset, for lexer errors.
std::pair<size_t, size_t> line_col(const std::string& text, size_t offset) {
  size_t line = 1, col = 1;
  for (size_t i = 0; i < offset && i < text.size(); ++i) {
    if (text[i] == '\n') {
      ++line;
      col = 1;
    } else {
      ++col;
    }
  }
  return {line, col};
}

void print_messages(const std::string& messages) {
  std::string line;
  std::istringstream ss(messages);
  while (std::getline(ss, line)) std::fprintf(stderr, "error: %s\n", line.c_str());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
    usage(stdout);
    return kOk;
  }
  if (argc < 2 || argc > 3) {
    usage(stderr);
    return kUsage;
  }
  const tlv::DeriveInfo* derive = tlv::find_derive(argv[1]);
  if (!derive) {
    std::fprintf(stderr, "tlvderive: unknown derive '%s' (see tlvderive --help)\n", argv[1]);
    return kUsage;
  }
  std::string name = argc == 3 ? argv[2] : "-";
  std::string text;
  if (name == "-") {
    if (!read_all(std::cin, text)) {
      std::fprintf(stderr, "tlvderive: cannot read standard input\n");
      return kUsage;
    }
    name = "<stdin>";
  } else {
    std::ifstream file(name, std::ios::binary);
    if (!file || !read_all(file, text)) {
      std::fprintf(stderr, "tlvderive: cannot read %s: %s\n", name.c_str(), std::strerror(errno));
      return kUsage;
    }
  }

  // Span ids are byte offsets plus one, so that the first token is not
  // mistaken for the call site.
  tlv::LexResult lexed = tlv::lex(text, 1);
  if (!lexed.errors.empty()) {
    for (const tlv::LexError& e : lexed.errors) {
      auto [line, col] = line_col(text, e.offset);
      std::fprintf(stderr, "tlvderive: %s:%zu:%zu: %s\n", name.c_str(), line, col,
                   e.message.c_str());
    }
    return kUsage;
  }

  tlv::Expansion ex = tlv::expand(*derive, lexed.tokens);
  switch (ex.status) {
    case tlv::Expansion::Status::Items:
      std::fputs(tlv::print_pretty(ex.tokens).c_str(), stdout);
      return kOk;
    case tlv::Expansion::Status::Stop:
      std::fprintf(stderr, "error: %s\n", ex.message.c_str());
      return kStop;
    case tlv::Expansion::Status::Diagnostic:
      std::fputs(tlv::print_pretty(ex.tokens).c_str(), stdout);
      std::fflush(stdout);
      print_messages(ex.message);
      return kDiagnostic;
  }
  return kStop;
}
