// The helper-attribute grammar: what may stand inside `default`, `map_err`,
// `tag_explicit`, `tag_implicit`, `size`, `range` and `error`, and the message when it is
// malformed. Readers return error values; callers turn them into stops with
// the lead-ins of the grammar.
#pragma once

#include <cstdint>
#include <utility>

#include "container/model.h"
#include "support/result.h"
#include "syntax/ast.h"

namespace tlv {

// The one expression inside a list-form attribute (`default`, `map_err`).
Result<TokenStream> read_expr_arg(const Attribute& attr);

// The class and number of `tag_explicit` / `tag_implicit`.
Result<std::pair<Asn1TagClass, uint16_t>> read_tag_arg(const Attribute& attr);
// The same over bare argument tokens.
Result<std::pair<Asn1TagClass, uint16_t>> parse_tag_args(const TokenStream& args);

// The bounds of `size(..)` (`size` true) or `range(..)`: `N`, `A..`,
// `A..=B`, `..=B`, with `MIN` and `MAX` for an open end. ASN.1's bounds are
// inclusive, so `A..B` with a number for B is refused rather than read one
// way or the other.
Result<FieldConstraint> read_constraint_arg(const Attribute& attr, bool size);

// The raw tokens inside the delimiters of a list-form attribute, unparsed;
// error "Invalid error attribute format" for the other forms.
Result<TokenStream> get_attribute_meta(const Attribute& attr);

// «E» of the decoding impls: "tlvcore::Error" without an `error` attribute,
// its tokens with one, or the stop "Invalid error attribute format: ...".
Result<TokenStream> error_type(const Container& c);

}  // namespace tlv
