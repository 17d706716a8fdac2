// tlvderive: runs one of the eight derives on an item read from a file or
// standard input, without rustc, and shows what the macro would hand back;
// with --expand, every derive of ours on every item of a file, as rustc sees
// the file once they have run. The exit status tells the outcome apart, so
// scripts and tests can rely on it.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "asn1/parser.h"
#include "asn1/rust_gen.h"
#include "lib.h"
#include "syntax/lexer.h"
#include "syntax/printer.h"

namespace {

// Picks a mode from the first argument. The asn1 mode goes to run_asn1, which parses all its files
// before it generates anything. The other modes read one input whole and lex it inside an arena
// that lasts until main returns. A single derive then gets all the tokens as one item, while
// expand_items splits them and runs strip twice on an item before its derives. Results go to
// standard output and messages to standard error, and each path returns one of these four
// constants.
constexpr int kOk = 0;
constexpr int kStop = 1;
constexpr int kDiagnostic = 2;
constexpr int kUsage = 64;  // EX_USAGE of sysexits.h

// The list of derives comes from the registry, so the help follows it without an edit here. The
// caller picks the stream: standard output when help was asked for, standard error after a bad
// call.
void usage(std::FILE* to) {
  std::string names;
  for (const tlv::DeriveInfo& d : tlv::registry()) {
    names += names.empty() ? "" : ", ";
    names += d.name;
  }
  std::fprintf(to,
               "usage: tlvderive <Derive> [FILE]\n"
               "       tlvderive --expand [FILE]\n"
               "       tlvderive asn1 FILE... [-o DIR]\n"
               "       tlvderive --help\n"
               "\n"
               "Runs one derive on one Rust item (a struct, enum or union with its\n"
               "attributes), read from FILE or, without FILE or with '-', from standard\n"
               "input, and prints what the derive macro would return to rustc.\n"
               "\n"
               "--expand reads a file of items and prints it as rustc compiles it once\n"
               "the derives have run: each item without the derives of this crate and\n"
               "their helper attributes, followed by what each of those derives\n"
               "returned, in the order of its #[derive(...)] list. Other items pass\n"
               "through unchanged. The output compiles as it stands.\n"
               "\n"
               "asn1 reads ASN.1 modules, given together so that their IMPORTS\n"
               "resolve, and writes one Rust module per ASN.1 module for the derives:\n"
               "DIR/<module>.rs and DIR/mod.rs with -o, else all of them on standard\n"
               "output. Errors and warnings go to standard error as\n"
               "'file:line:column: error: message', then one line per module with its\n"
               "count of warnings; the status is 2 when a module has an error.\n"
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

// An empty input is a success: inserting nothing sets failbit on ss, not on in, so out ends up
// empty and the result is true.
bool read_all(std::istream& in, std::string& out) {
  std::ostringstream ss;
  ss << in.rdbuf();
  out = ss.str();
  return !in.bad();
}

// 1-based line and column of a byte offset, for lexer errors.
std::pair<size_t, size_t> line_col(const std::string& text, size_t offset) {
  // Columns count bytes, so a character of several bytes advances col by as many. For "ab\ncd" and
  // offset 4, the newline resets to 2:1 and the 'c' moves on to 2:2. An offset past the end gives
  // the position just after the text.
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

// The messages arrive as one string with a newline between them. An empty string prints nothing,
// and a newline at the end adds no empty message.
void print_messages(const std::string& messages) {
  std::string line;
  std::istringstream ss(messages);
  while (std::getline(ss, line)) std::fprintf(stderr, "error: %s\n", line.c_str());
}

// The items of a file, split at the top level: an item ends with a `;` or,
// unless it is one of the kinds that end in a `;` only, with a brace group.
tlv::List<tlv::TokenStream> split_items(const tlv::TokenStream& tokens) {
  tlv::List<tlv::TokenStream> items;
  tlv::TokenStream current;
  bool semicolon_only = false;
  bool keyword_seen = false;
  for (size_t k = 0; k < tokens.size(); ++k) {
    const tlv::Token& t = tokens[k];
    current.push_back(t);
    // The first identifier other than pub decides the kind. Attributes and the (crate) of
    // pub(crate) cannot be mistaken for it, because their words sit inside groups and this loop
    // sees a group as one token.
    if (!keyword_seen && t.is_ident() && !t.is_ident("pub")) {
      keyword_seen = true;
      semicolon_only = t.is_ident("const") || t.is_ident("static") || t.is_ident("type") ||
                       t.is_ident("use") || t.is_ident("extern");
    }
    // In `use a::{b, c};` the brace group must not end the item, but in `struct A { x: u8 }` it
    // must. Semicolons within braces are inside the group token and never split an item.
    bool ends =
        t.is_punct(';') || (!semicolon_only && keyword_seen && t.is_group(tlv::Delimiter::Brace));
    if (ends) {
      // semicolon_only needs no reset: it has no effect until keyword_seen is true again, and by
      // then it has been set anew.
      items.push_back(std::move(current));
      current = {};
      keyword_seen = false;
    }
  }
  // Tokens left without a terminator still form a last item, so the items together hold every
  // token of the input.
  if (!current.empty()) items.push_back(std::move(current));
  return items;
}

// The array ends with a null pointer, so a list without names still has to hold that terminator.
bool is_name_in(std::string_view name, const char* const* names) {
  for (; *names; ++names) {
    if (name == *names) return true;
  }
  return false;
}

// The last segment of the path that starts an attribute's contents.
const tlv::Token* attribute_name(const tlv::TokenStream& inner) {
  // Colons are stepped over and any other token ends the path: `a::b = "x"` yields b,
  // `derive(Debug)` yields derive. The result points into inner and lives no longer than it. It is
  // null when no identifier comes before the first other token.
  const tlv::Token* name = nullptr;
  for (const tlv::Token& t : inner) {
    if (t.is_ident()) {
      name = &t;
    } else if (!t.is_punct(':')) {
      break;
    }
  }
  return name;
}

// Filled by the collecting pass of strip, in the order the derives are written, across several
// derive attributes if there are any. A derive listed twice is kept twice.
struct ItemDerives {
  tlv::List<const tlv::DeriveInfo*> ours;
};

// Drops our derives from `#[derive(...)]` lists (and a list left empty) and
// the helper attributes those derives declare, at every depth of the item.
tlv::TokenStream strip(const tlv::TokenStream& ts, const ItemDerives& found, bool top,
                       ItemDerives* collect) {
  // The result is a new stream and ts stays as it was, because expand_items still needs the full
  // item for the derives.
  tlv::TokenStream out;
  for (size_t k = 0; k < ts.size(); ++k) {
    const tlv::Token& t = ts[k];
    // An outer attribute is two tokens, the '#' and a bracket group. An inner one, `#![...]`, has
    // a '!' between them and so is not treated as an attribute here.
    if (t.is_punct('#') && k + 1 < ts.size() && ts[k + 1].is_group(tlv::Delimiter::Bracket)) {
      const tlv::TokenStream& inner = ts[k + 1].inner();
      const tlv::Token* name = attribute_name(inner);
      // Only a plain `derive(...)` on the item itself is taken apart. The size check rules out
      // longer paths and anything after the parentheses.
      if (name && name->is_ident("derive") && top && inner.size() == 2 &&
          inner[1].is_group(tlv::Delimiter::Parenthesis)) {
        // Keep the other derives, each a path up to the next comma.
        tlv::TokenStream kept;
        tlv::TokenStream path;
        const tlv::TokenStream& list = inner[1].inner();
        // The loop runs one step past the end so that the last path is flushed as if a comma
        // followed. With a trailing comma that step finds an empty path and adds nothing.
        for (size_t j = 0; j <= list.size(); ++j) {
          if (j == list.size() || list[j].is_punct(',')) {
            // The lookup uses the last segment alone, so a derive written with a path in front is
            // found as well.
            const tlv::Token* last = attribute_name(path);
            const tlv::DeriveInfo* ours =
                last ? tlv::find_derive(std::string(last->text())) : nullptr;
            if (ours && collect) collect->ours.push_back(ours);
            if (!ours && !path.empty()) {
              // Commas go in only between kept paths. If X is ours, `Debug, X, Clone` becomes
              // `Debug, Clone`.
              if (!kept.empty()) kept.push_back(tlv::Token::punct_token(','));
              tlv::append(kept, path);
            }
            path = {};
          } else {
            path.push_back(list[j]);
          }
        }
        // Steps over the bracket group, which has been dealt with along with its '#'. Without this
        // the next round would copy the old list to the output.
        ++k;
        if (kept.empty()) continue;
        tlv::TokenStream attr{inner[0],
                              tlv::Token::group(tlv::Delimiter::Parenthesis, std::move(kept))};
        out.push_back(t);
        out.push_back(tlv::Token::group(tlv::Delimiter::Bracket, std::move(attr)));
        continue;
      }
      bool helper = false;
      // A non-null name implies that inner is not empty, so front() is valid here.
      if (name && inner.front().is_ident()) {
        for (const tlv::DeriveInfo* d : found.ours) {
          if (is_name_in(name->text(), d->helpers)) helper = true;
        }
      }
      if (helper) {
        ++k;
        continue;
      }
    }
    // The recursion reaches the attributes of fields and variants. With top false and no collector
    // it removes helpers only, and leaves nested derive lists alone.
    if (t.is_group()) {
      out.push_back(
          tlv::Token::group(t.delimiter, strip(t.inner(), found, false, nullptr), t.span));
    } else {
      out.push_back(t);
    }
  }
  return out;
}

// Reports a derive that did not return items as the single-derive mode
// does, and tells the caller to stop.
int report_failure(const tlv::Expansion& ex) {
  // Callers must rule out Items first, since any status but Stop is handled as a diagnostic.
  if (ex.status == tlv::Expansion::Status::Stop) {
    std::fprintf(stderr, "error: %s\n", ex.message.c_str());
    return kStop;
  }
  std::fputs(tlv::print_pretty(ex.tokens).c_str(), stdout);
  // Standard output is flushed before the messages are written, so the tokens come first when both
  // streams go to the same place.
  std::fflush(stdout);
  print_messages(ex.message);
  return kDiagnostic;
}

int expand_items(const tlv::TokenStream& tokens) {
  // The output is held back until every derive has succeeded. On a failure, report_failure prints
  // its own text and nothing of the earlier items appears.
  std::string out;
  for (const tlv::TokenStream& item : split_items(tokens)) {
    ItemDerives found;
    // The first pass only collects, and its result is dropped: a helper attribute may stand before
    // the derive that declares it, and would be kept while found is still incomplete. The second
    // pass has the full list.
    strip(item, found, true, &found);
    tlv::TokenStream stripped = strip(item, found, true, nullptr);
    out += tlv::print_pretty(stripped);
    for (const tlv::DeriveInfo* d : found.ours) {
      // The derive gets the item as written, not the stripped one, because its helper attributes
      // must still be there.
      tlv::Expansion ex = tlv::expand(*d, item);
      if (ex.status != tlv::Expansion::Status::Items) return report_failure(ex);
      out += tlv::print_pretty(ex.tokens);
    }
  }
  std::fputs(out.c_str(), stdout);
  return kOk;
}

}  // namespace

// tlvderive asn1 FILE... [-o DIR]
static int run_asn1(int argc, char** argv) {
  std::string out_dir;
  tlv::List<std::string> files;
  for (int k = 2; k < argc; ++k) {
    // A repeated -o leaves the last directory in force.
    if (std::strcmp(argv[k], "-o") == 0 && k + 1 < argc) {
      out_dir = argv[++k];
    } else {
      files.push_back(argv[k]);
    }
  }
  if (files.empty()) {
    usage(stderr);
    return kUsage;
  }
  tlv::List<tlv::asn1::Module> modules;
  bool errors = false;
  for (const std::string& name : files) {
    std::ifstream file(name, std::ios::binary);
    std::string text;
    if (!file || !read_all(file, text)) {
      std::fprintf(stderr, "tlvderive: cannot read %s: %s\n", name.c_str(), std::strerror(errno));
      return kUsage;
    }
    tlv::asn1::ParseOutput parsed = tlv::asn1::parse_asn1(text, name);
    // The list holds findings of lower levels too, and only Level::Error sets the flag. The loop
    // goes on to the remaining files, so one run reports the findings of them all.
    for (const tlv::asn1::Finding& f : parsed.errors) {
      std::fprintf(stderr, "%s\n", f.text().c_str());
      errors = errors || f.level == tlv::asn1::Finding::Level::Error;
    }
    for (tlv::asn1::Module& m : parsed.modules) modules.push_back(std::move(m));
  }
  if (errors) return kDiagnostic;
  tlv::asn1::Generated generated = tlv::asn1::generate_rust(modules);
  for (const tlv::asn1::Finding& f : generated.findings) {
    std::fprintf(stderr, "%s\n", f.text().c_str());
    errors = errors || f.level == tlv::asn1::Finding::Level::Error;
  }
  // The summary comes before the error check, so the counts are printed even when the run ends
  // with a diagnostic.
  for (const tlv::asn1::RustModule& m : generated.modules) {
    std::fprintf(stderr, "%s (%s): %zu warning(s)\n", m.asn1_name.c_str(), m.rust_name.c_str(),
                 m.warnings);
  }
  if (errors) return kDiagnostic;
  if (out_dir.empty()) {
    for (const tlv::asn1::RustModule& m : generated.modules) {
      // On standard output the modules share one stream, so each is wrapped in a `pub mod` of its
      // own. Files need no wrapper, as the file name gives the module name.
      std::printf("pub mod %s {\n%s}\n", m.rust_name.c_str(), m.text.c_str());
    }
    return kOk;
  }
  // A failed open is caught by the check after the insertion. The stream does not create
  // directories, so out_dir must exist already.
  auto write = [&](const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
    if (!out) {
      std::fprintf(stderr, "tlvderive: cannot write %s: %s\n", path.c_str(), std::strerror(errno));
      return false;
    }
    return true;
  };
  // mod.rs is written last, once every module file has been accepted. A failure stops at once and
  // leaves the files before it in place.
  for (const tlv::asn1::RustModule& m : generated.modules) {
    if (!write(out_dir + "/" + m.rust_name + ".rs", m.text)) return kUsage;
  }
  std::string mod_text = "//! The modules `tlvderive asn1` generated, one per ASN.1 module.\n\n";
  if (!write(out_dir + "/mod.rs", mod_text + generated.lib_text)) return kUsage;
  return kOk;
}

int main(int argc, char** argv) {
  // This test comes before the argument count check, which would turn away asn1 with more than one
  // file.
  if (argc >= 2 && std::strcmp(argv[1], "asn1") == 0) return run_asn1(argc, argv);
  if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
    usage(stdout);
    return kOk;
  }
  if (argc < 2 || argc > 3) {
    usage(stderr);
    return kUsage;
  }
  const bool expand_file = std::strcmp(argv[1], "--expand") == 0;
  const tlv::DeriveInfo* derive = expand_file ? nullptr : tlv::find_derive(argv[1]);
  if (!derive && !expand_file) {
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

  // Every token of the run lives here, and goes when the run ends.
  tlv::Arena arena;
  // The scope must be open before lexing starts, and arena is declared first so that it outlives
  // the scope.
  tlv::ArenaScope scope(arena);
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

  if (expand_file) return expand_items(lexed.tokens);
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
  // Reached only if status holds a value outside the three enumerators.
  return kStop;
}
