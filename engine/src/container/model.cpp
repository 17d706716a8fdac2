// Reads the Container of a decoding or encoding derive from the item's view:
// shape checks, the field and variant attributes, the outlives predicate on
// 'ber and the copied `error` attribute.
#include "container/model.h"

#include <initializer_list>

#include "container/attrs.h"
#include "container/messages.h"
#include "syntax/parse.h"
#include "syntax/printer.h"
#include "syntax/quote.h"

namespace tlv {

namespace {

// Appends the segments joined by `::` and adds no separator in front. `{"tlvcore", "Tag", "Set"}`
// gives seven tokens: three identifiers and two pairs of colons.
void append_path(TokenStream& to, std::initializer_list<const char*> segments) {
  bool first = true;
  for (const char* segment : segments) {
    if (!first) {
      // The first colon must be Joint for the pair to read as one `::`; is_path_sep below tests
      // for exactly this form.
      to.push_back(Token::punct_token(':', Spacing::Joint));
      to.push_back(Token::punct_token(':', Spacing::Alone));
    }
    first = false;
    to.push_back(Token::ident(segment));
  }
}

const char* kind_name(Asn1TagKind k) {
  return k == Asn1TagKind::Explicit ? "Explicit" : "Implicit";
}

// These spellings end up in generated code as constants under `tlvcore::Class`, and also in dumps
// and in the messages about doubled CHOICE tags. Changing one changes all three.
const char* class_name(Asn1TagClass c) {
  switch (c) {
    case Asn1TagClass::Universal:
      return "UNIVERSAL";
    case Asn1TagClass::Application:
      return "APPLICATION";
    case Asn1TagClass::ContextSpecific:
      return "CONTEXT_SPECIFIC";
    case Asn1TagClass::Private:
      return "PRIVATE";
  }
  return "?";
}

const char* container_name(ContainerType k) {
  switch (k) {
    case ContainerType::Alias:
      return "Alias";
    case ContainerType::Sequence:
      return "Sequence";
    case ContainerType::Set:
      return "Set";
    case ContainerType::Choice:
      return "Choice";
    case ContainerType::Enumerated:
      return "Enumerated";
    case ContainerType::OpenType:
      return "OpenType";
  }
  return "?";
}

// "'ber: 'a + 'b" over the item's lifetime parameters, names only. Built
// directly as a predicate value: it is always well formed, so there is
// nothing for a parser to refuse.
Optional<WherePredicate> outlives_predicate(const Generics& generics) {
  // For parameters `<'a, T, 'b>` the result is `'ber: 'a + 'b`. A lifetime is two tokens, a Joint
  // quote and the name, and `tokens` starts as a copy of `bounded` because it holds the whole
  // predicate, left side included.
  WherePredicate pred;
  pred.kind = WherePredicate::Kind::Lifetime;
  pred.bounded.push_back(Token::punct_token('\'', Spacing::Joint));
  pred.bounded.push_back(Token::ident("ber"));
  pred.tokens = pred.bounded;
  pred.tokens.push_back(Token::punct_token(':'));
  bool any = false;
  for (const GenericParam& p : generics.params) {
    if (p.kind != GenericParam::Kind::Lifetime) continue;
    if (any) pred.tokens.push_back(Token::punct_token('+'));
    append(pred.tokens, p.name);
    any = true;
  }
  // Without lifetimes only `'ber:` has been built, so no predicate is returned and the caller adds
  // none.
  if (!any) return {};
  return pred;
}

// The bound is tested first, so `i` may lie at or beyond the end; the answer is then false.
bool is_path_sep(const TokenStream& ts, size_t i) {
  return i + 1 < ts.size() && ts[i].is_punct(':') && ts[i].spacing == Spacing::Joint &&
         ts[i + 1].is_punct(':');
}

// Whether the type is the runtime's `Any`: the path `Any`, `tlvcore::Any` or
// `::tlvcore::Any`, with or without its lifetime, also from a `$t:ty`
// fragment. Another type of that name, or one that only begins with it,
// gets the alias of an ordinary field type.
bool names_any(const Type& ty) {
  if (ty.kind != Type::Kind::Path && ty.kind != Type::Kind::Group) return false;
  const TokenStream* ts = &ty.tokens;
  // A type passed through a macro fragment arrives wrapped in groups without delimiters, possibly
  // several deep. They are peeled off one at a time, and past kMaxNesting the type counts as an
  // ordinary one.
  for (int depth = 0; ts->size() == 1 && (*ts)[0].is_group(Delimiter::None); ++depth) {
    if (depth > kMaxNesting) return false;
    ts = &(*ts)[0].inner();
  }
  size_t i = 0;
  // A leading `::` is accepted only before `tlvcore::`, so `::Any` is refused. For
  // `::tlvcore::Any<'a>` the index goes from 0 to 2 here, then to 5 below, where `Any` stands.
  if (is_path_sep(*ts, i)) {
    i += 2;
    if (i >= ts->size() || !(*ts)[i].is_ident("tlvcore") || !is_path_sep(*ts, i + 1)) {
      return false;
    }
  }
  if (i < ts->size() && (*ts)[i].is_ident("tlvcore") && is_path_sep(*ts, i + 1)) i += 3;
  if (i >= ts->size() || !(*ts)[i].is_ident() || (*ts)[i].text() != "Any") return false;
  ++i;
  if (i == ts->size()) return true;
  // Only generic arguments may follow, and nothing after them: `Any<'a>`,
  // not `Any<'a>::Assoc`.
  if (!(*ts)[i].is_punct('<')) return false;
  // Counts nested angle brackets: in `Any<Foo<T>>` it rises to 2 and returns to 0 at the last
  // token. The `>` of an arrow `->` closes nothing and is skipped. The look back at `i - 1` is
  // always valid, since the name `Any` precedes the first bracket.
  int open = 0;
  for (; i < ts->size(); ++i) {
    const Token& t = (*ts)[i];
    if (t.is_punct('<')) ++open;
    if (t.is_punct('>') &&
        !((*ts)[i - 1].is_punct('-') && (*ts)[i - 1].spacing == Spacing::Joint)) {
      if (--open == 0) return i + 1 == ts->size();
    }
  }
  return false;
}

// Whether `ts` is the path `path` (written whole, with or without a
// leading `::`, or as its last segment alone) with one `<…>` that ends the
// type; `arg` gets what the brackets hold.
bool generic_argument(const TokenStream& ts, std::initializer_list<const char*> path,
                      TokenStream& arg) {
  const char* last = *(path.end() - 1);
  size_t i = 0;
  if (ts.size() > 1 && ts[0].is_ident(last) && ts[1].is_punct('<')) {
    i = 1;
  } else {
    if (is_path_sep(ts, 0)) i = 2;
    size_t s = 0;
    for (const char* segment : path) {
      if (i >= ts.size() || !ts[i].is_ident(segment)) return false;
      ++i;
      if (++s < path.size()) {
        if (!is_path_sep(ts, i)) return false;
        i += 2;
      }
    }
  }
  if (i >= ts.size() || !ts[i].is_punct('<') || !ts.back().is_punct('>')) return false;
  // The `<` opened here closes at the last token, and nowhere before it.
  int open = 0;
  for (size_t j = i; j < ts.size(); ++j) {
    const Token& t = ts[j];
    if (t.is_punct('<')) ++open;
    if (t.is_punct('>') && !(ts[j - 1].is_punct('-') && ts[j - 1].spacing == Spacing::Joint)) {
      if (--open == 0 && j + 1 != ts.size()) return false;
    }
  }
  arg = TokenStream(ts.begin() + static_cast<std::ptrdiff_t>(i) + 1, ts.end() - 1);
  // A `>` that closed the argument before the outer one came Joint, and
  // would glue with a `=` or `>` written after it elsewhere.
  if (!arg.empty() && arg.back().kind == Token::Kind::Punct) arg.back().spacing = Spacing::Alone;
  return !arg.empty();
}

// `X` of `Box<X>` under the paths a user writes for it.
bool box_argument(const TokenStream& ts, TokenStream& arg) {
  return generic_argument(ts, {"std", "boxed", "Box"}, arg) ||
         generic_argument(ts, {"alloc", "boxed", "Box"}, arg);
}

// The tokens of a type, looked at through the invisible groups of macro
// fragments.
const TokenStream& unwrapped(const TokenStream& ts) {
  const TokenStream* at = &ts;
  for (int depth = 0; at->size() == 1 && (*at)[0].is_group(Delimiter::None); ++depth) {
    if (depth > kMaxNesting) break;
    at = &(*at)[0].inner();
  }
  return *at;
}

// How a field's type boxes its value, and the type its decoders read.
void read_type(FieldInfo& info) {
  info.read_ty = info.ty.tokens;
  if (info.ty.kind != Type::Kind::Path && info.ty.kind != Type::Kind::Group) return;
  const TokenStream& ts = unwrapped(info.ty.tokens);
  TokenStream inner;
  if (box_argument(ts, inner)) {
    info.boxing = Boxing::Box;
    info.read_ty = std::move(inner);
    return;
  }
  TokenStream option;
  if (generic_argument(ts, {"std", "option", "Option"}, option) ||
      generic_argument(ts, {"core", "option", "Option"}, option)) {
    if (box_argument(unwrapped(option), inner)) {
      info.boxing = Boxing::OptionBox;
      info.read_ty = quote("::core::option::Option<#inner>", {{"inner", &inner}});
    }
  }
}

}  // namespace

void append_tokens(ContainerType v, TokenStream& to) {
  switch (v) {
    case ContainerType::Alias:
      return;
    case ContainerType::Sequence:
      append_path(to, {"tlvcore", "Tag", "Sequence"});
      return;
    case ContainerType::Set:
      append_path(to, {"tlvcore", "Tag", "Set"});
      return;
    case ContainerType::Choice:
      return;
    case ContainerType::Enumerated:
      append_path(to, {"tlvcore", "Tag", "Enumerated"});
      return;
    case ContainerType::OpenType:
      return;
  }
}

void append_tokens(Asn1TagKind v, TokenStream& to) { append_path(to, {"tlvcore", kind_name(v)}); }

void append_tokens(Asn1TagClass v, TokenStream& to) {
  append_path(to, {"tlvcore", "Class", class_name(v)});
}

namespace {

// The one identifier inside `#[defined_by(…)]`: the field that selects
// the open type's alternative.
Result<Token> defined_by_arg(const Attribute& attr) {
  if (attr.style != Attribute::Style::List || attr.args.size() != 1 || !attr.args[0].is_ident()) {
    const bool placed = !attr.args.empty();
    return Error::diagnostic(std::string(message(MessageId::DefinedByArg).text),
                             placed ? first_span_of(attr.args) : first_span_of(attr.tokens),
                             placed ? last_span_of(attr.args) : last_span_of(attr.tokens));
  }
  return attr.args[0];
}

}  // namespace

Result<FieldInfo> field_info(const Field& field) {
  FieldInfo info;
  info.syntax = &field;
  info.ident = field.ident ? *field.ident : Token::ident("_");
  for (const Attribute& attr : field.attrs) {
    // Attributes of the compiler and of other derives are not ours to judge.
    if (attr.is("map_err")) {
      auto expr = read_expr_arg(attr);
      if (!expr) return expr.error().into_stop("could not parse map_err");
      info.error_map = std::move(*expr);
    } else if (attr.is("default")) {
      auto expr = read_expr_arg(attr);
      if (!expr) return expr.error().into_stop("could not parse default");
      info.default_expr = std::move(*expr);
      info.is_optional = true;
    } else if (attr.is("optional")) {
      info.is_optional = true;
      info.optional_attr = &attr;
    } else if (attr.is("size") || attr.is("range")) {
      const std::string name = field.ident ? field.ident->ident_string() : std::string("0");
      if (info.constraint) {
        return Error::diagnostic(fill(message(MessageId::ConstraintType).text, {name}),
                                 first_span_of(attr.tokens), last_span_of(attr.tokens));
      }
      auto bounds = read_constraint_arg(attr, attr.is("size"));
      if (!bounds) {
        Error out;
        out.kind = Error::Kind::Diagnostic;
        for (const Diagnostic& d : bounds.error().messages) {
          // A message at the end of the input has no token of its own: the
          // attribute stands for it.
          const bool placed = !d.start.is_call_site();
          out.messages.push_back(
              Diagnostic{fill(message(MessageId::ConstraintBad).text, {name, d.message}),
                         placed ? d.start : first_span_of(attr.tokens),
                         placed ? d.end : last_span_of(attr.tokens)});
        }
        return out;
      }
      info.constraint = std::move(*bounds);
    } else if (attr.is("tag_explicit") || attr.is("tag_implicit")) {
      // A doubled tag is reported before the second one's arguments are read.
      if (info.tag) return Error::stop("tag cannot be set twice!");
      auto arg = read_tag_arg(attr);
      if (!arg) return arg.error().into_stop("called `Result::unwrap()` on an `Err` value");
      FieldTag tag;
      tag.kind = attr.is("tag_explicit") ? Asn1TagKind::Explicit : Asn1TagKind::Implicit;
      tag.tag_class = arg->first;
      tag.number = arg->second;
      info.tag = tag;
    } else if (attr.is("defined_by")) {
      TLV_TRY(Token id, defined_by_arg(attr));
      info.defined_by = id;
    }
  }
  info.ty = field.ty;
  read_type(info);
  return info;
}

namespace {

// What a container takes from the item itself, whatever its body: the
// outlives bound of 'ber on the item's lifetimes, and the first `error`
// attribute.
void take_item_parts(const DeriveInput& item, Container& c) {
  c.name = item.ident;
  // Builds the item's type with its lifetimes left to inference: `Foo<'a, T>` becomes `Foo<'_,
  // T>`, and an item without parameters stays a bare name.
  c.inferred_self.push_back(item.ident);
  if (!item.generics.params.empty()) {
    c.inferred_self.push_back(Token::punct_token('<'));
    for (size_t k = 0; k < item.generics.params.size(); ++k) {
      const GenericParam& p = item.generics.params[k];
      if (k > 0) c.inferred_self.push_back(Token::punct_token(','));
      if (p.kind == GenericParam::Kind::Lifetime) {
        c.inferred_self.push_back(Token::punct_token('\'', Spacing::Joint));
        c.inferred_self.push_back(Token::ident("_"));
      } else {
        append(c.inferred_self, p.name);
      }
    }
    c.inferred_self.push_back(Token::punct_token('>', Spacing::Joint));
  }
  if (auto pred = outlives_predicate(item.generics)) c.extra_predicates.push_back(std::move(*pred));
  for (const Attribute& attr : item.attrs) {
    if (attr.is("error")) {
      c.error_attr = attr;
      break;
    }
  }
}

}  // namespace

void item_parts(const DeriveInput& item, Container& c) { take_item_parts(item, c); }

Result<Container> from_datastruct(const View& view, ContainerType kind) {
  const DeriveInput& item = view.item;
  if (item.data != DeriveInput::Data::Struct) return Error::stop("Unsupported type, cannot derive");
  const Fields& body = item.fields;
  Container c;
  c.kind = kind;
  if (kind == ContainerType::Alias) {
    if (body.style != Fields::Style::Unnamed) {
      return Error::stop("BER/DER alias must be used with tuple strucs");
    }
    if (body.fields.size() != 1) {
      return Error::stop("Alias: only tuple fields with one element are supported");
    }
    c.aliases_any = names_any(body.fields.front().ty);
  } else if (body.style == Fields::Style::Unnamed) {
    return Error::stop("BER/DER sequence cannot be used on tuple structs");
  }

  const List<Binding>& bindings = view.variants.front().bindings;
  c.fields.reserve(bindings.size());
  // The attributes' diagnostics of every field, reported together; a stop
  // ends the reading at once.
  Sink sink;
  for (const Binding& b : bindings) {
    auto read = field_info(*b.field);
    if (!read) {
      if (read.error().kind != Error::Kind::Diagnostic) return read.take_failure();
      sink.take(read.error());
      continue;
    }
    FieldInfo info = std::move(*read);
    info.binding = &b;
    // An OPTIONAL field's absence is its `None`: any other type would be
    // read as present and fail at run time on the next field's tag.
    if (info.optional_attr && !info.default_expr && !is_option_type(info.ty)) {
      const std::string name =
          info.ident.is_ident("_") ? std::to_string(b.index) : info.ident.ident_string();
      sink.report(MessageId::OptionalNotOption, first_span_of(info.optional_attr->tokens),
                  b.field->last_span, {name});
    }
    c.fields.push_back(std::move(info));
  }
  if (!sink.empty()) return std::move(sink).into_error();

  take_item_parts(item, c);
  if (Optional<Error> e = check_defined_by(c)) return std::move(*e);
  return c;
}

namespace {

// Starts at the first attribute, so that a diagnostic marks the variant together with its
// attributes.
Span enum_variant_start(const Variant& v) {
  return v.attrs.empty() ? v.ident.span : first_span_of(v.attrs.front().tokens);
}

Span enum_variant_end(const Variant& v) {
  if (!v.discriminant.empty()) return last_span_of(v.discriminant);
  if (!v.fields.fields.empty()) return v.fields.fields.back().last_span;
  return v.ident.span;
}

// Writes the tag in ASN.1 notation, where the context-specific class goes unnamed: `[0]`, but
// `[APPLICATION 31]`.
std::string enum_tag_text(const FieldTag& t) {
  std::string out = "[";
  if (t.tag_class != Asn1TagClass::ContextSpecific) {
    out += class_name(t.tag_class);
    out += ' ';
  }
  return out + std::to_string(t.number) + "]";
}

// A variant's helper attributes: a CHOICE's tag, refused where they mean
// nothing. Each mistake is reported, and the variant is still read as far
// as it can be, so that one compile shows the item's every mistake.
bool is_tag_attr(const Attribute& a) { return a.is("tag_explicit") || a.is("tag_implicit"); }

Optional<VariantInfo> choice_variant(const Variant& variant, const VariantView& view, Sink& sink) {
  VariantInfo v;
  v.syntax = &variant;
  v.view = &view;
  v.ident = variant.ident;
  v.style = variant.fields.style;
  v.start = enum_variant_start(variant);
  v.end = enum_variant_end(variant);
  const std::string name = variant.ident.ident_string();
  bool ok = true;
  if (!variant.discriminant.empty()) {
    sink.report(MessageId::ChoiceDiscriminant, v.start, v.end, {name});
    ok = false;
  }
  if (variant.fields.style != Fields::Style::Unit && variant.fields.fields.size() != 1) {
    sink.report(MessageId::ChoiceFields, v.start, v.end, {name});
    ok = false;
  }
  // The variant's attributes are read as a field's: only its tag means
  // anything for an alternative.
  Field as_field;
  const Attribute* tag = nullptr;
  for (const Attribute& a : variant.attrs) {
    if (a.is("optional") || a.is("default") || a.is("map_err")) {
      sink.report(MessageId::ChoiceNotOptional, first_span_of(a.tokens), last_span_of(a.tokens),
                  {});
      ok = false;
    } else if (is_tag_attr(a)) {
      if (tag) {
        sink.report(MessageId::ChoiceTagTwice, first_span_of(a.tokens), last_span_of(a.tokens),
                    {name});
        ok = false;
        continue;
      }
      tag = &a;
      auto arg = read_tag_arg(a);
      if (!arg) {
        for (const Diagnostic& d : arg.error().messages) {
          // A message at the end of the input has no token of its own: the
          // attribute stands for it.
          const bool placed = !d.start.is_call_site();
          sink.report(MessageId::ChoiceBadTag, placed ? d.start : first_span_of(a.tokens),
                      placed ? d.end : last_span_of(a.tokens), {name, d.message});
        }
        ok = false;
        continue;
      }
      as_field.attrs.push_back(a);
    }
  }
  if (variant.fields.style == Fields::Style::Unit) {
    as_field.ty.kind = Type::Kind::Path;
    append_path(as_field.ty.tokens, {"tlvcore", "Null"});
  } else if (variant.fields.fields.size() == 1) {
    const Field& f = variant.fields.fields.front();
    as_field.ty = f.ty;
    as_field.ident = f.ident;
    for (const Attribute& a : f.attrs) {
      if (is_tag_attr(a)) {
        sink.report(MessageId::ChoiceTagOnField, first_span_of(a.tokens), last_span_of(a.tokens),
                    {name});
        ok = false;
      }
    }
  }
  if (!ok) return {};
  // Only a tag that reads is left: this cannot fail.
  auto info = field_info(as_field);
  if (!info) {
    sink.take(info.error());
    return {};
  }
  v.is_any = !info->tag && variant.fields.style != Fields::Style::Unit && names_any(info->ty);
  v.field = std::move(*info);
  // The field read is a copy made above; the variant's own stands for it.
  v.field.syntax = view.bindings.empty() ? nullptr : view.bindings.front().field;
  v.field.binding = view.bindings.empty() ? nullptr : &view.bindings.front();
  return v;
}

Optional<VariantInfo> enumerated_variant(const Variant& variant, const VariantView& view,
                                         Sink& sink) {
  VariantInfo v;
  v.syntax = &variant;
  v.view = &view;
  v.ident = variant.ident;
  v.style = variant.fields.style;
  v.start = enum_variant_start(variant);
  v.end = enum_variant_end(variant);
  const std::string name = variant.ident.ident_string();
  bool ok = true;
  // A variant with fields has no value to give either: one message.
  if (variant.fields.style != Fields::Style::Unit) {
    sink.report(MessageId::EnumeratedFields, v.start, v.end, {name});
    ok = false;
  } else if (variant.discriminant.empty()) {
    sink.report(MessageId::EnumeratedValue, v.start, v.end, {name});
    ok = false;
  }
  if (!ok) return {};
  v.discriminant = variant.discriminant;
  return v;
}

}  // namespace

Result<Container> from_enum(const View& view, ContainerType kind) {
  const DeriveInput& item = view.item;
  Container c;
  c.kind = kind;
  c.name = item.ident;
  if (item.data != DeriveInput::Data::Enum) {
    return Error::stop(kind == ContainerType::Choice
                           ? "a CHOICE derive must be used on an enum"
                           : "an ENUMERATED derive must be used on an enum");
  }
  Sink sink;
  if (item.variants.empty()) {
    sink.report(kind == ContainerType::Choice ? MessageId::ChoiceEmpty : MessageId::EnumeratedEmpty,
                item.ident.span, item.ident.span, {});
    return std::move(sink).into_error();
  }
  c.variants.reserve(item.variants.size());
  for (const VariantView& seen : view.variants) {
    const Variant& variant = *seen.variant;
    Optional<VariantInfo> read = kind == ContainerType::Choice
                                     ? choice_variant(variant, seen, sink)
                                     : enumerated_variant(variant, seen, sink);
    if (!read) continue;
    VariantInfo v = std::move(*read);
    if (kind == ContainerType::Choice) {
      for (const VariantInfo& earlier : c.variants) {
        if (earlier.is_any) {
          sink.report(MessageId::ChoiceAfterAny, v.start, v.end,
                      {v.ident.ident_string(), earlier.ident.ident_string()});
          break;
        }
        const FieldTag* a = earlier.field.tag ? &*earlier.field.tag : nullptr;
        const FieldTag* b = v.field.tag ? &*v.field.tag : nullptr;
        if (a && b && a->tag_class == b->tag_class && a->number == b->number) {
          sink.report(MessageId::ChoiceSameTag, v.start, v.end,
                      {v.ident.ident_string(), enum_tag_text(*b), earlier.ident.ident_string()});
          break;
        }
      }
    }
    c.variants.push_back(std::move(v));
  }
  if (!sink.empty()) return std::move(sink).into_error();
  for (const Attribute& attr : item.attrs) {
    if (!attr.is("repr")) continue;
    for (const Token& t : attr.args) {
      if (!t.is_ident()) continue;
      const std::string_view r = t.text();
      if (r == "u64" || r == "usize" || r == "u128" || r == "i128") {
        c.wide_repr = true;
        c.unsigned_repr = r[0] == 'u';
      }
    }
  }
  take_item_parts(item, c);
  return c;
}

bool is_option_type(const Type& ty) {
  if (ty.kind != Type::Kind::Path && ty.kind != Type::Kind::Group) return false;
  const TokenStream& ts = unwrapped(ty.tokens);
  TokenStream arg;
  return generic_argument(ts, {"std", "option", "Option"}, arg) ||
         generic_argument(ts, {"core", "option", "Option"}, arg);
}

std::string dump(const FieldInfo& f) {
  std::string out = f.ident.ident_string() + ": " + dump(f.ty.tokens);
  if (f.tag) {
    out += " tag=(";
    out += kind_name(f.tag->kind);
    out += " ";
    out += class_name(f.tag->tag_class);
    out += " " + std::to_string(f.tag->number) + ")";
  }
  if (f.default_expr) out += " default=(" + dump(*f.default_expr) + ")";
  if (f.error_map) out += " map_err=(" + dump(*f.error_map) + ")";
  if (f.is_optional) out += " optional";
  if (f.constraint) {
    const FieldConstraint& k = *f.constraint;
    out += k.size ? " size=(" : " range=(";
    out += k.has_min ? std::to_string(k.min) : std::string("MIN");
    out += "..";
    out += k.has_max ? std::to_string(k.max) : std::string("MAX");
    out += ")";
  }
  if (f.defined_by) out += " defined_by=" + f.defined_by->ident_string();
  if (f.generic()) out += " generic";
  if (f.boxing != Boxing::None) out += " boxed=(" + dump(f.read_ty) + ")";
  return out;
}

std::string dump(const Container& c) {
  std::string out = container_name(c.kind);
  if (c.aliases_any) out += " any";
  out += " [";
  for (size_t i = 0; i < c.fields.size(); ++i) {
    if (i) out += "; ";
    out += dump(c.fields[i]);
  }
  for (size_t i = 0; i < c.variants.size(); ++i) {
    if (i) out += "; ";
    const VariantInfo& v = c.variants[i];
    out += v.ident.ident_string();
    if (c.kind == ContainerType::Enumerated) {
      out += " = " + dump(v.discriminant);
    } else if (c.kind == ContainerType::OpenType) {
      out += v.is_other ? " other" : " oid=(" + dump(v.oid) + ")";
      if (v.style != Fields::Style::Unit) out += "(" + dump(v.field) + ")";
    } else {
      out += "(" + dump(v.field) + ")";
      if (v.is_any) out += " any";
    }
  }
  out += "]";
  for (const WherePredicate& p : c.extra_predicates) out += " where=(" + dump(p.tokens) + ")";
  if (c.error_attr) out += " error=(" + dump(c.error_attr->tokens) + ")";
  return out;
}

}  // namespace tlv
