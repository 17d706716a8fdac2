// The encoder of a struct as a universal SEQUENCE (or SET) of its fields: the
// methods of its ToDer impl, and the one body that hands each field to the
// runtime's sink, which measures or writes it. Each field is written exactly
// as the decoders read it: under its helper tag, left out when it is an
// absent option or holds its default. Beside it the SET's content writer,
// which sorts the components as it writes them, and the ToDer impl that
// hands every method to another value, which an alias, a CHOICE and an
// ENUMERATED write through.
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

// A constrained field is refused before it is written, as the decoders
// refuse it after reading.
TokenStream with_check(const FieldInfo& f, TokenStream code) {
  if (!f.constraint) return code;
  TokenStream ident{f.ident};
  TokenStream outcome = constraint_check(f, quote("&self.#ident", {{"ident", &ident}}));
  TokenStream out = quote("sink.check(#outcome);", {{"outcome", &outcome}});
  append(out, code);
  return out;
}

// A check's refusal returned from a method of a SerializeResult.
TokenStream refusal(const TokenStream& outcome) {
  return quote(
      "if let ::core::result::Result::Err(e) = #outcome { "
      "  return ::core::result::Result::Err(::core::convert::From::from(e)); "
      "}",
      {{"outcome", &outcome}});
}

// An open-type field, written once the runtime has found its value to be
// the alternative of the identifier field; a box is looked through.
TokenStream defined_by_field_code(const FieldInfo& f) {
  TokenStream ident{f.ident};
  TokenStream id{*f.defined_by};
  auto checked = [&id](const TokenStream& value) {
    return quote("&tlvcore::__private_0_1::DefinedBy::new(#value, &self.#id)",
                 {{"value", &value}, {"id", &id}});
  };
  const bool boxed = f.boxing != Boxing::None;
  if (f.tag && f.is_optional) {
    TokenStream value = checked(boxed ? quote("&**value") : quote("value"));
    TokenStream inner = tagged_code(*f.tag, value, f.ident.span);
    return quote("if let ::core::option::Option::Some(value) = &self.#ident { #code }",
                 {{"ident", &ident}, {"code", &inner}});
  }
  TokenStream value = checked(boxed ? quote("&*self.#ident", {{"ident", &ident}})
                                    : quote("&self.#ident", {{"ident", &ident}}));
  if (f.tag) return tagged_code(*f.tag, value, f.ident.span);
  return quote("sink.field(#value);", {{"value", &value}});
}

}  // namespace

TokenStream defined_by_encoder_predicate(const Container& c, const FieldInfo& f) {
  // The identifier's lifetime: the first one its type names, else 'static.
  TokenStream lifetime = quote("'static");
  for (const FieldInfo& id : c.fields) {
    if (id.ident.ident_string() != f.defined_by->ident_string()) continue;
    const TokenStream& ty = id.ty.tokens;
    for (size_t k = 0; k + 1 < ty.size(); ++k) {
      if (ty[k].is_punct('\'') && ty[k + 1].is_ident()) {
        lifetime = TokenStream(ty.begin() + static_cast<std::ptrdiff_t>(k),
                               ty.begin() + static_cast<std::ptrdiff_t>(k) + 2);
        break;
      }
    }
  }
  TokenStream ty = f.tag && f.is_optional ? option_inner(f.ty.tokens) : f.ty.tokens;
  return quote("#ty: tlvcore::OpenType<#lifetime>", {{"ty", &ty}, {"lifetime", &lifetime}});
}

namespace {

TokenStream field_code(const FieldInfo& f) {
  if (f.defined_by) return defined_by_field_code(f);
  TokenStream ident{f.ident};
  TokenStream code;
  if (!f.tag) {
    // An untagged option leaves itself out through its own ToDer.
    code = quote("sink.field(&self.#ident);", {{"ident", &ident}});
  } else if (f.is_optional && !f.default_expr) {
    // A tag around an absent option would not be absent.
    TokenStream inner = tagged_code(*f.tag, quote("value"), f.ident.span);
    return with_check(f,
                      quote("if let ::core::option::Option::Some(value) = &self.#ident { #code }",
                            {{"ident", &ident}, {"code", &inner}}));
  } else {
    code = tagged_code(*f.tag, quote("&self.#ident", {{"ident", &ident}}), f.ident.span);
  }
  if (f.default_expr) {
    // DER leaves out a value equal to its default; the decoders put it back.
    code = quote("if self.#ident != (#expr) { #code }",
                 {{"ident", &ident}, {"expr", &*f.default_expr}, {"code", &code}});
  }
  return with_check(f, std::move(code));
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

TokenStream gen_encode_into(const Container& c) {
  // Appended with its length written after its fields: a header written
  // first would measure every level below it, at every level above.
  TokenStream call = c.kind == ContainerType::Set
                         ? quote("encode_set_into(self, out)")
                         : quote("encode_struct_into(self, tlvcore::Tag::Sequence, out)");
  return quote(
      "fn encode_into(&self, out: &mut ::std::vec::Vec<u8>) "
      "    -> tlvcore::SerializeResult<usize> { "
      "  tlvcore::__private_0_1::#call "
      "}",
      {{"call", &call}});
}

Impl gen_encode_fields(const Container& c, TokenStream predicates) {
  TokenStream fields;
  for (const FieldInfo& f : c.fields) append(fields, field_code(f));
  if (fields.empty()) fields = quote("let _ = sink;");
  TokenStream shard = shard_type(c);
  return impl_of(
      quote("tlvcore::__private_0_1::EncodeFields"), std::move(predicates),
      quote("type Shard = #shard; "
            "#[inline(always)] "
            "fn encode_fields(&self, sink: &mut impl tlvcore::__private_0_1::FieldSink) { "
            "  #fields "
            "}",
            {{"shard", &shard}, {"fields", &fields}}));
}

Impl delegating_toder(const List<Delegate>& cases, bool holds) {
  TokenStream len, header, content, form, into;
  for (const Delegate& d : cases) {
    if (!d.guard.empty()) {
      append(len, quote("#pattern => { #guard tlvcore::ToDer::to_der_len(&#value) }",
                        {{"pattern", &d.pattern}, {"guard", &d.guard}, {"value", &d.value}}));
      append(header,
             quote("#pattern => { #guard tlvcore::ToDer::write_der_header(&#value, writer) }",
                   {{"pattern", &d.pattern}, {"guard", &d.guard}, {"value", &d.value}}));
      append(content,
             quote("#pattern => { #guard tlvcore::ToDer::write_der_content(&#value, writer) }",
                   {{"pattern", &d.pattern}, {"guard", &d.guard}, {"value", &d.value}}));
      append(form, quote("#pattern => tlvcore::ToDer::der_form(&#value),",
                         {{"pattern", &d.pattern}, {"value", &d.value}}));
      if (holds) {
        append(into, quote("#pattern => { #guard tlvcore::ToDer::encode_into(&#value, out) }",
                           {{"pattern", &d.pattern}, {"guard", &d.guard}, {"value", &d.value}}));
      }
      continue;
    }
    if (holds) {
      append(into, quote("#pattern => tlvcore::ToDer::encode_into(&#value, out),",
                         {{"pattern", &d.pattern}, {"value", &d.value}}));
    }
    append(len, quote("#pattern => tlvcore::ToDer::to_der_len(&#value),",
                      {{"pattern", &d.pattern}, {"value", &d.value}}));
    append(header, quote("#pattern => tlvcore::ToDer::write_der_header(&#value, writer),",
                         {{"pattern", &d.pattern}, {"value", &d.value}}));
    append(content, quote("#pattern => tlvcore::ToDer::write_der_content(&#value, writer),",
                          {{"pattern", &d.pattern}, {"value", &d.value}}));
    append(form, quote("#pattern => tlvcore::ToDer::der_form(&#value),",
                       {{"pattern", &d.pattern}, {"value", &d.value}}));
  }
  Impl impl =
      impl_of(quote("tlvcore::ToDer"), {},
              quote("fn to_der_len(&self) -> tlvcore::Result<usize> { match self { #len } } "
                    "fn write_der_header(&self, writer: &mut dyn ::std::io::Write) "
                    "    -> tlvcore::SerializeResult<usize> { match self { #header } } "
                    "fn write_der_content(&self, writer: &mut dyn ::std::io::Write) "
                    "    -> tlvcore::SerializeResult<usize> { match self { #content } } "
                    "fn der_form(&self) -> tlvcore::Result<(bool, usize)> { match self { #form } }",
                    {{"len", &len}, {"header", &header}, {"content", &content}, {"form", &form}}));
  if (holds) {
    append(impl.items, quote("fn encode_into(&self, out: &mut ::std::vec::Vec<u8>) "
                             "    -> tlvcore::SerializeResult<usize> { match self { #into } }",
                             {{"into", &into}}));
  }
  impl.attrs = quote("#[cfg(feature = \"std\")]");
  return impl;
}

// `value` (a reference) as written: as it is, or under its helper tag.
TokenStream encoded_value(const Optional<FieldTag>& tag, const TokenStream& value) {
  if (!tag) return value;
  // The wrapper holds the reference; `&T` writes as `T` does.
  TokenStream kind;
  append_tokens(tag->kind, kind);
  TokenStream cls = tag_class_tokens(*tag);
  TokenStream number = tag_number_tokens(*tag);
  return quote("tlvcore::TaggedValue::<_, tlvcore::Error, #kind, {#class}, #number>::new(#value)",
               {{"kind", &kind}, {"class", &cls}, {"number", &number}, {"value", &value}});
}

TokenStream gen_write_der_set_content(const Container& c) {
  TokenStream lets;
  TokenStream parts;
  for (size_t k = 0; k < c.fields.size(); ++k) {
    const FieldInfo& f = c.fields[k];
    TokenStream ident{f.ident};
    TokenStream local{Token::ident("component_" + std::to_string(k))};
    TokenStream value;
    if (f.tag && f.is_optional && !f.default_expr) {
      // A tag around an absent option would not be absent.
      TokenStream wrap = encoded_value(f.tag, quote("value"));
      value =
          quote("self.#ident.as_ref().map(|value| #wrap)", {{"ident", &ident}, {"wrap", &wrap}});
    } else {
      TokenStream field = quote("&self.#ident", {{"ident", &ident}});
      value = encoded_value(f.tag, field);
    }
    if (f.default_expr) {
      // DER leaves out a value equal to its default; the decoders put it back.
      value = quote(
          "if self.#ident != (#expr) { ::core::option::Option::Some(#value) } "
          "else { ::core::option::Option::None }",
          {{"ident", &ident}, {"expr", &*f.default_expr}, {"value", &value}});
    }
    if (f.constraint) {
      append(lets, refusal(constraint_check(f, quote("&self.#ident", {{"ident", &ident}}))));
    }
    append(lets, quote("let #local = #value;", {{"local", &local}, {"value", &value}}));
    append(parts, quote("&#local as &dyn tlvcore::ToDer,", {{"local", &local}}));
  }
  return quote(
      "fn write_der_content(&self, writer: &mut dyn ::std::io::Write) "
      "    -> tlvcore::SerializeResult<usize> { "
      "  #lets "
      "  tlvcore::__private_0_1::write_der_set_content(&[#parts], writer) "
      "}",
      {{"lets", &lets}, {"parts", &parts}});
}

Impl gen_alias_toder(const Container& c) {
  List<Delegate> cases;
  Delegate d;
  d.pattern = quote("Self(value)");
  d.value = encoded_value(c.fields.front().tag, quote("value"));
  if (c.fields.front().constraint)
    d.guard = refusal(constraint_check(c.fields.front(), quote("value")));
  cases.push_back(std::move(d));
  return delegating_toder(cases);
}

}  // namespace tlv
