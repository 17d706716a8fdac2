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

Error Error::into_stop(const std::string& lead_in) const {
  return Error::stop(lead_in + ": " + debug_form(message()));
}

}  // namespace tlv
