//! The parser-error wrapper that decoders return: it tells a recoverable
//! error from a fatal one and keeps the caller's inner error type.

use core::num::NonZeroUsize;

/// How much more input a parser would need; decoders of this crate report
/// truncation as an error with a message instead, so this only travels
/// through from other parsers.
#[derive(Clone, Copy, Debug, PartialEq, Eq)]
pub enum Needed {
    /// Nobody said how much.
    Unknown,
    /// This many more bytes.
    Size(NonZeroUsize),
}

/// Outcome of a failed parse.
#[derive(Clone, Copy, Debug, PartialEq, Eq)]
pub enum Err<E> {
    /// More input is needed.
    Incomplete(Needed),
    /// A failure another alternative may recover from.
    Error(E),
    /// A failure that ends the decoding.
    Failure(E),
}

impl<E> Err<E> {
    /// Changes the inner error and keeps the variant, so a caller's mapping
    /// cannot turn a fatal error into a recoverable one.
    pub fn map<F, G>(self, f: G) -> Err<F>
    where
        G: FnOnce(E) -> F,
    {
        match self {
            Err::Incomplete(n) => Err::Incomplete(n),
            Err::Error(e) => Err::Error(f(e)),
            Err::Failure(e) => Err::Failure(f(e)),
        }
    }

    /// Written as a function of `Self` rather than a method so that it can be
    /// handed to `map_err` by path, with the target chosen by inference.
    pub fn convert<F>(e: Err<F>) -> Self
    where
        E: From<F>,
    {
        e.map(E::from)
    }

    /// Whether more input was asked for.
    pub fn is_incomplete(&self) -> bool {
        matches!(self, Err::Incomplete(_))
    }
}
