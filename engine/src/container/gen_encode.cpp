// The encoder of a struct as a universal SEQUENCE (or SET) of its fields: the
// methods of its ToDer impl, and the one body that hands each field to the
// runtime's sink, which measures or writes it. Each field is written exactly
// as the decoders read it: under its helper tag, left out when it is an
// absent option or holds its default.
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

// The runtime's sink writes or measures a field under its tag: one
// statement serves both.
TokenStream tagged_code(const FieldTag& tag, const TokenStream& value, Span field) {
  TokenStream cls{Token::ident(class_variant(tag.tag_class))};
  TokenStream number{Token::literal(std::to_string(tag.number))};
  // At the field: an implicit tag on a type without a tag of its own (a
  // CHOICE) fails the method's `Tagged` bound, reported there.
  TokenStream method{
      Token::ident(tag.kind == Asn1TagKind::Explicit ? "explicit" : "implicit", field)};
  return quote("sink.#method(#value, tlvcore::Class::#class, #number);",
               {{"method", &method}, {"value", &value}, {"class", &cls}, {"number", &number}});
}

TokenStream field_code(const FieldInfo& f) {
  TokenStream ident{f.ident};
  TokenStream code;
  if (!f.tag) {
    // An untagged option leaves itself out through its own ToDer.
    code = quote("sink.field(&self.#ident);", {{"ident", &ident}});
  } else if (f.is_optional && !f.default_expr) {
    // A tag around an absent option would not be absent.
    TokenStream inner = tagged_code(*f.tag, quote("value"), f.ident.span);
    return quote("if let ::core::option::Option::Some(value) = &self.#ident { #code }",
                 {{"ident", &ident}, {"code", &inner}});
  } else {
    code = tagged_code(*f.tag, quote("&self.#ident", {{"ident", &ident}}), f.ident.span);
  }
  if (f.default_expr) {
    // DER leaves out a value equal to its default; the decoders put it back.
    code = quote("if self.#ident != (#expr) { #code }",
                 {{"ident", &ident}, {"expr", &*f.default_expr}, {"code", &code}});
  }
  return code;
}

}  // namespace

TokenStream gen_to_der_len(const Container&) {
  return quote(
      "fn to_der_len(&self) -> tlvcore::Result<usize> { "
      "  tlvcore::__private_0_1::constructed_der_len(tlvcore::__private_0_1::fields_der_len(self)) "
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
      "  tlvcore::__private_0_1::write_constructed_header(#tag, "
      "tlvcore::__private_0_1::fields_der_len(self), writer) "
      "}",
      {{"tag", &tag}});
}

TokenStream gen_write_der_content(const Container&) {
  return quote(
      "fn write_der_content(&self, writer: &mut dyn ::std::io::Write) "
      "    -> tlvcore::SerializeResult<usize> { "
      "  tlvcore::__private_0_1::write_fields_der(self, writer) "
      "}");
}

TokenStream gen_encode_fields(const Container& c, const TokenStream& predicates) {
  TokenStream fields;
  for (const FieldInfo& f : c.fields) append(fields, field_code(f));
  if (fields.empty()) fields = quote("let _ = sink;");
  TokenStream shard = shard_type(c);
  return quote(
      "gen impl tlvcore::__private_0_1::EncodeFields for @Self where #predicates { "
      "  type Shard = #shard; "
      "  #[inline(always)] "
      "  fn encode_fields(&self, sink: &mut impl tlvcore::__private_0_1::FieldSink) { "
      "    #fields "
      "  } "
      "}",
      {{"predicates", &predicates}, {"shard", &shard}, {"fields", &fields}});
}

}  // namespace tlv
