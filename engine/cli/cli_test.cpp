// tlvderive as a script sees it: for each kind of outcome the exit status,
// what lands on standard output and what on standard error.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace {

// Drives the built tlvderive binary through a shell and compares the results with what scripts may
// rely on. run() writes the input and both output streams to fixed file names in gtest's temporary
// directory, so calls must follow one another: a second one overwrites the files of the first. One
// test walks a table of calls, the other matches the two streams of a single diagnostic against
// each other.
struct Outcome {
  int status;
  std::string out;
  std::string err;
};

// A file that cannot be opened reads as an empty string, the same as an empty one.
std::string slurp(const std::string& path) {
  std::ifstream f(path);
  std::stringstream ss;
  ss << f.rdbuf();
  return ss.str();
}

// `args` is pasted into a shell command line; `input` goes to a file that
// is passed as FILE, or to standard input when `args` names no file.
Outcome run(const std::string& args, const std::string& input, bool as_file) {
  std::string dir = ::testing::TempDir();
  std::string in = dir + "tlvderive_in.rs", out = dir + "tlvderive_out",
              err = dir + "tlvderive_err";
  // The unnamed stream closes at the end of this statement, so the input is on disk before the
  // shell starts.
  std::ofstream(in) << input;
  std::string cmd = std::string(TLVDERIVE_PATH) + " " + args + (as_file ? " " + in : " < " + in) +
                    " > " + out + " 2> " + err;
  int raw = std::system(cmd.c_str());
  // The exit code is only meaningful after a normal exit; a process killed by a signal gives -1,
  // which matches no expected status.
  return Outcome{WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, slurp(out), slurp(err)};
}

TEST(Cli, ExitStatusAndStreamsTellTheOutcome) {
  struct Case {
    const char* args;
    const char* input;
    bool as_file;
    int status;
    const char* out_part;  // "" for no output at all
    const char* err_part;  // "" for no output at all
  };
  // The unterminated string expects the input file name set in run(), so the two change together.
  const Case cases[] = {
      {"BerSequence", "struct S { a: u32 }", true, 0, "const _: () = {", ""},
      {"BerSequence -", "struct S { a: u32 }", false, 0, "extern crate tlvcore;", ""},
      {"ToStatic", "#[debug_derive] struct S { a: u32 }", false, 0, "const _: () = {",
       "TS: const _: () = {"},
      {"BerSequence", "enum E { A }", true, 1, "", "error: Unsupported type, cannot derive\n"},
      {"DerSequence", "struct S<'ber> { a: &'ber [u8] }", true, 2, "::core::compile_error!",
       "error: Attempted to merge conflicting generic parameters: 'ber and 'ber\n"},
      {"BerSet", "union U { a: u32 }", true, 2, "compile_error!",
       "error: unexpected unsupported untagged union\n"},
      {"BerSet", "fn f() {}", true, 2, "compile_error!", "error: "},
      {"BerSet", "struct S { a: \"open }", true, 64, "", "tlvderive_in.rs:1:"},
      {"NoSuchDerive", "struct S;", true, 64, "", "unknown derive"},
      {"BerSet /nonexistent/item.rs", "", false, 64, "", "cannot read /nonexistent/item.rs"},
      {"", "", false, 64, "", "usage: tlvderive"},
      {"--help", "", false, 0, "Outcome and exit status", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.args) + " <- " + c.input);
    Outcome r = run(c.args, c.input, c.as_file);
    EXPECT_EQ(r.status, c.status) << r.err;
    // An empty part needs its own branch, since find("") succeeds on any text.
    if (*c.out_part) {
      EXPECT_NE(r.out.find(c.out_part), std::string::npos) << r.out;
    } else {
      EXPECT_EQ(r.out, "");
    }
    if (*c.err_part) {
      EXPECT_NE(r.err.find(c.err_part), std::string::npos) << r.err;
    } else {
      EXPECT_EQ(r.err, "");
    }
  }
}

TEST(Cli, ADiagnosticWritesOneErrorLinePerMessage) {
  Outcome r = run("DerSequence", "struct S<'ber> { a: &'ber [u8] }", true);
  // Stops here on another status: a successful run would give zero lines and zero invocations,
  // which compare equal.
  ASSERT_EQ(r.status, 2);
  size_t lines = 0;
  std::istringstream ss(r.err);
  for (std::string line; std::getline(ss, line);) {
    // rfind from position 0 can match only at the start of the line.
    EXPECT_EQ(line.rfind("error: ", 0), 0u) << line;
    ++lines;
  }
  size_t invocations = 0;
  for (size_t at = r.out.find("compile_error!"); at != std::string::npos;
       at = r.out.find("compile_error!", at + 1)) {
    ++invocations;
  }
  EXPECT_EQ(lines, invocations) << r.out << r.err;
}

}  // namespace
