// The derives' own diagnostics in one table (an id, the text with its holes,
// the fix the guide gives), and the sink that collects every diagnostic of
// an item so that one compile reports all its mistakes, each at its tokens.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "support/result.h"

namespace tlv {

enum class MessageId : uint8_t {
  ChoiceEmpty,
  EnumeratedEmpty,
  ChoiceDiscriminant,
  ChoiceFields,
  ChoiceSameTag,
  ChoiceAfterAny,
  ChoiceTagOnField,
  ChoiceNotOptional,
  ChoiceTagTwice,
  ChoiceBadTag,
  EnumeratedValue,
  EnumeratedFields,
  OptionalNotOption,
  ToStaticBorrowed,
  ConstraintBad,
  ConstraintType,
  OpenEmpty,
  OpenNoOid,
  OpenOidAndOther,
  OpenOtherTwice,
  OpenOidTwice,
  OpenBadOid,
  OpenFields,
  OpenOtherUnit,
  OpenDiscriminant,
  OpenAttribute,
  DefinedByArg,
  DefinedByField,
  DefinedByImplicit,
  DefinedByOptional,
  DefinedBySet,
};

// A text's holes are `{NAME}`: the guide prints the text with the braces
// taken off, so a hole reads as the name the guide's rows use (`V`, `[n]`).
struct Message {
  MessageId id;
  const char* name;  // stable, for tests and the guide
  const char* text;
  const char* note;  // the fix, as the guide's table gives it
};

// Every message, in the order of MessageId.
const Message* messages(size_t* count);
const Message& message(MessageId id);

// `text` with its holes filled in order by `args`.
std::string fill(std::string_view text, std::initializer_list<std::string_view> args);

// `text` as the guide writes it: every hole by its name.
std::string guide_form(std::string_view text);

// Collects an item's diagnostics, in the order found.
class Sink {
 public:
  void report(MessageId id, Span start, Span end, std::initializer_list<std::string_view> args);
  // A diagnostic another reader returned (an attribute's argument parser):
  // its messages are kept, each at its own tokens.
  void take(const Error& error);
  bool empty() const { return diagnostics_.empty(); }
  // Every diagnostic collected, as one error; call only when not empty.
  Error into_error() &&;

 private:
  List<Diagnostic> diagnostics_;
};

}  // namespace tlv
