// Open types: the model of an enum whose variants are alternatives keyed
// by an OBJECT IDENTIFIER read elsewhere, and its impls (OpenType, ToDer).
#include <string>

#include "container/generators.h"
#include "container/messages.h"
#include "syntax/quote.h"

namespace tlv {

namespace {

// Checks an enum whose variants are keyed by `oid` or marked `other`, and writes the Rust impls
// that decode and encode it. from_open_enum reads the variants through open_variant, gathers their
// mistakes in one Sink, and returns a Container when that Sink stays empty. gen_open_type and
// gen_open_toder turn the Container into tokens without checking it again, so they depend on what
// open_variant has ensured. gen_open_distinct_ids works from the parsed item instead, and
// check_defined_by examines a container's fields that name the field holding their identifier.
Span open_variant_start(const Variant& v) {
  return v.attrs.empty() ? v.ident.span : first_span_of(v.attrs.front().tokens);
}

// The discriminant is tried first because it is written last: `V(T) = 3` ends at the `3`. A
// variant written `V()` has an empty field list and ends at its name.
Span open_variant_end(const Variant& v) {
  if (!v.discriminant.empty()) return last_span_of(v.discriminant);
  if (!v.fields.fields.empty()) return v.fields.fields.back().last_span;
  return v.ident.span;
}

// A variant as an alternative: its identifier or the catch-all mark, and
// its one field. Every mistake is reported; the variant is read no further
// than it can be, so that one compile shows them all.
Optional<VariantInfo> open_variant(const Variant& variant, const VariantView& view, Sink& sink) {
  // The result keeps pointers to `variant` and `view`, and later to a binding inside `view`, so
  // both must outlive the Container it ends up in.
  VariantInfo v;
  v.syntax = &variant;
  v.view = &view;
  v.ident = variant.ident;
  v.style = variant.fields.style;
  v.start = open_variant_start(variant);
  v.end = open_variant_end(variant);
  const std::string name = variant.ident.ident_string();
  bool ok = true;
  bool has_oid = false;
  for (const Attribute& a : variant.attrs) {
    const Span from = first_span_of(a.tokens);
    const Span to = last_span_of(a.tokens);
    if (a.is("oid")) {
      if (has_oid) {
        sink.report(MessageId::OpenOidTwice, from, to, {name});
        ok = false;
        continue;
      }
      // Set before the arguments are examined, so that an empty `oid` is reported as OpenBadOid
      // and not a second time as OpenNoOid below.
      has_oid = true;
      if (a.style != Attribute::Style::List || a.args.empty()) {
        sink.report(MessageId::OpenBadOid, from, to, {name});
        ok = false;
        continue;
      }
      v.oid = a.args;
    } else if (a.is("other")) {
      v.is_other = true;
    } else if (a.is("tag_explicit") || a.is("tag_implicit") || a.is("optional") ||
               a.is("default") || a.is("map_err")) {
      sink.report(MessageId::OpenAttribute, from, to, {name, a.ident});
      ok = false;
    }
  }
  if (has_oid && v.is_other) {
    sink.report(MessageId::OpenOidAndOther, v.start, v.end, {name});
    ok = false;
  } else if (!has_oid && !v.is_other) {
    sink.report(MessageId::OpenNoOid, v.start, v.end, {name});
    ok = false;
  }
  if (!variant.discriminant.empty()) {
    sink.report(MessageId::OpenDiscriminant, v.start, v.end, {name});
    ok = false;
  }
  // The style is tested beside the count because `V()` and `V {}` hold no field yet are not Unit:
  // they are reported here, while a plain `V` passes. The catch-all may not be a plain `V`, which
  // would have nowhere to keep the value read.
  if (variant.fields.style != Fields::Style::Unit && variant.fields.fields.size() != 1) {
    sink.report(MessageId::OpenFields, v.start, v.end, {name});
    ok = false;
  } else if (v.is_other && variant.fields.style == Fields::Style::Unit) {
    sink.report(MessageId::OpenOtherUnit, v.start, v.end, {name});
    ok = false;
  }
  // Past this point a variant that is not Unit has exactly one field, which the front() below
  // needs.
  if (!ok) return {};
  if (variant.fields.style != Fields::Style::Unit) {
    Field as_field;
    const Field& f = variant.fields.fields.front();
    as_field.ty = f.ty;
    as_field.ident = f.ident;
    auto info = field_info(as_field);
    if (!info) {
      sink.take(info.error());
      return {};
    }
    v.field = std::move(*info);
    // Replaces whatever field_info stored here: `as_field` is a local that ends with this block,
    // while the binding's field comes from the view. Without bindings both pointers are null.
    v.field.syntax = view.bindings.empty() ? nullptr : view.bindings.front().field;
    v.field.binding = view.bindings.empty() ? nullptr : &view.bindings.front();
  }
  return v;
}

// The identifier as an expression: a constant's path as written, or the
// arcs through the runtime's `oid!`.
TokenStream open_oid_expr(const VariantInfo& v) {
  bool path = true;
  for (const Token& t : v.oid) {
    if (!(t.is_ident() || t.is_punct(':'))) path = false;
  }
  if (path && !v.oid.empty() && v.oid.front().is_ident()) return v.oid;
  return quote("tlvcore::oid!(#arcs)", {{"arcs", &v.oid}});
}

// `Self::V(value)`, `Self::V { name: value }` or `Self::V`.
TokenStream open_variant_with(const VariantInfo& v, const TokenStream& value) {
  // `value` is spliced in as given, so the same function writes an expression for open_read_arm
  // and a pattern for gen_open_toder, where `value` is a new binding. A Unit variant leaves it
  // unused.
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

// The pattern of a variant, whatever it holds.
TokenStream open_variant_pattern(const VariantInfo& v) {
  TokenStream ident{v.ident};
  switch (v.style) {
    case Fields::Style::Unnamed:
      return quote("Self::#ident(..)", {{"ident", &ident}});
    case Fields::Style::Named:
      return quote("Self::#ident { .. }", {{"ident", &ident}});
    case Fields::Style::Unit:
      break;
  }
  return quote("Self::#ident", {{"ident", &ident}});
}

// The read of a variant's value from `bytes` and the variant built from
// it: what the arm of its identifier returns.
TokenStream open_read_arm(const VariantInfo& v) {
  // A Unit variant reads nothing: `bytes` goes back whole as the rest.
  if (v.style == Fields::Style::Unit) {
    TokenStream built = open_variant_with(v, {});
    return quote("::core::result::Result::Ok((bytes, #built))", {{"built", &built}});
  }
  // This must be the name that the quoted `Ok((rest, value))` arm binds, since `built` is placed
  // inside that arm. A boxed field is read as its `read_ty` and wrapped there, once the read has
  // succeeded.
  TokenStream value = quote("value");
  if (v.field.boxing == Boxing::Box) {
    value = quote("tlvcore::__private_0_1::boxed(value)");
  } else if (v.field.boxing == Boxing::OptionBox) {
    value = quote("tlvcore::__private_0_1::boxed_option(value)");
  }
  TokenStream built = open_variant_with(v, value);
  // Read at the input's lifetime, which outlives the enum's: the value
  // then shortens to the field's, and what follows it stays the input's.
  TokenStream ty = with_lifetimes(v.field.read_ty, "ber");
  return quote(
      "match tlvcore::__private_0_1::read_alternative::<#ty, _>(bytes, rules) { "
      "  ::core::result::Result::Ok((rest, value)) => ::core::result::Result::Ok((rest, #built)), "
      "  ::core::result::Result::Err(e) => ::core::result::Result::Err(e), "
      "}",
      {{"ty", &ty}, {"built", &built}});
}

// The type with every lifetime 'static, or nothing when it has a type or
// const parameter: a constant outside any impl can name only such a type.
TokenStream open_static_self(const DeriveInput& item) {
  // `Alg<'a, 'b>` becomes `Alg<'static, 'static>`; without parameters it stays `Alg`. An empty
  // result tells gen_open_distinct_ids to emit nothing.
  TokenStream name{item.ident};
  TokenStream args;
  for (const GenericParam& p : item.generics.params) {
    if (p.kind != GenericParam::Kind::Lifetime) return {};
    if (!args.empty()) args.push_back(Token::punct_token(','));
    append(args, quote("'static"));
  }
  if (args.empty()) return name;
  return quote("#name<#args>", {{"name", &name}, {"args", &args}});
}

}  // namespace

// Rust evaluates `const _` although nothing refers to it. It reads the IDS that gen_open_type
// writes, so the type needs that impl as well.
TokenStream gen_open_distinct_ids(const DeriveInput& item) {
  TokenStream self_ty = open_static_self(item);
  if (self_ty.empty()) return {};
  return quote(
      "const _: () = tlvcore::__private_0_1::distinct_ids("
      "<#ty as tlvcore::OpenType<'static>>::IDS);",
      {{"ty", &self_ty}});
}

// The Container holds pointers into `view`, which must therefore outlive it. An item that is no
// enum, or an enum without variants, ends the work at once; mistakes in variants are gathered
// first and returned together.
Result<Container> from_open_enum(const View& view) {
  const DeriveInput& item = view.item;
  Container c;
  c.kind = ContainerType::OpenType;
  c.name = item.ident;
  if (item.data != DeriveInput::Data::Enum) {
    return Error::stop("an open type derive must be used on an enum");
  }
  Sink sink;
  if (item.variants.empty()) {
    sink.report(MessageId::OpenEmpty, item.ident.span, item.ident.span, {});
    return std::move(sink).into_error();
  }
  const VariantInfo* other = nullptr;
  c.variants.reserve(item.variants.size());
  for (const VariantView& seen : view.variants) {
    Optional<VariantInfo> read = open_variant(*seen.variant, seen, sink);
    if (!read) continue;
    c.variants.push_back(std::move(*read));
  }
  // `other` points into `c.variants`, so this loop runs after the list has stopped growing.
  // Further catch-alls are reported against the first: of A, B and C, both B and C name A. One
  // that open_variant refused is not in the list and does not count.
  for (const VariantInfo& v : c.variants) {
    if (!v.is_other) continue;
    if (other) {
      // The message text has `{B}` before `{A}`, so the later variant's name goes first.
      sink.report(MessageId::OpenOtherTwice, v.start, v.end,
                  {v.ident.ident_string(), other->ident.ident_string()});
    } else {
      other = &v;
    }
  }
  if (!sink.empty()) return std::move(sink).into_error();
  item_parts(item, c);
  return c;
}

Optional<Error> check_defined_by(const Container& c) {
  Sink sink;
  for (size_t k = 0; k < c.fields.size(); ++k) {
    const FieldInfo& f = c.fields[k];
    if (!f.defined_by) continue;
    // `syntax` may be null; the reports then fall back to the span of the name given in
    // `defined_by`.
    const Field* syntax = f.syntax;
    const Span start = syntax && !syntax->attrs.empty()
                           ? first_span_of(syntax->attrs.front().tokens)
                           : f.defined_by->span;
    const Span end = syntax ? syntax->last_span : f.defined_by->span;
    const std::string name = f.ident.ident_string();
    // Elements of a SET may arrive in any order, so being declared earlier does not mean being
    // read earlier; the remaining checks are skipped.
    if (c.kind == ContainerType::Set) {
      sink.report(MessageId::DefinedBySet, start, end, {name});
      continue;
    }
    // With `algorithm` at 0 and `parameters` at 1, `parameters` finds `algorithm` at j = 0. The
    // scan stops before k, so a field that names itself is reported too.
    bool earlier = false;
    for (size_t j = 0; j < k; ++j) {
      earlier = earlier || c.fields[j].ident.ident_string() == f.defined_by->ident_string();
    }
    if (!earlier) {
      sink.report(MessageId::DefinedByField, f.defined_by->span, f.defined_by->span,
                  {name, f.defined_by->ident_string()});
    }
    // Runs even after a wrong field name, so one field can get two reports. OPTIONAL under an
    // EXPLICIT tag passes, as the tag shows whether the value is there; a DEFAULT is refused with
    // or without that tag.
    if (f.tag && f.tag->kind == Asn1TagKind::Implicit) {
      sink.report(MessageId::DefinedByImplicit, start, end, {name});
    } else if (f.default_expr || (!f.tag && f.is_optional)) {
      // A default would be compared and left out under the identifier of
      // another alternative; untagged, absence is the alternatives' to say.
      sink.report(MessageId::DefinedByOptional, start, end, {name});
    }
  }
  if (sink.empty()) return {};
  return std::move(sink).into_error();
}

Emitted gen_open_type(const Container& c) {
  TokenStream ids;
  TokenStream consts;
  TokenStream arms;
  TokenStream id_arms;
  TokenStream tail;
  TokenStream predicates = where_predicates(c);
  // Whether an alternative may nest: any but those of the runtime's flat
  // types, told by name. Asking the other types' readers would make a
  // recursive type's constant depend on itself.
  bool nests = false;
  // Counts the variants with an identifier, not all variants, as it is both the position in IDS
  // and the suffix of SELECTOR_. For A, the catch-all and B in that order, A gets 0 and B gets 1,
  // because the catch-all leaves the loop body before `++k`.
  size_t k = 0;
  for (const VariantInfo& v : c.variants) {
    TokenStream pattern = open_variant_pattern(v);
    if (v.style != Fields::Style::Unit) {
      nests = nests || v.field.boxing != Boxing::None || !reads_flat(v.field.read_ty);
    }
    // The bound renames lifetimes to 'ber just as open_read_arm does, so that it covers the very
    // type the arm reads.
    if (v.field.generic() && v.style != Fields::Style::Unit) {
      if (!predicates.empty()) predicates.push_back(Token::punct_token(','));
      TokenStream ty = with_lifetimes(v.field.read_ty, "ber");
      append(predicates,
             quote("#ty: tlvcore::__private_0_1::Decode<'ber, tlvcore::Error>", {{"ty", &ty}}));
    }
    // The catch-all becomes the `_` arm wherever it is declared: a Rust `match` takes the first
    // arm that fits, so it has to follow the others. Its `id` is None, since the variant does not
    // record which identifier led to it.
    if (v.is_other) {
      tail = open_read_arm(v);
      append(id_arms, quote("#pattern => ::core::option::Option::None,", {{"pattern", &pattern}}));
      continue;
    }
    TokenStream expr = open_oid_expr(v);
    TokenStream index{Token::literal(std::to_string(k) + "usize")};
    TokenStream selector{Token::ident("SELECTOR_" + std::to_string(k))};
    if (!ids.empty()) ids.push_back(Token::punct_token(','));
    append(ids, expr);
    append(consts, quote("const #selector: u64 = (#expr).const_selector();",
                         {{"selector", &selector}, {"expr", &expr}}));
    TokenStream read = open_read_arm(v);
    // The selector is a u64, which cannot tell all identifiers apart, so the guard compares the
    // whole identifier. When the guard fails, the match goes on to the later arms and at last to
    // `_`.
    append(arms,
           quote("#selector if *id == <Self as tlvcore::OpenType<'ber>>::IDS[#index] => #read,",
                 {{"selector", &selector}, {"index", &index}, {"read", &read}}));
    append(id_arms,
           quote("#pattern => ::core::option::Option::Some("
                 "::core::clone::Clone::clone(&<Self as tlvcore::OpenType<'ber>>::IDS[#index])),",
                 {{"pattern", &pattern}, {"index", &index}}));
    ++k;
  }
  // Without a catch-all, an identifier that fits no arm is an error.
  if (tail.empty()) {
    tail = quote(
        "::core::result::Result::Err(tlvcore::__private_0_1::unknown_id::<tlvcore::Error>(bytes))");
  }
  if (id_arms.empty()) id_arms = quote("_ => ::core::option::Option::None,");
  TokenStream nesting = nests ? TokenStream{} : quote("const NESTS: bool = false;");
  Emitted out;
  // The selector constants are written inside `decode_defined_by`, ahead of the match that uses
  // them as patterns, so their names stay local to that function.
  out.add(ber_impl_of(quote("tlvcore::OpenType<'ber>"), std::move(predicates),
                      quote("const IDS: &'static [tlvcore::Oid<'static>] = &[#ids]; "
                            "#nesting "
                            "#[cfg_attr(debug_assertions, inline)] "
                            "#[cfg_attr(not(debug_assertions), inline(always))] "
                            "fn decode_defined_by(id: &tlvcore::Oid<'ber>, bytes: &'ber [u8], "
                            "    rules: impl tlvcore::__private_0_1::ReadRules) "
                            "    -> tlvcore::ParseResult<'ber, Self> { "
                            "  #consts "
                            "  match id.selector() { #arms _ => #tail } "
                            "} "
                            "fn id(&self) -> ::core::option::Option<tlvcore::Oid<'static>> { "
                            "  match self { #id_arms } "
                            "}",
                            {{"ids", &ids},
                             {"nesting", &nesting},
                             {"consts", &consts},
                             {"arms", &arms},
                             {"tail", &tail},
                             {"id_arms", &id_arms}})));
  return out;
}

Impl gen_open_toder(const Container& c) {
  List<Delegate> cases;
  for (const VariantInfo& v : c.variants) {
    Delegate d;
    if (v.style == Fields::Style::Unit) {
      // An alternative without a value writes nothing, not even a header.
      d.pattern = open_variant_pattern(v);
      // A bare `None` would not tell Rust which type it is an Option of, so Null is spelled out.
      d.value = quote("::core::option::Option::<tlvcore::Null>::None");
    } else {
      // Here `value` is a binding in the pattern, and the next line hands on that same name, so
      // the two must agree.
      d.pattern = open_variant_with(v, quote("value"));
      d.value = quote("value");
    }
    cases.push_back(std::move(d));
  }
  return delegating_toder(cases);
}

}  // namespace tlv
