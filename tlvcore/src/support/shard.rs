//! Where the bodies of derived code are compiled: each derived struct
//! names a shard, whose functions compile its content decoder and field
//! encoder once for all its entries, or [`Inline`], which copies a small
//! struct's DER reading into each caller (compile cost: ARCHITECTURE.md).

use crate::error::nom;
use crate::error::{Error, ParseResult};
#[cfg(feature = "std")]
use crate::error::{Result, SerializeResult};
#[cfg(feature = "std")]
use crate::support::encode::{append_fields_out, measure_fields, EncodeFields};
use crate::support::fields::{
    entry_rules, read_struct_element, struct_element, DecodeContent, ReadRules,
};
use crate::traits::Tagged;
use crate::wire::depth::Level;
#[cfg(feature = "std")]
use crate::wire::depth::{ascend, descend};

/// How a derived struct's `from_der`, content decoder and field encoder are
/// compiled.
#[doc(hidden)]
pub trait Shard {
    /// `T`'s `from_der`: its header, then its content by DER rules.
    fn from_der<'a, T, E>(bytes: &'a [u8]) -> ParseResult<'a, T, E>
    where
        T: DecodeContent<'a, E> + Tagged,
        E: From<Error>;

    /// `T`'s content decoder under `rules`.
    fn decode<'a, T: DecodeContent<'a, E>, E>(
        content: &'a [u8],
        rest: &'a [u8],
        rules: impl ReadRules,
    ) -> ParseResult<'a, T, E>;

    /// The length of `v`'s content octets.
    #[cfg(feature = "std")]
    fn fields_len<T: EncodeFields + ?Sized>(v: &T) -> Result<usize>;

    /// Appends `v`'s content octets to `out`.
    #[cfg(feature = "std")]
    fn append_fields<T: EncodeFields + ?Sized>(
        v: &T,
        out: &mut alloc::vec::Vec<u8>,
    ) -> SerializeResult<()>;
}

// `Shard` for `$name`: from_der reads the header with `$element`; the
// attributes say which bodies an optimized build copies into the caller.
macro_rules! impl_shard {
    (
        $name:ident, $element:ident,
        from_der: $(#[$from_der:meta])*,
        decode: $(#[$decode:meta])*,
        encode: $(#[$encode:meta])*
    ) => {
        impl Shard for $name {
            $(#[$from_der])*
            fn from_der<'a, T, E>(bytes: &'a [u8]) -> ParseResult<'a, T, E>
            where
                T: DecodeContent<'a, E> + Tagged,
                E: From<Error>,
            {
                let (rest, content) = match $element(bytes, T::TAG) {
                    Ok(read) => read,
                    Err(e) => return Err(nom::Err::convert(e)),
                };
                if !T::NESTS {
                    return Self::decode(content, rest, entry_rules::DER);
                }
                let _level = match Level::enter() {
                    Ok(level) => level,
                    Err(e) => return Err(nom::Err::Error(E::from(too_deep(bytes, e)))),
                };
                Self::decode(content, rest, entry_rules::DER)
            }

            $(#[$decode])*
            fn decode<'a, T: DecodeContent<'a, E>, E>(
                content: &'a [u8],
                rest: &'a [u8],
                rules: impl ReadRules,
            ) -> ParseResult<'a, T, E> {
                T::decode_content(content, rest, rules)
            }

            #[cfg(feature = "std")]
            $(#[$encode])*
            // The budget's steps called in turn, not through a closure of
            // each struct's own, and no `?` (compile cost).
            #[allow(clippy::question_mark)]
            fn fields_len<T: EncodeFields + ?Sized>(v: &T) -> Result<usize> {
                if let Err(e) = descend() {
                    return Err(e);
                }
                let len = measure_fields(v);
                ascend();
                len
            }

            #[cfg(feature = "std")]
            $(#[$encode])*
            fn append_fields<T: EncodeFields + ?Sized>(
                v: &T,
                out: &mut alloc::vec::Vec<u8>,
            ) -> SerializeResult<()> {
                if let Err(e) = descend() {
                    return Err(e.into());
                }
                let appended = append_fields_out(v, out);
                ascend();
                appended
            }
        }
    };
}

/// The shard of a small struct: an optimized build copies its decoder into
/// each caller, the header read with it.
#[derive(Clone, Copy, Debug)]
pub struct Inline;

impl_shard! {
    Inline, read_struct_element,
    from_der: #[cfg_attr(debug_assertions, inline)] #[cfg_attr(not(debug_assertions), inline(always))],
    decode: #[cfg_attr(debug_assertions, inline)] #[cfg_attr(not(debug_assertions), inline(always))],
    encode: #[inline]
}

// The shards of larger structs: one copy of each body, which every entry
// calls, the header of from_der read out of line too.
/// How many numbered shards there are; the engine picks among as many,
/// which a test of its own holds it to.
pub const COUNT: usize = 16;

macro_rules! called_shards {
    ($($module:ident $name:ident,)*) => {
        const _: () = assert!([$(stringify!($name)),*].len() == COUNT);
        $(
        #[doc(hidden)]
        pub mod $module {
            use super::*;

            /// A shard of larger structs; see the module's comment.
            #[derive(Clone, Copy, Debug)]
            pub struct $name;

            impl_shard! {
                $name, struct_element,
                from_der: #[inline],
                decode: #[inline(never)],
                encode: #[inline(never)]
            }
        }
        pub use $module::$name;
    )*};
}

called_shards! {
    s0 Shard0, s1 Shard1, s2 Shard2, s3 Shard3, s4 Shard4, s5 Shard5, s6 Shard6, s7 Shard7,
    s8 Shard8, s9 Shard9, s10 Shard10, s11 Shard11, s12 Shard12, s13 Shard13, s14 Shard14,
    s15 Shard15,
}

/// The error of a struct nested past the budget, noted where it starts.
#[cold]
#[inline(never)]
fn too_deep(at: &[u8], e: Error) -> Error {
    crate::error::trail::note(at, None);
    e
}
