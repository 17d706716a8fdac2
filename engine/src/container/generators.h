// The generators: plain functions from a checked model to impls for the
// annotated type (its generics left to finishing), items that stand beside
// them, or the methods of an impl a derive function puts together.
#pragma once

#include "container/model.h"
#include "expand/finish.h"
#include "support/list.h"
#include "syntax/token.h"

namespace tlv {

// A helper tag's class as the constant generic argument the runtime takes
// (`tlvcore::Class::CONTEXT_SPECIFIC`), its number as a literal, and the
// runtime's `TaggedValue<«inner», «error», «kind», {«class»}, «number»>`.
TokenStream tag_class_tokens(const FieldTag& tag);
TokenStream tag_number_tokens(const FieldTag& tag);
TokenStream tagged_value_type(const FieldTag& tag, const TokenStream& inner,
                              const TokenStream& error);

// Field parse statements.
TokenStream get_field_parser(const FieldInfo& field, Asn1Type mode, bool custom_error,
                             size_t index);

// The statements that decode a sequence's or set's content from `i` and
// leave every field in its local: the field statements in order, then the
// check of what is left (a set first splits its content into one slot per
// field). `Der` writes the DER derives' statements, which read by the rules
// the content decoder's parameter `rules` names.
TokenStream content_statements(const Container& c, Asn1Type mode);

// The where-predicates a decoding impl needs for the fields whose types
// mention a type parameter: each such type implements what its statements
// call on it. Joined by commas with the container's extra predicates.
// FromDer stands for every impl of a DER derive that decodes content (its
// TryFrom too, which calls the content decoder); TryFrom for a BER derive's.
enum class BoundsFor { TryFrom, Tagged, Check, FromDer };
TokenStream decoder_predicates(const Container& c, BoundsFor target, const TokenStream& error_ty);

// Decoding impls. `error_ty` is «E», from error_type() in attrs.h.
Impl gen_tryfrom(const Container& c, const TokenStream& error_ty, bool der);
Emitted gen_tagged(const Container& c);
Emitted gen_checkconstraints(const Container& c, const TokenStream& error_ty);
Impl gen_fromder(const Container& c, const TokenStream& error_ty);
Emitted gen_decode_content(const Container& c, const TokenStream& error_ty);

// Encoder methods, gathered into one ToDer impl by ToDerSequence and ToDerSet.
TokenStream gen_to_der_len(const Container& c);
TokenStream gen_write_der_header(const Container& c);
TokenStream gen_write_der_content(const Container& c);
TokenStream gen_encode_into(const Container& c);
// The EncodeFields impl that the content methods call; `predicates` bound
// its generic fields.
Impl gen_encode_fields(const Container& c, TokenStream predicates);

// The enum derives (gen_choice.cpp). A CHOICE: its tag set (the constant
// that refuses two alternatives of one tag), Probe, ErrorOf with TryFrom,
// CheckDerConstraints, FromDer and ToDer; an ENUMERATED: the decoding
// impls (`decode`: EnumeratedValue, TryFrom and Tagged, with the DER ones
// when `der`) or ToDer.
Impl gen_choice_alternatives(const Container& c);
Impl gen_choice_probe(const Container& c);
Emitted gen_choice_tryfrom(const Container& c, const TokenStream& error_ty);
Impl gen_choice_check(const Container& c);
Impl gen_choice_fromder(const Container& c, const TokenStream& error_ty);
Impl gen_choice_toder(const Container& c);
Emitted gen_enumerated(const Container& c, const TokenStream& error_ty, bool der, bool decode);
// An open type (gen_open.cpp): its OpenType impl, and its ToDer, which
// hands each method to the variant's value (nothing for a unit variant).
Emitted gen_open_type(const Container& c);
Impl gen_open_toder(const Container& c);
// The constant that stops the build when two alternatives share an
// identifier; nothing for a type with a type or const parameter, which a
// free constant cannot name.
TokenStream gen_open_distinct_ids(const DeriveInput& item);
// What the encoder of a generic open-type field calls on its type: the
// check of its alternative against the identifier field, at that field's
// lifetime (gen_encode.cpp).
TokenStream defined_by_encoder_predicate(const Container& c, const FieldInfo& f);
// ToDerSet's content writer and ToDerAlias's whole ToDer impl
// (gen_encode.cpp).
TokenStream gen_write_der_set_content(const Container& c);
Impl gen_alias_toder(const Container& c);
// A ToDer impl whose methods each match `self` by a case's pattern and
// hand the method to its value (a reference): a CHOICE's alternatives, an
// alias's field, an ENUMERATED's value. `encode_into` among them only when
// the value `holds` others: an ENUMERATED's provided one serves it, one
// method fewer to compile.
struct Delegate {
  TokenStream pattern;
  TokenStream value;
  // Statements before each method's hand-over: a constrained alias's check.
  TokenStream guard;
};
Impl delegating_toder(const List<Delegate>& cases, bool holds = true);
// `value` (a reference) as written: as it is, or under its helper tag.
TokenStream encoded_value(const Optional<FieldTag>& tag, const TokenStream& value);

// Pieces the impls share: the container's extra predicates joined by
// commas (nothing when there are none), and the field identifiers joined by
// commas for the shorthand struct literal "Self { a, b }".
TokenStream where_predicates(const Container& c);
TokenStream field_names(const List<FieldInfo>& fields);
// The type with every lifetime but 'static renamed `name`, and `X` of a
// type written `Option<X>` (any other type is returned as it is).
TokenStream with_lifetimes(const TokenStream& ty, std::string_view name);
TokenStream option_inner(const TokenStream& ty);
// The call of the runtime's check of a constrained field's value (a
// reference), located at the field's type; empty for a field without
// constraint. An OPTIONAL field's check bounds only a present value.
TokenStream constraint_check(const FieldInfo& field, const TokenStream& value);
// A SEQUENCE's or SET's check that a decoder can tell its components
// apart (X.680: the tags of a run of OPTIONAL and DEFAULT components and
// of the one after it differ, and so do all of a SET's): a diagnostic at
// the later of two fields whose helper tags match, and for the tags only
// the field types know, constants whose evaluation fails the build with
// a message naming the fields. Fields whose types mention a parameter of
// the struct are left out, since a free constant cannot name them.
Result<TokenStream> gen_component_tag_checks(const Container& c);
// The runtime's shard the container's decoder and encoder are compiled in,
// "tlvcore::__private_0_1::shard::Shard7": picked by its name, so that every derive of one
// struct picks the same one and many structs spread over all of them.
TokenStream shard_type(const Container& c);
// `const NESTS: bool = false;` for a struct whose fields are all of the
// runtime's flat types, whose decoders then skip the nesting budget; else
// nothing.
TokenStream nesting_items(const Container& c);
// Whether `ty` is one of the runtime's flat types, or an `Option` of one,
// told by its name: a reader of it reads no value of another type inside.
bool reads_flat(const TokenStream& ty);
// Whether a SEQUENCE or SET has only fields of the runtime's flat types,
// whose decoders then spend none of the nesting budget.
bool holds_flat_fields(const Container& c);
// Whether a CHOICE's DER reader is small enough to be copied into each
// caller: at most two alternatives, each untagged and of a flat type (the
// Time of certificates), whose result then never goes through memory.
bool copies_choice_reader(const Container& c);

}  // namespace tlv
