//! What derived code calls, reached through the crate's hidden module and
//! nothing else: the field readers and the split of a SET, the shards the
//! derived bodies compile in, the field encoders, the checks of constrained
//! fields, and the errors and checks of CHOICE and ENUMERATED.

pub(crate) mod choice;
pub(crate) mod constraint;
pub(crate) mod der_struct;
#[cfg(feature = "std")]
pub(crate) mod encode;
pub(crate) mod fields;
pub(crate) mod open;
pub mod shard;
