// The parsed ASN.1 module: assignments of types, values, value sets,
// information object classes, objects and object sets, with the tagging
// environment, IMPORTS and EXPORTS. Each node keeps its location and, for
// the doc comments of the generated Rust, the source text it came from.
#pragma once

#include <cstdint>
#include <string>

#include "asn1/lexer.h"
#include "support/list.h"

namespace tlv {
namespace asn1 {

enum class TagClass : uint8_t { Universal, Application, Context, Private };
enum class TagMode : uint8_t { Default, Explicit, Implicit };
enum class TagDefault : uint8_t { Explicit, Implicit, Automatic };

struct Tag {
  TagClass cls = TagClass::Context;
  uint32_t number = 0;
  std::string number_ref;  // a value reference in place of the number
  TagMode mode = TagMode::Default;
  Location at;
};

// A constraint as written, plus what the generator can read from it.
struct Constraint {
  std::string text;    // the tokens between the parentheses, spaced
  bool size = false;   // SIZE (...)
  bool table = false;  // {ObjectSet} or {ObjectSet}{@field}
  bool has_range = false;
  bool lower_finite = false, upper_finite = false;
  int64_t lower = 0, upper = 0;
  std::string table_set;  // the object set of a table constraint
  std::string table_key;  // the @field of a component relation
  Location at;
};

struct NamedNumber {
  std::string name;   // empty for an extension marker
  std::string value;  // a number, a negative number or a value reference
  bool has_value = false;
  Location at;
};

enum class TypeKind : uint8_t {
  Boolean,
  Integer,
  Enumerated,
  Real,
  BitString,
  OctetString,
  Null,
  ObjectIdentifier,
  RelativeOid,
  Sequence,
  Set,
  SequenceOf,
  SetOf,
  Choice,
  Any,         // the 1988 ANY and ANY DEFINED BY
  CharString,  // UTF8String, PrintableString, ... (name says which)
  Time,        // UTCTime, GeneralizedTime, DATE, TIME, ... (name says which)
  Reference,   // Name, Module.Name, Name{actuals}
  ClassField,  // CLASS.&field.&field
  External,    // EXTERNAL, EMBEDDED PDV, CHARACTER STRING, INSTANCE OF
  Selection,   // name < Type
};

struct Component;

struct Type {
  TypeKind kind = TypeKind::Null;
  Location at;
  std::string name;                // builtin name, reference, class of a ClassField
  std::string module;              // Module.Name
  std::string field;               // "&Type" or "&a.&b" of a ClassField
  std::string defined_by;          // ANY DEFINED BY this component
  List<Tag> tags;                  // outermost first
  List<Component> components;      // SEQUENCE, SET, CHOICE
  List<NamedNumber> named;         // INTEGER, ENUMERATED, BIT STRING
  List<Type> element;              // SEQUENCE OF / SET OF element, Selection's type
  std::string element_name;        // SEQUENCE OF name Type
  List<Type> actuals;              // actual parameters of a parameterized reference
  List<std::string> actual_texts;  // the same as written
  List<Constraint> constraints;
  bool extensible = false;  // "..." in the braces
  std::string text;         // the source it was parsed from
};

struct Component {
  enum class Kind : uint8_t { Named, ComponentsOf };
  Kind kind = Kind::Named;
  std::string name;
  Type type;
  bool optional = false;
  bool has_default = false;
  std::string default_text;
  bool extension = false;  // after the extension marker
  uint32_t group = 0;      // extension addition group number, 0 outside one
  Location at;
};

struct Parameter {
  std::string governor;  // empty for a type parameter
  std::string name;
  Location at;
};

struct Assignment {
  enum class Kind : uint8_t { Type, Value, ValueSet, Class, Object, ObjectSet };
  Kind kind = Kind::Type;
  std::string name;
  Location at;
  List<Parameter> params;
  Type type;              // the type, or the governor of a value, value set, object, object set
  std::string value;      // a value, value set, object or object set as written
  List<std::string> oid;  // the components of an OBJECT IDENTIFIER value
  List<std::string> class_fields;  // a class's fields: "&id OBJECT IDENTIFIER"
  List<Type> class_field_types;    // the type of each fixed-type value field
  std::string text;                // the whole assignment as written
};

struct Import {
  List<std::string> symbols;
  std::string module;
  std::string module_oid;  // as written, empty when absent
  Location at;
};

struct Module {
  std::string file;
  std::string name;
  std::string oid;  // the DefinitiveIdentifier as written
  Location at;
  TagDefault tagging = TagDefault::Explicit;
  bool extensibility_implied = false;
  bool exports_all = true;
  List<std::string> exports;
  List<Import> imports;
  List<Assignment> assignments;
};

// A compact dump, one line per assignment and one per component, for tests.
std::string dump(const Module& module);
std::string dump(const Type& type);

}  // namespace asn1
}  // namespace tlv
