//! The nesting budget: how many constructed elements a decoder may be inside
//! at once. Every reader that decodes the content of a constructed element
//! with another decoder (a derived SEQUENCE or SET, an EXPLICIT tag, an
//! IMPLICIT tag on a constructed element, SEQUENCE OF and SET OF, a BER
//! constructed string, the end-of-contents scan of an indefinite length)
//! spends one level while it reads and gives it back when done; the DER
//! check and the encoders spend the same way where they recurse. Past the
//! limit the reader fails with [`Error::DepthExceeded`], so nested input,
//! recursive types above all, cannot run the stack out.
//!
//! The budget lives beside the thread (feature `std`), since the readers'
//! signatures carry no state; without `std` there are no thread locals, and
//! one budget serves the whole program.

use crate::error::Error;

/// The deepest nesting of constructed elements a decoder reads unless told
/// otherwise by [`with_depth_limit`]. X.509 nests about a dozen levels and
/// CMS around certificates about twenty; the limit stays low enough that a
/// debug build of a recursive CHOICE, several KiB of stack a level, reads
/// to it on a thread of 256 KiB.
pub const MAX_DEPTH: usize = 32;

#[cfg(feature = "std")]
mod state {
    use super::MAX_DEPTH;
    use core::cell::Cell;

    thread_local! {
        // Levels left, and the limit they were counted from.
        static LEFT: Cell<usize> = const { Cell::new(MAX_DEPTH) };
        static LIMIT: Cell<usize> = const { Cell::new(MAX_DEPTH) };
        static TRYING: Cell<bool> = const { Cell::new(false) };
    }

    /// Marks a DER-first reading under way; false if one was already.
    #[inline]
    pub(super) fn start_trying() -> bool {
        TRYING.try_with(|t| !t.replace(true)).unwrap_or(false)
    }

    #[inline]
    pub(super) fn stop_trying() {
        let _ = TRYING.try_with(|t| t.set(false));
    }

    /// Takes one level; false when none is left. A `Cell` with a constant
    /// initializer and no destructor lives as long as its thread, so
    /// `with` cannot fail here.
    #[inline]
    pub(super) fn take() -> bool {
        LEFT.with(|l| match l.get() {
            0 => false,
            n => {
                l.set(n - 1);
                true
            }
        })
    }

    #[inline]
    pub(super) fn give_back() {
        LEFT.with(|l| l.set(l.get().wrapping_add(1)));
    }

    pub(super) fn left() -> usize {
        LEFT.try_with(Cell::get).unwrap_or(0)
    }

    pub(super) fn limit() -> usize {
        LIMIT.try_with(Cell::get).unwrap_or(MAX_DEPTH)
    }

    pub(super) fn set(left: usize, limit: usize) {
        let _ = LEFT.try_with(|l| l.set(left));
        let _ = LIMIT.try_with(|l| l.set(limit));
    }
}

// Without thread locals, one budget for the program: decoders running at
// once on several threads share it. Targets without compare-and-swap are
// single-core ones, where a load and a store do.
#[cfg(not(feature = "std"))]
mod state {
    use super::MAX_DEPTH;
    use core::sync::atomic::{AtomicBool, AtomicUsize, Ordering::Relaxed};

    static LEFT: AtomicUsize = AtomicUsize::new(MAX_DEPTH);
    static LIMIT: AtomicUsize = AtomicUsize::new(MAX_DEPTH);
    static TRYING: AtomicBool = AtomicBool::new(false);

    // Shared by all threads, it only decides whether a reading tries DER
    // first, which gives the same value either way.
    #[inline]
    pub(super) fn start_trying() -> bool {
        if TRYING.load(Relaxed) {
            return false;
        }
        TRYING.store(true, Relaxed);
        true
    }

    #[inline]
    pub(super) fn stop_trying() {
        TRYING.store(false, Relaxed);
    }

    #[cfg(target_has_atomic = "ptr")]
    #[inline]
    pub(super) fn take() -> bool {
        LEFT.fetch_update(Relaxed, Relaxed, |n| n.checked_sub(1))
            .is_ok()
    }

    #[cfg(not(target_has_atomic = "ptr"))]
    #[inline]
    pub(super) fn take() -> bool {
        let n = LEFT.load(Relaxed);
        if n == 0 {
            return false;
        }
        LEFT.store(n - 1, Relaxed);
        true
    }

    #[inline]
    pub(super) fn give_back() {
        LEFT.store(LEFT.load(Relaxed).wrapping_add(1), Relaxed);
    }

    pub(super) fn left() -> usize {
        LEFT.load(Relaxed)
    }

    pub(super) fn limit() -> usize {
        LIMIT.load(Relaxed)
    }

    pub(super) fn set(left: usize, limit: usize) {
        LEFT.store(left, Relaxed);
        LIMIT.store(limit, Relaxed);
    }
}

/// Spends one level of the budget before reading a constructed element's
/// content; [`ascend`] gives it back.
#[inline]
pub(crate) fn descend() -> Result<(), Error> {
    if state::take() {
        Ok(())
    } else {
        Err(exceeded())
    }
}

/// Gives back the level [`descend`] took.
#[inline]
pub(crate) fn ascend() {
    state::give_back();
}

/// The levels left to spend.
pub(crate) fn left() -> usize {
    state::left()
}

/// The error of a read past the budget.
#[cold]
#[inline(never)]
pub(crate) fn exceeded() -> Error {
    Error::DepthExceeded {
        limit: state::limit(),
    }
}

/// One level of the budget, spent for as long as it lives: a reader that
/// returns its decoder's result as it is keeps one, so that the result is
/// built where the caller wants it rather than held while the level is
/// given back. Also given back when the decoder panics.
pub(crate) struct Level(());

impl Level {
    #[inline]
    pub(crate) fn enter() -> Result<Level, Error> {
        match descend() {
            Ok(()) => Ok(Level(())),
            Err(e) => Err(e),
        }
    }
}

impl Drop for Level {
    #[inline]
    fn drop(&mut self) {
        ascend();
    }
}

/// Whether a BER entry of a DER struct is the outermost one, which reads
/// by DER first and by BER where that fails; [`stop_trying`] ends it. One
/// nested in a reading under way reads by BER at once: trying both ways at
/// every level of nesting would cost twice the subtree per level on input
/// that fails, exponential in the depth.
#[inline]
pub(crate) fn start_trying() -> bool {
    state::start_trying()
}

/// Ends the outermost reading [`start_trying`] began.
#[inline]
pub(crate) fn stop_trying() {
    state::stop_trying();
}

/// Puts the budget back as it was when made, also when a decoder panics,
/// which would otherwise leave its levels spent for the thread's later
/// decodes.
pub(crate) struct Restore {
    left: usize,
    limit: usize,
}

impl Restore {
    #[inline]
    pub(crate) fn new() -> Restore {
        Restore {
            left: state::left(),
            limit: state::limit(),
        }
    }
}

impl Drop for Restore {
    #[inline]
    fn drop(&mut self) {
        state::set(self.left, self.limit);
        state::stop_trying();
    }
}

/// Runs `f` with a nesting budget of `limit` levels in place of the default
/// [`MAX_DEPTH`], for the decoders, checks and encoders `f` calls on this
/// thread; the budget in force before is back when `f` returns or panics.
///
/// ```
/// use tlvcore::*;
///
/// // SEQUENCE { SEQUENCE { SEQUENCE { } } }
/// let der = [0x30, 0x04, 0x30, 0x02, 0x30, 0x00];
/// #[derive(DerSequence, Debug)]
/// pub struct Node {
///     #[optional]
///     pub next: Option<Box<Node>>,
/// }
/// assert!(Node::from_der_exact(&der).is_ok());
/// let err = with_depth_limit(2, || Node::from_der_exact(&der)).unwrap_err();
/// assert_eq!(*err.error(), Error::DepthExceeded { limit: 2 });
/// assert!(Node::from_der_exact(&der).is_ok());
/// ```
pub fn with_depth_limit<R, F: FnOnce() -> R>(limit: usize, f: F) -> R {
    let _restore = Restore::new();
    state::set(limit, limit);
    f()
}

/// Runs `read` with one level of the budget spent, on the content of a
/// constructed element; a reader of a primitive one reads within its
/// caller's level.
#[inline(always)]
pub(crate) fn nested<T, E: From<Error>, F: FnOnce() -> Result<T, E>>(read: F) -> Result<T, E> {
    if let Err(e) = descend() {
        return Err(E::from(e));
    }
    let r = read();
    ascend();
    r
}
