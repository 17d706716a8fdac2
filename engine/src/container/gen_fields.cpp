// The statements that decode the fields of a sequence or set one after the
// other from the remaining input `i`: the BER derives' TryFrom body and the
// DER derives' content decoder.
#include <string>

#include "container/generators.h"
#include "syntax/quote.h"

namespace tlv {

namespace {

// `expr`'s value, or a return of its error: a match rather than `?`,
// which in a debug build costs two calls more and a conversion compiled
// for each struct, since it names the body's own result type; a tenth of
// a derived crate's build went there. The DER field readers' errors are
// the decoder's already; any other converts through a `From` shared by
// every struct.
TokenStream or_return(const TokenStream& expr, bool convert) {
  TokenStream err = convert ? quote("::core::convert::From::from(e)") : quote("e");
  return quote(
      "match #expr { "
      "  ::core::result::Result::Ok(value) => value, "
      "  ::core::result::Result::Err(e) => return ::core::result::Result::Err(#err), "
      "}",
      {{"expr", &expr}, {"err", &err}});
}

// `ts` with the engine's call-site tokens located at `at`, hygiene kept:
// the bounds and calls of a field's statements then fail where the field
// is written (its type, its attribute) rather than at the derive, so that
// rustc names the field a mistake belongs to.
TokenStream located(const TokenStream& ts, Span at) {
  if (at.is_call_site()) return ts;
  const Span here = Span::located_at_call_site(at);
  TokenStream out;
  out.reserve(ts.size());
  for (const Token& t : ts) {
    if (t.is_group()) {
      out.push_back(
          Token::group(t.delimiter, located(t.inner(), at), t.span.is_call_site() ? here : t.span));
    } else {
      out.push_back(t);
      if (t.span.is_call_site()) out.back().span = here;
    }
  }
  return out;
}

// Where a field's own mistakes belong: its type, or the expression of its
// attribute.
Span type_span(const FieldInfo& field) { return first_span_of(field.ty.tokens); }
Span expr_span(const Optional<TokenStream>& expr) { return expr ? first_span_of(*expr) : Span{}; }

// What stands between "«parse»(i)" and the return of its error. The BER
// body returns the runtime's plain result, so the parser-error wrapper must
// be turned into Self::Error; the DER body keeps the wrapper and only
// converts inside it.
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
TokenStream default_statements(const FieldInfo& field, Asn1Type mode, const TokenStream& name) {
  if (!field.default_expr) return {};
  TokenStream ident{field.ident};
  if (mode == Asn1Type::Der) {
    TokenStream value =
        or_return(quote("fields.default_value(#ident, #expr, #name)",
                        {{"ident", &ident}, {"expr", &*field.default_expr}, {"name", &name}}),
                  true);
    return quote("let #ident: ::core::option::Option<_> = #ident; let #ident = #value;",
                 {{"ident", &ident}, {"value", &value}});
  }
  return quote(
      "let #ident: ::core::option::Option<_> = #ident; let #ident = #ident.unwrap_or(#expr);",
      {{"ident", &ident}, {"expr", &*field.default_expr}});
}

// A boxed field's value, read as the type it holds, moved into its box;
// the type read is inferred from the box the struct wants.
TokenStream boxing_statement(const FieldInfo& field) {
  TokenStream ident{field.ident};
  switch (field.boxing) {
    case Boxing::None:
      return {};
    case Boxing::Box:
      return quote("let #ident = tlvcore::__private_0_1::boxed(#ident);", {{"ident", &ident}});
    case Boxing::OptionBox:
      return quote("let #ident = tlvcore::__private_0_1::boxed_option(#ident);",
                   {{"ident", &ident}});
  }
  return {};
}

}  // namespace

TokenStream constraint_check(const FieldInfo& field, const TokenStream& value) {
  if (!field.constraint) return {};
  const FieldConstraint& k = *field.constraint;
  auto literal = [](int64_t n) {
    TokenStream out;
    if (n < 0) out.push_back(Token::punct_token('-'));
    // The least i64 negated is still a valid literal: rustc reads `-N` whole.
    out.push_back(
        Token::literal(n < 0 ? std::to_string(static_cast<uint64_t>(0) - static_cast<uint64_t>(n))
                             : std::to_string(n)));
    return out;
  };
  auto bound = [&](bool has, int64_t b) {
    if (!has) return quote("::core::option::Option::None");
    TokenStream n = literal(b);
    return quote("::core::option::Option::Some(#n)", {{"n", &n}});
  };
  // An OPTIONAL field bounds only a value that is present; a DEFAULT one
  // holds its value by then.
  const bool option = field.is_optional && !field.default_expr;
  const char* call =
      k.size ? (option ? "tlvcore::__private_0_1::sized_option" : "tlvcore::check_size")
             : (option ? "tlvcore::__private_0_1::ranged_option" : "tlvcore::check_range");
  TokenStream fn = tokens_of(call);
  TokenStream min = k.size ? literal(k.min) : bound(k.has_min, k.min);
  TokenStream max = bound(k.has_max, k.max);
  return located(quote("#fn(#value, #min, #max)",
                       {{"fn", &fn}, {"value", &value}, {"min", &min}, {"max", &max}}),
                 type_span(field));
}

// The field's type with every lifetime but 'static renamed `name`: a
// higher-ranked lifetime for a bound of a function that has none of the
// struct's data to borrow.
TokenStream with_lifetimes(const TokenStream& ty, std::string_view name) {
  TokenStream out;
  for (size_t k = 0; k < ty.size(); ++k) {
    const Token& t = ty[k];
    if (t.is_group()) {
      out.push_back(Token::group(t.delimiter, with_lifetimes(t.inner(), name), t.span));
    } else if (t.is_punct('\'') && k + 1 < ty.size() && ty[k + 1].is_ident() &&
               !ty[k + 1].is_ident("static")) {
      out.push_back(t);
      out.push_back(Token::ident(name, ty[k + 1].span));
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

TokenStream tag_class_tokens(const FieldTag& tag) {
  TokenStream out;
  append_tokens(tag.tag_class, out);
  return out;
}

TokenStream tag_number_tokens(const FieldTag& tag) {
  return TokenStream{Token::literal(std::to_string(tag.number))};
}

TokenStream tagged_value_type(const FieldTag& tag, const TokenStream& inner,
                              const TokenStream& error) {
  TokenStream kind;
  append_tokens(tag.kind, kind);
  TokenStream tag_class = tag_class_tokens(tag);
  TokenStream number = tag_number_tokens(tag);
  return quote("tlvcore::TaggedValue<#inner, #error, #kind, {#class}, #number>",
               {{"inner", &inner},
                {"error", &error},
                {"kind", &kind},
                {"class", &tag_class},
                {"number", &number}});
}

namespace {

// The field's name as an error's path prints it; the readers pass it on
// only when they fail.
TokenStream field_name_literal(const FieldInfo& field, size_t index) {
  std::string name =
      field.ident.is_ident("_") ? std::to_string(index) : std::string(field.ident.text());
  return TokenStream{Token::literal(string_literal(name))};
}

// An open-type field's statements: the alternative that its identifier
// field, read before it and bound to a local of its name, selects; under
// an explicit tag, OPTIONAL or not. Its own absence is its alternatives'
// business.
TokenStream defined_by_der_statement(const FieldInfo& field, bool custom_error, size_t index) {
  TokenStream ident{field.ident};
  TokenStream id{*field.defined_by};
  TokenStream name = field_name_literal(field, index);
  TokenStream conv = custom_error ? quote(".map_err(tlvcore::nom::Err::convert)") : TokenStream{};
  TokenStream read;
  if (!field.tag) {
    read = quote("fields.defined_by::<_, tlvcore::Error>(&#id, #name) #conv",
                 {{"id", &id}, {"name", &name}, {"conv", &conv}});
  } else {
    TokenStream tag_class = tag_class_tokens(*field.tag);
    TokenStream number = tag_number_tokens(*field.tag);
    TokenStream method{
        Token::ident(field.is_optional ? "optional_explicit_defined_by" : "explicit_defined_by")};
    read = quote("fields.#method::<_, tlvcore::Error, {#class}, #number>(&#id, #name) #conv",
                 {{"method", &method},
                  {"class", &tag_class},
                  {"number", &number},
                  {"id", &id},
                  {"name", &name},
                  {"conv", &conv}});
  }
  TokenStream value = located(or_return(read, false), type_span(field));
  TokenStream boxed = located(boxing_statement(field), type_span(field));
  return quote("let #ident = #value; #boxed",
               {{"ident", &ident}, {"value", &value}, {"boxed", &boxed}});
}

// The same for a BER derive, through the runtime's BER readers.
TokenStream defined_by_ber_statement(const FieldInfo& field, bool custom_error, size_t index) {
  TokenStream ident{field.ident};
  TokenStream id{*field.defined_by};
  TokenStream name = field_name_literal(field, index);
  TokenStream conv =
      custom_error ? quote(".map_err(tlvcore::from_nom_error::<_, Self::Error>)") : TokenStream{};
  TokenStream call;
  if (!field.tag) {
    call = quote("tlvcore::__private_0_1::ber_defined_by::<_, tlvcore::Error>");
  } else {
    TokenStream tag_class = tag_class_tokens(*field.tag);
    TokenStream number = tag_number_tokens(*field.tag);
    TokenStream method{Token::ident(field.is_optional ? "ber_optional_explicit_defined_by"
                                                      : "ber_explicit_defined_by")};
    call = quote("tlvcore::__private_0_1::#method::<_, tlvcore::Error, {#class}, #number>",
                 {{"method", &method}, {"class", &tag_class}, {"number", &number}});
  }
  TokenStream read =
      located(or_return(quote("#call(i, &#id, #name) #conv",
                              {{"call", &call}, {"id", &id}, {"name", &name}, {"conv", &conv}}),
                        true),
              type_span(field));
  TokenStream boxed = located(boxing_statement(field), type_span(field));
  return quote("let (i, #ident) = #read; #boxed",
               {{"ident", &ident}, {"read", &read}, {"boxed", &boxed}});
}

// A DER derive's field statement: one call of the content decoder's field
// reader, which knows the rules it reads by.
TokenStream der_field_statement(const FieldInfo& field, bool custom_error, size_t index) {
  if (field.defined_by) return defined_by_der_statement(field, custom_error, index);
  TokenStream ident{field.ident};
  TokenStream name = field_name_literal(field, index);
  TokenStream conv =
      located(error_conversion(field, Asn1Type::Der, custom_error), expr_span(field.error_map));
  TokenStream deflt =
      located(default_statements(field, Asn1Type::Der, name), expr_span(field.default_expr));
  TokenStream read;
  if (!field.tag) {
    // The declared type decodes itself; an option type decides absence.
    // A map_err takes the runtime's error, which the read is told, so that
    // a function of another type is the one rustc finds wrong.
    TokenStream args = field.error_map ? quote("::<_, tlvcore::Error>") : TokenStream{};
    read = quote("fields.read #args (#name) #conv",
                 {{"args", &args}, {"name", &name}, {"conv", &conv}});
  } else {
    TokenStream kind;
    append_tokens(field.tag->kind, kind);
    TokenStream tag_class = tag_class_tokens(*field.tag);
    TokenStream number = tag_number_tokens(*field.tag);
    TokenStream method{Token::ident(field.is_optional ? "optional_tagged" : "tagged")};
    TokenStream error = field.error_map ? quote("tlvcore::Error") : quote("_");
    read = quote("fields.#method::<_, #error, #kind, {#class}, #number>(#name) #conv",
                 {{"method", &method},
                  {"error", &error},
                  {"kind", &kind},
                  {"class", &tag_class},
                  {"number", &number},
                  {"name", &name},
                  {"conv", &conv}});
  }
  TokenStream value = located(or_return(read, false), type_span(field));
  TokenStream boxed = located(boxing_statement(field), type_span(field));
  TokenStream check;
  if (field.constraint) {
    TokenStream outcome = constraint_check(field, quote("&#ident", {{"ident", &ident}}));
    check = or_return(
        quote("fields.checked(#outcome, #name)", {{"outcome", &outcome}, {"name", &name}}), true);
    check.push_back(Token::punct_token(';'));
  }
  return quote("let #ident = #value; #default #check #boxed", {{"ident", &ident},
                                                               {"value", &value},
                                                               {"default", &deflt},
                                                               {"check", &check},
                                                               {"boxed", &boxed}});
}

// The reader of a DER derive's fields over `input`; mutable only when a
// field reads from it.
TokenStream der_fields_reader(const TokenStream& input, bool reads) {
  TokenStream mut = reads ? TokenStream{Token::ident("mut")} : TokenStream{};
  return quote("let #mut fields = tlvcore::__private_0_1::Fields::new(#input, rules);",
               {{"mut", &mut}, {"input", &input}});
}

}  // namespace

TokenStream get_field_parser(const FieldInfo& field, Asn1Type mode, bool custom_error,
                             size_t index) {
  // The DER derives' statements are written once, in a content decoder whose
  // parameter `rules` picks the rules (DER for from_der and the check, BER
  // for TryFrom); they read through its field reader, which holds the
  // rules. The BER derives' statements call the types' BER readers
  // themselves.
  if (mode == Asn1Type::Der) return der_field_statement(field, custom_error, index);
  if (field.defined_by) return defined_by_ber_statement(field, custom_error, index);
  TokenStream ident{field.ident};
  TokenStream conv =
      located(error_conversion(field, mode, custom_error), expr_span(field.error_map));
  TokenStream deflt = located(default_statements(field, mode, {}), expr_span(field.default_expr));
  TokenStream name = field_name_literal(field, index);
  // A constrained field's check, placed at its element, which starts at
  // `at`: the input before its read.
  TokenStream at;
  if (field.constraint) {
    at = quote("let at = i;");
    TokenStream outcome = constraint_check(field, quote("&#ident", {{"ident", &ident}}));
    append(deflt, or_return(quote("tlvcore::__private_0_1::ber_checked(#outcome, at, #name)",
                                  {{"outcome", &outcome}, {"name", &name}}),
                            true));
    deflt.push_back(Token::punct_token(';'));
  }
  append(deflt, located(boxing_statement(field), type_span(field)));
  // The one read every shape makes, of the field, its tagged element or
  // the header that decides an optional one; the type comes from the
  // binding it stands in.
  TokenStream args = field.error_map ? quote("::<_, tlvcore::Error>") : TokenStream{};
  TokenStream read =
      located(or_return(quote("tlvcore::__private_0_1::ber_field #args (i, #name) #conv",
                              {{"args", &args}, {"name", &name}, {"conv", &conv}}),
                        true),
              type_span(field));

  if (!field.tag) {
    // The declared type decodes itself; an option type decides absence.
    return quote("#at let (i, #ident) = #read; #default",
                 {{"at", &at}, {"ident", &ident}, {"read", &read}, {"default", &deflt}});
  }

  TokenStream kind;
  append_tokens(field.tag->kind, kind);
  TokenStream tag_class = tag_class_tokens(*field.tag);
  TokenStream number = tag_number_tokens(*field.tag);

  // Both tagged shapes read the element the same way.
  TokenStream read_tagged =
      quote("let (i, t): (_, tlvcore::TaggedValue::<_, _, #kind, {#class}, #number>) = #read;",
            {{"kind", &kind}, {"class", &tag_class}, {"number", &number}, {"read", &read}});

  if (!field.is_optional) {
    return quote(
        "#at let (i, #ident) = { #read_tagged (i, t.into_inner()) }; #default",
        {{"at", &at}, {"ident", &ident}, {"read_tagged", &read_tagged}, {"default", &deflt}});
  }

  // The header is read without consuming it. Class and number decide
  // absence: `[1] IMPLICIT` before a universal BOOLEAN (number 1 too) is
  // absent, not a BOOLEAN of the wrong class. Its reader reports the
  // runtime's error, named: inferred, a bound on a generic field's error
  // would be taken for it.
  TokenStream header_conv =
      !field.error_map && custom_error
          ? quote(".map_err(tlvcore::from_nom_error::<tlvcore::Error, Self::Error>)")
          : conv;
  TokenStream read_header = or_return(
      quote("<tlvcore::Header as tlvcore::FromBer<'_, tlvcore::Error>>::from_ber(i) #conv",
            {{"conv", &header_conv}}),
      true);
  return quote(
      "#at let (i, #ident) = { "
      "  if i.is_empty() { "
      "    (i, ::core::option::Option::None) "
      "  } else { "
      "    let (_, header) = #read_header; "
      "    if tlvcore::__private_0_1::has_tag::<{#class}, #number>(&header) { "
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
       {"read_header", &read_header},
       {"read_tagged", &read_tagged},
       {"default", &deflt},
       {"at", &at}});
}

TokenStream set_matcher(const FieldInfo& field) {
  if (field.tag) {
    TokenStream tag_class = tag_class_tokens(*field.tag);
    TokenStream number = tag_number_tokens(*field.tag);
    return quote("tlvcore::__private_0_1::has_tag::<{#class}, #number>",
                 {{"class", &tag_class}, {"number", &number}});
  }
  return quote("<#ty as tlvcore::__private_0_1::SetMember>::is_member", {{"ty", &field.read_ty}});
}

TokenStream content_statements(const Container& c, Asn1Type mode) {
  const bool custom_error = c.error_attr.has_value();
  const bool der = mode == Asn1Type::Der;
  auto field_run = [&](const FieldInfo& f, size_t k) {
    return get_field_parser(f, mode, custom_error, k);
  };
  // A call of the runtime that returns its own error, which converts into
  // the BER body's Self::Error or into the DER decoder's result.
  auto checked = [](const TokenStream& call) { return or_return(call, true); };

  if (c.kind == ContainerType::Set) {
    TokenStream der_flag = der ? quote("rules.is_der()") : TokenStream{Token::ident("false")};
    if (c.fields.empty()) {
      TokenStream split = checked(
          quote("tlvcore::__private_0_1::set_components(i, #der, [])", {{"der", &der_flag}}));
      return quote("#split;", {{"split", &split}});
    }
    // Each field reads the one element of its slot, which must use it up.
    TokenStream matchers;
    TokenStream runs;
    for (size_t k = 0; k < c.fields.size(); ++k) {
      if (k > 0) matchers.push_back(Token::punct_token(','));
      append(matchers, set_matcher(c.fields[k]));
      TokenStream index{Token::literal(std::to_string(k))};
      TokenStream slot = quote("slots[#index]", {{"index", &index}});
      TokenStream run = field_run(c.fields[k], k);
      if (der) {
        TokenStream reader = der_fields_reader(slot, true);
        TokenStream end = checked(quote("fields.end_of_slot()"));
        append(runs,
               quote("#reader #run #end;", {{"reader", &reader}, {"run", &run}, {"end", &end}}));
      } else {
        TokenStream end = checked(quote("tlvcore::__private_0_1::expect_empty(i)"));
        append(runs,
               quote("let i = #slot; #run #end;", {{"slot", &slot}, {"run", &run}, {"end", &end}}));
      }
    }
    TokenStream split =
        checked(quote("tlvcore::__private_0_1::set_components(i, #der, [#matchers])",
                      {{"der", &der_flag}, {"matchers", &matchers}}));
    return quote("let slots = #split; #runs", {{"split", &split}, {"runs", &runs}});
  }

  TokenStream runs;
  for (size_t k = 0; k < c.fields.size(); ++k) append(runs, field_run(c.fields[k], k));
  if (der) {
    TokenStream input = quote("i");
    TokenStream reader = der_fields_reader(input, !c.fields.empty());
    TokenStream end = checked(quote("fields.end()"));
    return quote("#reader #runs #end;", {{"reader", &reader}, {"runs", &runs}, {"end", &end}});
  }
  TokenStream end = checked(quote("tlvcore::__private_0_1::expect_elements(i)"));
  return quote("#runs #end;", {{"runs", &runs}, {"end", &end}});
}

// `X` of a field declared `Option<X>`: what an optional tagged field's
// wrapper holds. Any other type is its own inner type.
TokenStream option_inner(const TokenStream& ty) {
  size_t start = 0;
  if (ty.size() >= 2 && ty[0].is_punct(':') && ty[1].is_punct(':')) start = 2;
  if (ty.size() >= start + 3 && ty[start].is_ident("Option") && ty[start + 1].is_punct('<') &&
      ty.back().is_punct('>')) {
    return TokenStream(ty.begin() + start + 2, ty.end() - 1);
  }
  return ty;
}

namespace {

void add_predicate(TokenStream& to, TokenStream&& predicate) {
  if (!to.empty()) to.push_back(Token::punct_token(','));
  append(to, std::move(predicate));
}

void alias_predicates(const Container& c, BoundsFor target, const TokenStream& error_ty,
                      TokenStream& out) {
  const FieldInfo& f = c.fields.front();
  if (!f.generic() || c.aliases_any) return;
  const TokenStream& ty = f.ty.tokens;
  const char* conversion =
      "#error: ::core::convert::From<<#ty as ::core::convert::TryFrom<tlvcore::Any<'ber>>>::Error>";
  switch (target) {
    case BoundsFor::TryFrom:
      add_predicate(out, quote("#ty: ::core::convert::TryFrom<tlvcore::Any<'ber>>", {{"ty", &ty}}));
      add_predicate(out, quote(conversion, {{"error", &error_ty}, {"ty", &ty}}));
      break;
    case BoundsFor::Tagged:
      add_predicate(out, quote("#ty: tlvcore::Tagged", {{"ty", &ty}}));
      break;
    case BoundsFor::Check:
      add_predicate(out,
                    quote("#ty: tlvcore::Tagged + tlvcore::CheckDerConstraints", {{"ty", &ty}}));
      break;
    case BoundsFor::FromDer: {
      TokenStream wrapped = quote("tlvcore::nom::Err<#error>", {{"error", &error_ty}});
      add_predicate(out, quote("#ty: tlvcore::Tagged + tlvcore::CheckDerConstraints"
                               " + ::core::convert::TryFrom<tlvcore::Any<'ber>>",
                               {{"ty", &ty}}));
      add_predicate(out, quote(conversion, {{"error", &wrapped}, {"ty", &ty}}));
      break;
    }
  }
}

// What a generic open-type field's statements call on its type: its
// alternatives read by the identifier (the value's type, taken out of an
// OPTIONAL tagged field's option).
TokenStream defined_by_predicate(const FieldInfo& f, bool check, const TokenStream& error_ty) {
  TokenStream ty = check ? with_lifetimes(f.read_ty, "__element") : f.read_ty;
  if (f.tag && f.is_optional) ty = option_inner(ty);
  TokenStream lifetime = check ? quote("'__element") : quote("'ber");
  TokenStream for_all = check ? quote("for<'__element>") : TokenStream{};
  (void)error_ty;
  return quote("#for_all #ty: tlvcore::OpenType<#lifetime, tlvcore::Error>",
               {{"for_all", &for_all}, {"ty", &ty}, {"lifetime", &lifetime}});
}

}  // namespace

TokenStream decoder_predicates(const Container& c, BoundsFor target, const TokenStream& error_ty) {
  // The tag of a type needs no lifetime bound: the Tagged impl has none.
  TokenStream out = target == BoundsFor::Tagged ? TokenStream{} : where_predicates(c);
  if (c.kind == ContainerType::Alias) {
    alias_predicates(c, target, error_ty, out);
    return out;
  }
  if (target == BoundsFor::Tagged) return out;
  // A BER derive's statements read by BER rules only; a DER derive's
  // content decoder, which all its impls call, reads by both.
  const bool der = target != BoundsFor::TryFrom;
  List<TokenStream> traits;
  traits.push_back(quote("tlvcore::FromBer"));
  if (der) traits.push_back(quote("tlvcore::FromDer"));
  // The check decodes from an element it only borrows for the call.
  const bool check = target == BoundsFor::Check;
  TokenStream lifetime = check ? quote("'__element") : quote("'ber");
  TokenStream for_all = check ? quote("for<'__element>") : TokenStream{};
  TokenStream plain_error = quote("tlvcore::Error");
  for (const FieldInfo& f : c.fields) {
    if (!f.generic()) continue;
    if (f.defined_by) {
      add_predicate(out, defined_by_predicate(f, check, error_ty));
      continue;
    }
    TokenStream ty = check ? with_lifetimes(f.read_ty, "__element") : f.read_ty;
    // A user's map_err takes the runtime's error. Otherwise the statement
    // reads the field with its type's own error and converts that to the
    // struct's, as for a field of a concrete type, so the bound names the
    // type's error: asking the struct's of the field would refuse a type
    // that reports the runtime's error, which the conversion takes.
    TokenStream error = f.error_map ? plain_error : error_ty;
    if (!f.error_map && c.error_attr) {
      TokenStream value_ty = f.default_expr ? ty : option_inner(ty);
      error = quote("<#ty as tlvcore::ErrorOf<#lifetime>>::Error",
                    {{"ty", &value_ty}, {"lifetime", &lifetime}});
      add_predicate(out,
                    quote("#for_all #ty: tlvcore::ErrorOf<#lifetime>",
                          {{"for_all", &for_all}, {"ty", &value_ty}, {"lifetime", &lifetime}}));
      add_predicate(out,
                    quote("#for_all #struct_error: ::core::convert::From<#error>",
                          {{"for_all", &for_all}, {"struct_error", &error_ty}, {"error", &error}}));
    }
    TokenStream decoded;
    if (!f.tag) {
      // A default's statements decode an option of the field's type.
      decoded = f.default_expr ? quote("::core::option::Option<#ty>", {{"ty", &ty}}) : ty;
    } else {
      TokenStream inner = f.is_optional && !f.default_expr ? option_inner(ty) : ty;
      decoded = tagged_value_type(*f.tag, inner, error);
    }
    for (const TokenStream& trait : traits) {
      add_predicate(out,
                    quote("#for_all #decoded: #trait<#lifetime, #error>", {{"for_all", &for_all},
                                                                           {"decoded", &decoded},
                                                                           {"trait", &trait},
                                                                           {"lifetime", &lifetime},
                                                                           {"error", &error}}));
    }
    if (der && f.default_expr) {
      add_predicate(
          out, quote("#for_all #ty: ::core::cmp::PartialEq", {{"for_all", &for_all}, {"ty", &ty}}));
    }
    if (c.kind == ContainerType::Set && !f.tag) {
      add_predicate(out, quote("#ty: tlvcore::__private_0_1::SetMember", {{"ty", &f.read_ty}}));
    }
  }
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

// The most fields of a struct whose decoder an optimized build copies into
// each of its entries and its parents (the runtime's inline shard). Small
// structs (an algorithm identifier, an attribute of a name) are read many
// times over inside larger ones, where a call would cost them the most; a
// larger decoder costs more to compile for each copy than a call costs to
// run, so its entries call one copy in a numbered shard.
constexpr size_t kMaxInlinedDecoderFields = 3;
// The runtime's count of numbered shards.
constexpr uint32_t kShards = 16;

namespace {

// The runtime's types whose readers read no value of another type inside
// them: a struct of only these cannot nest, whatever its input.
constexpr const char* kFlatTypes[] = {
    "bool",
    "u8",
    "u16",
    "u32",
    "u64",
    "u128",
    "usize",
    "i8",
    "i16",
    "i32",
    "i64",
    "i128",
    "isize",
    "Boolean",
    "Null",
    "Integer",
    "Enumerated",
    "OctetString",
    "BitString",
    "Oid",
    "Utf8String",
    "NumericString",
    "PrintableString",
    "Ia5String",
    "VisibleString",
    "TeletexString",
    "BmpString",
    "UniversalString",
    "UtcTime",
    "GeneralizedTime",
    "Any",
    "Sequence",
    "Set",
};

// Whether `ty` names one of kFlatTypes, as itself or under `tlvcore::`,
// with lifetimes for its only generic arguments; an `Option` of one too.
bool is_flat_type(const TokenStream& ty) {
  TokenStream inner = option_inner(ty);
  if (inner.size() != ty.size()) return is_flat_type(inner);
  size_t i = 0;
  if (i + 1 < ty.size() && ty[i].is_punct(':') && ty[i + 1].is_punct(':')) i += 2;
  if (i + 2 < ty.size() && ty[i].is_ident("tlvcore") && ty[i + 1].is_punct(':'))
    i += 3;
  else if (i != 0)
    return false;
  if (i >= ty.size() || !ty[i].is_ident()) return false;
  bool known = false;
  for (const char* name : kFlatTypes) known = known || ty[i].is_ident(name);
  if (!known) return false;
  ++i;
  if (i == ty.size()) return true;
  // `<'a>` and nothing else.
  if (!ty[i].is_punct('<') || !ty.back().is_punct('>')) return false;
  for (++i; i + 1 < ty.size(); ++i) {
    if (!ty[i].is_punct('\'') && !ty[i].is_ident() && !ty[i].is_punct(',')) return false;
    if (ty[i].is_ident() && !(i > 0 && ty[i - 1].is_punct('\''))) return false;
  }
  return true;
}

}  // namespace

bool holds_flat_fields(const Container& c) {
  if (c.kind != ContainerType::Sequence && c.kind != ContainerType::Set) return false;
  for (const FieldInfo& f : c.fields) {
    if (f.boxing != Boxing::None || !is_flat_type(f.read_ty)) return false;
  }
  return true;
}

bool reads_flat(const TokenStream& ty) { return is_flat_type(ty); }

namespace {

// A struct whose fields are flat but for open types of concrete types
// nests as those open types say their alternatives do (a constant of
// theirs that asks no other type, so a recursive type is no cycle);
// anything else, as a struct does.
TokenStream defined_by_nesting(const Container& c) {
  if (c.kind != ContainerType::Sequence) return {};
  TokenStream nests;
  for (const FieldInfo& f : c.fields) {
    if (f.boxing != Boxing::None) return {};
    if (!f.defined_by) {
      if (!is_flat_type(f.read_ty)) return {};
      continue;
    }
    if (f.generic()) return {};
    TokenStream ty =
        with_lifetimes(f.tag && f.is_optional ? option_inner(f.ty.tokens) : f.ty.tokens, "ber");
    if (!nests.empty()) append(nests, quote("||"));
    append(nests, quote("<#ty as tlvcore::OpenType<'ber>>::NESTS", {{"ty", &ty}}));
  }
  if (nests.empty()) return {};
  return quote("const NESTS: bool = #nests;", {{"nests", &nests}});
}

}  // namespace

bool copies_choice_reader(const Container& c) {
  if (c.kind != ContainerType::Choice || c.variants.size() > 2) return false;
  for (const VariantInfo& v : c.variants) {
    if (v.field.tag || v.is_any || v.field.boxing != Boxing::None || !is_flat_type(v.field.read_ty))
      return false;
  }
  return true;
}

TokenStream nesting_items(const Container& c) {
  return holds_flat_fields(c) ? quote("const NESTS: bool = false;") : defined_by_nesting(c);
}

TokenStream shard_type(const Container& c) {
  if (c.fields.size() <= kMaxInlinedDecoderFields)
    return quote("tlvcore::__private_0_1::shard::Inline");
  // FNV-1a, which spreads names that differ in one character (S1, S2).
  uint32_t hash = 2166136261u;
  for (char ch : c.name.text()) hash = (hash ^ static_cast<unsigned char>(ch)) * 16777619u;
  return tokens_of("tlvcore::__private_0_1::shard::Shard" + std::to_string(hash % kShards));
}

}  // namespace tlv
