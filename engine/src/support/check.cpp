/*
 * Formats a failed check's report on stderr, then aborts.
 */
#include "support/check.h"

#include <cstdio>
#include <cstdlib>

namespace tlv {

void invariant_failed(const char* file, int line, const char* message,
                      std::string_view what) noexcept {
  if (what.empty()) {
    std::fprintf(stderr, "%s:%d: engine invariant broken: %s\n", file, line, message);
  } else {
    // The precision bounds the read, since a string_view need not end in a null.
    std::fprintf(stderr, "%s:%d: engine invariant broken: %s: `%.*s`\n", file, line, message,
                 int(what.size()), what.data());
  }
  // abort() need not flush open streams.
  std::fflush(stderr);
  std::abort();
}

}  // namespace tlv
