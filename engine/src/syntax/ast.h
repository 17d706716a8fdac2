// The parsed Rust syntax the derives read: a derive input and the pieces of
// it (attributes, generics, where-predicates, fields, types). Every node keeps
// its own tokens, so generators splice it back exactly as written.
#pragma once

#include <string>

#include "support/list.h"
#include "support/optional.h"
#include "syntax/token.h"

namespace tlv {

struct Attribute {
  enum class Style : uint8_t { Path, List, NameValue };
  TokenStream tokens;  // the whole attribute: '#', optional '!', [..] group
  TokenStream path;    // tokens of the path
  // The identifier when the path is one plain identifier: no leading "::",
  // one segment, no generic arguments ("r#x" for a raw one); empty otherwise.
  std::string ident;
  Style style = Style::Path;
  Delimiter list_delimiter = Delimiter::Parenthesis;  // List only
  // List: the tokens inside the delimiters. NameValue: the value tokens
  // after '='. Path: empty.
  TokenStream args;
  bool inner = false;  // #![...]

  bool is(std::string_view name) const { return ident == name; }
};

struct Type {
  enum class Kind : uint8_t {
    Path,           // a::B<C>, Any<'a>, T::Output
    QualifiedPath,  // <T as Tr>::X
    Reference,
    Pointer,
    Slice,
    Array,
    Tuple,
    BareFn,
    TraitObject,  // dyn A + B (or a bare trait object)
    ImplTrait,
    Never,
    Infer,  // _
    Macro,
    Paren,  // (T)
    Group,  // invisible group from a macro_rules fragment
  };
  Kind kind = Kind::Path;
  TokenStream tokens;
  bool contains_macro = false;  // a macro invocation anywhere inside
};

struct GenericParam {
  enum class Kind : uint8_t { Lifetime, Type, Const };
  Kind kind = Kind::Type;
  List<Attribute> attrs;
  TokenStream name;           // Lifetime: '\'' + ident; otherwise the ident
  std::string name_text;      // "'a" or "T"
  bool colon = false;         // a ':' was written after the name
  TokenStream bounds;         // after ':' (not including it); may be empty
  TokenStream const_type;     // Const only
  TokenStream default_value;  // after '=' (not including it); empty if none
  TokenStream tokens;         // the whole parameter as written
};

struct WherePredicate {
  enum class Kind : uint8_t { Lifetime, Type };
  Kind kind = Kind::Type;
  TokenStream bounded;  // the lifetime, or the type with any for<..> binder
  TokenStream tokens;   // the whole predicate as written, without a trailing comma
};

struct Generics {
  List<GenericParam> params;
  bool has_where = false;  // the keyword `where` was written
  List<WherePredicate> where_predicates;
};

struct Visibility {
  TokenStream tokens;  // empty for inherited visibility
};

struct Field {
  List<Attribute> attrs;
  Visibility vis;
  Optional<Token> ident;  // none for a tuple field
  Type ty;
  Span first_span{};  // first token of the field (attributes included)
  Span last_span{};   // last token of its type
};

struct Fields {
  enum class Style : uint8_t { Named, Unnamed, Unit };
  Style style = Style::Unit;
  List<Field> fields;
};

struct Variant {
  List<Attribute> attrs;
  Token ident{};
  Fields fields;
  TokenStream discriminant;  // the expression after '=', empty if none
};

struct DeriveInput {
  enum class Data : uint8_t { Struct, Enum, Union };
  List<Attribute> attrs;
  Visibility vis;
  Token ident{};
  Generics generics;
  Data data = Data::Struct;
  Fields fields;           // Struct and Union (a union is Named)
  List<Variant> variants;  // Enum
  Span first_span{};       // first token of the whole item
  Span last_span{};        // last token of the whole item
};

// Compact dumps for test tables, one line each.
std::string dump(const Attribute& a);
std::string dump(const Type& t);
std::string dump(const Generics& g);
std::string dump(const DeriveInput& d);

}  // namespace tlv
