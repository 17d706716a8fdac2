// The Rust generator. A type assignment becomes a struct (SEQUENCE, SET),
// an enum (CHOICE, ENUMERATED) or a type alias; a type written inside
// another gets an item named after its place. References are resolved
// through the module's own assignments, then its IMPORTS. Tags written on
// a type assignment are applied where the type is used, since the derives
// take a tag as a field attribute. Open types, the 1988 ANY and what the
// derives cannot express become `Any` with a located warning. Lifetimes
// are decided last, over the Rust items: an item borrows when a field of
// it does.
#include "asn1/rust_gen.h"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>

namespace tlv {
namespace asn1 {
namespace gen_detail {

// Names taken in one scope; they own their text.
using Names = std::unordered_set<std::string>;

// Turns parsed ASN.1 modules into the text of Rust modules and a list of findings. One Generator
// does the work in run, in phases whose order matters: names are reserved, items filled, CHOICEs
// checked, cycles cut, borrowing decided, text rendered. The phases share items_, which grows
// while items are filled, so types refer to items by index, not by pointer. While a type is
// translated, a Scope tells in which module its names are looked up and which actual types stand
// for parameters. Rendering can still add warnings, so they are counted after it.
List<std::string> words_of(const std::string& s) {
  List<std::string> words;
  std::string cur;
  auto is_up = [](char c) { return c >= 'A' && c <= 'Z'; };
  auto is_low = [](char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); };
  for (size_t k = 0; k < s.size(); ++k) {
    char c = s[k];
    if (c == '-' || c == '_' || c == ' ' || c == '.') {
      if (!cur.empty()) words.push_back(cur);
      cur.clear();
      continue;
    }
    if (!cur.empty() && is_up(c)) {
      char prev = cur.back();
      // Looks one character ahead to find the last capital of an acronym. In TBSCertificate the C
      // follows a capital and precedes a small letter, so the words are TBS and Certificate;
      // without the look ahead the acronym would swallow the C.
      bool next_low = k + 1 < s.size() && s[k + 1] >= 'a' && s[k + 1] <= 'z';
      // A capital after a small letter or a digit starts a new word: nonRepudiation gives non and
      // Repudiation, X509Cert gives X509 and Cert.
      if (is_low(prev) && !(prev >= '0' && prev <= '9' && is_up(cur[0]) && cur.size() == 1)) {
        words.push_back(cur);
        cur.clear();
      } else if (is_up(prev) && next_low) {
        words.push_back(cur);
        cur.clear();
      }
    }
    cur += c;
  }
  // Separators push only when something was gathered, and so does the end, so no empty word is
  // returned. The name functions rely on that when they read w[0].
  if (!cur.empty()) words.push_back(cur);
  return words;
}

char lower(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }
char upper(char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; }

// Ends with a null pointer, at which is_keyword stops; new words go before it.
const char* const kKeywords[] = {
    "as",    "break",  "const",    "continue", "crate",  "else", "enum",  "extern", "false",
    "fn",    "for",    "if",       "impl",     "in",     "let",  "loop",  "match",  "mod",
    "move",  "mut",    "pub",      "ref",      "return", "self", "Self",  "static", "struct",
    "super", "trait",  "true",     "type",     "unsafe", "use",  "where", "while",  "async",
    "await", "dyn",    "abstract", "become",   "box",    "do",   "final", "macro",  "override",
    "priv",  "typeof", "unsized",  "virtual",  "yield",  "try",  nullptr};

bool is_keyword(const std::string& s) {
  for (const char* const* k = kKeywords; *k; ++k) {
    if (s == *k) return true;
  }
  return false;
}

std::string escape(const std::string& s) {
  if (!is_keyword(s)) return s;
  // Rust does not accept these four as raw identifiers, so they get an underscore; the other
  // keywords take the r# prefix.
  if (s == "self" || s == "Self" || s == "super" || s == "crate") return s + "_";
  return "r#" + s;
}

}  // namespace gen_detail

// Capitalizes the first letter of each word and lowers the rest: TBSCertificate becomes
// TbsCertificate, id-at becomes IdAt. Different ASN.1 names can meet in one Rust name, as a-b and
// aB both give AB, so callers must make the result unique in their scope.
std::string camel_name(const std::string& asn1) {
  std::string out;
  for (const std::string& w : gen_detail::words_of(asn1)) {
    out += gen_detail::upper(w[0]);
    for (size_t k = 1; k < w.size(); ++k) out += gen_detail::lower(w[k]);
  }
  // A Rust identifier can be neither empty nor start with a digit, hence the T in front.
  if (out.empty() || (out[0] >= '0' && out[0] <= '9')) out = "T" + out;
  return gen_detail::escape(out);
}

// Joins the lowered words with underscores: TBSCertificate becomes tbs_certificate. A field called
// type comes out as r#type, ready to print; run has to undo that prefix for module names.
std::string snake_name(const std::string& asn1) {
  std::string out;
  for (const std::string& w : gen_detail::words_of(asn1)) {
    if (!out.empty()) out += '_';
    for (char c : w) out += gen_detail::lower(c);
  }
  if (out.empty() || (out[0] >= '0' && out[0] <= '9')) out = "v_" + out;
  return gen_detail::escape(out);
}

// Needs no escape: the keywords in the table contain small letters, and this result has none.
std::string constant_name(const std::string& asn1) {
  std::string out;
  for (const std::string& w : gen_detail::words_of(asn1)) {
    if (!out.empty()) out += '_';
    for (char c : w) out += gen_detail::upper(c);
  }
  if (out.empty() || (out[0] >= '0' && out[0] <= '9')) out = "V_" + out;
  return out;
}

namespace gen_detail {

// A Rust type as the generator builds it; lifetimes are added when it is
// printed, once every item is known to borrow or not.
struct RType {
  enum class Kind : uint8_t { Builtin, Item, Vec, SetOf };
  Kind kind = Kind::Builtin;
  std::string text;      // the builtin's name
  bool borrows = false;  // the builtin takes 'a
  size_t item = 0;
  List<RType> inner;
  // The universal tag of the value's encoding, 0 where unknown (Any).
  uint32_t tag = 0;
  // An item kept in a Box: the field that closes a cycle of types.
  bool boxed = false;
};

// A tag after collect_tags has settled it: the number is resolved, and explicit_ already takes the
// module's default and the rule for CHOICE into account.
struct RTag {
  TagClass cls = TagClass::Context;
  uint32_t number = 0;
  bool explicit_ = false;
};

// A struct field, a CHOICE alternative or, as the only entry, the target of an alias. A non-empty
// default_expr and optional exclude each other once fill_fields is done, and alternatives are
// never optional.
struct RField {
  std::string name;  // Rust name
  Location at;       // of the component
  RType type;
  bool has_tag = false;
  RTag tag;
  bool optional = false;
  std::string default_expr;
};

// One Rust item to be printed. It is created with its name and doc, and filled later; until then
// it looks like an alias without fields, a state that tags_of checks for.
struct Item {
  enum class Kind : uint8_t { Struct, Set, Choice, Enumerated, Alias };
  Kind kind = Kind::Alias;
  size_t module = 0;
  std::string name;
  std::string doc;          // the ASN.1 text
  List<std::string> notes;  // further doc lines
  List<RField> fields;      // fields, variants, or the aliased type as fields[0]
  List<std::pair<std::string, int64_t>> values;  // ENUMERATED
  bool borrows = false;
  bool fallback_any = false;  // a CHOICE the derives cannot tell apart
  std::string expanded_doc;   // the parameterized type it was expanded from
  bool has_own_tag = false;   // the type assignment tags the type
  RTag own_tag;
};

struct Scope;

// Ties a parameter's name to the actual type given for it. The scope is the one in which the
// actual was written, not the one of the parameterized type, because the names inside the actual
// mean what they mean there. Neither pointer owns anything: the scope lives in a caller's stack
// frame and must outlast the expansion.
struct Binding {
  std::string name;
  const Type* type;
  const Scope* scope;
};

// Where names are looked up: first the bindings, here and then outward, then the assignments and
// imports of the module.
struct Scope {
  size_t module = 0;
  List<Binding> env;  // actual parameters of the expansion in progress
  const Scope* outer = nullptr;
};

// An assignment with the module that defines it, which may differ from the one that asked.
// Whatever the assignment refers to must be looked up in that module. A null assignment means not
// found.
struct Resolved {
  size_t module = SIZE_MAX;
  const Assignment* assignment = nullptr;
};

// Meant for a single run: the members gather state and are not reset, and the findings are moved
// out at the end.
class Generator {
 public:
  explicit Generator(const List<Module>& modules) : m_(modules) {}

  Generated run() {
    Generated out;
    Names rust_modules;
    for (size_t i = 0; i < m_.size(); ++i) {
      std::string base = snake_name(m_[i].name);
      // A module name drops the raw prefix for a trailing underscore: a module called Type gives
      // r#type and then type_.
      if (base.compare(0, 2, "r#") == 0) base = base.substr(2) + "_";
      std::string name = base;
      for (int n = 2; rust_modules.count(name); ++n) name = base + "_" + std::to_string(n);
      rust_modules.insert(name);
      mod_names_.push_back(name);
      names_.push_back(Names{});
      consts_.push_back(Names{});
      item_of_.push_back(List<size_t>{});
      // SIZE_MAX marks an assignment that has no item, such as a value, a class or a parameterized
      // type; the filling loop skips those.
      for (size_t k = 0; k < m_[i].assignments.size(); ++k) item_of_[i].push_back(SIZE_MAX);
    }
    for (const Module& m : m_) {
      by_name_.push_back({});
      // The first of two assignments of one name is the one referred to.
      for (size_t k = 0; k < m.assignments.size(); ++k)
        by_name_.back().emplace(m.assignments[k].name, k);
    }
    for (size_t i = 0; i < m_.size(); ++i) check_imports(i);
    // Names first, so that the items made inside others cannot take them.
    for (size_t i = 0; i < m_.size(); ++i) {
      for (size_t k = 0; k < m_[i].assignments.size(); ++k) {
        const Assignment& a = m_[i].assignments[k];
        // A parameterized type gets no item here, since its fields depend on the actual types;
        // each use expands it. One whose parameters are only governed ones, as in
        // Alg{ALGORITHM:Set}, does get an ordinary item.
        if (a.kind != Assignment::Kind::Type || shadows_builtin(a) || has_type_params(a)) continue;
        Item item;
        item.module = i;
        item.name = unique(i, camel_name(a.name));
        item.doc = a.text;
        items_.push_back(std::move(item));
        item_of_[i][k] = items_.size() - 1;
      }
    }
    for (size_t i = 0; i < m_.size(); ++i) {
      Scope scope;
      scope.module = i;
      for (size_t k = 0; k < m_[i].assignments.size(); ++k) {
        size_t index = item_of_[i][k];
        if (index == SIZE_MAX) continue;
        fill(index, m_[i].assignments[k].type, scope, m_[i].assignments[k].name);
        // Fills the own tag, used when the item is documented. Only the outermost tag is kept, and
        // collecting may also pass through the type the assignment refers to.
        if (!m_[i].assignments[k].type.tags.empty()) {
          List<RTag> tags;
          collect_tags(m_[i].assignments[k].type, scope, tags, false);
          if (!tags.empty()) {
            items_[index].has_own_tag = true;
            items_[index].own_tag = tags[0];
          }
        }
      }
    }
    // Once every item is filled: an alternative's tags may come from an
    // item defined further down. Twice, for CHOICEs inside CHOICEs.
    for (int pass = 0; pass < 2; ++pass) {
      for (const auto& c : choices_) {
        if (!items_[c.first].fallback_any) check_choice(c.first, c.second, pass == 1);
      }
    }
    // Must come before the lifetimes are decided: cutting a cycle can change a field's type to
    // Any, which borrows.
    break_cycles();
    decide_lifetimes();
    for (size_t i = 0; i < m_.size(); ++i) {
      RustModule rm;
      rm.asn1_name = m_[i].name;
      rm.file = m_[i].file;
      rm.rust_name = mod_names_[i];
      rm.text = render_module(i);
      out.modules.push_back(std::move(rm));
    }
    // In rustfmt's order.
    List<std::string> sorted = mod_names_;
    // An insertion sort on a copy, because mod_names_ itself is indexed by module number and must
    // keep its order.
    for (size_t a = 1; a < sorted.size(); ++a) {
      for (size_t b = a; b > 0 && sorted[b] < sorted[b - 1]; --b)
        std::swap(sorted[b], sorted[b - 1]);
    }
    for (const std::string& name : sorted) out.lib_text += "pub mod " + name + ";\n";
    for (const Finding& f : findings_) {
      // Runs after rendering, as render_values can add warnings too. Several modules may share a
      // file name, so the file alone does not tell whose warning it is.
      for (size_t i = 0; i < m_.size(); ++i) {
        if (m_[i].file == f.file && f.level == Finding::Level::Warning) {
          // The module of a file is the one whose text holds the line.
          out.modules[i].warnings += owner_of(f) == i;
        }
      }
    }
    out.findings = std::move(findings_);
    return out;
  }

 private:
  size_t owner_of(const Finding& f) const {
    size_t best = SIZE_MAX;
    for (size_t i = 0; i < m_.size(); ++i) {
      if (m_[i].file == f.file && m_[i].at.line <= f.at.line &&
          (best == SIZE_MAX || m_[i].at.line > m_[best].at.line)) {
        best = i;
      }
    }
    return best;
  }

  void warn(size_t module, Location at, std::string message) {
    findings_.push_back(Finding{Finding::Level::Warning, m_[module].file, at, std::move(message)});
  }
  void error(size_t module, Location at, std::string message) {
    findings_.push_back(Finding{Finding::Level::Error, m_[module].file, at, std::move(message)});
  }

  // Reserves the name as well as choosing it, so it is to be called once for each item. A taken
  // Name becomes Name2, then Name3.
  std::string unique(size_t module, const std::string& base) {
    std::string name = base;
    for (int n = 2; names_[module].count(name); ++n) name = base + std::to_string(n);
    names_[module].insert(name);
    return name;
  }

  // RFC 3280's modules restate UniversalString, BMPString and UTF8String
  // as tagged OCTET STRINGs for compilers of 1988 ASN.1: the runtime's
  // types serve.
  static bool shadows_builtin(const Assignment& a) {
    return a.name == "UniversalString" || a.name == "BMPString" || a.name == "UTF8String" ||
           a.name == "TeletexString" || a.name == "PrintableString" || a.name == "IA5String";
  }

  // Tells a type parameter by having no governor and a capital first letter: T in P{T} is one, Set
  // in Alg{ALGORITHM:Set} is not.
  static bool is_type_param(const Parameter& p) {
    return p.governor.empty() && !p.name.empty() && p.name[0] >= 'A' && p.name[0] <= 'Z';
  }
  static bool has_type_params(const Assignment& a) {
    for (const Parameter& p : a.params) {
      if (is_type_param(p)) return true;
    }
    return false;
  }

  const Module* module_named(const std::string& name, size_t from) const {
    for (const Import& imp : m_[from].imports) {
      (void)imp;
    }
    for (const Module& m : m_) {
      if (m.name == name) return &m;
    }
    return nullptr;
  }

  // Pointer arithmetic, valid only for a module that lies in m_, as the ones returned by
  // module_named do.
  size_t index_of(const Module* m) const { return size_t(m - m_.data()); }

  void check_imports(size_t i) {
    for (const Import& imp : m_[i].imports) {
      const Module* from = module_named(imp.module, i);
      if (!from) {
        warn(i, imp.at,
             "module " + imp.module + " is not among the modules given: what it gives is Any");
        continue;
      }
      for (const std::string& s : imp.symbols) {
        // A symbol also passes when the named module merely imports it, since resolve follows such
        // a chain.
        if (!find_local(index_of(from), s) && !imported_by(index_of(from), s, 0)) {
          warn(i, imp.at, s + " is not defined in " + imp.module + ": kept as Any");
        }
      }
    }
  }

  // The index was built with the first assignment of a name winning, so a duplicate further down
  // is never returned from here.
  const Assignment* find_local(size_t module, const std::string& name) const {
    auto found = by_name_[module].find(name);
    return found == by_name_[module].end() ? nullptr : &m_[module].assignments[found->second];
  }

  // Modules may pass on what they import.
  bool imported_by(size_t module, const std::string& name, int depth) const {
    if (depth > 8) return false;
    for (const Import& imp : m_[module].imports) {
      for (const std::string& s : imp.symbols) {
        if (s == name) return true;
      }
    }
    return false;
  }

  // Looks in the module itself, then in its imports, and goes on in the module named there, which
  // may import the symbol in turn. A name written with its module skips the local lookup and
  // starts in that module. The depth limit ends chains of modules that import a symbol from each
  // other.
  Resolved resolve(size_t module, const std::string& name, const std::string& mod_name,
                   int depth = 0) const {
    if (depth > 16) return {};
    if (!mod_name.empty()) {
      const Module* m = module_named(mod_name, module);
      if (!m) return {};
      return resolve(index_of(m), name, "", depth + 1);
    }
    if (const Assignment* a = find_local(module, name)) return Resolved{module, a};
    // The first import that lists the symbol decides; when its module is not among those given,
    // the search ends rather than trying a later import.
    for (const Import& imp : m_[module].imports) {
      for (const std::string& s : imp.symbols) {
        if (s != name) continue;
        const Module* m = module_named(imp.module, module);
        if (!m) return {};
        return resolve(index_of(m), name, "", depth + 1);
      }
    }
    return {};
  }

  // ---- tags
  TagDefault tagging(size_t module) const { return m_[module].tagging; }

  // A CHOICE, ANY or open type: a tag on it is always explicit.
  bool untagged_choice_like(const Type& t, const Scope& scope, int depth = 0) const {
    if (depth > 16) return false;
    // Once tagged, the type has a tag that an outer implicit one can replace, so it no longer
    // counts.
    if (!t.tags.empty()) return false;
    switch (t.kind) {
      case TypeKind::Choice:
      case TypeKind::Any:
        return true;
      case TypeKind::ClassField:
        // The first letter after the & tells the kind of field: &Type, with a capital, is an open
        // type, &id is not.
        return !t.field.empty() && t.field[1] >= 'A' && t.field[1] <= 'Z';
      case TypeKind::Reference: {
        if (const Binding* b = bound(scope, t.name)) {
          return untagged_choice_like(*b->type, *b->scope, depth + 1);
        }
        Resolved r = resolve(scope.module, t.name, t.module);
        if (!r.assignment || r.assignment->kind != Assignment::Kind::Type) return false;
        // Starts without bindings, because an assignment cannot see the parameters of the place
        // that refers to it.
        Scope inner;
        inner.module = r.module;
        return untagged_choice_like(r.assignment->type, inner, depth + 1);
      }
      default:
        return false;
    }
  }

  // Searches from the innermost expansion outward, so an inner parameter hides an outer one of the
  // same name. Callers ask here before they call resolve, which lets a parameter hide an
  // assignment too.
  static const Binding* bound(const Scope& scope, const std::string& name) {
    for (const Scope* s = &scope; s; s = s->outer) {
      for (const Binding& b : s->env) {
        if (b.name == name) return &b;
      }
    }
    return nullptr;
  }

  // The tags of a type, outermost first, with implicit ones folded into
  // the tag they replace, across the type assignments it refers to.
  void collect_tags(const Type& t, const Scope& scope, List<RTag>& out, bool replace_next,
                    int depth = 0) {
    if (depth > 16) return;
    // True while the tag before was implicit, so that the next one found is replaced instead of
    // added. Given T ::= [APPLICATION 3] IMPLICIT INTEGER, a field [0] IMPLICIT T yields [0]
    // alone, while [0] EXPLICIT T yields [0] and [APPLICATION 3].
    bool replace = replace_next;
    for (size_t k = 0; k < t.tags.size(); ++k) {
      const Tag& tag = t.tags[k];
      bool is_explicit;
      if (tag.mode == TagMode::Explicit) {
        is_explicit = true;
      } else if (tag.mode == TagMode::Implicit) {
        is_explicit = false;
      } else if (tagging(scope.module) == TagDefault::Explicit) {
        is_explicit = true;
      } else {
        // Under the IMPLICIT and AUTOMATIC defaults a tag is implicit unless it sits directly on a
        // CHOICE, ANY or open type. The copy without the tags up to this one shows what it sits
        // on; if further tags follow, they are what gets replaced.
        Type rest = t;
        rest.tags.erase(rest.tags.begin(), rest.tags.begin() + k + 1);
        is_explicit = rest.tags.empty() && untagged_choice_like(rest, scope);
      }
      // Only the last tag touches the type itself, so the others need no such check.
      if (tag.mode == TagMode::Implicit && k + 1 == t.tags.size() &&
          untagged_choice_like(stripped(t), scope)) {
        warn(scope.module, tag.at, "an IMPLICIT tag on a CHOICE or open type is read as EXPLICIT");
        is_explicit = true;
      }
      if (!replace) {
        RTag r;
        r.cls = tag.cls;
        r.number = tag.number;
        // The number may be written as the name of an INTEGER value, looked up where the tag is
        // written.
        if (!tag.number_ref.empty()) {
          int64_t v = 0;
          if (integer_value(scope.module, tag.number_ref, v)) {
            r.number = uint32_t(v);
          } else {
            warn(scope.module, tag.at, "tag number " + tag.number_ref + " is not known");
          }
        }
        r.explicit_ = is_explicit;
        out.push_back(r);
      }
      replace = !is_explicit;
    }
    if (t.kind == TypeKind::Reference) {
      if (const Binding* b = bound(scope, t.name)) {
        // An actual type is followed in the scope it came from, and the assignment's types below
        // in their own module, since both names and the tagging default belong to the place where
        // they are written.
        collect_tags(*b->type, *b->scope, out, replace, depth + 1);
        return;
      }
      Resolved r = resolve(scope.module, t.name, t.module);
      // The restated string types are left out: the runtime's type stands for the whole of them,
      // so their written tag must not be added to the field.
      if (r.assignment && r.assignment->kind == Assignment::Kind::Type &&
          !shadows_builtin(*r.assignment)) {
        Scope inner;
        inner.module = r.module;
        collect_tags(r.assignment->type, inner, out, replace, depth + 1);
      }
    }
  }

  static Type stripped(const Type& t) {
    Type s = t;
    s.tags.clear();
    return s;
  }

  // Reads a value as a number, following names: with limit INTEGER ::= 64 and max INTEGER ::=
  // limit, max gives 64. Each name is resolved in the module where it was written. The result is
  // false, with out untouched, for anything that is not a plain decimal number in the end.
  bool integer_value(size_t module, const std::string& name, int64_t& out, int depth = 0) const {
    if (depth > 16) return false;
    Resolved r = resolve(module, name, "");
    if (!r.assignment || !is_value(r.module, *r.assignment)) return false;
    const std::string& v = r.assignment->value;
    if (v.empty()) return false;
    size_t k = v[0] == '-' ? 1 : 0;
    // At most 18 characters are read as digits, which cannot overflow an int64_t, whose largest
    // value has 19 digits. A longer text can still be a name, so that is tried first.
    if (k >= v.size() || v.size() > 18) {
      if (k < v.size() && v[k] >= 'a' && v[k] <= 'z') {
        return integer_value(r.module, v, out, depth + 1);
      }
      return false;
    }
    int64_t n = 0;
    for (; k < v.size(); ++k) {
      if (v[k] < '0' || v[k] > '9') {
        return v[0] >= 'a' && v[0] <= 'z' && integer_value(r.module, v, out, depth + 1);
      }
      n = n * 10 + (v[k] - '0');
    }
    out = v[0] == '-' ? -n : n;
    return true;
  }

  // ---- types to Rust
  static RType builtin(const char* text, bool borrows, uint32_t tag) {
    RType r;
    r.text = text;
    r.borrows = borrows;
    r.tag = tag;
    return r;
  }
  RType any() { return builtin("Any", true, 0); }
  // Sees through aliases and through a CHOICE that fell back, since a field of such a type holds
  // an Any under another name.
  bool is_any(const RType& t) const {
    if (t.kind == RType::Kind::Builtin) return t.text == "Any";
    if (t.kind == RType::Kind::Item) {
      const Item& it = items_[t.item];
      if (it.fallback_any) return true;
      return it.kind == Item::Kind::Alias && !it.fields.empty() && is_any(it.fields[0].type);
    }
    return false;
  }

  // Fills the item at `index` from the type `t` of its assignment.
  void fill(size_t index, const Type& t, const Scope& scope, const std::string& asn1_name) {
    // The tags are dropped here because run notes them on the item, and the places that use the
    // type apply them to their fields.
    Type body = stripped(t);
    switch (body.kind) {
      case TypeKind::Sequence:
      case TypeKind::Set:
        items_[index].kind = body.kind == TypeKind::Set ? Item::Kind::Set : Item::Kind::Struct;
        fill_fields(index, body, scope, asn1_name, false);
        return;
      case TypeKind::Choice:
        items_[index].kind = Item::Kind::Choice;
        fill_fields(index, body, scope, asn1_name, true);
        // Queued after its alternatives are filled, so a CHOICE written inside this one stands
        // earlier in the list. The position is kept because the item itself does not store it.
        choices_.push_back({index, body.at});
        return;
      case TypeKind::Enumerated:
        items_[index].kind = Item::Kind::Enumerated;
        fill_enumerated(index, body, scope);
        return;
      case TypeKind::Reference:
        // A use of a parameterized type is tried as an expansion into this very item; when that is
        // refused, the reference is handled as an alias.
        if (fill_expansion(index, body, scope, asn1_name)) return;
        [[fallthrough]];
      default: {
        items_[index].kind = Item::Kind::Alias;
        RField f;
        // The type is made before items_ is indexed: making it can append items and move the list,
        // so no reference into items_ may be held across the call.
        f.type = rust_type(body, scope, asn1_name, "", 0);
        items_[index].fields.push_back(std::move(f));
      }
    }
  }

  // `Certificate ::= SIGNED{TBSCertificate}`: the item is the expansion
  // itself rather than an alias of an item made for it.
  bool fill_expansion(size_t index, const Type& t, const Scope& scope, const std::string& name) {
    // Returns false without having changed anything, so the caller can go on to make an alias.
    // Names bound as parameters and expansions nested eight deep are left to it.
    if (bound(scope, t.name) || expanding_ >= 8) return false;
    Resolved r = resolve(scope.module, t.name, t.module);
    if (!r.assignment || r.assignment->kind != Assignment::Kind::Type ||
        !has_type_params(*r.assignment)) {
      return false;
    }
    const Assignment& a = *r.assignment;
    TypeKind kind = a.type.kind;
    // A tagged body or one that needs no item of its own is refused as well; reference_rust deals
    // with those.
    if (!a.type.tags.empty() || (kind != TypeKind::Sequence && kind != TypeKind::Set &&
                                 kind != TypeKind::Choice && kind != TypeKind::Enumerated)) {
      return false;
    }
    for (const Assignment* e : expansions_) {
      // A type that is already being expanded would go on without end. The alias path then reaches
      // reference_rust, which gives the warning.
      if (e == &a) return false;
    }
    Scope inner;
    inner.module = r.module;
    inner.outer = &scope;
    for (size_t k = 0; k < a.params.size() && k < t.actuals.size(); ++k) {
      // The actual is bound with the scope of its use. For P{T} used as P{INTEGER}, T inside the
      // body leads to INTEGER as seen from the caller.
      inner.env.push_back(Binding{a.params[k].name, &t.actuals[k], &scope});
    }
    ++expanding_;
    expansions_.push_back(&a);
    items_[index].notes.push_back("Expanded from " + a.name + " with " + join(t.actual_texts) +
                                  ":");
    items_[index].expanded_doc = a.text;
    fill(index, a.type, inner, name);
    expansions_.pop_back();
    --expanding_;
    return true;
  }

  void fill_enumerated(size_t index, const Type& t, const Scope& scope) {
    Names used;
    Names values;
    int64_t next = 0;
    // Items without a number take the lowest numbers left (X.680 20.3).
    for (const NamedNumber& n : t.named) {
      int64_t v = 0;
      if (n.has_value && number_of(n.value, scope, v)) values.insert(std::to_string(v));
    }
    for (const NamedNumber& n : t.named) {
      if (n.name.empty()) continue;
      int64_t v = 0;
      if (n.has_value) {
        if (!number_of(n.value, scope, v)) {
          warn(scope.module, n.at, "the value of " + n.name + " is not known");
          continue;
        }
      } else {
        while (values.count(std::to_string(next))) ++next;
        // For { a(1), b, c(0), d } the given numbers are 1 and 0, so b gets 2 and d gets 3.
        v = next++;
        values.insert(std::to_string(v));
      }
      std::string name = camel_name(n.name);
      std::string base = name;
      // Two ASN.1 names can give the same variant, so a later one gets a number at its end.
      for (int k = 2; used.count(name); ++k) name = base + std::to_string(k);
      used.insert(name);
      items_[index].values.push_back({name, v});
    }
    if (t.extensible) {
      items_[index].notes.push_back(
          "Extensible: declare a field `Extensible<...>` of it to keep a later value.");
    }
  }

  // Reads a literal of up to 18 digits, with an optional minus, and takes other text as the name
  // of a value in the scope's module.
  bool number_of(const std::string& text, const Scope& scope, int64_t& out) const {
    if (text.empty()) return false;
    bool neg = text[0] == '-';
    std::string digits = neg ? text.substr(1) : text;
    if (!digits.empty() && digits[0] >= '0' && digits[0] <= '9' && digits.size() <= 18) {
      int64_t v = 0;
      for (char c : digits) {
        if (c < '0' || c > '9') return false;
        v = v * 10 + (c - '0');
      }
      out = neg ? -v : v;
      return true;
    }
    return integer_value(scope.module, text, out);
  }

  // The components after COMPONENTS OF and automatic tagging.
  void expand_components(const Type& t, const Scope& scope, List<Component>& out,
                         List<Scope>& scopes, int depth = 0) {
    if (depth > 16) {
      warn(scope.module, t.at, "COMPONENTS OF nested too deeply (a cycle?): left out");
      return;
    }
    for (const Component& c : t.components) {
      if (c.kind != Component::Kind::ComponentsOf) {
        out.push_back(c);
        scopes.push_back(scope);
        continue;
      }
      Type target = c.type;
      Scope target_scope = scope;
      bool cycle = false;
      // Remembers how long the chain of opened types was. Each way out of this component shrinks
      // it back, so that taking in the same type twice, side by side, is not mistaken for a cycle.
      size_t mark = components_of_.size();
      // Follows names until something other than a reference appears, as T ::= U and U ::=
      // SEQUENCE needs two hops. The types passed on the way join the chain, which is what exposes
      // a cycle.
      for (int hop = 0; hop < 16 && target.kind == TypeKind::Reference; ++hop) {
        Resolved r = resolve(target_scope.module, target.name, target.module);
        if (!r.assignment || r.assignment->kind != Assignment::Kind::Type) break;
        for (const Assignment* v : components_of_) cycle = cycle || v == r.assignment;
        if (cycle) break;
        components_of_.push_back(r.assignment);
        target = r.assignment->type;
        target_scope = Scope{};
        target_scope.module = r.module;
      }
      if (cycle) {
        // With A holding COMPONENTS OF B and B holding COMPONENTS OF A, filling A opens B, then A,
        // and stops when B comes up again.
        components_of_.resize(mark);
        warn(scope.module, c.at, "COMPONENTS OF a type that holds itself is left out");
        continue;
      }
      if (target.kind != TypeKind::Sequence && target.kind != TypeKind::Set) {
        components_of_.resize(mark);
        warn(scope.module, c.at, "COMPONENTS OF a type that is no SEQUENCE is left out");
        continue;
      }
      List<Component> inner;
      List<Scope> inner_scopes;
      expand_components(target, target_scope, inner, inner_scopes, depth + 1);
      components_of_.resize(mark);
      for (size_t k = 0; k < inner.size(); ++k) {
        if (inner[k].extension) continue;  // only the root comes along
        out.push_back(inner[k]);
        scopes.push_back(inner_scopes[k]);
      }
    }
  }

  void fill_fields(size_t index, const Type& t, const Scope& scope, const std::string& owner,
                   bool choice) {
    List<Component> comps;
    List<Scope> scopes;
    List<const Assignment*> outer = std::move(components_of_);
    components_of_.clear();
    expand_components(t, scope, comps, scopes);
    components_of_ = std::move(outer);
    // Automatic tagging applies to a whole list or not at all: one tag written on a component of
    // the root turns it off. The test looks at the components as written, before COMPONENTS OF
    // brings in others with tags.
    bool automatic = tagging(scope.module) == TagDefault::Automatic;
    if (automatic) {
      for (const Component& c : t.components) {
        if (c.kind == Component::Kind::Named && !c.extension && !c.type.tags.empty()) {
          automatic = false;
        }
      }
    }
    // Names are unique within the item: a second component that gives the same Rust name is
    // numbered, as value2.
    Names used;
    for (size_t k = 0; k < comps.size(); ++k) {
      const Component& c = comps[k];
      const Scope& cs = scopes[k];
      RField f;
      std::string name = choice ? camel_name(c.name) : snake_name(c.name);
      std::string base = name;
      for (int n = 2; used.count(name); ++n) name = base + std::to_string(n);
      used.insert(name);
      f.name = name;
      f.at = c.at;
      List<RTag> tags;
      if (automatic) {
        RTag r;
        // The number is the position after COMPONENTS OF was replaced, so in { a, COMPONENTS OF T,
        // b } with two components in T, b gets 3.
        r.number = uint32_t(k);
        r.explicit_ = untagged_choice_like(c.type, cs);
        tags.push_back(r);
        // An implicit automatic tag replaces the first tag of the component's type, which is why
        // the flag is handed on; on a CHOICE the automatic tag is explicit and whatever follows is
        // added to it.
        collect_tags(c.type, cs, tags, !r.explicit_);
      } else {
        collect_tags(c.type, cs, tags, false);
      }
      // The tags were gathered above, so the type goes in without them; rust_type does not look at
      // them.
      f.type = rust_type(stripped(c.type), cs, owner, c.name, 0);
      if (tags.size() > 1) {
        warn(cs.module, c.at,
             c.name + ": a type under two tags is kept as Any (the derives take one tag a field)");
        f.type = any();
        tags.erase(tags.begin() + 1, tags.end());
      }
      // With an implicit tag the inner type's own tag is gone, and Any cannot tell what it was.
      // The field therefore drops the attribute and holds the element with the tag it arrived
      // with.
      if (!tags.empty() && !tags[0].explicit_ && is_any(f.type)) {
        warn(cs.module, c.at,
             c.name +
                 ": an IMPLICIT tag over a type kept as Any; the field takes the whole "
                 "element");
        tags.clear();
      }
      if (!tags.empty()) {
        f.has_tag = true;
        f.tag = tags[0];
      }
      // Extension additions are made optional, since a sender that knows only the root leaves them
      // out.
      if (c.optional || c.extension) f.optional = true;
      if (c.has_default) {
        f.default_expr = default_expr(c, f.type, cs);
        // Without a Rust form of the default, absence must still be readable, so the field becomes
        // an Option and the reader has to supply the value.
        if (f.default_expr.empty()) {
          warn(cs.module, c.at,
               c.name + ": DEFAULT " + c.default_text +
                   " is kept as documentation, the field is "
                   "optional");
          f.optional = true;
        }
      }
      // A default already covers absence, so the field keeps its plain type. In a CHOICE one
      // alternative is present by definition, hence the next line.
      if (!f.default_expr.empty()) f.optional = false;
      if (choice) f.optional = false;
      items_[index].fields.push_back(std::move(f));
    }
  }

  // The DEFAULT value as a Rust expression, decided on the ASN.1 type the
  // component resolves to; empty when the value has no simple form.
  std::string default_expr(const Component& c, const RType&, const Scope& scope) {
    const std::string& v = c.default_text;
    const Type* base = resolved_type(c.type, scope);
    if (!base) return {};
    switch (base->kind) {
      case TypeKind::Boolean:
        if (v == "TRUE") return "true";
        if (v == "FALSE") return "false";
        return {};
      case TypeKind::Integer: {
        int64_t n = 0;
        bool known = number_of(v, scope, n);
        for (const NamedNumber& nn : base->named) {
          // A name may be one of the type's own: for INTEGER { v1(0), v2(1) }, DEFAULT v1 gives 0.
          if (!known && nn.name == v) known = number_of(nn.value, scope, n);
        }
        if (!known) return {};
        // The literal must match the type chosen by integer_rust: a plain number for i64, a
        // constructor call for Integer.
        if (integer_rust(*base).text == "i64") return std::to_string(n);
        return "Integer::from_i128(" + std::to_string(n) + ")";
      }
      case TypeKind::Enumerated:
        for (const NamedNumber& nn : base->named) {
          // The part #enum is a placeholder. render_item puts the rendered type in its place,
          // because the path depends on the module in which the field is printed.
          if (nn.name == v) return "#enum::" + camel_name(v);
        }
        return {};
      case TypeKind::SequenceOf:
        return v == "{}" ? "Vec::new()" : "";
      case TypeKind::SetOf:
        return v == "{}" ? "SetOf(Vec::new())" : "";
      default:
        return {};
    }
  }

  // The type a reference stands for, through type assignments.
  const Type* resolved_type(const Type& t, const Scope& scope, int depth = 0) const {
    if (depth > 16) return nullptr;
    if (t.kind != TypeKind::Reference) return &t;
    if (bound(scope, t.name)) return nullptr;
    Resolved r = resolve(scope.module, t.name, t.module);
    if (!r.assignment || r.assignment->kind != Assignment::Kind::Type) return nullptr;
    if (shadows_builtin(*r.assignment)) return nullptr;
    Scope inner;
    inner.module = r.module;
    return resolved_type(r.assignment->type, inner, depth + 1);
  }

  // Serves as a test in render_values: a value whose type leads to INTEGER through any names, up
  // to the depth limit, becomes a constant.
  const Type* integer_type(const Type& t, const Scope& scope, int depth = 0) const {
    if (depth > 16) return nullptr;
    if (t.kind == TypeKind::Integer) return &t;
    if (t.kind != TypeKind::Reference) return nullptr;
    Resolved r = resolve(scope.module, t.name, t.module);
    if (!r.assignment || r.assignment->kind != Assignment::Kind::Type) return nullptr;
    Scope inner;
    inner.module = r.module;
    return integer_type(r.assignment->type, inner, depth + 1);
  }

  // A new item for a type written inside another.
  size_t nested(const Type& t, const Scope& scope, const std::string& owner,
                const std::string& place) {
    Item item;
    item.module = scope.module;
    // The name shows the place: component b of S gives SB, and a type inside that gives SB
    // followed by its own place. The hyphen added to the owner below keeps the parts separate
    // words.
    item.name = unique(scope.module, camel_name(owner) + camel_name(place));
    item.doc = t.text;
    // The item enters the list before it is filled, so items made inside it come later, and the
    // index taken here stays right while the list grows.
    items_.push_back(std::move(item));
    size_t index = items_.size() - 1;
    fill(index, t, scope, owner + "-" + place);
    return index;
  }

  RType item_type(size_t index) {
    RType r;
    r.kind = RType::Kind::Item;
    r.item = index;
    return r;
  }

  // Translates a type without its tags, which the caller must have collected. The owner and place
  // serve only to name items made on the way. The depth counts SEQUENCE OF levels, parameters and
  // expansions; a type with fields starts again from 0 in fill_fields.
  RType rust_type(const Type& t, const Scope& scope, const std::string& owner,
                  const std::string& place, int depth) {
    if (depth > 32) {
      warn(scope.module, t.at, "type nested too deeply, kept as Any");
      return any();
    }
    switch (t.kind) {
      case TypeKind::Boolean:
        return builtin("bool", false, 1);
      case TypeKind::Integer:
        return integer_rust(t);
      case TypeKind::Null:
        return builtin("Null", false, 5);
      case TypeKind::OctetString:
        return builtin("OctetString", true, 4);
      case TypeKind::BitString:
        return builtin("BitString", true, 3);
      case TypeKind::ObjectIdentifier:
        return builtin("Oid", true, 6);
      case TypeKind::CharString:
        return string_rust(t, scope);
      case TypeKind::Time:
        if (t.name == "UTCTime") return builtin("UtcTime", false, 23);
        if (t.name == "GeneralizedTime") return builtin("GeneralizedTime", false, 24);
        warn(scope.module, t.at, t.name + " has no runtime type yet, kept as Any");
        return any();
      case TypeKind::Any:
        if (!t.defined_by.empty()) {
          // Which type the element holds is told by another component.
        }
        return any();
      case TypeKind::External:
        // INSTANCE OF is encoded as SEQUENCE { type-id, [0] value }: held
        // as that SEQUENCE, it keeps its tag, so that a CHOICE or a run of
        // OPTIONAL components around it still tells it apart.
        if (t.name.compare(0, 11, "INSTANCE OF") == 0) {
          warn(scope.module, t.at, t.name + " is kept as its SEQUENCE, the value undecoded");
          return builtin("Sequence", true, 16);
        }
        warn(scope.module, t.at, t.name + " has no runtime type yet, kept as Any");
        return any();
      case TypeKind::Real:
      case TypeKind::RelativeOid:
        warn(scope.module, t.at, t.name + " has no runtime type yet, kept as Any");
        return any();
      case TypeKind::Selection:
        warn(scope.module, t.at, "selection types are kept as Any");
        return any();
      case TypeKind::Sequence:
      case TypeKind::Set:
      case TypeKind::Choice:
      case TypeKind::Enumerated:
        // SEQUENCE, SET, CHOICE and ENUMERATED need a declaration in Rust, so what comes back here
        // is only a link to a new item.
        return item_type(nested(t, scope, owner, place.empty() ? "Item" : place));
      case TypeKind::SequenceOf:
      case TypeKind::SetOf: {
        RType r;
        r.kind = t.kind == TypeKind::SequenceOf ? RType::Kind::Vec : RType::Kind::SetOf;
        r.tag = t.kind == TypeKind::SequenceOf ? 16 : 17;
        const Type& e = t.element[0];
        // Elements are named after their list: for b SET OF SEQUENCE in S the element's item is
        // SBItem, and a named element uses its name instead of Item.
        std::string elem_place = place + (t.element_name.empty() ? "-Item" : "-" + t.element_name);
        List<RTag> tags;
        collect_tags(e, scope, tags, false);
        RType inner = rust_type(stripped(e), scope, owner, elem_place, depth + 1);
        // Any keeps the tag with the element, so a wrapper would ask for the tag a second time.
        if (!tags.empty() && is_any(inner)) {
          tags.clear();  // the element is kept whole, tag and all
        }
        if (!tags.empty()) {
          const RTag& g = tags[0];
          if (tags.size() == 1) {
            RType tagged;
            // An element has no field to carry an attribute, so its tag goes into a wrapper type.
            // SEQUENCE OF [0] EXPLICIT INTEGER becomes Vec<TaggedValue<Integer<'a>, Error,
            // Explicit, 2, 0>>. The text #inner is a hole that render_type fills once lifetimes
            // are known.
            tagged.text = std::string("TaggedValue<") + "#inner" + ", Error, " +
                          (g.explicit_ ? "Explicit" : "Implicit") + ", " +
                          std::to_string(int(class_number(g.cls))) + ", " +
                          std::to_string(g.number) + ">";
            tagged.inner.push_back(std::move(inner));
            tagged.tag = 0;
            inner = std::move(tagged);
          } else {
            warn(scope.module, e.at, "an element under two tags is kept as Any");
            inner = any();
          }
        }
        r.inner.push_back(std::move(inner));
        return r;
      }
      case TypeKind::ClassField:
        return class_field_rust(t, scope);
      case TypeKind::Reference:
        return reference_rust(t, scope, owner, place, depth);
    }
    return any();
  }

  // The class as it stands in the top two bits of a BER identifier octet. The values go into the
  // printed TaggedValue types and into the keys by which CHOICE alternatives are compared.
  static int class_number(TagClass c) {
    switch (c) {
      case TagClass::Universal:
        return 0;
      case TagClass::Application:
        return 1;
      case TagClass::Context:
        return 2;
      case TagClass::Private:
        return 3;
    }
    return 2;
  }

  // Chooses i64 for an integer with named numbers or a range finite at both ends: (0..255) gives
  // i64, (0..MAX) gives Integer. default_expr asks the same function, so a default keeps in step
  // with its field.
  RType integer_rust(const Type& t) {
    if (!t.named.empty()) return builtin("i64", false, 2);
    for (const Constraint& c : t.constraints) {
      if (c.has_range && !c.size && c.lower_finite && c.upper_finite) {
        return builtin("i64", false, 2);
      }
    }
    return builtin("Integer", true, 2);
  }

  // The last argument is the string type's universal tag number, which check_choice uses to tell
  // alternatives apart. The types marked false are printed without a lifetime.
  RType string_rust(const Type& t, const Scope& scope) {
    const std::string& n = t.name;
    if (n == "UTF8String") return builtin("Utf8String", true, 12);
    if (n == "PrintableString") return builtin("PrintableString", true, 19);
    if (n == "IA5String") return builtin("Ia5String", true, 22);
    if (n == "NumericString") return builtin("NumericString", true, 18);
    if (n == "VisibleString" || n == "ISO646String") return builtin("VisibleString", true, 26);
    if (n == "TeletexString" || n == "T61String") return builtin("TeletexString", true, 20);
    if (n == "BMPString") return builtin("BmpString", false, 30);
    if (n == "UniversalString") return builtin("UniversalString", false, 28);
    warn(scope.module, t.at, n + " has no runtime type yet, kept as Any");
    return any();
  }

  RType class_field_rust(const Type& t, const Scope& scope) {
    bool type_field = t.field.size() > 1 && t.field[1] >= 'A' && t.field[1] <= 'Z';
    // A dotted path through several fields is treated like an open type, as only a single step is
    // looked up below.
    if (type_field || t.field.find('.') != std::string::npos) {
      warn(scope.module, t.at,
           "open type " + t.name + "." + t.field +
               " is kept as Any (no open types in the "
               "runtime yet)");
      return any();
    }
    // A fixed-type value field: the type its class gives it.
    std::string cls = t.name;
    if (cls == "TYPE-IDENTIFIER" || cls == "ABSTRACT-SYNTAX") {
      if (t.field == "&id") return builtin("Oid", true, 6);
    }
    size_t module = scope.module;
    for (int hop = 0; hop < 8; ++hop) {
      Resolved r = resolve(module, cls, "");
      if (!r.assignment || r.assignment->kind != Assignment::Kind::Class) break;
      const Assignment& a = *r.assignment;
      // The new name is looked up in the module that defined the alias, so both variables move
      // together.
      if (a.class_fields.empty() && a.type.kind == TypeKind::Reference) {
        cls = a.type.name;  // another name for a class
        module = r.module;
        if (cls == "TYPE-IDENTIFIER" && t.field == "&id") return builtin("Oid", true, 6);
        continue;
      }
      for (size_t k = 0; k < a.class_fields.size(); ++k) {
        const std::string& f = a.class_fields[k];
        // The recorded text starts with the field's name, as in "&id OBJECT IDENTIFIER UNIQUE".
        // The name must be followed by a space or the end, or &id would also match a field called
        // &identifier.
        if (f.compare(0, t.field.size(), t.field) == 0 &&
            (f.size() == t.field.size() || f[t.field.size()] == ' ') &&
            a.class_field_types[k].kind != TypeKind::Null) {
          Scope inner;
          inner.module = r.module;
          return rust_type(stripped(a.class_field_types[k]), inner, cls, t.field.substr(1), 1);
        }
      }
      break;
    }
    warn(scope.module, t.at, t.name + "." + t.field + " is not known, kept as Any");
    return any();
  }

  RType reference_rust(const Type& t, const Scope& scope, const std::string& owner,
                       const std::string& place, int depth) {
    // A parameter gives way to its actual type, translated in the scope where that was written but
    // named after the place where the parameter stands.
    if (const Binding* b = bound(scope, t.name)) {
      return rust_type(stripped(*b->type), *b->scope, owner, place, depth + 1);
    }
    Resolved r = resolve(scope.module, t.name, t.module);
    if (!r.assignment) {
      warn(scope.module, t.at, t.name + " is not defined, kept as Any");
      return any();
    }
    const Assignment& a = *r.assignment;
    if (a.kind != Assignment::Kind::Type) {
      warn(scope.module, t.at, t.name + " is no type, kept as Any");
      return any();
    }
    if (shadows_builtin(a)) {
      // Builds a string type of that name on the spot, so the module's own definition as a tagged
      // OCTET STRING is never translated.
      Type s;
      s.kind = TypeKind::CharString;
      s.name = a.name;
      return string_rust(s, scope);
    }
    if (has_type_params(a)) {
      bool inside = expanding_ >= 8;
      // Stops a type that uses itself in its own body. In P{T} ::= SEQUENCE { a P{T}, b P{T} } the
      // inner uses become Any, so the work does not multiply from level to level.
      for (const Assignment* e : expansions_) inside = inside || e == &a;
      if (inside) {
        warn(scope.module, t.at, t.name + " expands into itself; kept as Any");
        return any();
      }
    }
    if (has_type_params(a)) {
      // Expanded here, with the actual types bound to the parameters.
      struct Depth {
        int& n;
        explicit Depth(int& count) : n(count) { ++n; }
        ~Depth() { --n; }
      } depth_guard(expanding_);
      expansions_.push_back(&a);
      struct Pop {
        List<const Assignment*>& list;
        ~Pop() { list.pop_back(); }
      } pop{expansions_};
      Scope inner;
      inner.module = r.module;
      inner.outer = &scope;
      for (size_t k = 0; k < a.params.size() && k < t.actuals.size(); ++k) {
        inner.env.push_back(Binding{a.params[k].name, &t.actuals[k], &scope});
      }
      Type body = stripped(a.type);
      if (body.kind == TypeKind::Sequence || body.kind == TypeKind::Set ||
          body.kind == TypeKind::Choice || body.kind == TypeKind::Enumerated) {
        std::string where = place.empty() ? a.name : place;
        Item item;
        // The item goes to the module that uses the type, while its fields are resolved in the
        // module that defines it, through inner. Uses are not shared: two fields of P{INTEGER}
        // give two items with names of their own.
        item.module = scope.module;
        item.name = unique(scope.module, owner.empty() ? camel_name(a.name)
                                                       : camel_name(owner) + camel_name(where));
        item.doc = a.text;
        item.notes.push_back("Expanded from " + a.name + " with " + join(t.actual_texts) + ".");
        items_.push_back(std::move(item));
        size_t index = items_.size() - 1;
        fill(index, a.type, inner, owner.empty() ? a.name : owner + "-" + where);
        return item_type(index);
      }
      return rust_type(body, inner, owner, place, depth + 1);
    }
    // Recovers the position of the assignment from its address; it holds because a refers into
    // that very list and not to a copy.
    size_t k = size_t(&a - m_[r.module].assignments.data());
    size_t index = item_of_[r.module][k];
    if (index == SIZE_MAX) return any();
    return item_type(index);
  }

  static std::string join(const List<std::string>& texts) {
    std::string out = "{";
    for (size_t k = 0; k < texts.size(); ++k) out += (k ? ", " : "") + texts[k];
    return out + "}";
  }

  // ---- CHOICE: every alternative must have a tag of its own
  void tags_of(const RField& f, List<uint64_t>& out, bool& wildcard, int depth = 0) {
    if (f.has_tag) {
      out.push_back((uint64_t(class_number(f.tag.cls)) << 32) | f.tag.number);
      return;
    }
    tags_of(f.type, out, wildcard, depth);
  }
  void tags_of(const RType& t, List<uint64_t>& out, bool& wildcard, int depth) {
    if (depth > 16) {
      // A type followed too far counts as one that may start with any tag, which is the cautious
      // answer for a CHOICE.
      wildcard = true;
      return;
    }
    if (t.kind == RType::Kind::Item) {
      const Item& it = items_[t.item];
      switch (it.kind) {
        case Item::Kind::Struct:
          out.push_back(16);
          return;
        case Item::Kind::Set:
          out.push_back(17);
          return;
        case Item::Kind::Enumerated:
          out.push_back(10);
          return;
        case Item::Kind::Choice:
          if (it.fallback_any) {
            wildcard = true;
            return;
          }
          // An untagged CHOICE has no tag of its own, so each of its alternatives competes with
          // those of the CHOICE around it.
          for (const RField& f : it.fields) tags_of(f, out, wildcard, depth + 1);
          return;
        case Item::Kind::Alias:
          if (it.fields.empty()) {
            wildcard = true;
            return;
          }
          tags_of(it.fields[0].type, out, wildcard, depth + 1);
          return;
      }
    }
    // Any has no fixed tag and accepts whatever comes.
    if (t.tag == 0) {
      wildcard = true;
      return;
    }
    out.push_back(t.tag);
  }

  // Gathers the possible first tags of each alternative and looks for one that was seen before.
  // For { a INTEGER, b [0] NULL, c INTEGER } the keys are 2, 2 << 32 and 2 again, which is a
  // clash. The item changes, and the warning is given, only when report is set.
  void check_choice(size_t index, Location at, bool report) {
    List<uint64_t> seen;
    bool clash = false;
    const List<RField>& fields = items_[index].fields;
    for (size_t k = 0; k < fields.size(); ++k) {
      List<uint64_t> tags;
      bool wildcard = false;
      tags_of(fields[k], tags, wildcard);
      // An alternative that takes any tag can only stand last, where it catches what the others
      // left.
      if (wildcard && k + 1 != fields.size()) clash = true;
      // Even in last place it must be a plain builtin such as Any, not an item that leads to one.
      if (wildcard && fields[k].type.kind != RType::Kind::Builtin) clash = true;
      for (uint64_t tag : tags) {
        for (uint64_t s : seen) clash = clash || s == tag;
        seen.push_back(tag);
      }
    }
    if (fields.empty()) clash = true;
    if (clash && report) {
      warn(items_[index].module, at,
           "CHOICE " + items_[index].name +
               ": alternatives the derives cannot tell apart by tag; kept as Any");
      items_[index].fallback_any = true;
    }
  }

  // ---- recursion
  void edges(const RType& t, List<size_t>& out) {
    if (t.kind == RType::Kind::Item) out.push_back(t.item);
    if (t.kind == RType::Kind::Builtin) {
      for (const RType& i : t.inner) edges(i, out);
    }
  }

  void break_cycles() {
    // 0 unvisited, 1 on the path, 2 done; an edge back onto the path
    // closes a cycle that only a Box could hold.
    List<uint8_t> state;
    state.resize(items_.size());
    for (size_t i = 0; i < items_.size(); ++i) {
      if (state[i] == 0) visit(i, state);
    }
  }

  // Walks depth first. In Node ::= SEQUENCE { next Node OPTIONAL } the field next leads back to
  // Node, which is still on the path, so it becomes Option<Box<Node>>. A type already done is not
  // entered again, which keeps the walk linear in the number of edges.
  void visit(size_t i, List<uint8_t>& state) {
    state[i] = 1;
    for (size_t f = 0; f < items_[i].fields.size(); ++f) {
      // An item that fell back is printed as an alias of Any, so its fields no longer hold
      // anything.
      if (items_[i].fallback_any) break;
      List<size_t> next;
      edges(items_[i].fields[f].type, next);
      for (size_t n : next) {
        if (state[n] == 1) {
          RField& field = items_[i].fields[f];
          // The derives read a field or alternative of `Box<T>` as `T`; a
          // box inside another type (a tag's wrapper) they cannot see.
          if (field.type.kind == RType::Kind::Item) {
            field.type.boxed = true;
            items_[i].notes.push_back("`" + field.name + "` is boxed: it holds a " +
                                      items_[n].name + " again.");
            break;
          }
          warn(items_[i].module, field.at,
               items_[i].name + "." + field.name + " closes a cycle of " + items_[n].name +
                   " that needs a Box around a wrapped type; kept as Any");
          items_[i].notes.push_back("`" + field.name + "` is kept as `Any`: it holds a " +
                                    items_[n].name + " again, inside a type that a `Box` " +
                                    "cannot stand in.");
          field.type = any();
          break;
        }
        if (state[n] == 0) visit(n, state);
      }
    }
    // Marked done only after its fields, so that until then an edge back to it is known as the end
    // of a cycle.
    state[i] = 2;
  }

  // ---- lifetimes
  bool borrows(const RType& t) const {
    switch (t.kind) {
      case RType::Kind::Builtin:
        if (t.borrows) return true;
        for (const RType& i : t.inner) {
          if (borrows(i)) return true;
        }
        return false;
      case RType::Kind::Item:
        return items_[t.item].borrows;
      case RType::Kind::Vec:
      case RType::Kind::SetOf:
        return borrows(t.inner[0]);
    }
    return false;
  }

  void decide_lifetimes() {
    // Repeats until a pass changes nothing. If A holds B, B holds an Oid and A stands first, one
    // pass marks B and the next marks A. A flag is only ever set, so the loop ends, even for types
    // that hold each other.
    for (bool changed = true; changed;) {
      changed = false;
      for (Item& it : items_) {
        if (it.borrows) continue;
        // An item that fell back is an alias of Any<'a>, so it borrows whatever its fields say.
        bool b = it.fallback_any;
        for (const RField& f : it.fields) b = b || borrows(f.type);
        if (b) {
          it.borrows = true;
          changed = true;
        }
      }
    }
  }

  // ---- printing
  std::string render_type(const RType& t, size_t module) const {
    switch (t.kind) {
      case RType::Kind::Builtin: {
        std::string text = t.text;
        if (!t.inner.empty()) {
          size_t hole = text.find("#inner");
          // The 6 is the length of the placeholder #inner. A type with an inner part must contain
          // it, as rust_type sees to.
          text.replace(hole, 6, render_type(t.inner[0], module));
        }
        return t.borrows ? text + "<'a>" : text;
      }
      case RType::Kind::Item: {
        const Item& it = items_[t.item];
        std::string path =
            it.module == module ? it.name : "super::" + mod_names_[it.module] + "::" + it.name;
        if (it.borrows) path += "<'a>";
        return t.boxed ? "Box<" + path + ">" : path;
      }
      case RType::Kind::Vec:
        return "Vec<" + render_type(t.inner[0], module) + ">";
      case RType::Kind::SetOf:
        return "SetOf<" + render_type(t.inner[0], module) + ">";
    }
    return "Any<'a>";
  }

  // Whether a line stays within rustfmt's width of 100.
  static bool fits(const std::string& line) { return line.size() <= 100; }

  // A context tag is written without a class: [0] IMPLICIT gives #[tag_implicit(0)], and
  // [APPLICATION 3] IMPLICIT gives #[tag_implicit(APPLICATION 3)].
  static std::string tag_attr(const RTag& tag) {
    std::string cls = tag.cls == TagClass::Application ? "APPLICATION "
                      : tag.cls == TagClass::Private   ? "PRIVATE "
                      : tag.cls == TagClass::Universal ? "UNIVERSAL "
                                                       : "";
    return std::string(tag.explicit_ ? "#[tag_explicit(" : "#[tag_implicit(") + cls +
           std::to_string(tag.number) + ")]";
  }

  static void doc_block(const std::string& text, const std::string& indent, std::string& out) {
    // The fence names a language other than Rust, so rustdoc shows the text but does not compile
    // it as a test.
    out += indent + "/// ```asn1\n";
    size_t start = 0;
    // The comparison includes the end, so an empty text still gives one line between the fences,
    // and the last line is written even without a newline after it.
    while (start <= text.size()) {
      size_t end = text.find('\n', start);
      if (end == std::string::npos) end = text.size();
      std::string line = text.substr(start, end - start);
      // Trailing blanks go before tabs are widened, and an empty line is written as bare slashes,
      // so no line of the output ends in white space.
      while (!line.empty() && (line.back() == ' ' || line.back() == '\t' || line.back() == '\r')) {
        line.pop_back();
      }
      std::string clean;
      for (char c : line) {
        if (c == '\t') {
          clean += "    ";
        } else if (c != '\r') {
          clean += c;
        }
      }
      out += indent + (clean.empty() ? "///" : "/// " + clean) + "\n";
      start = end + 1;
    }
    out += indent + "/// ```\n";
  }

  std::string render_item(const Item& it) const {
    std::string out;
    doc_block(it.doc, "", out);
    for (const std::string& note : it.notes) out += "///\n/// " + note + "\n";
    if (!it.expanded_doc.empty()) {
      out += "///\n";
      doc_block(it.expanded_doc, "", out);
    }
    std::string lt = it.borrows ? "<'a>" : "";
    if (it.has_own_tag) {
      const RTag& t = it.own_tag;
      out +=
          "///\n/// Its tag is written where the type is used, as a field attribute; on "
          "its own,\n/// read it as `TaggedValue<" +
          it.name + lt + ", Error, " + (t.explicit_ ? "Explicit" : "Implicit") + ", " +
          std::to_string(class_number(t.cls)) + ", " + std::to_string(t.number) + ">`.\n";
    }
    // Checked before the kind: the fields are still there but are not printed, and the lifetime is
    // fixed because Any borrows.
    if (it.fallback_any) {
      out += "pub type " + it.name + "<'a> = Any<'a>;\n";
      return out;
    }
    switch (it.kind) {
      case Item::Kind::Alias: {
        std::string head = "pub type " + it.name + lt + " =";
        std::string type = render_type(it.fields[0].type, it.module);
        // Breaks after the equals sign when the line would pass the width, with the type alone on
        // the next line.
        out += fits(head + " " + type + ";") ? head + " " + type + ";\n"
                                             : head + "\n    " + type + ";\n";
        return out;
      }
      case Item::Kind::Enumerated:
        out += "#[derive(DerEnumerated, ToDerEnumerated, Debug, Clone, Copy, PartialEq, Eq)]\n";
        out += "pub enum " + it.name + " {\n";
        for (const auto& v : it.values) {
          out += "    " + v.first + " = " + std::to_string(v.second) + ",\n";
        }
        out += "}\n";
        return out;
      case Item::Kind::Choice:
        out += "#[derive(DerChoice, ToDerChoice, Debug, Clone, PartialEq)]\n";
        out += "pub enum " + it.name + lt + " {\n";
        for (const RField& f : it.fields) {
          if (f.has_tag) out += "    " + tag_attr(f.tag) + "\n";
          // NULL carries no content, so the alternative becomes a variant without a payload.
          if (f.type.kind == RType::Kind::Builtin && f.type.text == "Null") {
            out += "    " + f.name + ",\n";
          } else {
            std::string line = "    " + f.name + "(" + render_type(f.type, it.module) + "),";
            out += fits(line) ? line + "\n"
                              : "    " + f.name + "(\n        " + render_type(f.type, it.module) +
                                    ",\n    ),\n";
          }
        }
        out += "}\n";
        return out;
      case Item::Kind::Struct:
      case Item::Kind::Set: {
        bool set = it.kind == Item::Kind::Set;
        out += set ? "#[derive(DerSet, ToDerSet, Debug, Clone, PartialEq)]\n"
                   : "#[derive(DerSequence, ToDerSequence, Debug, Clone, PartialEq)]\n";
        if (it.fields.empty()) {
          // Printed apart because an empty struct has no field that could use a lifetime.
          out += "pub struct " + it.name + " {}\n";
          return out;
        }
        out += "pub struct " + it.name + lt + " {\n";
        for (const RField& f : it.fields) {
          if (f.has_tag) out += "    " + tag_attr(f.tag) + "\n";
          std::string type = render_type(f.type, it.module);
          // The default is looked at before optional, and only the latter wraps the type in
          // Option: a field with a default always has a value.
          if (!f.default_expr.empty()) {
            std::string expr = f.default_expr;
            // Replaces the five characters of #enum by the type: #enum::Two for a field of type E
            // becomes E::Two.
            if (expr.compare(0, 5, "#enum") == 0) expr = type + expr.substr(5);
            out += "    #[default(" + expr + ")]\n";
          } else if (f.optional) {
            out += "    #[optional]\n";
            type = "Option<" + type + ">";
          }
          std::string line = "    pub " + f.name + ": " + type + ",";
          out += fits(line) ? line + "\n" : "    pub " + f.name + ":\n        " + type + ",\n";
        }
        out += "}\n";
        return out;
      }
    }
    return out;
  }

  // ---- values

  // A value assignment, or what reads as an object assignment because its
  // type's name has no lower-case letter (ID ::= OBJECT IDENTIFIER).
  bool is_value(size_t module, const Assignment& a) const {
    if (a.kind == Assignment::Kind::Value) return true;
    if (a.kind != Assignment::Kind::Object || a.type.kind != TypeKind::Reference) return false;
    Resolved r = resolve(module, a.type.name, a.type.module);
    return r.assignment && r.assignment->kind == Assignment::Kind::Type;
  }
  // Appends the arcs to out, so a reference in first place is spliced in: with id-x as 1.2, { id-x
  // 5 name(7) } gives 1.2.5.7. When the result is false, out may hold part of the arcs and must be
  // thrown away. The depth limit ends identifiers defined by each other.
  bool oid_arcs(size_t module, const Assignment& a, List<uint64_t>& out, int depth) const {
    if (depth > 32) return false;
    if (a.oid.empty()) {
      // Another name for a value: id-mr ID ::= matchingRule
      if (a.value.empty() || a.value[0] < 'a' || a.value[0] > 'z') return false;
      Resolved r = resolve(module, a.value, "");
      return r.assignment && is_value(r.module, *r.assignment) &&
             oid_arcs(r.module, *r.assignment, out, depth + 1);
    }
    for (size_t k = 0; k < a.oid.size(); ++k) {
      const std::string& c = a.oid[k];
      // A component with parentheses counts by its number, and the name before it is ignored: in
      // name(7) the parenthesis is at 4, so one character is taken from position 5.
      size_t paren = c.find('(');
      std::string number =
          paren == std::string::npos ? c : c.substr(paren + 1, c.size() - paren - 2);
      if (!number.empty() && number[0] >= '0' && number[0] <= '9') {
        uint64_t v = 0;
        for (char ch : number) {
          if (ch < '0' || ch > '9') return false;
          v = v * 10 + uint64_t(ch - '0');
        }
        out.push_back(v);
        continue;
      }
      // A bare name can be a reference only in first place; the well-known roots are tried before
      // the module's own values.
      if (k == 0) {
        if (c == "iso") {
          out.push_back(1);
          continue;
        }
        if (c == "itu-t" || c == "ccitt") {
          out.push_back(0);
          continue;
        }
        if (c == "joint-iso-itu-t" || c == "joint-iso-ccitt") {
          out.push_back(2);
          continue;
        }
        Resolved r = resolve(module, c, "");
        if (r.assignment && is_value(r.module, *r.assignment) &&
            oid_arcs(r.module, *r.assignment, out, depth + 1)) {
          continue;
        }
        return false;
      }
      // These names are known only directly under iso. The size check makes sure the first
      // component gave a single arc and was not a longer identifier spliced in.
      if (k == 1 && out.size() == 1 && out[0] == 1) {
        if (c == "standard") {
          out.push_back(0);
          continue;
        }
        if (c == "member-body") {
          out.push_back(2);
          continue;
        }
        if (c == "identified-organization") {
          out.push_back(3);
          continue;
        }
      }
      if (k == 1 && out.size() == 1 && out[0] == 2 && c == "ds") {
        out.push_back(5);
        continue;
      }
      return false;
    }
    return true;
  }

  bool is_oid_type(const Type& t, size_t module, int depth = 0) const {
    if (depth > 16) return false;
    if (t.kind == TypeKind::ObjectIdentifier) return true;
    // The field &id is taken for an identifier whatever class it belongs to; no lookup is made.
    if (t.kind == TypeKind::ClassField) return t.field == "&id";
    if (t.kind != TypeKind::Reference) return false;
    Resolved r = resolve(module, t.name, t.module);
    if (!r.assignment || r.assignment->kind != Assignment::Kind::Type) return false;
    return is_oid_type(r.assignment->type, r.module, depth + 1);
  }

  // The content octets of an identifier as Rust literals; false where the
  // first two arcs do not combine (an arc 2 whose second arc overflows).
  static bool oid_content(const List<uint64_t>& arcs, List<std::string>& out) {
    // The first two arcs share one number, 40 times the first plus the second. That can be undone
    // only if the first is at most 2 and, below 2, the second is at most 39.
    if (arcs.size() < 2 || arcs[0] > 2 || (arcs[0] < 2 && arcs[1] > 39)) return false;
    // The largest amount added to the second arc is 2 * 40, so this bound keeps the sum from
    // wrapping.
    if (arcs[1] > UINT64_MAX - 80) return false;
    auto put = [&](uint64_t v) {
      // Ten groups of seven bits hold any 64-bit value, so the buffer cannot be overrun.
      char digits[10];
      int n = 0;
      // Runs at least once, so that an arc of 0 still gives one octet.
      do {
        digits[n++] = static_cast<char>(v & 0x7f);
        v >>= 7;
      } while (v);
      static const char* hex = "0123456789abcdef";
      for (int k = n - 1; k >= 0; --k) {
        // The groups were gathered lowest first and go out highest first, with the top bit set on
        // all but the last. For 1.2.840 the first two arcs give 42, so 0x2a; 840 is 6 * 128 + 72,
        // so 0x86, 0x48.
        const unsigned byte = static_cast<unsigned char>(digits[k]) | (k ? 0x80u : 0u);
        out.push_back(std::string("0x") + hex[byte >> 4] + hex[byte & 15]);
      }
    };
    put(arcs[0] * 40 + arcs[1]);
    for (size_t k = 2; k < arcs.size(); ++k) put(arcs[k]);
    return true;
  }

  // `pub const NAME: Oid<'static> = Oid::new_static(&[…]);` as rustfmt lays
  // it out: a short call on the line or the next, a longer one with its
  // octets packed as many to a line as fit.
  static std::string oid_constant(const std::string& name, const List<std::string>& octets) {
    std::string list;
    for (size_t k = 0; k < octets.size(); ++k) list += (k ? ", " : "") + octets[k];
    const std::string head = "pub const " + name + ": Oid<'static> =";
    const std::string call = "Oid::new_static(&[" + list + "]);";
    // rustfmt keeps a call's arguments on one line up to 60 columns.
    if (list.size() + 2 <= 60) {
      // An octet takes four columns and its separator two, so n octets count as 6n here and up to
      // ten stay in one call.
      if (fits(head + " " + call)) return head + " " + call + "\n";
      return head + "\n    " + call + "\n";
    }
    std::string out = head + " Oid::new_static(&[\n";
    std::string line = "   ";
    for (const std::string& o : octets) {
      // Each octet adds six columns to an indent of three, so sixteen fill 99 columns and the
      // seventeenth starts a new line.
      if (!fits(line + " " + o + ",")) {
        out += line + "\n";
        line = "   ";
      }
      line += " " + o + ",";
    }
    return out + line + "\n]);\n";
  }

  // Writes a constant for each object identifier and integer that can be worked out; values of
  // other types are passed over. It also adds warnings and reserves names, so it must run once for
  // each module, before run counts the warnings.
  std::string render_values(size_t i) {
    std::string out;
    for (const Assignment& a : m_[i].assignments) {
      if (!is_value(i, a) || !a.params.empty()) continue;
      if (is_oid_type(a.type, i)) {
        List<uint64_t> arcs;
        if (!oid_arcs(i, a, arcs, 0)) {
          warn(i, a.at, "the value of " + a.name + " is not known, left out");
          continue;
        }
        std::string name = constant(i, a.name);
        std::string dotted;
        for (size_t k = 0; k < arcs.size(); ++k) dotted += (k ? "." : "") + std::to_string(arcs[k]);
        out += "\n/// `" + a.name + " ::= " + a.value + "`: " + dotted + "\n";
        // The content octets, encoded here rather than by `oid!` in the
        // user's build: a module has hundreds of identifiers, and the
        // compiler's evaluation of each text costs more than its octets.
        List<std::string> octets;
        if (!oid_content(arcs, octets)) {
          warn(i, a.at, "the value of " + a.name + " has no encoding, left out");
          continue;
        }
        out += oid_constant(name, octets);
      } else if (a.type.kind == TypeKind::Integer || integer_type(a.type, Scope{i, {}, nullptr})) {
        int64_t v = 0;
        // An integer that cannot be reduced to a number is left out without a finding, unlike an
        // identifier.
        if (!integer_value(i, a.name, v)) continue;
        out += "\n/// `" + a.name + " ::= " + a.value + "`\n";
        out += "pub const " + constant(i, a.name) + ": i64 = " + std::to_string(v) + ";\n";
      }
    }
    return out;
  }

  // Like unique, but with an underscore, as in MAX_2, and with a set of its own: Rust keeps the
  // names of types and of constants apart.
  std::string constant(size_t module, const std::string& name) {
    std::string base = constant_name(name);
    std::string out = base;
    for (int n = 2; consts_[module].count(out); ++n) out = base + "_" + std::to_string(n);
    consts_[module].insert(out);
    return out;
  }

  std::string render_module(size_t i) {
    std::string out = "//! `" + m_[i].name + "`, generated by `tlvderive asn1` from " +
                      base_name(m_[i].file) + ".\n";
    out +=
        "#![allow(\n    clippy::enum_variant_names,\n    clippy::large_enum_variant,\n"
        "    clippy::upper_case_acronyms\n)]\n\n";
    out += "#[allow(unused_imports)]\nuse tlvcore::*;\n";
    // Items come in the order they were made, so those for a module's assignments stand before the
    // ones made for types written inside others.
    for (const Item& it : items_) {
      if (it.module != i) continue;
      out += "\n" + render_item(it);
    }
    out += render_values(i);
    return out;
  }

  static std::string base_name(const std::string& path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
  }

  // Held by reference, and pointers to assignments and types inside it are kept while running, so
  // the modules must stay in place and unchanged until run returns.
  const List<Module>& m_;
  List<std::string> mod_names_;
  List<std::unordered_map<std::string, size_t>> by_name_;  // assignments of each module
  List<Names> names_;
  List<Names> consts_;
  // By module and then by assignment, the index in items_, or SIZE_MAX for none.
  List<List<size_t>> item_of_;
  // Only appended to, so an index stays valid; a reference does not once another item is made.
  List<Item> items_;
  List<Finding> findings_;
  List<std::pair<size_t, Location>> choices_;
  int expanding_ = 0;                      // parameterized types being expanded, one inside another
  List<const Assignment*> expansions_;     // which ones
  List<const Assignment*> components_of_;  // the types COMPONENTS OF has opened
};

}  // namespace gen_detail

Generated generate_rust(const List<Module>& modules) {
  // A fresh generator for each call. What it returns holds its own strings, so the modules may go
  // away afterwards.
  return gen_detail::Generator(modules).run();
}

}  // namespace asn1
}  // namespace tlv
