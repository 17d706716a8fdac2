//! The notes failing readers leave on the way out, which the exact
//! decoders turn into the place of an error.
//!
//! Nothing of this runs while decoding succeeds. A decoder that fails does
//! not know the whole input, only the slice it was handed, and `Error` has
//! no room to spare (it travels in every result), so the runtime's generic
//! readers leave notes on the way out instead: the slice the error was
//! found in, and the type each of them was reading. The notes live beside
//! the thread (feature `std`), which also makes them work for decoders
//! with error types of their own. The exact decoders clear them before
//! decoding and, on failure, turn the addresses into offsets (`wire::locate`).

use crate::error::tag::{Class, Tag};

/// How a note names the element it was reading.
#[derive(Clone, Copy, Debug, PartialEq, Eq)]
pub(crate) enum Label {
    /// A type by its path, printed as its last segment.
    Type(&'static str),
    /// A SEQUENCE OF or SET OF as the collection names itself: its type,
    /// its keyword and its elements' type.
    Collection {
        name: &'static str,
        keyword: &'static str,
        element: &'static str,
    },
    /// One element of a SEQUENCE OF or SET OF, counted from 1.
    Item(&'static str, u32),
}

/// A header a check refused, by its parts: the exact decoders look for the
/// element that has it.
#[derive(Clone, Copy, Debug, PartialEq, Eq)]
pub(crate) struct Refused {
    pub(crate) class: Class,
    pub(crate) constructed: bool,
    pub(crate) tag: Tag,
    /// The definite length; `None` for an indefinite one.
    pub(crate) length: Option<usize>,
}

#[cfg(feature = "std")]
pub(crate) mod state {
    use super::{Label, Refused};
    use core::cell::RefCell;

    /// As many readers as a certificate nests, with room; deeper ones keep
    /// the innermost notes.
    const FRAMES: usize = 24;

    #[derive(Clone, Copy)]
    pub(crate) struct Frame {
        pub(crate) start: usize,
        pub(crate) label: Option<Label>,
        /// The field of a derived struct that the element holds.
        pub(crate) field: Option<&'static str>,
    }

    pub(crate) struct Trail {
        /// Address of the input the error was found in, once one is.
        pub(crate) origin: Option<usize>,
        /// That input was empty: the fault is a missing element, at the
        /// end of the one around it.
        pub(crate) at_end: bool,
        /// The header a decoder refused, when that was where the error
        /// began: derived decoders check their own header, which knows
        /// nothing of where it was read.
        pub(crate) header: Option<Refused>,
        pub(crate) frames: [Frame; FRAMES],
        pub(crate) len: usize,
    }

    const EMPTY: Frame = Frame {
        start: 0,
        label: None,
        field: None,
    };

    thread_local! {
        pub(crate) static TRAIL: RefCell<Trail> = const { RefCell::new(Trail {
            origin: None,
            at_end: false,
            header: None,
            frames: [EMPTY; FRAMES],
            len: 0,
        }) };
    }

    pub(crate) fn clear() {
        TRAIL.with(|t| {
            let mut t = t.borrow_mut();
            t.origin = None;
            t.header = None;
            t.len = 0;
        });
    }

    /// A refused header starts an error: what came before is dropped.
    pub(crate) fn note_header(h: &Refused) {
        let _ = TRAIL.try_with(|t| {
            if let Ok(mut t) = t.try_borrow_mut() {
                t.origin = None;
                t.header = Some(*h);
                t.len = 0;
            }
        });
    }

    pub(crate) fn note(start: usize, len: usize, label: Option<Label>) {
        let end = start + len;
        // `try_with`: an error decoded while the thread is torn down keeps
        // its message and loses only its place.
        let _ = TRAIL.try_with(|t| {
            let mut t = match t.try_borrow_mut() {
                Ok(t) => t,
                Err(_) => return,
            };
            // A note outside this reader's input belongs to an error that
            // someone caught and dropped: this one starts afresh.
            match t.origin {
                Some(o) if o >= start && o <= end => {}
                // The first reader out of a refused header: the element it
                // was reading holds that header.
                None if t.header.is_some() => {
                    t.origin = Some(start);
                    t.at_end = false;
                }
                _ => {
                    t.origin = Some(start);
                    t.at_end = len == 0;
                    t.header = None;
                    t.len = 0;
                }
            }
            let label = match label {
                Some(l) => l,
                None => return,
            };
            let n = t.len;
            // Readers nested at one place (an optional value and its type,
            // a collection's element and its type): the innermost names the
            // element, a collection adds its count.
            if let Some(f) = t.frames[..n].iter_mut().find(|f| f.start == start) {
                match (label, f.label) {
                    (Label::Item(_, k), Some(Label::Type(inner))) => {
                        f.label = Some(Label::Item(inner, k))
                    }
                    (_, None) => f.label = Some(label),
                    _ => {}
                }
                return;
            }
            if n < FRAMES {
                t.frames[n] = Frame {
                    start,
                    label: Some(label),
                    field: None,
                };
                t.len = n + 1;
            }
        });
    }

    /// The element at `start` is the field `name` of a derived struct;
    /// `ty` names its type where no reader inside did.
    pub(crate) fn note_field(start: usize, len: usize, name: &'static str, ty: Option<Label>) {
        note(start, len, ty);
        let _ = TRAIL.try_with(|t| {
            let mut t = match t.try_borrow_mut() {
                Ok(t) => t,
                Err(_) => return,
            };
            let n = t.len;
            // The innermost field at one place names it.
            if let Some(f) = t.frames[..n].iter_mut().find(|f| f.start == start) {
                if f.field.is_none() {
                    f.field = Some(name);
                }
                return;
            }
            if n < FRAMES {
                t.frames[n] = Frame {
                    start,
                    label: None,
                    field: Some(name),
                };
                t.len = n + 1;
            }
        });
    }

    /// An error found by a reader after the readers inside it succeeded:
    /// whatever was noted before belongs to errors dropped since.
    pub(crate) fn restart(start: usize) {
        let _ = TRAIL.try_with(|t| {
            if let Ok(mut t) = t.try_borrow_mut() {
                t.origin = Some(start);
                t.at_end = false;
                t.header = None;
                t.len = 0;
            }
        });
    }
}

/// Leaves the note of a reader that failed on `input`; `label` names what
/// it was reading. Out of line and cold: only failures come here.
#[cold]
#[inline(never)]
pub(crate) fn note(input: &[u8], label: Option<Label>) {
    #[cfg(feature = "std")]
    state::note(input.as_ptr() as usize, input.len(), label);
    #[cfg(not(feature = "std"))]
    let _ = (input, label);
}

/// Notes that the element at the front of `input` is the field `name` of a
/// derived struct, with the type that read it (a type name) where known.
#[cold]
#[inline(never)]
pub(crate) fn note_field(input: &[u8], name: &'static str, ty: Option<&'static str>) {
    #[cfg(feature = "std")]
    state::note_field(
        input.as_ptr() as usize,
        input.len(),
        name,
        ty.map(|t| Label::Type(strip_option(t))),
    );
    #[cfg(not(feature = "std"))]
    let _ = (input, name, ty);
}

/// Starts the notes afresh at the front of `input`: an error that a reader
/// found after everything inside it succeeded.
#[cold]
#[inline(never)]
pub(crate) fn note_restart(input: &[u8]) {
    #[cfg(feature = "std")]
    state::restart(input.as_ptr() as usize);
    #[cfg(not(feature = "std"))]
    let _ = input;
}

/// `T` of `core::option::Option<T>`: an optional field's element is its
/// value's.
#[cfg(feature = "std")]
fn strip_option(name: &'static str) -> &'static str {
    name.strip_prefix("core::option::Option<")
        .and_then(|r| r.strip_suffix('>'))
        .unwrap_or(name)
}

/// Notes a header that a check refused; the readers around it add where.
#[cold]
#[inline(never)]
pub(crate) fn note_header(header: &Refused) {
    #[cfg(feature = "std")]
    state::note_header(header);
    #[cfg(not(feature = "std"))]
    let _ = header;
}

/// `e`, noted where a reader that failed on `input` began.
#[cold]
#[inline(never)]
pub(crate) fn noted<F>(input: &[u8], e: F) -> F {
    note(input, None);
    e
}

/// [`note`] for a collection `C` of `keyword` with elements of type `T`.
#[cold]
#[inline(never)]
pub(crate) fn note_collection<C: ?Sized, T: ?Sized>(input: &[u8], keyword: &'static str) {
    note_collection_named(
        input,
        core::any::type_name::<C>(),
        keyword,
        core::any::type_name::<T>(),
    );
}

/// [`note_type`] for a reader of `T`, or, where `T` is a collection
/// (`collection` is its `Tagged::collection`), the note it names itself by.
#[cold]
#[inline(never)]
pub(crate) fn note_reader<T: ?Sized>(
    input: &[u8],
    collection: Option<(&'static str, &'static str)>,
) {
    match collection {
        Some((keyword, element)) => {
            note_collection_named(input, core::any::type_name::<T>(), keyword, element)
        }
        None => note_type::<T>(input),
    }
}

/// [`note_collection`] with the names given.
#[cold]
#[inline(never)]
fn note_collection_named(
    input: &[u8],
    name: &'static str,
    keyword: &'static str,
    element: &'static str,
) {
    note(
        input,
        Some(Label::Collection {
            name,
            keyword,
            element,
        }),
    );
}

/// [`note`] for a reader of type `T`.
#[cold]
#[inline(never)]
pub(crate) fn note_type<T: ?Sized>(input: &[u8]) {
    note(input, Some(Label::Type(core::any::type_name::<T>())));
}

/// [`note`] for the `index`th element (from 1) of a collection of `T`.
#[cold]
#[inline(never)]
pub(crate) fn note_item<T: ?Sized>(input: &[u8], index: usize) {
    let k = if index > u32::MAX as usize {
        u32::MAX
    } else {
        index as u32
    };
    note(input, Some(Label::Item(core::any::type_name::<T>(), k)));
}
