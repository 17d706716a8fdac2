// The sequence derives: BerSequence, DerSequence and ToDerSequence, on the
// decoding and encoding paths they share with the set and alias derives
// (lib.cpp).
#include "lib.h"

namespace tlv {

Result<TokenStream> derive_ber_sequence(const View& view, List<std::string>& diagnostics) {
  return derive_decoding(view, ContainerType::Sequence, false, diagnostics);
}

Result<TokenStream> derive_der_sequence(const View& view, List<std::string>& diagnostics) {
  return derive_decoding(view, ContainerType::Sequence, true, diagnostics);
}

Result<TokenStream> derive_toder_sequence(const View& view, List<std::string>& diagnostics) {
  return derive_toder_struct(view, ContainerType::Sequence, diagnostics);
}

}  // namespace tlv
