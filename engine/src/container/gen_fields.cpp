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
  return quote(".map_err(nom::Err::convert)");
}

// The decoders bind an option; a default replaces its none afterwards.
TokenStream default_statements(const FieldInfo& field) {
  if (!field.default_expr) return {};
  TokenStream ident{field.ident};
  return quote("let #ident: Option<_> = #ident; let #ident = #ident.unwrap_or(#expr);",
               {{"ident", &ident}, {"expr", &*field.default_expr}});
}

}  // namespace

TokenStream get_field_parser(const FieldInfo& field, Asn1Type mode, bool custom_error) {
  TokenStream ident{field.ident};
  TokenStream parse = parse_call(mode);
  TokenStream conv = error_conversion(field, mode, custom_error);
  TokenStream deflt = default_statements(field);

  if (!field.tag) {
    // The declared type decodes itself; an option type decides absence.
    return quote("let (i, #ident) = #parse(i) #conv?; #default",
                 {{"ident", &ident}, {"parse", &parse}, {"conv", &conv}, {"default", &deflt}});
  }

  TokenStream kind;
  append_tokens(field.tag->kind, kind);
  TokenStream tag_class;
  append_tokens(field.tag->tag_class, tag_class);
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

  // The header is read without consuming it: only its number decides
  // absence, and a matching element with another class is left to the
  // tagged-value decoder to refuse.
  return quote(
      "let (i, #ident) = { "
      "  if i.is_empty() { "
      "    (i, None) "
      "  } else { "
      "    let (_, header): (_, tlvcore::Header) = #parse(i) #conv?; "
      "    if header.tag().0 == #number { "
      "      #read_tagged "
      "      (i, Some(t.into_inner())) "
      "    } else { "
      "      (i, None) "
      "    } "
      "  } "
      "}; #default",
      {{"ident", &ident},
       {"number", &number},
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
