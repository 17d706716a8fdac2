// Errors as values. A derive fails in one of two ways: a diagnostic, which
// becomes `::core::compile_error! { "..." }` at the offending tokens, or a stop,
// which ends the derive with a message rustc reports as the derive's error.
// Both travel back to the entry as a Result; nothing throws.
#pragma once

#include <new>
#include <string>
#include <type_traits>
#include <utility>

#include "support/list.h"
#include "syntax/token.h"

namespace tlv {

struct Diagnostic {
  std::string message;
  Span start{};  // first offending token
  Span end{};    // last offending token
};

struct Error {
  enum class Kind : uint8_t { Diagnostic, Stop };
  Kind kind = Kind::Stop;
  // A stop carries exactly one message (spans unused); a diagnostic one or
  // more, emitted in order.
  List<Diagnostic> messages;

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

namespace detail {
// The error of a failed Result lives on the heap behind these out-of-line
// helpers: failures are rare, and every Result<T> then shares one copy of
// the Error code instead of instantiating it (and a variant) per T.
Error* box_error(Error&& error);
Error* copy_error(const Error* error);
void free_error(Error* error) noexcept;
}  // namespace detail

// The boxed error of a failed Result on its way out of a function: TLV_TRY
// hands it to the caller's Result as it is, where building a new Error from
// the old one costs every call site several temporaries and their cleanups.
struct Failure {
  Error* error;
};

// A value or an Error. Hand-rolled rather than std::variant<T, Error>:
// the variant's machinery was the largest part of the engine's compile.
template <class T>
class [[nodiscard]] Result {
 public:
  static_assert(std::is_nothrow_move_constructible<T>::value &&
                    std::is_nothrow_move_assignable<T>::value,
                "a Result moves its value without throwing");

  Result(T value) : ok_(true), value_(std::move(value)) {}
  Result(Error error) : error_(detail::box_error(std::move(error))) {}
  Result(Failure failure) noexcept : error_(failure.error) {}
  Result(const Result& o) : ok_(o.ok_) {
    if (ok_) {
      new (&value_) T(o.value_);
    } else {
      error_ = detail::copy_error(o.error_);
    }
  }
  Result(Result&& o) noexcept : ok_(o.ok_) {
    if (ok_) {
      new (&value_) T(std::move(o.value_));
    } else {
      error_ = o.error_;
      o.error_ = nullptr;
    }
  }
  // `o` is a copy or a move made before anything here changes, and what
  // follows only moves and frees, so a failed copy leaves this Result as it
  // was. The old value or error goes with `o`, or here when the kinds differ.
  Result& operator=(Result o) noexcept {
    if (ok_ && o.ok_) {
      value_ = std::move(o.value_);
    } else if (!ok_ && !o.ok_) {
      std::swap(error_, o.error_);
    } else if (ok_) {
      value_.~T();
      error_ = o.error_;
      o.error_ = nullptr;
      ok_ = false;
    } else {
      Error* old = error_;
      new (&value_) T(std::move(o.value_));
      ok_ = true;
      detail::free_error(old);
    }
    return *this;
  }
  ~Result() {
    if (ok_) {
      value_.~T();
    } else {
      detail::free_error(error_);
    }
  }

  bool ok() const noexcept { return ok_; }
  explicit operator bool() const noexcept { return ok_; }
  T& value() noexcept { return value_; }
  const T& value() const noexcept { return value_; }
  T& operator*() noexcept { return value_; }
  const T& operator*() const noexcept { return value_; }
  T* operator->() noexcept { return &value_; }
  const T* operator->() const noexcept { return &value_; }
  Error& error() noexcept { return *error_; }
  const Error& error() const noexcept { return *error_; }
  // Gives the error up, to be returned from the enclosing function.
  Failure take_failure() noexcept {
    Failure f{error_};
    error_ = nullptr;
    return f;
  }

 private:
  bool ok_ = false;
  union {
    T value_;
    Error* error_;
  };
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
#define TLV_TRY_IMPL(tmp, var, expr)        \
  auto tmp = (expr);                        \
  if (!tmp.ok()) return tmp.take_failure(); \
  var = std::move(tmp.value())
#define TLV_TRY(var, expr) TLV_TRY_IMPL(TLV_CONCAT(tlv_try_, __LINE__), var, expr)
// Same for a Result whose value is not needed.
#define TLV_CHECK(expr)                                     \
  do {                                                      \
    auto tlv_check_ = (expr);                               \
    if (!tlv_check_.ok()) return tlv_check_.take_failure(); \
  } while (0)
