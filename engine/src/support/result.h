// Errors as values. A derive fails in one of two ways: a diagnostic, which
// becomes `::core::compile_error! { "..." }` at the offending tokens, or a stop,
// which ends the derive with a message rustc reports as the derive's error.
// Both travel back to the entry as a Result; nothing throws.
#pragma once

#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "syntax/token.h"

namespace tlv {

struct Diagnostic {
  std::string message;
  Span start;  // first offending token
  Span end;    // last offending token
};

struct Error {
  enum class Kind : uint8_t { Diagnostic, Stop };
  Kind kind = Kind::Stop;
  // A stop carries exactly one message (spans unused); a diagnostic one or
  // more, emitted in order.
  std::vector<Diagnostic> messages;

  static Error stop(std::string message) {
    return Error{Kind::Stop, {Diagnostic{std::move(message), {}, {}}}};
  }
  static Error diagnostic(std::string message, Span start, Span end) {
    return Error{Kind::Diagnostic, {Diagnostic{std::move(message), start, end}}};
  }
  bool is_stop() const { return kind == Kind::Stop; }
  const std::string& message() const { return messages.front().message; }
  // The error turned into a stop with `lead_in: Error("message")`, the form
  // attribute readers report.
  Error into_stop(const std::string& lead_in) const;
};

// `Error("message")` with '"' and '\' escaped: how a parser error reads when
// it is quoted inside a stop text.
std::string debug_form(const std::string& message);

template <class T>
class [[nodiscard]] Result {
 public:
  Result(T value) : v_(std::move(value)) {}
  Result(Error error) : v_(std::move(error)) {}

  bool ok() const { return v_.index() == 0; }
  explicit operator bool() const { return ok(); }
  T& value() { return std::get<0>(v_); }
  const T& value() const { return std::get<0>(v_); }
  T& operator*() { return value(); }
  const T& operator*() const { return value(); }
  T* operator->() { return &value(); }
  const T* operator->() const { return &value(); }
  Error& error() { return std::get<1>(v_); }
  const Error& error() const { return std::get<1>(v_); }

 private:
  std::variant<T, Error> v_;
};

// For functions that produce nothing but can fail.
struct Unit {};
using Status = Result<Unit>;
inline Status ok_status() { return Unit{}; }

}  // namespace tlv

// Evaluates `expr` (a Result); on failure returns its error from the
// enclosing function, otherwise binds the value to `var`.
#define TLV_CONCAT_INNER(a, b) a##b
#define TLV_CONCAT(a, b) TLV_CONCAT_INNER(a, b)
#define TLV_TRY_IMPL(tmp, var, expr) \
  auto tmp = (expr);                 \
  if (!tmp.ok()) return std::move(tmp.error()); \
  var = std::move(tmp.value())
#define TLV_TRY(var, expr) TLV_TRY_IMPL(TLV_CONCAT(tlv_try_, __LINE__), var, expr)
// Same for a Result whose value is not needed.
#define TLV_CHECK(expr)                                   \
  do {                                                    \
    auto tlv_check_ = (expr);                             \
    if (!tlv_check_.ok()) return std::move(tlv_check_.error()); \
  } while (0)
