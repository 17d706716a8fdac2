// Checks of the engine's own invariants: a template hole nobody fills, an
// index past the end of a list, a token made with no arena to keep it. Each
// is a bug in the engine, never in the user's code, so a failed check ends
// the process with the message rather than turning into a diagnostic.
//
// The checks are on where TLV_CHECKED is defined (the CMake build of the
// tests and of tlvderive, and the fuzz build) and compile to nothing
// otherwise: the bridge's build must never abort rustc, and every user
// compiles it. They do not depend on NDEBUG, which every build defines.
#pragma once

#include <string_view>

namespace tlv {

// Prints where and what failed, with `what` (a name, say) when not empty,
// then aborts. An abort rather than an exception: the C ABI turns every
// exception into a stop, which would hide a broken invariant from the fuzzer
// and the tests, and the engine's own code is not written to be unwound.
[[noreturn]] void invariant_failed(const char* file, int line, const char* message,
                                   std::string_view what = {}) noexcept;

}  // namespace tlv

#ifdef TLV_CHECKED
#define TLV_INVARIANT_ABOUT(cond, message, what) \
  (static_cast<bool>(cond) ? void(0) : ::tlv::invariant_failed(__FILE__, __LINE__, message, what))
#else
// Unevaluated, so that what the check names still counts as used.
#define TLV_INVARIANT_ABOUT(cond, message, what) static_cast<void>(sizeof(static_cast<bool>(cond)))
#endif
#define TLV_INVARIANT(cond, message) TLV_INVARIANT_ABOUT(cond, message, {})
