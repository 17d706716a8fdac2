// The three methods of the ToDer impl that encodes a struct as a universal
// SEQUENCE of its fields. Tags, options and defaults of the fields play no
// part: every field encodes itself as its declared type does.
#include "container/generators.h"
#include "syntax/quote.h"

namespace tlv {

TokenStream gen_to_der_len(const Container& c) {
  TokenStream lengths;
  for (const FieldInfo& f : c.fields) {
    TokenStream ident{f.ident};
    append(lengths, quote("total_len += self.#ident.to_der_len()?;", {{"ident", &ident}}));
  }
  // The identifier octet always counts as one; below 127 the length is
  // taken to fit in one octet, otherwise the runtime measures it.
  return quote(
      "fn to_der_len(&self) -> tlvcore::Result<usize> { "
      "  let mut total_len = 0; "
      "  #lengths "
      "  if total_len < 127 { "
      "    Ok(2 + total_len) "
      "  } else { "
      "    let n = tlvcore::Length::Definite(total_len).to_der_len()?; "
      "    Ok(1 + n + total_len) "
      "  } "
      "}",
      {{"lengths", &lengths}});
}

TokenStream gen_write_der_header(const Container&) {
  // The content length comes from a dry run of the content writer into a
  // sink that discards everything, not from to_der_len.
  return quote(
      "fn write_der_header(&self, writer: &mut dyn std::io::Write) "
      "    -> tlvcore::SerializeResult<usize> { "
      "  let mut empty = std::io::empty(); "
      "  let num_bytes = self.write_der_content(&mut empty)?; "
      "  let header = tlvcore::Header::new( "
      "    tlvcore::Class::Universal, "
      "    true, "
      "    tlvcore::Sequence::TAG, "
      "    tlvcore::Length::Definite(num_bytes), "
      "  ); "
      "  header.write_der_header(writer).map_err(Into::into) "
      "}");
}

TokenStream gen_write_der_content(const Container& c) {
  TokenStream writes;
  for (const FieldInfo& f : c.fields) {
    TokenStream ident{f.ident};
    append(writes, quote("num_bytes += self.#ident.write_der_header(writer)?; "
                         "num_bytes += self.#ident.write_der_content(writer)?;",
                         {{"ident", &ident}}));
  }
  return quote(
      "fn write_der_content(&self, writer: &mut dyn std::io::Write) "
      "    -> tlvcore::SerializeResult<usize> { "
      "  let mut num_bytes = 0; "
      "  #writes "
      "  Ok(num_bytes) "
      "}",
      {{"writes", &writes}});
}

}  // namespace tlv
