// The table of the derives' own diagnostics and the sink that collects
// them per item.
#include "container/messages.h"

namespace tlv {

namespace {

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
};

}  // namespace

const Message* messages(size_t* count) {
  *count = sizeof(kMessages) / sizeof(kMessages[0]);
  return kMessages;
}

const Message& message(MessageId id) { return kMessages[static_cast<size_t>(id)]; }

std::string fill(std::string_view text, std::initializer_list<std::string_view> args) {
  std::string out;
  out.reserve(text.size() + 16);
  const std::string_view* next = args.begin();
  // A name seen twice takes the value it took first.
  std::string_view names[8];
  std::string_view values[8];
  size_t known = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '{') {
      out += text[i];
      continue;
    }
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
    if (!found && next != args.end()) {
      value = *next++;
      if (known < 8) {
        names[known] = name;
        values[known++] = value;
      }
    }
    out += value;
    i = close;
  }
  return out;
}

std::string guide_form(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (c != '{' && c != '}') out += c;
  }
  return out;
}

void Sink::report(MessageId id, Span start, Span end,
                  std::initializer_list<std::string_view> args) {
  diagnostics_.push_back(Diagnostic{fill(message(id).text, args), start, end});
}

void Sink::take(const Error& error) {
  for (const Diagnostic& d : error.messages) diagnostics_.push_back(d);
}

Error Sink::into_error() && {
  Error e;
  e.kind = Error::Kind::Diagnostic;
  e.messages = std::move(diagnostics_);
  return e;
}

}  // namespace tlv
