// The two conversions of errors into text that stop messages are built from.
#include "support/result.h"

namespace tlv {

std::string debug_form(const std::string& message) {
  std::string out = "Error(\"";
  out.reserve(message.size() + 10);
  for (char c : message) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  out += "\")";
  return out;
}

namespace detail {

Error* box_error(Error&& error) { return new Error(std::move(error)); }
Error* copy_error(const Error* error) { return error ? new Error(*error) : nullptr; }
void free_error(Error* error) noexcept { delete error; }

}  // namespace detail

Error Error::into_stop(const std::string& lead_in) const {
  return Error::stop(lead_in + ": " + debug_form(message()));
}

}  // namespace tlv
