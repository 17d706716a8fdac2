// The set derives: decoded like a sequence, in declaration order; only the
// tag differs.
#include "lib.h"

namespace tlv {

Result<TokenStream> derive_ber_set(const View& view, List<std::string>& diagnostics) {
  return derive_decoding(view, ContainerType::Set, false, diagnostics);
}

Result<TokenStream> derive_der_set(const View& view, List<std::string>& diagnostics) {
  return derive_decoding(view, ContainerType::Set, true, diagnostics);
}

}  // namespace tlv

namespace tlv {

// Written like a sequence but with the SET tag and the components sorted.
Result<TokenStream> derive_toder_set(const View& view, List<std::string>& diagnostics) {
  return derive_toder_struct(view, ContainerType::Set, diagnostics);
}

}  // namespace tlv
