// One-line dumps of parsed syntax, made for test tables: each shows how a
// node was split up, with token runs printed compactly.
#include "syntax/ast.h"

#include <string>

#include "syntax/printer.h"

namespace tlv {
namespace {

const char* type_kind_name(Type::Kind k) {
  // Indexed by the numeric value of Type::Kind, so the entries must keep the enum's order; a kind
  // added there needs its name at the same position here, or the lookup names the wrong kind or
  // reads past the end.
  static constexpr const char* kNames[] = {
      "Path",        "QualifiedPath", "Reference", "Pointer", "Slice", "Array", "Tuple", "BareFn",
      "TraitObject", "ImplTrait",     "Never",     "Infer",   "Macro", "Paren", "Group"};
  return kNames[static_cast<int>(k)];
}

// Each attribute ends in a space, so callers can append the next piece directly, and an empty list
// adds nothing.
std::string attrs_prefix(const List<Attribute>& attrs) {
  std::string out;
  for (const Attribute& a : attrs) out += "#[" + dump(a) + "] ";
  return out;
}

std::string dump_param(const GenericParam& p) {
  std::string out = attrs_prefix(p.attrs);
  switch (p.kind) {
    case GenericParam::Kind::Lifetime:
      out += "lifetime ";
      break;
    case GenericParam::Kind::Type:
      out += "type ";
      break;
    case GenericParam::Kind::Const:
      out += "const ";
      break;
  }
  out += p.name_text;
  if (p.kind == GenericParam::Kind::Const) out += ": " + print_compact(p.const_type);
  // Tests the written colon, not the bounds: `T:` dumps as "type T: []" and `T` as "type T". A
  // const parameter's colon was already printed with its type.
  if (p.colon && p.kind != GenericParam::Kind::Const) out += ": [" + print_compact(p.bounds) + "]";
  if (!p.default_value.empty()) out += " = " + print_compact(p.default_value);
  return out;
}

std::string dump_fields(const Fields& f) {
  // Unit leaves early, which keeps `struct S;` ("unit") distinct from the empty "{}" and "()"
  // forms.
  if (f.style == Fields::Style::Unit) return "unit";
  std::string out = f.style == Fields::Style::Named ? "{" : "(";
  bool first = true;
  for (const Field& x : f.fields) {
    out += first ? "" : ", ";
    first = false;
    out += attrs_prefix(x.attrs);
    if (!x.vis.tokens.empty()) out += print_compact(x.vis.tokens) + " ";
    if (x.ident) out += x.ident->ident_string() + ": ";
    out += dump(x.ty);
  }
  out += f.style == Fields::Style::Named ? "}" : ")";
  return out;
}

}  // namespace

std::string dump(const Attribute& a) {
  // Through attrs_prefix an inner attribute reads "#[!...]", with the mark inside the bracket.
  std::string out = a.inner ? "!" : "";
  out += print_compact(a.path);
  switch (a.style) {
    case Attribute::Style::Path:
      break;
    case Attribute::Style::List: {
      // Both tables are indexed by the value of Delimiter and must follow its order; index 3
      // prints as parentheses, just like index 0.
      static constexpr const char* kOpen[] = {"(", "[", "{", "("};
      static constexpr const char* kClose[] = {")", "]", "}", ")"};
      int d = static_cast<int>(a.list_delimiter);
      out += kOpen[d] + print_compact(a.args) + kClose[d];
      break;
    }
    case Attribute::Style::NameValue:
      out += " = " + print_compact(a.args);
      break;
  }
  if (a.ident.empty()) out += " (no ident)";
  return out;
}

// A plain `u8` gives "Path(u8)".
std::string dump(const Type& t) {
  std::string out = type_kind_name(t.kind);
  out += "(" + print_compact(t.tokens) + ")";
  if (t.contains_macro) out += "+macro";
  return out;
}

std::string dump(const Generics& g) {
  std::string out = "<";
  for (size_t i = 0; i < g.params.size(); ++i) {
    if (i) out += ", ";
    out += dump_param(g.params[i]);
  }
  out += ">";
  // Keyed on the keyword, so a `where` with no predicates still shows.
  if (g.has_where) {
    out += " where";
    for (const WherePredicate& p : g.where_predicates) {
      out += p.kind == WherePredicate::Kind::Lifetime ? " lifetime[" : " type[";
      // The predicate's tokens include the bounded part, which therefore appears twice: once alone
      // in the brackets, once in context.
      out += print_compact(p.bounded) + "] " + print_compact(p.tokens) + ";";
    }
  }
  return out;
}

std::string dump(const DeriveInput& d) {
  std::string out = attrs_prefix(d.attrs);
  if (!d.vis.tokens.empty()) out += print_compact(d.vis.tokens) + " ";
  static constexpr const char* kData[] = {"struct ", "enum ", "union "};
  out += kData[static_cast<int>(d.data)];
  out += d.ident.ident_string() + " " + dump(d.generics) + " ";
  // Variants are read for an enum only, fields otherwise. `enum E { A, B = 2 }` gives "enum E <>
  // {A unit | B unit = 2}".
  if (d.data == DeriveInput::Data::Enum) {
    out += "{";
    for (size_t i = 0; i < d.variants.size(); ++i) {
      const Variant& v = d.variants[i];
      out += i ? " | " : "";
      out += attrs_prefix(v.attrs) + v.ident.ident_string() + " " + dump_fields(v.fields);
      if (!v.discriminant.empty()) out += " = " + print_compact(v.discriminant);
    }
    out += "}";
  } else {
    out += dump_fields(d.fields);
  }
  return out;
}

}  // namespace tlv
