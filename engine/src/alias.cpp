// The alias derives: a one-field tuple struct standing for another ASN.1
// type, decoded through that type.
#include "lib.h"

namespace tlv {

Result<TokenStream> derive_ber_alias(const View& view, List<std::string>& diagnostics) {
  return derive_decoding(view, ContainerType::Alias, false, diagnostics);
}

Result<TokenStream> derive_der_alias(const View& view, List<std::string>& diagnostics) {
  return derive_decoding(view, ContainerType::Alias, true, diagnostics);
}

}  // namespace tlv

#include "container/generators.h"
#include "syntax/quote.h"

namespace tlv {

Result<TokenStream> derive_toder_alias(const View& view, List<std::string>& diagnostics) {
  TLV_TRY(Container c, from_datastruct(view, ContainerType::Alias));
  Emitted out;
  out.add(quote("extern crate tlvcore;"));
  out.add(gen_alias_toder(c));
  return finish_and_print(view, std::move(out), diagnostics);
}

}  // namespace tlv
