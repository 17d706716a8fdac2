// The other unit (see part1.cpp): the lexer and the derives on top of the
// syntax, from the registry and the container model to the generators,
// finishing and the C ABI.
#include "../src/abi.cpp"
#include "../src/alias.cpp"
#include "../src/container/attrs.cpp"
#include "../src/container/gen_decode.cpp"
#include "../src/container/gen_der.cpp"
#include "../src/container/gen_encode.cpp"
#include "../src/container/gen_fields.cpp"
#include "../src/container/model.cpp"
#include "../src/expand/finish.cpp"
#include "../src/expand/view.cpp"
#include "../src/lib.cpp"
#include "../src/sequence.cpp"
#include "../src/set.cpp"
#include "../src/syntax/lexer.cpp"
#include "../src/tostatic.cpp"
