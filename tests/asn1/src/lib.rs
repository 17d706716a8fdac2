//! The Rust `tlvderive asn1` writes for the modules of `modules/`, one Rust
//! module per ASN.1 module (`src/generated/`, checked in; CTest's `asn1`
//! test regenerates it and compares).
pub mod generated;
