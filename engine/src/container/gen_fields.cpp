// The statements that decode the fields of a sequence or set one after the
// other from the remaining input `i`, shared by the BER TryFrom body and the
// DER FromDer body.
#include <string>

#include "container/generators.h"
#include "syntax/quote.h"

namespace tlv {

namespace {

TokenStream parse_call(Asn1Type mode) {
  return mode == Asn1Type::Ber ? quote("FromBer::from_ber") : quote("FromDer::from_der");
}

// What stands between "«parse»(i)" and its "?". The BER body returns the
// runtime's plain result, so the parser-error wrapper must be turned into
// Self::Error; the DER body keeps the wrapper and only converts inside it.
TokenStream error_conversion(const FieldInfo& field, Asn1Type mode, bool custom_error) {
  if (field.error_map) {
    if (mode == Asn1Type::Ber) {
      return quote(
          ".map_err(|err| err.map(#map)).map_err(tlvcore::from_nom_error::<_, Self::Error>)",
          {{"map", &*field.error_map}});
    }
    return quote(".map_err(|err| err.map(#map))", {{"map", &*field.error_map}});
  }
  if (!custom_error) return {};
  if (mode == Asn1Type::Ber) return quote(".map_err(tlvcore::from_nom_error::<_, Self::Error>)");
  return quote(".map_err(tlvcore::nom::Err::convert)");
}

// The decoders bind an option; a default replaces its none afterwards. DER
// forbids encoding a DEFAULT component with its default value, so there the
// runtime refuses it too.
TokenStream default_statements(const FieldInfo& field, Asn1Type mode) {
  if (!field.default_expr) return {};
  TokenStream ident{field.ident};
  if (mode == Asn1Type::Der) {
    return quote(
        "let #ident: ::core::option::Option<_> = #ident; let #ident = tlvcore::der_default(#ident, "
        "#expr)?;",
        {{"ident", &ident}, {"expr", &*field.default_expr}});
  }
  return quote(
      "let #ident: ::core::option::Option<_> = #ident; let #ident = #ident.unwrap_or(#expr);",
      {{"ident", &ident}, {"expr", &*field.default_expr}});
}

TokenStream tag_class_tokens(const FieldTag& tag) {
  TokenStream out;
  append_tokens(tag.tag_class, out);
  return out;
}

// The field's type as a `let` annotation in a function that has none of the
// struct's data to borrow: every lifetime but 'static left to inference.
TokenStream with_inferred_lifetimes(const TokenStream& ty) {
  TokenStream out;
  for (size_t k = 0; k < ty.size(); ++k) {
    const Token& t = ty[k];
    if (t.is_group()) {
      out.push_back(Token::group(t.delimiter, with_inferred_lifetimes(t.inner()), t.span));
    } else if (t.is_punct('\'') && k + 1 < ty.size() && ty[k + 1].is_ident() &&
               !ty[k + 1].is_ident("static")) {
      out.push_back(t);
      out.push_back(Token::ident("_", ty[k + 1].span));
      ++k;
    } else {
      out.push_back(t);
    }
  }
  // A closing `>` written before `,` comes Joint and would glue with the
  // `=` that follows it here.
  if (!out.empty() && out.back().kind == Token::Kind::Punct) out.back().spacing = Spacing::Alone;
  return out;
}

}  // namespace

TokenStream get_field_parser(const FieldInfo& field, Asn1Type mode, bool custom_error) {
  TokenStream ident{field.ident};
  TokenStream parse = parse_call(mode);
  TokenStream conv = error_conversion(field, mode, custom_error);
  TokenStream deflt = default_statements(field, mode);

  if (!field.tag) {
    // The declared type decodes itself; an option type decides absence.
    return quote("let (i, #ident) = #parse(i) #conv?; #default",
                 {{"ident", &ident}, {"parse", &parse}, {"conv", &conv}, {"default", &deflt}});
  }

  TokenStream kind;
  append_tokens(field.tag->kind, kind);
  TokenStream tag_class = tag_class_tokens(*field.tag);
  TokenStream number{Token::literal(std::to_string(field.tag->number))};

  // Both tagged shapes read the element the same way.
  TokenStream read_tagged = quote(
      "let (i, t): (_, tlvcore::TaggedValue::<_, _, #kind, {#class}, #number>) = "
      "  #parse(i) #conv?;",
      {{"kind", &kind},
       {"class", &tag_class},
       {"number", &number},
       {"parse", &parse},
       {"conv", &conv}});

  if (!field.is_optional) {
    return quote("let (i, #ident) = { #read_tagged (i, t.into_inner()) }; #default",
                 {{"ident", &ident}, {"read_tagged", &read_tagged}, {"default", &deflt}});
  }

  // The header is read without consuming it. Class and number decide
  // absence: `[1] IMPLICIT` before a universal BOOLEAN (number 1 too) is
  // absent, not a BOOLEAN of the wrong class.
  return quote(
      "let (i, #ident) = { "
      "  if i.is_empty() { "
      "    (i, ::core::option::Option::None) "
      "  } else { "
      "    let (_, header): (_, tlvcore::Header) = #parse(i) #conv?; "
      "    if tlvcore::has_tag::<{#class}, #number>(&header) { "
      "      #read_tagged "
      "      (i, ::core::option::Option::Some(t.into_inner())) "
      "    } else { "
      "      (i, ::core::option::Option::None) "
      "    } "
      "  } "
      "}; #default",
      {{"ident", &ident},
       {"number", &number},
       {"class", &tag_class},
       {"parse", &parse},
       {"conv", &conv},
       {"read_tagged", &read_tagged},
       {"default", &deflt}});
}

TokenStream derive_ber_sequence_content(const List<FieldInfo>& fields, Asn1Type mode,
                                        bool custom_error) {
  TokenStream out;
  for (const FieldInfo& field : fields) append(out, get_field_parser(field, mode, custom_error));
  return out;
}

TokenStream set_matcher(const FieldInfo& field) {
  if (field.tag) {
    TokenStream tag_class = tag_class_tokens(*field.tag);
    TokenStream number{Token::literal(std::to_string(field.tag->number))};
    return quote("tlvcore::has_tag::<{#class}, #number>",
                 {{"class", &tag_class}, {"number", &number}});
  }
  return quote("<#ty as tlvcore::SetMember>::is_member", {{"ty", &field.ty.tokens}});
}

TokenStream content_statements(const Container& c, Asn1Type mode, bool pin_types) {
  const bool custom_error = c.error_attr.has_value();
  auto field_run = [&](const FieldInfo& f) {
    TokenStream run = get_field_parser(f, mode, custom_error);
    if (pin_types) {
      TokenStream ident{f.ident};
      TokenStream ty = with_inferred_lifetimes(f.ty.tokens);
      append(run, quote("let _: #ty = #ident;", {{"ty", &ty}, {"ident", &ident}}));
    }
    return run;
  };
  TokenStream der{Token::ident(mode == Asn1Type::Der ? "true" : "false")};

  if (c.kind == ContainerType::Set) {
    // Each field reads the one element of its slot, which must use it up.
    TokenStream matchers;
    TokenStream runs;
    for (size_t k = 0; k < c.fields.size(); ++k) {
      if (k > 0) matchers.push_back(Token::punct_token(','));
      append(matchers, set_matcher(c.fields[k]));
      TokenStream index{Token::literal(std::to_string(k))};
      TokenStream run = field_run(c.fields[k]);
      append(runs, quote("let i = slots[#index]; #run tlvcore::expect_empty(i)?;",
                         {{"index", &index}, {"run", &run}}));
    }
    if (c.fields.empty()) return quote("tlvcore::set_components(i, #der, [])?;", {{"der", &der}});
    return quote("let slots = tlvcore::set_components(i, #der, [#matchers])?; #runs",
                 {{"der", &der}, {"matchers", &matchers}, {"runs", &runs}});
  }

  TokenStream runs;
  for (const FieldInfo& f : c.fields) append(runs, field_run(f));
  if (mode == Asn1Type::Der) return quote("#runs tlvcore::expect_empty(i)?;", {{"runs", &runs}});
  return quote("#runs tlvcore::expect_elements(i)?;", {{"runs", &runs}});
}

TokenStream where_predicates(const Container& c) {
  TokenStream out;
  for (const WherePredicate& p : c.extra_predicates) {
    if (!out.empty()) out.push_back(Token::punct_token(','));
    append(out, p.tokens);
  }
  return out;
}

TokenStream field_names(const List<FieldInfo>& fields) {
  TokenStream out;
  for (const FieldInfo& f : fields) {
    if (!out.empty()) out.push_back(Token::punct_token(','));
    out.push_back(f.ident);
  }
  return out;
}

}  // namespace tlv
