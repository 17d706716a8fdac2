// The compact text dumps of parsed modules that the table tests compare.
#include "asn1/ast.h"

namespace tlv {
namespace asn1 {
namespace ast_detail {

// Turns a parsed module, or a single type, into text in the order the parser stored things. The
// module dump writes a header, one line per import and one per assignment, and leaves types to
// dump_type, which recurses through components and elements and appends to one shared string.
// Spaces and separators are part of the format, since the text is compared. That is why class_word
// carries its own trailing space: a context tag gets an empty word and prints as [0], without a
// gap.
const char* class_word(TagClass c) {
  switch (c) {
    case TagClass::Universal:
      return "UNIVERSAL ";
    case TagClass::Application:
      return "APPLICATION ";
    case TagClass::Private:
      return "PRIVATE ";
    case TagClass::Context:
      break;
  }
  return "";
}

void dump_type(const Type& t, std::string& out) {
  // Tags come first, in stored order. A symbolic number takes precedence over the numeric one.
  // Context tag 0 gives "[0]I " when implicit and "[0]E " when explicit, and a tag with neither
  // mode gives "[0] ".
  for (const Tag& tag : t.tags) {
    out += "[";
    out += class_word(tag.cls);
    out += tag.number_ref.empty() ? std::to_string(tag.number) : tag.number_ref;
    out += tag.mode == TagMode::Implicit ? "]I " : tag.mode == TagMode::Explicit ? "]E " : "] ";
  }
  switch (t.kind) {
    case TypeKind::Sequence:
    case TypeKind::Set:
    case TypeKind::Choice: {
      out += t.name + " {";
      // Besides placing commas, first tells whether the extension marker needs one: an extensible
      // type without components ends in "{ ... }".
      bool first = true;
      for (const Component& c : t.components) {
        out += first ? " " : ", ";
        first = false;
        // Group 0 means no group. A component of group 2 starts with "[[2]]", and an extension
        // outside any group starts with "+", so the two forms never appear together.
        if (c.group) out += "[[" + std::to_string(c.group) + "]]";
        if (c.extension && !c.group) out += "+";
        if (c.kind == Component::Kind::ComponentsOf) {
          out += "COMPONENTS OF ";
        } else {
          out += c.name + " ";
        }
        dump_type(c.type, out);
        if (c.optional) out += " OPTIONAL";
        if (c.has_default) out += " DEFAULT " + c.default_text;
      }
      if (t.extensible) out += first ? " ..." : ", ...";
      out += " }";
      break;
    }
    case TypeKind::SequenceOf:
    case TypeKind::SetOf:
      out += t.name + " ";
      if (!t.element_name.empty()) out += t.element_name + " ";
      // The element is held in a list that may be empty, so it is checked before the first entry
      // is read.
      if (!t.element.empty()) dump_type(t.element[0], out);
      break;
    case TypeKind::Reference:
      if (!t.module.empty()) out += t.module + ".";
      out += t.name;
      if (!t.actual_texts.empty()) {
        out += "{";
        for (size_t k = 0; k < t.actual_texts.size(); ++k) {
          out += (k ? ", " : "") + t.actual_texts[k];
        }
        out += "}";
      }
      break;
    case TypeKind::ClassField:
      out += t.name + "." + t.field;
      break;
    case TypeKind::Any:
      out += "ANY";
      if (!t.defined_by.empty()) out += " DEFINED BY " + t.defined_by;
      break;
    case TypeKind::Selection:
      out += t.name + " < ";
      if (!t.element.empty()) dump_type(t.element[0], out);
      break;
    // All remaining kinds print their name and any named numbers. An entry with an empty name
    // stands for the extension marker, as in " { a(1), ... }".
    default:
      out += t.name;
      if (!t.named.empty()) {
        out += " {";
        for (size_t k = 0; k < t.named.size(); ++k) {
          const NamedNumber& n = t.named[k];
          out += k ? ", " : " ";
          out += n.name.empty() ? "..." : n.name;
          if (n.has_value) out += "(" + n.value + ")";
        }
        out += " }";
      }
  }
  // The constraint's text comes first, then what was worked out from it: text "0..255" with both
  // bounds finite gives " (0..255)<0..255>". A bound that is not finite prints as MIN or MAX and
  // its number is not read.
  for (const Constraint& c : t.constraints) {
    out += " (" + c.text + ")";
    if (c.has_range) {
      out += "<";
      out += c.size ? "size " : "";
      out += c.lower_finite ? std::to_string(c.lower) : "MIN";
      out += "..";
      out += c.upper_finite ? std::to_string(c.upper) : "MAX";
      out += ">";
    }
    // The key is optional: a table set S with key k gives "<table S @k>", without a key "<table
    // S>".
    if (c.table)
      out += "<table " + c.table_set + (c.table_key.empty() ? "" : " @" + c.table_key) + ">";
  }
}

const char* kind_word(Assignment::Kind k) {
  switch (k) {
    case Assignment::Kind::Type:
      return "type";
    case Assignment::Kind::Value:
      return "value";
    case Assignment::Kind::ValueSet:
      return "valueset";
    case Assignment::Kind::Class:
      return "class";
    case Assignment::Kind::Object:
      return "object";
    case Assignment::Kind::ObjectSet:
      return "objectset";
  }
  // The switch has no default, so this covers only a value outside the enumerators.
  return "?";
}

}  // namespace ast_detail

std::string dump(const Type& type) {
  std::string out;
  ast_detail::dump_type(type, out);
  return out;
}

std::string dump(const Module& m) {
  std::string out = "module " + m.name;
  // The tagging word is written for every module, and the last branch takes whatever is neither
  // explicit nor implicit.
  out += m.tagging == TagDefault::Explicit   ? " EXPLICIT"
         : m.tagging == TagDefault::Implicit ? " IMPLICIT"
                                             : " AUTOMATIC";
  if (m.extensibility_implied) out += " EXTENSIBILITY IMPLIED";
  out += "\n";
  for (const Import& imp : m.imports) {
    out += "import " + imp.module + ":";
    for (const std::string& s : imp.symbols) out += " " + s;
    out += "\n";
  }
  for (const Assignment& a : m.assignments) {
    // Each line starts with the assignment's position, so a shift in line or column changes the
    // dump even when the content is the same.
    out += std::to_string(a.at.line) + ":" + std::to_string(a.at.column) + " " +
           ast_detail::kind_word(a.kind) + " " + a.name;
    if (!a.params.empty()) {
      out += "{";
      for (size_t k = 0; k < a.params.size(); ++k) {
        out += k ? ", " : "";
        // The governor is written only when there is one, so parameters can read "{T:x, y}".
        if (!a.params[k].governor.empty()) out += a.params[k].governor + ":";
        out += a.params[k].name;
      }
      out += "}";
    }
    out += " = ";
    if (a.kind == Assignment::Kind::Class) {
      // Each field is followed by "; ", the last one included, so the line of a class ends in a
      // space unless a value follows.
      for (const std::string& f : a.class_fields) out += f + "; ";
    } else {
      ast_detail::dump_type(a.type, out);
    }
    if (!a.value.empty()) out += " ::= " + a.value;
    out += "\n";
  }
  return out;
}

}  // namespace asn1
}  // namespace tlv
