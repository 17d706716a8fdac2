// A recursive-descent parser of X.680 modules with the parts of X.681 and
// X.682 that real modules use: classes (their WITH SYNTAX kept as text),
// objects and object sets as written, parameter lists, table constraints.
// A parse function that meets an error records it and raises `failed_`;
// every caller returns at once, and the assignment loop skips to the
// start of the next assignment.
#include "asn1/parser.h"

#include <cstdint>
#include <cstring>
#include <utility>

namespace tlv {
namespace asn1 {
namespace parser_detail {

// The null at the end is what stops in(), which takes no length; a new word goes before it.
const char* const kStringTypes[] = {
    "UTF8String",    "PrintableString", "IA5String",     "NumericString",    "TeletexString",
    "T61String",     "VideotexString",  "GraphicString", "VisibleString",    "ISO646String",
    "GeneralString", "UniversalString", "BMPString",     "ObjectDescriptor", nullptr};
const char* const kTimeTypes[] = {"UTCTime",   "GeneralizedTime", "DATE", "TIME-OF-DAY",
                                  "DATE-TIME", "DURATION",        "TIME", nullptr};
// Words that begin a builtin type, never a class reference.
const char* const kKeywords[] = {
    "BOOLEAN",  "INTEGER",  "ENUMERATED",  "REAL",      "BIT",          "OCTET",
    "NULL",     "OBJECT",   "SEQUENCE",    "SET",       "CHOICE",       "ANY",
    "EXTERNAL", "EMBEDDED", "CHARACTER",   "INSTANCE",  "RELATIVE-OID", "DATE",
    "TIME",     "DURATION", "TIME-OF-DAY", "DATE-TIME", "OID-IRI",      "RELATIVE-OID-IRI",
    "END",      "BEGIN",    "CLASS",       nullptr};

bool in(std::string_view word, const char* const* list) {
  for (; *list; ++list) {
    if (word == *list) return true;
  }
  return false;
}

bool is_upper_start(std::string_view s) { return !s.empty() && s[0] >= 'A' && s[0] <= 'Z'; }

// An object class reference has no lower-case letter (X.681 7.1).
bool looks_like_class(std::string_view s) {
  // The keywords are excluded because INTEGER or OBJECT has no lower-case letter either. Digits
  // and hyphens pass, and so does a type name such as ID, so the result is a guess from spelling
  // that assignment() narrows by context.
  if (!is_upper_start(s) || in(s, kKeywords)) return false;
  for (char c : s) {
    if (c >= 'a' && c <= 'z') return false;
  }
  return true;
}

// One cursor, `pos_`, moves over a token list that must end with an End token. After a failure
// `failed_` stays up until recover() or module() clears it, and functions return nothing usable in
// the meantime. The nodes copy their text out of the tokens, so they do not depend on the source
// staying alive.
class Parser {
 public:
  Parser(std::string_view text, const std::string& file, List<Token> tokens, List<Finding>& errors)
      : text_(text), file_(file), t_(std::move(tokens)), errors_(errors) {}

  List<Module> run() {
    List<Module> modules;
    while (!at_end()) {
      Module m;
      // module() returns false only for a fault before or at BEGIN, where there is no assignment
      // to resume at. Modules already read are kept.
      if (!module(m)) break;
      modules.push_back(std::move(m));
      // Text after a module's END that does not start another module (an
      // annex copied along, a page footer) is no ASN.1 and is left alone.
      if (!(is_ident() && (ahead(1).is("{") || ahead(1).is("DEFINITIONS")))) {
        // The last token consumed is the module's END, so this is the offset just behind it.
        // parse_asn1() uses it to drop lexical findings in the trailing text, which would
        // otherwise count as errors of the module.
        if (!at_end()) rest_from_ = t_[pos_ - 1].offset + t_[pos_ - 1].text.size();
        break;
      }
    }
    return modules;
  }

 private:
  // ---- tokens
  const Token& cur() const { return t_[pos_]; }
  // Past the end it gives the End token, so a lookahead needs no bounds check.
  const Token& ahead(size_t n) const {
    size_t k = pos_ + n;
    return k < t_.size() ? t_[k] : t_.back();
  }
  bool at_end() const { return cur().kind == TokenKind::End; }
  bool is(std::string_view p) const { return cur().is(p); }
  bool is_ident() const { return cur().kind == TokenKind::Ident; }
  // Stays on the End token, which keeps cur() valid however often it is called.
  void bump() {
    if (!at_end()) ++pos_;
  }
  bool eat(std::string_view p) {
    if (is(p)) {
      bump();
      return true;
    }
    return false;
  }

  void fail(const Token& at, std::string message) {
    // Only the first failure is recorded; what callers report while they unwind would be a
    // consequence of it.
    if (failed_) return;
    failed_ = true;
    errors_.push_back(Finding{Finding::Level::Error, file_, at.at, std::move(message)});
  }
  std::string found() const {
    if (at_end()) return "the end of the file";
    return "'" + std::string(cur().text) + "'";
  }
  bool expect(std::string_view p, const char* what) {
    if (eat(p)) return true;
    fail(cur(), std::string("expected ") + what + ", found " + found());
    return false;
  }
  // Keywords are Ident tokens too and are accepted. On failure the result is empty, so the caller
  // has to look at `failed_`.
  std::string ident(const char* what) {
    if (!is_ident()) {
      fail(cur(), std::string("expected ") + what + ", found " + found());
      return {};
    }
    std::string s(cur().text);
    bump();
    return s;
  }

  // Source text from token `from` to the last token consumed.
  std::string text_since(size_t from) const {
    // Nothing consumed since `from` gives an empty text. The first test also guards the index
    // `pos_ - 1` below.
    if (pos_ == 0 || from >= pos_) return {};
    const Token& last = t_[pos_ - 1];
    // Cut from the source itself, so comments and line breaks between the tokens stay, unlike in
    // spaced_since().
    size_t start = t_[from].offset;
    size_t end = last.offset + last.text.size();
    return std::string(text_.substr(start, end - start));
  }

  // Tokens joined by single spaces, from `from` to the last consumed, with
  // none inside brackets, before a comma and around the range dots.
  std::string spaced_since(size_t from) const {
    // Layout and comments vanish, so the same tokens give the same text: "{ iso(1)  member-body(2)
    // 840 }" becomes "{iso(1) member-body(2) 840}".
    std::string out;
    for (size_t k = from; k < pos_; ++k) {
      if (k > from && !tight(t_[k - 1], t_[k])) out += ' ';
      out += t_[k].text;
    }
    return out;
  }

  static bool tight(const Token& before, const Token& t) {
    for (const char* p : {",", ")", "]", "}", ".", "..", "]]"}) {
      if (t.is(p)) return true;
    }
    for (const char* p : {"(", "[", "{", ".", "..", "@", "[["}) {
      if (before.is(p)) return true;
    }
    // Keeps the two halves of a component relation together, as in "{Set}{@id}".
    if (t.is("{") && before.is("}")) return true;
    // "INTEGER (0..5)" becomes "INTEGER(0..5)", while "SIZE (1..4)" keeps its space.
    if (t.is("(") && before.kind == TokenKind::Ident && !before.is("SIZE") && !before.is("FROM")) {
      return true;
    }
    return before.is("-") && t.kind == TokenKind::Number;
  }

  // Skips a balanced group starting at an opening delimiter.
  void skip_group() {
    // Expects the cursor on an opening delimiter and leaves it behind the matching one. The
    // reference stays valid because the token list does not change during parsing; an unclosed
    // group is reported at its opening, not at the end of the file. "[[" is a single token and
    // counts as one level.
    const Token& open = cur();
    int depth = 0;
    do {
      if (is("{") || is("(") || is("[") || is("[[")) {
        ++depth;
      } else if (is("}") || is(")") || is("]") || is("]]")) {
        --depth;
      }
      if (at_end()) {
        fail(open, "unclosed '" + std::string(open.text) + "'");
        return;
      }
      bump();
    } while (depth > 0);
  }

  // ---- module
  bool module(Module& m) {
    // Clears what an earlier module may have left, as fail() is silent while the flag is up.
    failed_ = false;
    m.file = file_;
    m.at = cur().at;
    m.name = ident("a module name");
    if (failed_) return false;
    if (is("{")) {
      size_t from = pos_;
      skip_group();
      m.oid = spaced_since(from);
    }
    if (!expect("DEFINITIONS", "DEFINITIONS")) return false;
    // The loop takes the tag default and EXTENSIBILITY IMPLIED in either order; of two tag
    // defaults the last holds. `continue` passes over the TAGS word that only the tag defaults
    // need.
    for (;;) {
      if (eat("EXPLICIT")) {
        m.tagging = TagDefault::Explicit;
      } else if (eat("IMPLICIT")) {
        m.tagging = TagDefault::Implicit;
      } else if (eat("AUTOMATIC")) {
        m.tagging = TagDefault::Automatic;
      } else if (eat("EXTENSIBILITY")) {
        if (!expect("IMPLIED", "IMPLIED after EXTENSIBILITY")) return false;
        m.extensibility_implied = true;
        continue;
      } else {
        break;
      }
      if (!expect("TAGS", "TAGS")) return false;
    }
    if (!expect("::=", "'::='") || !expect("BEGIN", "BEGIN")) return false;
    if (eat("EXPORTS")) {
      if (eat("ALL")) {
        m.exports_all = true;
      } else {
        m.exports_all = false;
        while (!at_end() && !is(";")) {
          // Only identifiers are kept, so "A, B{}" exports A and B.
          if (is_ident()) m.exports.push_back(std::string(cur().text));
          bump();
        }
      }
      expect(";", "';' after EXPORTS");
      if (failed_) recover();
    }
    if (eat("IMPORTS")) {
      imports(m);
      // A fault in IMPORTS costs the rest of that section only: the imports already stored remain,
      // and parsing resumes at an assignment.
      if (failed_) recover();
    }
    while (!at_end() && !is("END")) {
      size_t before = pos_;
      Assignment a;
      assignment(a);
      if (failed_) {
        recover();
      } else {
        m.assignments.push_back(std::move(a));
      }
      // Guarantees progress. For "5 ::= x" the name fails at "5" and recover() finds the same "5"
      // as the start of the line; without this step the loop would not end.
      if (pos_ == before) bump();
    }
    if (!eat("END")) {
      // The flag must be down or fail() would drop this finding. The module is still returned,
      // with the assignments read so far.
      failed_ = false;
      fail(cur(), "module " + m.name + " has no END");
    }
    failed_ = false;
    return true;
  }

  // Skips to the start of the next assignment: the first token of the line
  // before the next "::=", or END.
  void recover() {
    failed_ = false;
    size_t from = pos_;
    for (size_t k = from; k < t_.size(); ++k) {
      // END counts here when it is the last token or when DEFINITIONS stands two tokens on, as in
      // "END Next DEFINITIONS".
      if (t_[k].is("END") && t_[k].kind == TokenKind::Ident &&
          (k + 1 >= t_.size() || t_[k + 1].kind == TokenKind::End ||
           (t_[k + 1].kind == TokenKind::Ident && t_[k + 1].at.line > t_[k].at.line &&
            k + 2 < t_.size() && t_[k + 2].is("DEFINITIONS")) ||
           (k + 2 < t_.size() && t_[k + 2].is("DEFINITIONS")))) {
        pos_ = k;
        return;
      }
      if (t_[k].is("::=") && k >= 1) {
        // Walks back from "::=" over the tokens on the line of the one before it: for "version
        // INTEGER ::= 1" it lands on "version".
        size_t start = k - 1;
        uint32_t line = t_[k - 1].at.line;
        while (start > 0 && t_[start - 1].at.line == line) --start;
        // Tokens before the point of failure are not read again, which could otherwise repeat the
        // same fault forever.
        if (start < from) start = from;
        // Equal when the failure was at this very "::=". Nothing in front of it can be resumed, so
        // the search goes on to the next one.
        if (start < k) {
          pos_ = start;
          return;
        }
      }
    }
    // No further assignment: the cursor goes to the End token, which stops the loop in module().
    pos_ = t_.size() - 1;
  }

  // Each round reads one "a, b FROM Module" clause, and an import is stored only once its clause
  // is complete.
  void imports(Module& m) {
    while (!failed_ && !at_end() && !is(";")) {
      Import imp;
      imp.at = cur().at;
      for (;;) {
        imp.symbols.push_back(ident("an imported symbol"));
        if (failed_) return;
        if (is("{")) {
          // The empty braces of a parameterized symbol are consumed and leave no trace in the
          // Import.
          if (ahead(1).is("}")) {
            bump();
            bump();
          } else {
            fail(cur(), "expected '{}' after a parameterized import");
            return;
          }
        }
        if (!eat(",")) break;
      }
      if (!expect("FROM", "FROM or ',' in IMPORTS")) return;
      imp.module = ident("a module name after FROM");
      if (failed_) return;
      if (is("{")) {
        size_t from = pos_;
        skip_group();
        imp.module_oid = spaced_since(from);
      } else if (is_ident() && !is_upper_start(cur().text) && !ahead(1).is(",") &&
                 !ahead(1).is("FROM") && !ahead(1).is("{")) {
        // A lower-case word after the module name may be its identifier or the first symbol of the
        // next clause. A symbol is followed by ",", "FROM" or "{", so in "FROM M id-m;" the word
        // belongs to M, but in "FROM M algo FROM N" it does not.
        imp.module_oid = std::string(cur().text);
        bump();
      }
      if (eat("WITH")) {
        if (!eat("SUCCESSORS") && !eat("DESCENDANTS")) {
          fail(cur(), "expected SUCCESSORS or DESCENDANTS after WITH");
          return;
        }
      }
      m.imports.push_back(std::move(imp));
    }
    expect(";", "';' at the end of IMPORTS");
  }

  // ---- assignments
  void assignment(Assignment& a) {
    // The case of the name and what stands before "::=" choose the kind. "Name ::=" opens a type
    // or class; with a governor in between, "name Type ::=" is a value and "Name Type ::=" a value
    // set, and a governor spelled like a class makes them an object and an object set.
    size_t from = pos_;
    a.at = cur().at;
    a.name = ident("an assignment");
    if (failed_) return;
    if (is("{")) params(a);
    if (failed_) return;
    bool upper = is_upper_start(a.name);
    if (eat("::=")) {
      if (!upper) {
        fail(t_[from], "a value assignment needs a type: " + a.name + " Type ::= value");
        return;
      }
      if (is("CLASS")) {
        a.kind = Assignment::Kind::Class;
        class_body(a);
      } else if (looks_like_class(a.name) && is_ident() && looks_like_class(cur().text) &&
                 !ahead(1).is(".") && !ahead(1).is("{") && !ahead(1).is("(")) {
        a.kind = Assignment::Kind::Class;  // another name for a class
        a.type.kind = TypeKind::Reference;
        a.type.name = std::string(cur().text);
        a.type.at = cur().at;
        bump();
      } else {
        // An all-capital name can still be a type: in "ID ::= OBJECT IDENTIFIER" the word OBJECT
        // is a keyword, so the class branch above does not take it.
        a.kind = Assignment::Kind::Type;
        type(a.type);
      }
      a.text = text_since(from);
      return;
    }
    // Taken as a class only when "::=" follows directly; a governor with a constraint, a field or
    // parameters goes through type().
    bool governor_is_class = is_ident() && looks_like_class(cur().text) && ahead(1).is("::=");
    if (governor_is_class) {
      a.type.kind = TypeKind::Reference;
      a.type.name = std::string(cur().text);
      a.type.at = cur().at;
      bump();
      a.kind = upper ? Assignment::Kind::ObjectSet : Assignment::Kind::Object;
    } else {
      type(a.type);
      a.kind = upper ? Assignment::Kind::ValueSet : Assignment::Kind::Value;
    }
    if (failed_) return;
    if (!expect("::=", "'::='")) return;
    size_t value_from = pos_;
    // value() checks the form and moves the cursor; the value itself is kept as the spaced text of
    // the tokens it passed.
    value();
    if (failed_) return;
    a.value = spaced_since(value_from);
    // An object's governor may be a type whose name has no lower-case
    // letter (ID ::= OBJECT IDENTIFIER): the components are kept for both.
    if ((a.kind == Assignment::Kind::Value || a.kind == Assignment::Kind::Object) &&
        t_[value_from].is("{")) {
      oid_components(value_from, a.oid);
    }
    a.text = text_since(from);
  }

  void params(Assignment& a) {
    // Reads "{INTEGER : max, T}" as two parameters: governor "INTEGER" with name "max", then an
    // empty governor with name "T".
    bump();  // {
    for (;;) {
      Parameter p;
      p.at = cur().at;
      size_t from = pos_;
      // Finds the end of the governor or name first, since only the token there tells which it
      // was. Nested groups are skipped whole because their commas do not separate parameters.
      while (!failed_ && !at_end() && !is(":") && !is(",") && !is("}")) {
        if (is("{")) {
          skip_group();
        } else {
          bump();
        }
      }
      if (failed_) return;
      if (eat(":")) {
        std::string governor;
        // `k + 1 < pos_` leaves out the colon that eat() has just consumed.
        for (size_t k = from; k + 1 < pos_; ++k) {
          if (!governor.empty()) governor += ' ';
          governor += t_[k].text;
        }
        p.governor = governor;
        p.name = ident("a parameter name");
      } else if (pos_ == from + 1 && t_[from].kind == TokenKind::Ident) {
        p.name = std::string(t_[from].text);
      } else {
        fail(t_[from], "expected a parameter, Governor : Name or Name");
      }
      if (failed_) return;
      a.params.push_back(std::move(p));
      if (eat(",")) continue;
      expect("}", "',' or '}' in the parameter list");
      return;
    }
  }

  void class_body(Assignment& a) {
    bump();  // CLASS
    if (!expect("{", "'{' after CLASS")) return;
    while (!failed_ && !is("}")) {
      if (cur().kind != TokenKind::Field) {
        fail(cur(), "expected a field of the class (&name), found " + found());
        return;
      }
      size_t from = pos_;
      // The letter after "&" tells the kinds apart: "&id" may have a type to read, "&Type" has
      // none.
      bool value_field = cur().text.size() > 1 && !is_upper_start(cur().text.substr(1));
      bump();
      Type field_type;
      // type() stops at UNIQUE, OPTIONAL or DEFAULT, and the loop below takes those words as part
      // of the field's text. A field typed by another field, "&value &Type", is no identifier here
      // and keeps the default Type.
      if (value_field && is_ident() && !is("UNIQUE") && !is("OPTIONAL") && !is("DEFAULT")) {
        type(field_type);
        if (failed_) return;
      }
      while (!failed_ && !at_end() && !is(",") && !is("}")) {
        if (is("{") || is("(")) {
          skip_group();
        } else {
          bump();
        }
      }
      if (failed_) return;
      // Both lists get one entry per field, so an index means the same field in each. A field
      // without a readable type has a default Type in the second.
      a.class_fields.push_back(spaced_since(from));
      a.class_field_types.push_back(std::move(field_type));
      if (!eat(",")) break;
    }
    if (!expect("}", "'}' at the end of the class")) return;
    if (is("WITH") && ahead(1).is("SYNTAX")) {
      bump();
      bump();
      if (!is("{")) {
        fail(cur(), "expected '{' after WITH SYNTAX");
        return;
      }
      size_t from = pos_;
      skip_group();
      // A class has no value of its own; `value` carries the braces of WITH SYNTAX.
      a.value = spaced_since(from);
    }
  }

  // A value as written: braces, a signed number, a string, a reference,
  // a CHOICE value (name : value) or an open type value (Type : value).
  void value() {
    // `depth_` is shared with type(), so values and types nested in one another count against one
    // limit. It is lowered on the failing path too, so that recovery starts again from the right
    // depth.
    if (++depth_ > kMaxDepth) {
      fail(cur(), "value nested too deeply");
      --depth_;
      return;
    }
    value_inner();
    --depth_;
  }

  void value_inner() {
    // Braced contents are checked for balance only. skip_group() loops instead of recursing, so
    // nested braces do not add to `depth_`.
    if (is("{")) {
      skip_group();
      return;
    }
    if (is("-")) {
      bump();
      // The lexer makes unsigned numbers, so a sign and a fraction are separate tokens: "-1.5"
      // arrives as "-", "1", "." and "5".
      if (cur().kind != TokenKind::Number) {
        fail(cur(), "expected a number after '-', found " + found());
        return;
      }
      bump();
      if (is(".") && ahead(1).kind == TokenKind::Number) {
        bump();
        bump();
      }
      return;
    }
    switch (cur().kind) {
      case TokenKind::Number:
        bump();
        if (is(".") && ahead(1).kind == TokenKind::Number) {  // a REAL
          bump();
          bump();
        }
        return;
      case TokenKind::CString:
      case TokenKind::BString:
      case TokenKind::HString:
        bump();
        return;
      case TokenKind::Ident:
        // A capitalised word is a value only as one of these literals, as the type in "Type :
        // value" or as the module in "Module.value". Anything else is more likely a type in the
        // wrong place and is refused.
        if (is_upper_start(cur().text) && !is("TRUE") && !is("FALSE") && !is("NULL") &&
            !is("MIN") && !is("MAX") && !is("PLUS-INFINITY") && !is("MINUS-INFINITY") &&
            !ahead(1).is(":") && !ahead(1).is(".")) {
          fail(cur(), "expected a value, found " + found());
          return;
        }
        bump();
        while (is(".") &&
               (ahead(1).kind == TokenKind::Ident || ahead(1).kind == TokenKind::Field)) {
          bump();
          bump();
        }
        if (is("{")) skip_group();  // a parameterized value or object
        if (is(":")) {
          bump();
          // Recursion handles chains: "a : b : 5" enters value() three times, once for each part.
          value();
        }
        return;
      default:
        fail(cur(), "expected a value, found " + found());
    }
  }

  // {id-pkix 1} or {iso(1) member-body(2) 840} as component texts.
  void oid_components(size_t from, List<std::string>& out) {
    // Must run right after value() has consumed the braces, while the token before the cursor is
    // still the closing one.
    size_t end = pos_ - 1;  // the closing brace
    for (size_t k = from + 1; k < end; ++k) {
      const Token& t = t_[k];
      if (t.kind == TokenKind::Number) {
        out.push_back(std::string(t.text));
      } else if (t.kind == TokenKind::Ident) {
        std::string s(t.text);
        if (k + 2 < end && t_[k + 1].is(".") && t_[k + 2].kind == TokenKind::Ident) {
          s = std::string(t_[k + 2].text);  // Module.value
          // Stops on the last token used; the loop's own increment moves past it.
          k += 2;
        }
        // "iso(1)" is four tokens and becomes one component with its number.
        if (k + 3 <= end && t_[k + 1].is("(") && t_[k + 3].is(")")) {
          s += "(" + std::string(t_[k + 2].text) + ")";
          k += 3;
        }
        out.push_back(s);
      } else {
        // A partial list would pass for an identifier. In "{a 1, b 2}" the comma discards the "a"
        // and "1" already collected, and `oid` stays empty.
        out.clear();  // not an OBJECT IDENTIFIER value
        return;
      }
    }
  }

  // ---- types
  void tag(Type& t) {
    Tag tag;
    tag.at = cur().at;
    bump();  // [
    if (eat("UNIVERSAL")) {
      tag.cls = TagClass::Universal;
    } else if (eat("APPLICATION")) {
      tag.cls = TagClass::Application;
    } else if (eat("PRIVATE")) {
      tag.cls = TagClass::Private;
    }
    if (cur().kind == TokenKind::Number) {
      std::string_view digits = cur().text;
      uint64_t n = 0;
      for (char c : digits) {
        n = n * 10 + uint64_t(c - '0');
        // Stopping here keeps `n` from overflowing: before each step it is at most 4294967295, and
        // ten times that fits 64 bits. 4294967295 is accepted, 4294967296 refused.
        if (n > 0xffffffffu) break;
      }
      if (n > 0xffffffffu) {
        fail(cur(), "tag number too large");
        return;
      }
      tag.number = uint32_t(n);
      bump();
    } else if (is_ident() && !is_upper_start(cur().text)) {
      // `number` stays 0; a non-empty `number_ref` is what marks the tag as named by a reference.
      tag.number_ref = std::string(cur().text);
      bump();
    } else {
      fail(cur(), "expected a tag number, found " + found());
      return;
    }
    if (!expect("]", "']' after the tag number")) return;
    // Without either word `mode` remains Default, which keeps "not written" apart from an explicit
    // choice.
    if (eat("IMPLICIT")) {
      tag.mode = TagMode::Implicit;
    } else if (eat("EXPLICIT")) {
      tag.mode = TagMode::Explicit;
    }
    t.tags.push_back(tag);
  }

  // Nesting deeper than any real module keeps hostile input off the stack.
  static constexpr int kMaxDepth = 24;

  void type(Type& t) {
    size_t from = pos_;
    t.at = cur().at;
    // Every nested type comes through here, so 24 levels pass and the next one fails before it
    // recurses further.
    if (++depth_ > kMaxDepth) {
      fail(cur(), "type nested too deeply");
      --depth_;
      return;
    }
    type_inner(t, from);
    --depth_;
  }

  void type_inner(Type& t, size_t from) {
    // Tags are read from left to right, which gives the outermost-first order of `tags`.
    while (is("[")) {
      tag(t);
      if (failed_) return;
    }
    builtin_or_reference(t);
    if (failed_) return;
    // In "SEQUENCE OF INTEGER (0..5)" the nested type() call has already taken the parentheses, so
    // the range belongs to INTEGER and not to the list.
    while (is("(")) {
      constraint(t);
      if (failed_) return;
    }
    // Covers the tags and constraints as well, since `from` was taken before them. It stays empty
    // when the type failed.
    t.text = text_since(from);
  }

  void builtin_or_reference(Type& t) {
    if (!is_ident()) {
      fail(cur(), "expected a type, found " + found());
      return;
    }
    // Copied, because the branches still need the word after bump() has moved the cursor. The
    // keywords are tested first; what is left over is a selection, a field or a reference.
    std::string word(cur().text);
    auto simple = [&](TypeKind kind) {
      t.kind = kind;
      t.name = word;
      bump();
    };
    if (word == "BOOLEAN") return simple(TypeKind::Boolean);
    if (word == "NULL") return simple(TypeKind::Null);
    if (word == "REAL") return simple(TypeKind::Real);
    if (word == "RELATIVE-OID") return simple(TypeKind::RelativeOid);
    if (word == "EXTERNAL" || word == "OID-IRI" || word == "RELATIVE-OID-IRI") {
      return simple(TypeKind::External);
    }
    if (in(word, kStringTypes)) return simple(TypeKind::CharString);
    if (in(word, kTimeTypes)) return simple(TypeKind::Time);
    if (word == "INTEGER") {
      simple(TypeKind::Integer);
      if (is("{")) named_numbers(t, false);
      return;
    }
    if (word == "ENUMERATED") {
      simple(TypeKind::Enumerated);
      if (!is("{")) {
        fail(cur(), "expected '{' after ENUMERATED, found " + found());
        return;
      }
      named_numbers(t, true);
      return;
    }
    if (word == "BIT" || word == "OCTET" || word == "CHARACTER") {
      bump();
      if (!expect("STRING", "STRING")) return;
      t.name = word + " STRING";
      t.kind = word == "BIT"     ? TypeKind::BitString
               : word == "OCTET" ? TypeKind::OctetString
                                 : TypeKind::External;
      // Only BIT STRING may name its bits. After OCTET STRING a brace is left unread, and the
      // caller reports it.
      if (word == "BIT" && is("{")) named_numbers(t, false);
      return;
    }
    if (word == "OBJECT") {
      bump();
      if (!expect("IDENTIFIER", "IDENTIFIER after OBJECT")) return;
      t.kind = TypeKind::ObjectIdentifier;
      t.name = "OBJECT IDENTIFIER";
      return;
    }
    if (word == "EMBEDDED") {
      bump();
      if (!expect("PDV", "PDV after EMBEDDED")) return;
      t.kind = TypeKind::External;
      t.name = "EMBEDDED PDV";
      return;
    }
    if (word == "INSTANCE") {
      bump();
      if (!expect("OF", "OF after INSTANCE")) return;
      t.kind = TypeKind::External;
      t.name = "INSTANCE OF " + ident("a class");
      return;
    }
    if (word == "ANY") {
      simple(TypeKind::Any);
      if (eat("DEFINED")) {
        if (!expect("BY", "BY after ANY DEFINED")) return;
        t.defined_by = ident("a component name after ANY DEFINED BY");
      }
      return;
    }
    if (word == "CHOICE") {
      simple(TypeKind::Choice);
      components(t, true);
      return;
    }
    if (word == "SEQUENCE" || word == "SET") {
      bool seq = word == "SEQUENCE";
      bump();
      // The brace alone decides between a structure and a list; without one, an optional size and
      // then OF must follow.
      if (is("{")) {
        t.kind = seq ? TypeKind::Sequence : TypeKind::Set;
        t.name = word;
        components(t, false);
        return;
      }
      t.kind = seq ? TypeKind::SequenceOf : TypeKind::SetOf;
      t.name = word + " OF";
      // Accepts "SEQUENCE SIZE (1..5) OF" without outer parentheses; the branch below takes
      // "SEQUENCE (SIZE (1..5)) OF". Both store the constraint on the list itself. The text here
      // keeps the word SIZE, which interpret() looks for first.
      if (is("SIZE")) {
        size_t from = pos_;
        Constraint c;
        c.at = cur().at;
        bump();
        if (!is("(")) {
          fail(cur(), "expected '(' after SIZE");
          return;
        }
        skip_group();
        if (failed_) return;
        c.text = spaced_since(from);
        interpret(c, from);
        t.constraints.push_back(std::move(c));
      } else if (is("(")) {
        constraint(t);
        if (failed_) return;
      }
      if (!expect("OF", "OF or '{'")) return;
      // In "SEQUENCE OF item Item" the lower-case word names the element. With "<" behind it, it
      // starts a selection type and is left for type().
      if (is_ident() && !is_upper_start(cur().text) && !ahead(1).is("<")) {
        t.element_name = std::string(cur().text);
        bump();
      }
      Type element;
      type(element);
      t.element.push_back(std::move(element));
      return;
    }
    // A selection type: alternative < Type.
    if (!is_upper_start(word) && ahead(1).is("<")) {
      // `name` holds the chosen alternative, and the type it is taken from becomes the single
      // entry of `element`.
      t.kind = TypeKind::Selection;
      t.name = word;
      bump();
      bump();
      Type of;
      type(of);
      t.element.push_back(std::move(of));
      return;
    }
    // A type field of an object: object.&Type.
    if (!is_upper_start(word) && ahead(1).is(".") && ahead(2).kind == TokenKind::Field) {
      t.kind = TypeKind::ClassField;
      t.name = word;
      bump();
      while (is(".") && ahead(1).kind == TokenKind::Field) {
        bump();
        // "obj.&a.&b" ends with `name` "obj" and `field` "&a.&b".
        if (!t.field.empty()) t.field += ".";
        t.field += std::string(cur().text);
        bump();
      }
      return;
    }
    if (!is_upper_start(word)) {
      fail(cur(), "expected a type, found the value reference '" + word + "'");
      return;
    }
    t.kind = TypeKind::Reference;
    t.name = word;
    bump();
    // Only a dot with an identifier behind it qualifies a name; a dot before a field is left for
    // the class field test further down.
    if (is(".") && ahead(1).kind == TokenKind::Ident) {
      bump();
      t.module = t.name;
      t.name = std::string(cur().text);
      bump();
    }
    if (is("{")) actuals(t);
    if (failed_) return;
    if (is(".") && ahead(1).kind == TokenKind::Field) {
      // The kind changes but the name stays: "CLASS.&id" gives `name` "CLASS" and `field` "&id".
      t.kind = TypeKind::ClassField;
      while (is(".") && ahead(1).kind == TokenKind::Field) {
        bump();
        if (!t.field.empty()) t.field += ".";
        t.field += std::string(cur().text);
        bump();
      }
    }
  }

  void actuals(Type& t) {
    bump();  // {
    for (;;) {
      size_t from = pos_;
      if (is("{")) {
        skip_group();
        // A default Type stands in for an actual that is not a type, so `actuals` and
        // `actual_texts` keep equal length. "Foo{INTEGER, 5, {Set}}" stores INTEGER and two
        // defaults beside the texts "INTEGER", "5" and "{Set}".
        t.actuals.push_back(Type{});
      } else if (is_ident() && (is_upper_start(cur().text) || ahead(1).is("<"))) {
        Type a;
        type(a);
        t.actuals.push_back(std::move(a));
      } else if (is("[")) {
        Type a;
        type(a);
        t.actuals.push_back(std::move(a));
      } else {
        value();
        t.actuals.push_back(Type{});
      }
      // One check for all four branches, before a text is stored without its matching actual.
      if (failed_) return;
      t.actual_texts.push_back(spaced_since(from));
      if (eat(",")) continue;
      expect("}", "',' or '}' after an actual parameter");
      return;
    }
  }

  void named_numbers(Type& t, bool enumerated) {
    bump();  // {
    while (!failed_ && !is("}")) {
      NamedNumber n;
      n.at = cur().at;
      if (eat("...")) {
        t.extensible = true;
        if (eat("!")) value();
        // The marker goes in as an entry without a name, which preserves its place: "{a(0), ...,
        // b}" gives "a", "" and "b", and what follows the empty name is an extension.
        t.named.push_back(n);
      } else {
        n.name = ident(enumerated ? "an enumeration item" : "a named number");
        if (failed_) return;
        if (eat("(")) {
          // The sign is part of the stored text: "( - 1 )" gives "-1". The value stays a string
          // because it may be a reference.
          size_t from = pos_;
          if (is("-")) bump();
          if (cur().kind == TokenKind::Number || is_ident()) {
            bump();
          } else {
            fail(cur(), "expected a number or a value reference, found " + found());
            return;
          }
          n.value = spaced_since(from);
          n.has_value = true;
          if (!expect(")", "')'")) return;
        } else if (!enumerated) {
          // An enumeration item may go without a number and then has `has_value` false; a named
          // number or named bit may not.
          fail(cur(), "expected '(' and the number of " + n.name);
          return;
        }
        t.named.push_back(std::move(n));
      }
      if (!eat(",")) break;
    }
    expect("}", "',' or '}' in the list of named numbers");
  }

  void components(Type& t, bool choice) {
    if (!expect("{", choice ? "'{' after CHOICE" : "'{'")) return;
    bool extension = false;
    uint32_t groups = 0;
    while (!failed_ && !is("}")) {
      if (eat("...")) {
        t.extensible = true;
        // Each marker flips the state, so in "{a, ..., b, ..., c}" only "b" is an extension and
        // "c" belongs to the root again.
        extension = !extension;
        if (eat("!")) {
          // An exception after "!" may be "Type : value". The type is parsed only to get past it,
          // and bump() then takes the colon; neither part is stored.
          if (is_ident() && is_upper_start(cur().text) && ahead(1).is(":")) {
            Type ignored;
            type(ignored);
            bump();
          }
          value();
        }
      } else if (is("[[")) {
        bump();
        // Counted before use, so the first group is 1 and 0 remains free for components outside a
        // group.
        ++groups;
        // A version number, as in "[[2: a A ]]", is passed over and not kept.
        if (cur().kind == TokenKind::Number && ahead(1).is(":")) {
          bump();
          bump();
        }
        for (;;) {
          component(t, choice, true, groups);
          if (failed_) return;
          if (!eat(",")) break;
        }
        if (!expect("]]", "']]' at the end of the extension addition group")) return;
      } else {
        component(t, choice, extension, 0);
      }
      if (failed_) return;
      if (!eat(",")) break;
    }
    expect("}", choice ? "',' or '}' between the alternatives" : "',' or '}' between components");
  }

  void component(Type& t, bool choice, bool extension, uint32_t group) {
    Component c;
    c.at = cur().at;
    c.extension = extension;
    c.group = group;
    // Stored without a name, as a reference to the type whose components are meant; they are not
    // expanded here.
    if (!choice && is("COMPONENTS") && ahead(1).is("OF")) {
      bump();
      bump();
      c.kind = Component::Kind::ComponentsOf;
      type(c.type);
      t.components.push_back(std::move(c));
      return;
    }
    if (!is_ident() || is_upper_start(cur().text)) {
      fail(cur(), std::string("expected the name of ") +
                      (choice ? "an alternative" : "a component") + ", found " + found());
      return;
    }
    c.name = std::string(cur().text);
    bump();
    type(c.type);
    if (failed_) return;
    // An alternative of a CHOICE cannot be optional or have a default. Either word is left unread,
    // and components() reports it where it expects "," or "}".
    if (!choice) {
      if (eat("OPTIONAL")) {
        c.optional = true;
      } else if (eat("DEFAULT")) {
        size_t from = pos_;
        value();
        if (failed_) return;
        c.has_default = true;
        c.default_text = spaced_since(from);
      }
    }
    t.components.push_back(std::move(c));
  }

  void constraint(Type& t) {
    Constraint c;
    c.at = cur().at;
    size_t from = pos_;
    skip_group();
    if (failed_) return;
    // Without the outer parentheses.
    size_t saved = pos_;
    // spaced_since() ends at the last token consumed, so the cursor steps back over the closing
    // parenthesis for this one call: "(0..5)" yields "0..5". It must be restored before
    // interpret(), which reads as far as `pos_`.
    pos_ = saved - 1;
    c.text = spaced_since(from + 1);
    pos_ = saved;
    interpret(c, from + 1);
    t.constraints.push_back(std::move(c));
  }

  // Reads SIZE, a value range and a table constraint out of the tokens
  // from `from`; the rest stays text.
  void interpret(Constraint& c, size_t from) {
    // Runs after the tokens are consumed and reports no errors: whatever it cannot read leaves the
    // fields at their defaults beside the text.
    size_t k = from;
    if (t_[k].is("SIZE")) {
      c.size = true;
      ++k;
      if (t_[k].is("(")) ++k;
    }
    // Indexing without ahead() stays in range because each test runs only after the token before
    // it matched something other than End.
    if (t_[k].is("{") && t_[k + 1].kind == TokenKind::Ident && t_[k + 2].is("}")) {
      c.table = true;
      c.table_set = std::string(t_[k + 1].text);
      if (t_[k + 3].is("{") && t_[k + 4].is("@")) {
        // Starts behind the "@", so "{Set}{@a.b}" gives `table_set` "Set" and `table_key` "a.b".
        size_t j = k + 5;
        while (j < pos_ && !t_[j].is("}")) {
          c.table_key += t_[j].text;
          ++j;
        }
      }
      return;
    }
    // Reads one end of a range and moves `j` past it. MIN and MAX succeed with `finite` false and
    // leave the value alone; false means the form is not understood.
    auto bound = [&](size_t& j, bool& finite, int64_t& value) -> bool {
      bool negative = false;
      if (t_[j].is("MIN") || t_[j].is("MAX")) {
        finite = false;
        ++j;
        return true;
      }
      if (t_[j].is("-")) {
        negative = true;
        ++j;
      }
      // Eighteen digits fit int64_t whatever they are, so the sum below cannot overflow. A longer
      // number leaves the constraint without a range.
      if (t_[j].kind != TokenKind::Number || t_[j].text.size() > 18) return false;
      int64_t v = 0;
      for (char ch : t_[j].text) v = v * 10 + (ch - '0');
      value = negative ? -v : v;
      finite = true;
      ++j;
      return true;
    };
    size_t j = k;
    bool lf = false, uf = false;
    int64_t lo = 0, hi = 0;
    if (!bound(j, lf, lo)) return;
    if (t_[j].is("..")) {
      ++j;
      if (!bound(j, uf, hi)) return;
    } else {
      // A single value is a range of one: "SIZE (4)" gives 4 to 4.
      uf = lf;
      hi = lo;
    }
    // The range must be the whole constraint or be followed by a comma, as in "0..5, ...". For
    // "0..5 | 9" the next token is "|", and recording 0 to 5 would wrongly exclude 9.
    if (!(t_[j].is(")") || t_[j].is(","))) return;
    // Written together at the end, so an attempt given up halfway leaves no half-set range.
    c.has_range = true;
    c.lower_finite = lf;
    c.upper_finite = uf;
    c.lower = lo;
    c.upper = hi;
  }

  std::string_view text_;
  const std::string& file_;
  List<Token> t_;
  List<Finding>& errors_;
  size_t pos_ = 0;
  bool failed_ = false;
  int depth_ = 0;

 public:
  // The initial maximum lies beyond any offset, so every lexical finding is kept unless run() sets
  // a real one.
  size_t rest_from_ = SIZE_MAX;  // where the text after the last module starts
};

}  // namespace parser_detail

ParseOutput parse_asn1(std::string_view text, const std::string& file) {
  ParseOutput out;
  LexOutput lexed = lex_asn1(text, file);
  List<Finding> lex_errors = std::move(lexed.errors);
  List<size_t> lex_offsets = std::move(lexed.error_offsets);
  // The parser writes its findings into `out.errors` by reference. They are moved aside after
  // run(), so that the lexical ones can be filtered and put in front.
  parser_detail::Parser parser(text, file, std::move(lexed.tokens), out.errors);
  out.modules = parser.run();
  List<Finding> parse_errors = std::move(out.errors);
  out.errors.clear();
  for (size_t k = 0; k < lex_errors.size(); ++k) {
    // Findings in the text behind the last module are dropped, as that text is not parsed.
    if (lex_offsets[k] < parser.rest_from_) out.errors.push_back(std::move(lex_errors[k]));
  }
  for (Finding& f : parse_errors) out.errors.push_back(std::move(f));
  // In source order, each line's findings by column.
  for (size_t i = 1; i < out.errors.size(); ++i) {
    // Insertion sort. Stopping at an equal place keeps it stable, so a lexical finding stays ahead
    // of a parse finding at the same column.
    for (size_t j = i; j > 0; --j) {
      const Location& a = out.errors[j - 1].at;
      const Location& b = out.errors[j].at;
      if (a.line < b.line || (a.line == b.line && a.column <= b.column)) break;
      std::swap(out.errors[j - 1], out.errors[j]);
    }
  }
  return out;
}

}  // namespace asn1
}  // namespace tlv
