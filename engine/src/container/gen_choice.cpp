// The impls of the enum derives: a CHOICE decided by the header of its
// element, an ENUMERATED decided by its value, and their encoders.
#include <string>

#include "container/generators.h"
#include "syntax/quote.h"

namespace tlv {

namespace {

TokenStream alt_string_literal(const std::string& text) {
  return TokenStream{Token::literal(string_literal(text))};
}

// Whether the element of `header` is this alternative's: its helper tag's
// class and number, or its type's own probe.
TokenStream alt_alternative_matcher(const VariantInfo& v, const TokenStream& header) {
  if (v.field.tag) {
    TokenStream cls = tag_class_tokens(*v.field.tag);
    TokenStream number = tag_number_tokens(*v.field.tag);
    return quote("tlvcore::__private_0_1::has_tag::<{#class}, #number>(#header)",
                 {{"class", &cls}, {"number", &number}, {"header", &header}});
  }
  return quote("<#ty as tlvcore::Probe>::probe(#header)",
               {{"ty", &v.field.read_ty}, {"header", &header}});
}

// `Self::V(value)`, `Self::V { name: value }` or `Self::V`: the variant as
// a pattern binding its field, or built from a value.
TokenStream alt_variant_with(const VariantInfo& v, const TokenStream& value) {
  // The same tokens serve as a pattern and as a constructor because Rust writes the two alike.
  // With "value" a tuple variant V gives `Self::V(value)`, which binds on the left of a match arm
  // and builds after a decode. A unit variant ignores the value passed in.
  TokenStream ident{v.ident};
  switch (v.style) {
    case Fields::Style::Unnamed:
      return quote("Self::#ident(#value)", {{"ident", &ident}, {"value", &value}});
    case Fields::Style::Named: {
      TokenStream field{v.field.ident};
      return quote("Self::#ident { #field: #value }",
                   {{"ident", &ident}, {"field", &field}, {"value", &value}});
    }
    case Fields::Style::Unit:
      break;
  }
  return quote("Self::#ident", {{"ident", &ident}});
}

// What an alternative's reader yields: its field type, or the tagged
// wrapper of it whose error is left to inference.
// A generic alternative names the error its bound names; inference would
// weigh that bound against the other alternatives' own.
TokenStream alt_decoded_type(const VariantInfo& v, const TokenStream& error_ty) {
  if (!v.field.tag) return v.field.read_ty;
  return tagged_value_type(*v.field.tag, v.field.read_ty,
                           v.field.generic() ? error_ty : quote("_"));
}

// The field's value from what the reader yields; a boxed field boxes it.
TokenStream alt_decoded_value(const VariantInfo& v) {
  TokenStream value = v.field.tag ? quote("value.into_inner()") : quote("value");
  if (v.field.boxing == Boxing::None) return value;
  return quote("tlvcore::__private_0_1::boxed(#value)", {{"value", &value}});
}

TokenStream alt_no_alternative(const TokenStream& header) {
  return quote(
      "tlvcore::__private_0_1::no_alternative(#header, <Self as tlvcore::Alternatives>::TAGS)",
      {{"header", &header}});
}

// The bounds of each impl on the alternatives whose types mention a type
// parameter: what the impl's body calls on each. The finishing step adds
// none, since "T: Trait" of the impl's trait is not it.
enum class AltBounds { Alternatives, Probe, TryFrom, Check, FromDer };

TokenStream alt_predicates(const Container& c, AltBounds target, const TokenStream& error_ty) {
  TokenStream out = target == AltBounds::Alternatives || target == AltBounds::Probe
                        ? TokenStream{}
                        : where_predicates(c);
  auto add = [&out](TokenStream&& p) {
    if (!out.empty()) out.push_back(Token::punct_token(','));
    append(out, std::move(p));
  };
  bool open_tags = false;
  for (const VariantInfo& v : c.variants) {
    if (!v.field.generic() || v.is_any) continue;
    const TokenStream& ty = v.field.read_ty;
    open_tags = open_tags || !v.field.tag;
    const bool tagged = v.field.tag.has_value();
    switch (target) {
      case AltBounds::Alternatives:
        if (!tagged) add(quote("#ty: tlvcore::Alternatives", {{"ty", &ty}}));
        break;
      case AltBounds::Probe:
        if (!tagged) add(quote("#ty: tlvcore::Probe", {{"ty", &ty}}));
        break;
      case AltBounds::TryFrom:
        if (tagged) {
          TokenStream t = tagged_value_type(*v.field.tag, ty, error_ty);
          add(quote("#t: ::core::convert::TryFrom<tlvcore::Any<'ber>, Error = #error>",
                    {{"t", &t}, {"error", &error_ty}}));
        } else {
          add(quote("#ty: ::core::convert::TryFrom<tlvcore::Any<'ber>> + tlvcore::Probe",
                    {{"ty", &ty}}));
          // Into, not From on «E»: a bound on «E» would be taken for every
          // other `?` of the body too.
          add(
              quote("<#ty as ::core::convert::TryFrom<tlvcore::Any<'ber>>>::Error: "
                    "::core::convert::Into<#error>",
                    {{"ty", &ty}, {"error", &error_ty}}));
        }
        break;
      case AltBounds::Check:
        if (tagged) {
          TokenStream t = tagged_value_type(*v.field.tag, ty, quote("tlvcore::Error"));
          add(quote("#t: tlvcore::CheckDerConstraints", {{"t", &t}}));
        } else {
          add(quote("#ty: tlvcore::CheckDerConstraints + tlvcore::Probe", {{"ty", &ty}}));
        }
        break;
      case AltBounds::FromDer:
        if (tagged) {
          TokenStream t = tagged_value_type(*v.field.tag, ty, error_ty);
          add(quote("#t: tlvcore::FromDer<'ber, #error>", {{"t", &t}, {"error", &error_ty}}));
        } else {
          add(quote("#ty: tlvcore::FromDer<'ber, #error> + tlvcore::Probe",
                    {{"ty", &ty}, {"error", &error_ty}}));
        }
        break;
    }
  }
  // The error path names the tag set, which a type parameter's tags enter.
  if (open_tags && target != AltBounds::Alternatives && target != AltBounds::Probe) {
    add(quote("Self: tlvcore::Alternatives"));
  }
  return out;
}

}  // namespace

Impl gen_choice_alternatives(const Container& c) {
  const std::string name = c.name.ident_string();
  TokenStream name_lit = alt_string_literal(name);
  TokenStream chain = quote("tlvcore::TagSet::new(#name)", {{"name", &name_lit}});
  for (const VariantInfo& v : c.variants) {
    TokenStream clash =
        alt_string_literal("CHOICE " + name + ": variant `" + v.ident.ident_string() +
                           "` takes a tag that an earlier variant takes");
    if (v.field.tag) {
      TokenStream cls = tag_class_tokens(*v.field.tag);
      TokenStream number = tag_number_tokens(*v.field.tag);
      chain = quote("#chain.with_tag(#class, #number, #clash)",
                    {{"chain", &chain}, {"class", &cls}, {"number", &number}, {"clash", &clash}});
    } else {
      chain = quote("#chain.with(<#ty as tlvcore::Alternatives>::TAGS, #clash)",
                    {{"chain", &chain}, {"ty", &v.field.read_ty}, {"clash", &clash}});
    }
  }
  return impl_of(quote("tlvcore::Alternatives"), alt_predicates(c, AltBounds::Alternatives, {}),
                 quote("const TAGS: &'static tlvcore::TagSet = &#chain;", {{"chain", &chain}}));
}

namespace {

// Whether a field may be absent: OPTIONAL, DEFAULT, or of a type written
// `Option<X>`, which decides absence itself.
bool may_be_absent(const FieldInfo& f) {
  return f.is_optional || f.boxing == Boxing::OptionBox ||
         option_inner(f.read_ty).size() != f.read_ty.size();
}

std::string field_tag_text(const FieldTag& t) {
  std::string out = "[";
  if (t.tag_class != Asn1TagClass::ContextSpecific) {
    out += t.tag_class == Asn1TagClass::Universal     ? "UNIVERSAL "
           : t.tag_class == Asn1TagClass::Application ? "APPLICATION "
                                                      : "PRIVATE ";
  }
  return out + std::to_string(t.number) + "]";
}

// The fields a decoder must tell apart: for a SET all of them; for a
// SEQUENCE each run of fields that may be absent with the field after it.
List<List<size_t>> component_groups(const Container& c) {
  List<List<size_t>> groups;
  List<size_t> run;
  for (size_t k = 0; k < c.fields.size(); ++k) {
    run.push_back(k);
    if (c.kind == ContainerType::Sequence && !may_be_absent(c.fields[k])) {
      if (run.size() > 1) groups.push_back(run);
      run.clear();
    }
  }
  if (run.size() > 1) groups.push_back(run);
  return groups;
}

}  // namespace

Result<TokenStream> gen_component_tag_checks(const Container& c) {
  if (c.kind != ContainerType::Sequence && c.kind != ContainerType::Set) return TokenStream{};
  const std::string what =
      (c.kind == ContainerType::Set ? "SET " : "SEQUENCE ") + c.name.ident_string();
  TokenStream out;
  for (const List<size_t>& group : component_groups(c)) {
    bool generic = false;
    for (size_t i = 0; i < group.size(); ++i) {
      const FieldInfo& later = c.fields[group[i]];
      // An untagged open type's tags are its identifier's to decide.
      generic = generic || later.generic() || (later.defined_by && !later.tag);
      for (size_t j = 0; j < i && later.tag; ++j) {
        const FieldInfo& earlier = c.fields[group[j]];
        if (earlier.tag && earlier.tag->tag_class == later.tag->tag_class &&
            earlier.tag->number == later.tag->number) {
          const std::string message = what + ": field `" + later.ident.ident_string() +
                                      "` has the tag " + field_tag_text(*later.tag) +
                                      " of field `" + earlier.ident.ident_string() +
                                      "`, so a decoder cannot tell them apart";
          return Error::diagnostic(message, later.ident.span, last_span_of(later.ty.tokens));
        }
      }
    }
    if (generic) continue;
    // One statement a field; the local is spelled so that no name of the
    // user's module is met.
    TokenStream chain = quote("let __tlv_tags = tlvcore::TagSet::new(\"\");");
    std::string earlier;
    for (size_t i = 0; i < group.size(); ++i) {
      const FieldInfo& f = c.fields[group[i]];
      const std::string name = f.ident.ident_string();
      // The first field meets no earlier one, so its message is never shown.
      TokenStream clash =
          alt_string_literal(i == 0 ? std::string()
                                    : what + ": field `" + name + "` takes a tag that " +
                                          (i == 1 ? "field " : "one of the fields ") + earlier +
                                          " takes, so a decoder cannot tell them apart");
      TokenStream step;
      if (f.tag) {
        TokenStream cls = tag_class_tokens(*f.tag);
        TokenStream number = tag_number_tokens(*f.tag);
        step = quote(
            "let __tlv_tags = <tlvcore::TagSet>::with_tag(__tlv_tags, #class, #number, #clash);",
            {{"class", &cls}, {"number", &number}, {"clash", &clash}});
      } else {
        TokenStream ty = with_lifetimes(f.read_ty, "static");
        step = quote(
            "let __tlv_tags = <tlvcore::TagSet>::with_apart(__tlv_tags, "
            "<#ty as tlvcore::Alternatives>::TAGS, #clash);",
            {{"ty", &ty}, {"clash", &clash}});
      }
      // The call's first and last tokens take the field's place, so that a
      // failed evaluation is reported there; the paths and the local keep
      // the engine's, so that no lint of the user's crate looks at them.
      for (size_t k = 0; k < step.size(); ++k) {
        Token& t = step[k];
        if ((t.is_punct('<') && k > 0 && step[k - 1].is_punct('=')) || t.is_ident("with_tag") ||
            t.is_ident("with_apart") || t.is_group()) {
          t.span = f.ident.span;
        }
      }
      append(chain, step);
      earlier += (earlier.empty() ? "`" : ", `") + name + "`";
    }
    append(out, quote("const _: () = { #chain let _ = __tlv_tags; };", {{"chain", &chain}}));
  }
  return out;
}

Impl gen_choice_probe(const Container& c) {
  TokenStream header = quote("header");
  TokenStream any;
  for (const VariantInfo& v : c.variants) {
    if (!any.empty()) append(any, quote("||"));
    append(any, v.is_any ? quote("true") : alt_alternative_matcher(v, header));
  }
  // The impl sits beside the runtime's one for every tagged type, which a
  // CHOICE is not.
  return impl_of(
      quote("tlvcore::Probe"), alt_predicates(c, AltBounds::Probe, {}),
      quote("#[inline] fn probe(header: &tlvcore::Header) -> bool { #any }", {{"any", &any}}));
}

Emitted gen_choice_tryfrom(const Container& c, const TokenStream& error_ty) {
  TokenStream header = quote("&any.header");
  TokenStream arms;
  TokenStream tail;
  for (const VariantInfo& v : c.variants) {
    TokenStream matcher = alt_alternative_matcher(v, header);
    if (v.is_any) {
      // Last, as the model made sure: it takes whatever is left.
      TokenStream built = alt_variant_with(v, quote("any"));
      tail = quote("::core::result::Result::Ok(#built)", {{"built", &built}});
      break;
    }
    TokenStream decoded = alt_decoded_type(v, error_ty);
    TokenStream built = alt_variant_with(v, alt_decoded_value(v));
    TokenStream conv = v.field.generic() && !v.field.tag
                           ? quote(".map_err(::core::convert::Into::into)")
                           : TokenStream{};
    append(
        arms,
        quote("if #matcher { "
              "  let value: #decoded = ::core::convert::TryFrom::try_from(any) #conv?; "
              "  return ::core::result::Result::Ok(#built); "
              "}",
              {{"matcher", &matcher}, {"decoded", &decoded}, {"conv", &conv}, {"built", &built}}));
  }
  if (tail.empty()) {
    TokenStream none = alt_no_alternative(header);
    tail =
        quote("::core::result::Result::Err(::core::convert::From::from(#none))", {{"none", &none}});
  }
  Emitted out = ber_impl_of(quote("tlvcore::ErrorOf<'ber>"), where_predicates(c),
                            quote("type Error = #error;", {{"error", &error_ty}}));
  out.add(
      ber_impl_of(quote("::core::convert::TryFrom<tlvcore::Any<'ber>>"),
                  alt_predicates(c, AltBounds::TryFrom, error_ty),
                  quote("type Error = #error; "
                        "fn try_from(any: tlvcore::Any<'ber>) -> tlvcore::Result<Self, #error> { "
                        "  #arms #tail "
                        "}",
                        {{"error", &error_ty}, {"arms", &arms}, {"tail", &tail}})));
  return out;
}

Impl gen_choice_check(const Container& c) {
  TokenStream header = quote("&any.header");
  TokenStream arms;
  TokenStream tail;
  for (const VariantInfo& v : c.variants) {
    if (v.is_any) {
      // Any element is an Any; what it holds has no rules of its own.
      tail = quote("::core::result::Result::Ok(())");
      break;
    }
    TokenStream matcher = alt_alternative_matcher(v, header);
    TokenStream checked =
        v.field.tag ? tagged_value_type(*v.field.tag, v.field.read_ty, quote("tlvcore::Error"))
                    : v.field.read_ty;
    append(arms,
           quote("if #matcher { "
                 "  return <#checked as tlvcore::CheckDerConstraints>::check_constraints(any); "
                 "}",
                 {{"matcher", &matcher}, {"checked", &checked}}));
  }
  if (tail.empty()) {
    TokenStream none = alt_no_alternative(header);
    tail = quote("::core::result::Result::Err(#none)", {{"none", &none}});
  }
  return ber_impl_of(quote("tlvcore::CheckDerConstraints"), alt_predicates(c, AltBounds::Check, {}),
                     quote("fn check_constraints(any: &tlvcore::Any<'_>) -> tlvcore::Result<()> { "
                           "  #arms #tail "
                           "}",
                           {{"arms", &arms}, {"tail", &tail}}));
}

Impl gen_choice_fromder(const Container& c, const TokenStream& error_ty) {
  TokenStream header = quote("&header");
  TokenStream conv = c.error_attr ? quote(".map_err(tlvcore::nom::Err::convert)") : TokenStream{};
  TokenStream arms;
  TokenStream tail;
  for (const VariantInfo& v : c.variants) {
    TokenStream decoded = alt_decoded_type(v, error_ty);
    TokenStream built = alt_variant_with(v, v.is_any ? quote("value") : alt_decoded_value(v));
    if (v.is_any) {
      tail = quote(
          "let (rem, value): (_, #decoded) = tlvcore::FromDer::from_der(bytes) #conv?; "
          "::core::result::Result::Ok((rem, #built))",
          {{"decoded", &decoded}, {"conv", &conv}, {"built", &built}});
      break;
    }
    TokenStream matcher = alt_alternative_matcher(v, header);
    append(
        arms,
        quote("if #matcher { "
              "  let (rem, value): (_, #decoded) = tlvcore::FromDer::from_der(bytes) #conv?; "
              "  return ::core::result::Result::Ok((rem, #built)); "
              "}",
              {{"matcher", &matcher}, {"decoded", &decoded}, {"conv", &conv}, {"built", &built}}));
  }
  if (tail.empty()) {
    TokenStream none = alt_no_alternative(header);
    tail = quote(
        "::core::result::Result::Err(tlvcore::nom::Err::Error(::core::convert::From::from(#none)))",
        {{"none", &none}});
  }
  // A small CHOICE's reader is copied into its callers where the build
  // optimises: called, it hands its value back through memory in narrow
  // stores, which the caller's wide reloads then wait on. The runtime's
  // pair of hints (ARCHITECTURE.md, "Compile cost").
  TokenStream copied = copies_choice_reader(c)
                           ? quote(
                                 "#[cfg_attr(debug_assertions, inline)] "
                                 "#[cfg_attr(not(debug_assertions), inline(always))]")
                           : TokenStream{};
  return ber_impl_of(
      quote("tlvcore::FromDer<'ber, #error>", {{"error", &error_ty}}),
      alt_predicates(c, AltBounds::FromDer, error_ty),
      quote("#copied "
            "fn from_der(bytes: &'ber [u8]) -> tlvcore::ParseResult<'ber, Self, #error> { "
            "  let (_, header): (_, tlvcore::Header) = "
            "    tlvcore::FromDer::from_der(bytes).map_err(tlvcore::nom::Err::convert)?; "
            "  #arms #tail "
            "}",
            {{"copied", &copied}, {"error", &error_ty}, {"arms", &arms}, {"tail", &tail}}));
}

Impl gen_choice_toder(const Container& c) {
  List<Delegate> cases;
  for (const VariantInfo& v : c.variants) {
    Delegate d;
    d.pattern = alt_variant_with(v, quote("value"));
    d.value = encoded_value(
        v.field.tag, v.style == Fields::Style::Unit ? quote("tlvcore::Null") : quote("value"));
    cases.push_back(std::move(d));
  }
  return delegating_toder(cases);
}

Emitted gen_enumerated(const Container& c, const TokenStream& error_ty, bool der, bool decode) {
  TokenStream name = alt_string_literal(c.name.ident_string());
  TokenStream checks;
  TokenStream values;
  for (const VariantInfo& v : c.variants) {
    TokenStream ident{v.ident};
    append(checks, quote("if value == Self::#ident as i64 { "
                         "  return ::core::option::Option::Some(Self::#ident); "
                         "}",
                         {{"ident", &ident}}));
    append(values, quote("Self::#ident => Self::#ident as i64,", {{"ident", &ident}}));
  }
  Emitted out;
  if (c.wide_repr) {
    // A discriminant beyond i64 would wrap in the casts above: each is
    // checked where the crate compiles, the failure placed at its variant.
    TokenStream enum_name{c.name};
    TokenStream unsigned_repr{Token::ident(c.unsigned_repr ? "true" : "false")};
    for (const VariantInfo& v : c.variants) {
      TokenStream ident{v.ident};
      TokenStream message = alt_string_literal(
          "ENUMERATED " + c.name.ident_string() + ": the value of variant `" +
          v.ident.ident_string() + "` is beyond the range of i64, which tlvcore::Enumerated holds");
      TokenStream check = quote(
          "<tlvcore::Enumerated>::check_discriminant(#name::#ident as i128, #name::#ident as u128, "
          "#unsigned, #message)",
          {{"name", &enum_name},
           {"ident", &ident},
           {"unsigned", &unsigned_repr},
           {"message", &message}});
      // The call's first and last tokens at the variant, where a failed
      // evaluation is then reported; the path keeps the engine's place,
      // which the user's lints leave alone.
      check.front().span = v.start;
      for (Token& t : check) {
        if (t.is_ident("check_discriminant") || t.is_group()) t.span = v.start;
      }
      out.add(quote("const _: () = #check;", {{"check", &check}}));
    }
  }
  if (!decode) {
    List<Delegate> cases;
    Delegate d;
    d.pattern = quote("_");
    d.value = quote("tlvcore::Enumerated(match self { #values })", {{"values", &values}});
    cases.push_back(std::move(d));
    out.add(delegating_toder(cases, false));
    return out;
  }
  // The values are matched in one place, which the decoders and the
  // runtime's Extensible share.
  TokenStream unknown = quote(
      "tlvcore::__private_0_1::unknown_enumerated(<Self as tlvcore::EnumeratedValue>::NAME, "
      "value.0)");
  out.add(impl_of(quote("tlvcore::EnumeratedValue"), {},
                  quote("const NAME: &'static &'static str = &#name; "
                        "fn from_value(value: i64) -> ::core::option::Option<Self> { "
                        "  #checks "
                        "  ::core::option::Option::None "
                        "} "
                        "fn value(&self) -> i64 { match self { #values } }",
                        {{"name", &name}, {"checks", &checks}, {"values", &values}})));
  out.add(ber_impl_of(
      quote("::core::convert::TryFrom<tlvcore::Any<'ber>>"), {},
      quote("type Error = #error; "
            "fn try_from(any: tlvcore::Any<'ber>) -> tlvcore::Result<Self, #error> { "
            "  let value: tlvcore::Enumerated = ::core::convert::TryFrom::try_from(any)?; "
            "  match <Self as tlvcore::EnumeratedValue>::from_value(value.0) { "
            "    ::core::option::Option::Some(v) => ::core::result::Result::Ok(v), "
            "    ::core::option::Option::None => "
            "      ::core::result::Result::Err(::core::convert::From::from(#unknown)), "
            "  } "
            "}",
            {{"error", &error_ty}, {"unknown", &unknown}})));
  out.add(impl_of(quote("tlvcore::Tagged"), {},
                  quote("const TAG: tlvcore::Tag = tlvcore::Tag::Enumerated;")));
  if (der) {
    // The check refuses what from_der refuses: a value no variant has too.
    out.add(impl_of(
        quote("tlvcore::CheckDerConstraints"), {},
        quote("fn check_constraints(any: &tlvcore::Any<'_>) -> tlvcore::Result<()> { "
              "  <tlvcore::Enumerated as tlvcore::CheckDerConstraints>::check_constraints(any)?; "
              "  let value: tlvcore::Enumerated = ::core::convert::TryFrom::try_from(*any)?; "
              "  match <Self as tlvcore::EnumeratedValue>::from_value(value.0) { "
              "    ::core::option::Option::Some(_) => ::core::result::Result::Ok(()), "
              "    ::core::option::Option::None => ::core::result::Result::Err(#unknown), "
              "  } "
              "}",
              {{"unknown", &unknown}})));
    out.add(ber_impl_of(
        quote("tlvcore::FromDer<'ber, #error>", {{"error", &error_ty}}), {},
        quote("fn from_der(bytes: &'ber [u8]) -> tlvcore::ParseResult<'ber, Self, #error> { "
              "  let (rem, value): (_, tlvcore::Enumerated) = "
              "    tlvcore::FromDer::from_der(bytes).map_err(tlvcore::nom::Err::convert)?; "
              "  match <Self as tlvcore::EnumeratedValue>::from_value(value.0) { "
              "    ::core::option::Option::Some(v) => ::core::result::Result::Ok((rem, v)), "
              "    ::core::option::Option::None => ::core::result::Result::Err( "
              "      tlvcore::nom::Err::Error(::core::convert::From::from(#unknown))), "
              "  } "
              "}",
              {{"error", &error_ty}, {"unknown", &unknown}})));
  }
  return out;
}

}  // namespace tlv
