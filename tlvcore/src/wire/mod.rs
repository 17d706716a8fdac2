//! The wire: identifier and length octets, elements borrowed from the
//! input, the budget that bounds how deep readers nest, and where in a
//! whole input an error lies.

pub(crate) mod any;
pub(crate) mod depth;
pub(crate) mod header;
pub(crate) mod locate;
