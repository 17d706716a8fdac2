//! Every expansion of `cases/`, as `tlvderive --expand` printed it, compiled
//! as a module of its own: the golden is the one copy of the emitted code
//! besides the engine's templates, and rustc checks it.

// Every template brings its `use` items whether or not its body needs them,
// and the cases' structs exist to be expanded; rustc does not lint either
// in a derive's output, but it does here, where the code is the crate's own.
#![allow(dead_code, unused_imports, unused_mut, unused_variables)]
// Clippy leaves a derive's output alone (tests/fixtures/lints checks that
// through the real derives); here the same code is the crate's own.
#![allow(clippy::all)]

macro_rules! cases {
    ($($name:ident)*) => {$(
        pub mod $name {
            include!(concat!(env!("CARGO_MANIFEST_DIR"), "/cases/", stringify!($name), ".expanded.rs"));
        }
    )*};
}

cases! {
    aliases
    choices
    constraints
    custom_error
    encoders
    enumerated
    error_without_glob
    every_shape
    field_default
    field_explicit
    field_explicit_private_optional
    field_explicit_universal
    field_implicit_application
    field_implicit_default
    field_optional
    field_plain
    generics
    open_types
    recursive
    sequences
    sets
    shapes
    to_static
    versioned
}
