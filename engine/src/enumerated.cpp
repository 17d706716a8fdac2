// The ENUMERATED derives: a C-like enum whose discriminants are the values.
#include "container/attrs.h"
#include "container/generators.h"
#include "lib.h"
#include "syntax/quote.h"

namespace tlv {

namespace {

// Shared body of the three derives, which differ only in the two flags handed on to
// gen_enumerated. An error from the model or the error type returns before anything is gathered.
Result<TokenStream> derive_enumerated(const View& view, bool der, bool decode,
                                      List<std::string>& diagnostics) {
  TLV_TRY(Container c, from_enum(view, ContainerType::Enumerated));
  TLV_TRY(TokenStream error_ty, error_type(c));
  Emitted out;
  // Added first because Emitted keeps its order, so the crate's name is declared ahead of the
  // impls.
  out.add(quote("extern crate tlvcore;"));
  out.add(gen_enumerated(c, error_ty, der, decode));
  return finish_and_print(view, std::move(out), diagnostics);
}

}  // namespace

Result<TokenStream> derive_ber_enumerated(const View& view, List<std::string>& diagnostics) {
  return derive_enumerated(view, false, true, diagnostics);
}

Result<TokenStream> derive_der_enumerated(const View& view, List<std::string>& diagnostics) {
  return derive_enumerated(view, true, true, diagnostics);
}

// The only caller with decode off; der is passed as false too.
Result<TokenStream> derive_toder_enumerated(const View& view, List<std::string>& diagnostics) {
  return derive_enumerated(view, false, false, diagnostics);
}

}  // namespace tlv
