// The model every derive but ToStatic reads of the annotated item: one
// Container with a FieldInfo per field or a VariantInfo per variant, each
// pointing at its syntax and at the item's view (expand/view.h), which
// computed once what every derive on the item shares; and the small
// enumerations whose tokens the generators splice into emitted code.
#pragma once

#include <cstdint>
#include <string>

#include "expand/view.h"
#include "support/list.h"
#include "support/optional.h"
#include "support/result.h"
#include "syntax/ast.h"
#include "syntax/token.h"

namespace tlv {

enum class ContainerType : uint8_t {
  Alias = 0,
  Sequence = 1,
  Set = 2,
  // Enums: a CHOICE of one-field variants, an ENUMERATED of unit ones.
  Choice = 3,
  Enumerated = 4,
  // An open type: an enum of alternatives, each keyed by an OBJECT
  // IDENTIFIER read elsewhere.
  OpenType = 5
};
enum class Asn1Type : uint8_t { Ber = 0, Der = 1 };
enum class Asn1TagKind : uint8_t { Explicit = 0, Implicit = 1 };
enum class Asn1TagClass : uint8_t {
  Universal = 0,
  Application = 1,
  ContextSpecific = 2,
  Private = 3
};

// Token appenders: "tlvcore::Tag::Sequence", "tlvcore::Explicit",
// "tlvcore::Class::CONTEXT_SPECIFIC", ... with the call-site span. Alias
// appends nothing.
void append_tokens(ContainerType v, TokenStream& to);
void append_tokens(Asn1TagKind v, TokenStream& to);
void append_tokens(Asn1TagClass v, TokenStream& to);

struct FieldTag {
  Asn1TagKind kind = Asn1TagKind::Explicit;
  Asn1TagClass tag_class = Asn1TagClass::ContextSpecific;
  uint16_t number = 0;
};

// Whether a field keeps its value behind a `Box`, as a recursive type
// must: its decoders read the value and box it.
enum class Boxing : uint8_t { None = 0, Box = 1, OptionBox = 2 };

// A field's subtype constraint, `#[size(..)]` (SIZE, on a collection or a
// string) or `#[range(..)]` (a value range, on an INTEGER); a bound left
// open is MIN or MAX.
struct FieldConstraint {
  bool size = true;
  bool has_min = false;
  bool has_max = false;
  int64_t min = 0;
  int64_t max = 0;
};

struct FieldInfo {
  // The field as written (null for a unit variant's NULL) and its binding in
  // the view, which knows the type parameters its type mentions.
  const Field* syntax = nullptr;
  const Binding* binding = nullptr;
  Token ident{};  // the field's name, or `_` (call site) for a tuple field
  Type ty;
  Boxing boxing = Boxing::None;
  // The type the decoders read: `ty` with its `Box` taken off (`X` of
  // `Box<X>`, `Option<X>` of `Option<Box<X>>`), else `ty`'s tokens.
  TokenStream read_ty;
  Optional<TokenStream> default_expr;
  Optional<TokenStream> error_map;
  Optional<FieldTag> tag;
  bool is_optional = false;
  Optional<FieldConstraint> constraint;
  // The `#[optional]` attribute, where its diagnostic is reported.
  const Attribute* optional_attr = nullptr;
  // `#[defined_by(id)]`: an open type, read after the earlier field `id`,
  // the OBJECT IDENTIFIER that selects its alternative.
  Optional<Token> defined_by;

  // The type mentions a type parameter of the item (or a macro, which may
  // name any): the generators bound it in their where clauses.
  bool generic() const { return binding && binding->mentions_any; }
};

// One variant of an enum: a CHOICE alternative, whose `field` is its one
// field (a unit variant stands for NULL, `tlvcore::Null`) and whose tag
// attribute sits on the variant, or an ENUMERATED value.
struct VariantInfo {
  const Variant* syntax = nullptr;
  const VariantView* view = nullptr;
  Token ident{};
  Fields::Style style = Fields::Style::Unit;
  FieldInfo field;           // ident: the named field's name, or `_`
  TokenStream discriminant;  // ENUMERATED: the expression after '='
  bool is_any = false;       // untagged and of the runtime's `Any`
  // An open type's alternative: its identifier as written in `#[oid(…)]`
  // (a constant's path or the arcs), or none for the `#[other]` variant.
  TokenStream oid;
  bool is_other = false;
  Span start{};  // the variant's first token, attributes included
  Span end{};    // its last token
};

struct Container {
  ContainerType kind = ContainerType::Sequence;
  List<FieldInfo> fields;
  List<VariantInfo> variants;  // Choice and Enumerated
  Token name{};                // the item's identifier
  // The item's type with its lifetimes left to inference ("S<'_, T, N>"),
  // for a function that decodes from an element it only borrows.
  TokenStream inferred_self;
  // Empty, or the one predicate "'ber: 'a + 'b" when the struct declares
  // lifetime parameters.
  List<WherePredicate> extra_predicates;
  Optional<Attribute> error_attr;
  bool aliases_any = false;
  // ENUMERATED: a `repr` wider than the runtime's i64 (u64, usize, u128,
  // i128), whose discriminants the derives check, and whether it is one of
  // the unsigned ones.
  bool wide_repr = false;
  bool unsigned_repr = false;
};

// Reads the model of a struct from its view, running the shape checks and
// the attribute readers; every failure is a stop, an enum or a union the
// first. The model points into `view`, which must outlive it.
Result<Container> from_datastruct(const View& view, ContainerType kind);
// A field's attributes, read as a field of any kind does.
Result<FieldInfo> field_info(const Field& field);
// The same for an enum. A variant that does not fit the kind, two tagged
// alternatives of one tag and an alternative after an untagged `Any` are
// diagnostics at the variant; the attribute readers' failures are stops.
Result<Container> from_enum(const View& view, ContainerType kind);

// Whether the field's type is written as an `Option` (under its paths, also
// inside a macro fragment's group); an alias of one is not seen through.
bool is_option_type(const Type& ty);
// The same for an open type (gen_open.cpp): every mistake of the
// variants (no identifier, two catch-alls, several fields, …) a diagnostic
// at its variant.
Result<Container> from_open_enum(const View& view);
// The open-type fields of a struct: each names a field before it, is
// tagged explicitly or not at all, and, untagged, is neither OPTIONAL nor
// DEFAULT; none stands in a SET. Every mistake a diagnostic at its field.
Optional<Error> check_defined_by(const Container& c);
// What a container takes from the item whatever its body: its name, the
// type with inferred lifetimes, the `'ber` bound and the `error` attribute.
void item_parts(const DeriveInput& item, Container& c);

// One-line dumps for test tables.
std::string dump(const FieldInfo& f);
std::string dump(const Container& c);

}  // namespace tlv
