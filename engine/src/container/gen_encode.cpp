// The methods of the ToDer impl that encodes a struct as a universal SEQUENCE
// of its fields. Each field is written exactly as the decoders read it: under
// its helper tag, left out when it is an absent option or holds its default.
#include <string>

#include "container/generators.h"
#include "syntax/quote.h"

namespace tlv {

namespace {

// The runtime's tagged writers take the class as its enum, not as the
// integer a const generic argument needs.
const char* class_variant(Asn1TagClass c) {
  switch (c) {
    case Asn1TagClass::Universal:
      return "Universal";
    case Asn1TagClass::Application:
      return "Application";
    case Asn1TagClass::ContextSpecific:
      return "ContextSpecific";
    case Asn1TagClass::Private:
      return "Private";
  }
  return "ContextSpecific";
}

// One field's statements: adding its length to total_len, writing it.
struct FieldCode {
  TokenStream len;
  TokenStream write;
};

// `value` is a reference to the inner value, or the field itself.
FieldCode tagged_code(const FieldTag& tag, const TokenStream& value) {
  TokenStream cls{Token::ident(class_variant(tag.tag_class))};
  TokenStream number{Token::literal(std::to_string(tag.number))};
  TokenStream args = quote("#value, tlvcore::Class::#class, #number",
                           {{"value", &value}, {"class", &cls}, {"number", &number}});
  if (tag.kind == Asn1TagKind::Explicit) {
    return {quote("total_len += tlvcore::explicit_der_len(#args)?;", {{"args", &args}}),
            quote("num_bytes += tlvcore::write_explicit_der(#args, writer)?;", {{"args", &args}})};
  }
  return {quote("total_len += tlvcore::implicit_der_len(#args)?;", {{"args", &args}}),
          quote("num_bytes += tlvcore::write_implicit_der(#args, writer)?;", {{"args", &args}})};
}

FieldCode field_code(const FieldInfo& f) {
  TokenStream ident{f.ident};
  FieldCode code;
  if (!f.tag) {
    // An untagged option leaves itself out through its own ToDer.
    code.len = quote("total_len += self.#ident.to_der_len()?;", {{"ident", &ident}});
    code.write = quote(
        "num_bytes += self.#ident.write_der_header(writer)?; "
        "num_bytes += self.#ident.write_der_content(writer)?;",
        {{"ident", &ident}});
  } else if (f.is_optional && !f.default_expr) {
    // A tag around an absent option would not be absent.
    FieldCode inner = tagged_code(*f.tag, quote("value"));
    const char* text = "if let ::core::option::Option::Some(value) = &self.#ident { #code }";
    code.len = quote(text, {{"ident", &ident}, {"code", &inner.len}});
    code.write = quote(text, {{"ident", &ident}, {"code", &inner.write}});
    return code;
  } else {
    code = tagged_code(*f.tag, quote("&self.#ident", {{"ident", &ident}}));
  }
  if (f.default_expr) {
    // DER leaves out a value equal to its default; the decoders put it back.
    const char* text = "if self.#ident != (#expr) { #code }";
    code.len = quote(text, {{"ident", &ident}, {"expr", &*f.default_expr}, {"code", &code.len}});
    code.write =
        quote(text, {{"ident", &ident}, {"expr", &*f.default_expr}, {"code", &code.write}});
  }
  return code;
}

}  // namespace

TokenStream gen_to_der_len(const Container&) {
  return quote(
      "fn to_der_len(&self) -> tlvcore::Result<usize> { "
      "  tlvcore::constructed_der_len(self.der_content_len()?) "
      "}");
}

TokenStream gen_write_der_header(const Container& c) {
  // The content length is the sum of the fields' lengths: measuring by
  // writing would redo every level below at every level above.
  TokenStream tag =
      c.kind == ContainerType::Set ? quote("tlvcore::Tag::Set") : quote("tlvcore::Tag::Sequence");
  return quote(
      "fn write_der_header(&self, writer: &mut dyn ::std::io::Write) "
      "    -> tlvcore::SerializeResult<usize> { "
      "  tlvcore::write_constructed_header(#tag, self.der_content_len()?, writer) "
      "}",
      {{"tag", &tag}});
}

TokenStream gen_write_der_content(const Container& c) {
  TokenStream writes;
  for (const FieldInfo& f : c.fields) append(writes, field_code(f).write);
  return quote(
      "fn write_der_content(&self, writer: &mut dyn ::std::io::Write) "
      "    -> tlvcore::SerializeResult<usize> { "
      "  let mut num_bytes = 0; "
      "  #writes "
      "  ::core::result::Result::Ok(num_bytes) "
      "}",
      {{"writes", &writes}});
}

TokenStream gen_der_form(const Container& c) {
  TokenStream lengths;
  for (const FieldInfo& f : c.fields) append(lengths, field_code(f).len);
  // Stated rather than provided, so that an implicit tag on the struct
  // learns its form and length without writing its header.
  return quote(
      "fn der_content_len(&self) -> tlvcore::Result<usize> { "
      "  let mut total_len = 0; "
      "  #lengths "
      "  ::core::result::Result::Ok(total_len) "
      "} "
      "fn der_constructed(&self) -> bool { "
      "  true "
      "}",
      {{"lengths", &lengths}});
}

}  // namespace tlv
