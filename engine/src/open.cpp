// The open-type derives: an enum of alternatives, each keyed by the OBJECT
// IDENTIFIER that a field before it holds (`ANY DEFINED BY`, a table of
// information objects), read under the rules the struct around it reads by.
#include <string>

#include "container/generators.h"
#include "lib.h"
#include "syntax/quote.h"

namespace tlv {

namespace {

Result<TokenStream> derive_open(const View& view, bool decode, List<std::string>& diagnostics) {
  TLV_TRY(Container c, from_open_enum(view));
  Emitted out;
  out.add(quote("extern crate tlvcore;"));
  if (!decode) {
    // Each generic alternative is bound to ToDer, as a CHOICE's are.
    out.add(gen_open_toder(c));
    return finish_and_print(view, std::move(out), diagnostics);
  }
  // Two alternatives of one identifier fail the constant's evaluation.
  TokenStream distinct = gen_open_distinct_ids(view.item);
  if (!distinct.empty()) out.add(std::move(distinct));
  out.add(gen_open_type(c));
  // The generator bounds each generic alternative by what its statements
  // call on it.
  return finish_and_print(view, std::move(out), diagnostics, AddedBounds::None);
}

}  // namespace

Result<TokenStream> derive_open_type(const View& view, List<std::string>& diagnostics) {
  return derive_open(view, true, diagnostics);
}

Result<TokenStream> derive_toder_open_type(const View& view, List<std::string>& diagnostics) {
  return derive_open(view, false, diagnostics);
}

}  // namespace tlv
