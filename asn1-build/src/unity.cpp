// The ASN.1 front end as one unit, compiled by build.rs.
#include "asn1/ast.cpp"
#include "asn1/ffi.cpp"
#include "asn1/lexer.cpp"
#include "asn1/parser.cpp"
#include "asn1/rust_gen.cpp"
#include "support/check.cpp"
