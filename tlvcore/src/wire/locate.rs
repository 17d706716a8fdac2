//! Where in the whole input an error lies: the trail's notes as offsets,
//! and the elements down to the fault read from the headers alone.

use crate::error::located::{DecodeError, Step};
use crate::error::tag::{Class, Tag};
#[cfg(feature = "std")]
use crate::error::trail;
use crate::error::trail::{Label, Refused};
use crate::error::{nom, Error};
use crate::wire::any::Any;
use crate::wire::depth::MAX_DEPTH;
use crate::wire::header::{Header, Length};
use alloc::vec::Vec;

#[inline]
pub(crate) fn begin() {
    #[cfg(feature = "std")]
    trail::state::clear();
}

#[inline]
pub(crate) fn finish<'a, T, E: From<Error>>(
    whole: &'a [u8],
    result: Result<(&'a [u8], T), nom::Err<E>>,
    der: bool,
) -> Result<T, DecodeError<E>> {
    match result {
        Ok(([], value)) => Ok(value),
        Ok((rest, _)) => Err(trailing::<T, E>(whole, rest)),
        Err(e) => Err(locate::<T, E>(whole, crate::error::flatten(e), der)),
    }
}

#[cold]
#[inline(never)]
fn trailing<T, E: From<Error>>(whole: &[u8], rest: &[u8]) -> DecodeError<E> {
    DecodeError {
        error: E::from(Error::trailing_data(
            core::any::type_name::<T>(),
            rest.len(),
        )),
        offset: whole.len() - rest.len(),
        path: Vec::new(),
    }
}

// What the trail recorded of a failure inside `whole`: where it sits and
// whether at the end of an element, the header refused there, and the
// frames open on the way, as offsets into `whole`. Without std there is no
// trail, and the walk alone places the failure.
/// A frame of the trail as an offset into the whole input: the type and
/// the field noted there.
type Frame = (usize, Option<Label>, Option<&'static str>);

#[cfg(feature = "std")]
fn recorded(whole: &[u8], frames: &mut Vec<Frame>) -> (Option<(usize, bool)>, Option<Refused>) {
    let base = whole.as_ptr() as usize;
    let mut fault = None;
    let mut refused = None;
    let _ = trail::state::TRAIL.try_with(|t| {
        if let Ok(t) = t.try_borrow() {
            refused = t.header;
            if let Some(o) = t.origin {
                if o >= base && o - base <= whole.len() {
                    fault = Some((o - base, t.at_end));
                }
            }
            for f in &t.frames[..t.len] {
                if f.start >= base && f.start - base <= whole.len() {
                    frames.push((f.start - base, f.label, f.field));
                }
            }
        }
    });
    (fault, refused)
}

#[cfg(not(feature = "std"))]
fn recorded(_: &[u8], _: &mut Vec<Frame>) -> (Option<(usize, bool)>, Option<Refused>) {
    (None, None)
}

#[cold]
#[inline(never)]
fn locate<T, E>(whole: &[u8], error: E, der: bool) -> DecodeError<E> {
    let mut frames: Vec<Frame> = Vec::new();
    let (fault, refused) = recorded(whole, &mut frames);
    let outermost = Label::Type(core::any::type_name::<T>());
    let (mut offset, mut at_end) = fault.unwrap_or((0, false));
    if let Some(h) = refused {
        if let Some(at) = find_header(whole, offset, &h, der) {
            offset = at;
            at_end = false;
        }
    }
    let mut path = walk(whole, offset, at_end, der);
    for step in path.iter_mut() {
        if let Some(frame) = frames.iter().find(|f| f.0 == step.offset) {
            step.label = frame.1;
            step.field = frame.2;
        }
        if step.offset == 0 && step.label.is_none() {
            step.label = Some(outermost);
        }
    }
    // A field that is missing: nothing is there, so the walk ends in the
    // elements that end where it would start. It belongs to the innermost
    // one a reader named; the ones inside that merely end there too.
    if at_end {
        if let Some(frame) = frames.iter().find(|f| f.0 == offset && f.2.is_some()) {
            while path.len() > 1
                && path
                    .last()
                    .map_or(false, |s| s.label.is_none() && s.field.is_none())
            {
                path.pop();
            }
            path.push(Step {
                offset,
                class: Class::Universal,
                tag: Tag(0),
                label: frame.1,
                field: frame.2,
                missing: true,
            });
        }
    }
    if path.is_empty() && !whole.is_empty() {
        // Not even the outermost header reads: name the type asked for.
        path.push(Step {
            offset: 0,
            class: Class::Universal,
            tag: Tag(0),
            label: Some(outermost),
            field: None,
            missing: false,
        });
    }
    DecodeError {
        error,
        offset,
        path,
    }
}

/// The first element, depth first, from the one at `from` on (the one at
/// `from` included, its content and what follows it), whose header is
/// `wanted`: the header a derived decoder refused, with its length, which
/// seldom occurs twice.
fn find_header(whole: &[u8], from: usize, wanted: &Refused, der: bool) -> Option<usize> {
    let mut ends: [usize; MAX_DEPTH + 1] = [0; MAX_DEPTH + 1];
    let mut depth = 0;
    ends[0] = whole.len();
    let mut pos = from;
    loop {
        if pos >= ends[depth] {
            if depth == 0 {
                return None;
            }
            depth -= 1;
            continue;
        }
        let input = &whole[pos..ends[depth]];
        let (h, hl) = Header::parse(input, der)
            .or_else(|_| Header::parse(input, false))
            .ok()?;
        if h.refused() == *wanted {
            return Some(pos);
        }
        let n = match h.length {
            Length::Definite(n) => n,
            Length::Indefinite => return None,
        };
        let content = pos + hl;
        let end = content.checked_add(n).filter(|&e| e <= ends[depth])?;
        if h.constructed && depth < MAX_DEPTH {
            depth += 1;
            ends[depth] = end;
            pos = content;
        } else {
            pos = end;
        }
    }
}

/// The elements that hold `offset`, outermost first, read from the headers
/// alone. `at_end`: the fault is a missing element, so an element that
/// ends at `offset` holds it and one that starts there does not.
fn walk(whole: &[u8], offset: usize, at_end: bool, der: bool) -> Vec<Step> {
    let mut path = Vec::new();
    let mut start = 0;
    let mut rest = whole;
    while path.len() <= MAX_DEPTH {
        // The element of `rest` that holds the offset.
        let mut found = None;
        while !rest.is_empty() {
            let (header, hl) =
                match Header::parse(rest, der).or_else(|_| Header::parse(rest, false)) {
                    Ok(h) => h,
                    Err(_) => {
                        if start == offset {
                            found = Some((start, None));
                        }
                        break;
                    }
                };
            let end = match header.length {
                Length::Definite(n) => start + hl.saturating_add(n).min(rest.len()),
                Length::Indefinite => match Any::read_ber(rest) {
                    Ok((after, _)) => start + rest.len() - after.len(),
                    Err(_) => start + rest.len(),
                },
            };
            let holds = if at_end {
                start < offset && offset <= end
            } else {
                start <= offset && offset < end
            };
            if holds {
                found = Some((start, Some((header, hl, end))));
                break;
            }
            if end <= start || start >= offset {
                break;
            }
            rest = &rest[end - start..];
            start = end;
        }
        match found {
            Some((at, Some((header, hl, end)))) => {
                path.push(Step {
                    offset: at,
                    class: header.class,
                    tag: header.tag,
                    label: None,
                    field: None,
                    missing: false,
                });
                let content = at + hl;
                if !header.constructed || content > end || offset < content {
                    break;
                }
                let content_end = match header.length {
                    Length::Indefinite => end.saturating_sub(2).max(content),
                    Length::Definite(_) => end,
                };
                if at_end && offset == content {
                    break;
                }
                rest = &whole[content..content_end];
                start = content;
            }
            _ => break,
        }
    }
    path
}
