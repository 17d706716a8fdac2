// The ASN.1 front end behind a C ABI, for the build-script crate
// tlvcore-asn1-build: file names in, one Rust file and a report out.
#pragma once

#include <cstddef>

extern "C" {

// Reads the `count` ASN.1 files of `paths`, given together, and writes the
// Rust for all their modules into the one file `out_path`, each module as
// `pub mod name { ... }`. `*report` receives a NUL-terminated text, one
// finding a line, then one line per module with its count of warnings;
// free it with tlv_asn1_free. Returns 0, 2 when a module has an error
// (nothing written), 64 when a file cannot be read or written.
int tlv_asn1_generate(const char* const* paths, size_t count, const char* out_path, char** report);

void tlv_asn1_free(char* report);
}
