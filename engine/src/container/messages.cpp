// The table of the derives' own diagnostics and the sink that collects
// them per item.
#include "container/messages.h"

namespace tlv {

namespace {

// Holds the wording of the derives' diagnostics and turns it into errors. A row pairs an id with a
// key, a text with `{...}` placeholders and a hint. Sink::report picks the row by id, has fill put
// the arguments into its text, and stores the outcome with its span; take adds the messages of an
// existing Error, and into_error finally moves the whole collection into one Error. messages() and
// guide_form serve a reader of the table itself, who has no arguments to fill in.
const Message kMessages[] = {
    {MessageId::ChoiceEmpty, "choice_empty", "a CHOICE needs at least one variant",
     "add the alternatives"},
    {MessageId::EnumeratedEmpty, "enumerated_empty", "an ENUMERATED needs at least one variant",
     "add the values"},
    {MessageId::ChoiceDiscriminant, "choice_discriminant",
     "CHOICE variant `{V}` cannot have a discriminant", "drop it, or derive ENUMERATED"},
    {MessageId::ChoiceFields, "choice_fields",
     "CHOICE variant `{V}` must hold exactly one field, or none for NULL",
     "one field; several are a SEQUENCE of their own"},
    {MessageId::ChoiceSameTag, "choice_same_tag",
     "CHOICE variant `{B}` has the tag {[n]} of variant `{A}`", "give each its own tag"},
    {MessageId::ChoiceAfterAny, "choice_after_any",
     "CHOICE variant `{B}` comes after `{A}`, an untagged Any that takes every element",
     "move the `Any` last"},
    {MessageId::ChoiceTagOnField, "choice_tag_on_field",
     "put the tag of CHOICE variant `{V}` on the variant", "write it on the variant"},
    {MessageId::ChoiceNotOptional, "choice_not_optional",
     "a CHOICE alternative cannot be OPTIONAL or DEFAULT",
     "make the field of the CHOICE optional instead"},
    {MessageId::ChoiceTagTwice, "choice_tag_twice", "CHOICE variant `{V}` has two tags",
     "keep one; a doubly tagged type goes into the variant's type (`TaggedValue`)"},
    {MessageId::ChoiceBadTag, "choice_bad_tag", "the tag of CHOICE variant `{V}`: {error}",
     "`#[tag_explicit(N)]`, `#[tag_implicit(APPLICATION N)]`: a class word (UNIVERSAL, "
     "APPLICATION, PRIVATE, none for context-specific) and a number up to 65535"},
    {MessageId::EnumeratedValue, "enumerated_value",
     "ENUMERATED variant `{V}` needs its value: `{V} = 1`", "write the value"},
    {MessageId::EnumeratedFields, "enumerated_fields",
     "ENUMERATED variant `{V}` cannot hold fields", "unit variants only"},
    {MessageId::OptionalNotOption, "optional_not_option",
     "field `{F}` is `#[optional]`, so its type must be an `Option`",
     "declare it `Option<T>`, or give a DEFAULT with `#[default(v)]` on the plain type"},
    {MessageId::ToStaticBorrowed, "tostatic_borrowed",
     "field `{F}` of type `{T}` borrows, and has no owned copy for `ToStatic`",
     "hold it as a runtime type that can own its octets: `OctetString<'a>` for `&'a [u8]`, "
     "`Utf8String<'a>` for `&'a str` (or another string type, `BitString<'a>`, `Any<'a>`), "
     "or as `Vec<u8>` or `String`"},
    {MessageId::ConstraintBad, "constraint_bad", "the constraint of field `{F}`: {error}",
     "`#[size(1..)]`, `#[size(1..=64)]`, `#[size(8)]`, `#[range(0..=100)]`, `#[range(..=-1)]`: "
     "inclusive bounds as in ASN.1 (`..=`), an open end for MIN or MAX"},
    {MessageId::ConstraintType, "constraint_type",
     "field `{F}` has both `#[size]` and `#[range]`, or one of them twice",
     "one constraint a field: SIZE for a collection or string, a range for an INTEGER"},
    {MessageId::OpenEmpty, "open_empty", "an open type needs at least one variant",
     "add the alternatives"},
    {MessageId::OpenNoOid, "open_no_oid",
     "open type variant `{V}` needs its OBJECT IDENTIFIER (an `oid` attribute) or the catch-all "
     "mark `other`",
     "`#[oid(RSA_ENCRYPTION)]` naming an `Oid<'static>` constant, `#[oid(\"1.3.101.112\")]`, "
     "or `#[other]` on the catch-all"},
    {MessageId::OpenOidAndOther, "open_oid_and_other",
     "open type variant `{V}` has an OBJECT IDENTIFIER and is the catch-all",
     "keep one: the catch-all stands for every identifier the others lack"},
    {MessageId::OpenOtherTwice, "open_other_twice",
     "open type variant `{B}` is a second catch-all after `{A}`", "keep one `#[other]`"},
    {MessageId::OpenOidTwice, "open_oid_twice", "open type variant `{V}` has two identifiers",
     "keep one; an alternative under two identifiers is two variants"},
    {MessageId::OpenBadOid, "open_bad_oid", "the identifier of open type variant `{V}` is empty",
     "a constant's path or the arcs: `#[oid(ids::ED25519)]`, `#[oid(\"1.3.101.112\")]`"},
    {MessageId::OpenFields, "open_fields",
     "open type variant `{V}` must hold exactly one field, or none for an absent value",
     "one field; several are a SEQUENCE of their own"},
    {MessageId::OpenOtherUnit, "open_other_unit",
     "the catch-all `{V}` must hold the untyped value: `{V}(Option<Any<'a>>)`",
     "`Option<Any>` for an optional value, `Any` for one that must be there, `OctetString` "
     "inside an extension"},
    {MessageId::OpenDiscriminant, "open_discriminant",
     "open type variant `{V}` cannot have a discriminant", "drop it"},
    {MessageId::OpenAttribute, "open_attribute",
     "open type variant `{V}` takes no `{attr}`: its value is the field type's",
     "put the tag or the option in the field's type (`TaggedValue`, `Option`)"},
    {MessageId::DefinedByArg, "defined_by_arg",
     "`defined_by` names the field of the OBJECT IDENTIFIER: `#[defined_by(algorithm)]`",
     "one field name"},
    {MessageId::DefinedByField, "defined_by_field",
     "`{F}` is defined by `{I}`, which is no field before it",
     "name a field declared earlier: it is read first"},
    {MessageId::DefinedByImplicit, "defined_by_implicit",
     "open type field `{F}` cannot be tagged IMPLICIT",
     "`#[tag_explicit(N)]`: X.680 tags an open type explicitly"},
    {MessageId::DefinedByOptional, "defined_by_optional",
     "open type field `{F}` cannot be DEFAULT, nor OPTIONAL without a tag",
     "let its alternatives say what absence means (`Option<Null>`, a unit variant, "
     "`Option<Any>` for the catch-all)"},
    {MessageId::DefinedBySet, "defined_by_set",
     "open type field `{F}` cannot be in a SET, whose elements are told apart by their tags",
     "a SEQUENCE"},
};

}  // namespace

// Writes through `count` unconditionally, so it must not be null. The rows have static storage, so
// the pointer stays valid for the whole run.
const Message* messages(size_t* count) {
  *count = sizeof(kMessages) / sizeof(kMessages[0]);
  return kMessages;
}

// The enumerator's numeric value is the row index, and the row's own id is not compared. Rows must
// therefore stand in the order of MessageId: one inserted at the wrong place would give other ids
// the wrong text.
const Message& message(MessageId id) { return kMessages[static_cast<size_t>(id)]; }

// Arguments go in by order of first appearance, not by name: in choice_same_tag the placeholders
// come as `{B}`, `{[n]}`, `{A}`, so the arguments "Y", "[2]", "X" give "CHOICE variant `Y` has the
// tag [2] of variant `X`".
std::string fill(std::string_view text, std::initializer_list<std::string_view> args) {
  std::string out;
  out.reserve(text.size() + 16);
  const std::string_view* next = args.begin();
  // A name seen twice takes the value it took first.
  std::string_view names[8];
  // Eight distinct names are remembered. A ninth would still take its argument, but a repeat of it
  // would take another one.
  std::string_view values[8];
  size_t known = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '{') {
      out += text[i];
      continue;
    }
    // Relies on the text closing each `{`. The name is what lies between the braces, so `{[n]}`
    // has the name `[n]`.
    size_t close = text.find('}', i);
    std::string_view name = text.substr(i + 1, close - i - 1);
    std::string_view value;
    bool found = false;
    for (size_t k = 0; k < known; ++k) {
      if (names[k] == name) {
        value = values[k];
        found = true;
      }
    }
    // `{V}` stands twice in open_other_unit: the first takes the argument, the second finds it
    // among the known names, so one argument serves both. A new name with no argument left becomes
    // empty text, and surplus arguments are ignored.
    if (!found && next != args.end()) {
      value = *next++;
      if (known < 8) {
        names[known] = name;
        values[known++] = value;
      }
    }
    // The value is not scanned again, so braces inside an argument stay as they are. Moving `i` to
    // the closing brace lets the loop's `++i` step past the placeholder.
    out += value;
    i = close;
  }
  return out;
}

// Drops the braces and keeps the names: `{V} = 1` becomes `V = 1`.
std::string guide_form(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (c != '{' && c != '}') out += c;
  }
  return out;
}

// `args` must follow the order of the placeholders in the row's text. The filled text is a string
// of its own, so callers may pass names held in temporaries. The row's hint does not go into the
// diagnostic.
void Sink::report(MessageId id, Span start, Span end,
                  std::initializer_list<std::string_view> args) {
  diagnostics_.push_back(Diagnostic{fill(message(id).text, args), start, end});
}

// Copies the messages with the spans they already have, after those reported so far; `error` stays
// unchanged.
void Sink::take(const Error& error) {
  for (const Diagnostic& d : error.messages) diagnostics_.push_back(d);
}

// Callable on an rvalue alone, hence `std::move(sink)` at the call sites: the diagnostics are
// moved out in the order they were reported, and the Sink is spent. Callers test empty() first or
// have just reported something, since an empty Sink would give an Error without messages.
Error Sink::into_error() && {
  Error e;
  e.kind = Error::Kind::Diagnostic;
  e.messages = std::move(diagnostics_);
  return e;
}

}  // namespace tlv
