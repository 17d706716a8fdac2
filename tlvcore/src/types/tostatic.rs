//! `ToStatic` for the standard types, so derived owned copies can recurse
//! through fields of those types.

use crate::traits::ToStatic;
#[cfg(feature = "std")]
use crate::wire::any::Any;
use alloc::borrow::{Cow, ToOwned};
use alloc::boxed::Box;
use alloc::string::String;
use alloc::vec::Vec;

macro_rules! copy_static {
    ($($t:ty),*) => {$(
        impl ToStatic for $t {
            type Owned = $t;
            fn to_static(&self) -> $t {
                self.clone()
            }
        }
    )*};
}

copy_static!(
    char,
    f32,
    f64,
    String,
    crate::error::tag::Tag,
    crate::error::tag::Class,
    crate::wire::header::Header,
    crate::wire::header::Length
);
copy_static!(crate::error::Error);

impl<T: ToStatic> ToStatic for Option<T> {
    type Owned = Option<T::Owned>;
    fn to_static(&self) -> Self::Owned {
        self.as_ref().map(ToStatic::to_static)
    }
}

impl<T: ToStatic> ToStatic for Box<T> {
    type Owned = Box<T::Owned>;
    fn to_static(&self) -> Self::Owned {
        Box::new((**self).to_static())
    }
}

impl<'a, B> ToStatic for Cow<'a, B>
where
    B: ToOwned + ?Sized + 'static,
    B::Owned: 'static,
{
    type Owned = Cow<'static, B>;
    fn to_static(&self) -> Cow<'static, B> {
        Cow::Owned((**self).to_owned())
    }
}

macro_rules! tuple_static {
    ($(($($n:ident $i:tt),*))*) => {$(
        impl<$($n: ToStatic),*> ToStatic for ($($n,)*) {
            type Owned = ($($n::Owned,)*);
            fn to_static(&self) -> Self::Owned {
                ($(self.$i.to_static(),)*)
            }
        }
    )*};
}

tuple_static! {
    (A 0)
    (A 0, B 1)
    (A 0, B 1, C 2)
    (A 0, B 1, C 2, D 3)
    (A 0, B 1, C 2, D 3, F 4)
    (A 0, B 1, C 2, D 3, F 4, G 5)
}

/// `Any` keeps its content as a plain slice, because derived decoders take
/// that field as their input; an owned copy therefore has to outlive every
/// borrow, and the copy is leaked. Hold [`Element`](crate::Element), which
/// reads and writes as `Any` and whose copy is freed, where values are
/// copied again and again.
#[cfg(feature = "std")]
impl<'a> ToStatic for Any<'a> {
    type Owned = Any<'static>;
    fn to_static(&self) -> Any<'static> {
        let data: &'static [u8] = Box::leak(self.data.to_vec().into_boxed_slice());
        Any::new(self.header, data)
    }
}

impl<T: ToStatic> ToStatic for [T]
where
    T::Owned: Sized,
{
    type Owned = Vec<T::Owned>;
    fn to_static(&self) -> Vec<T::Owned> {
        self.iter().map(ToStatic::to_static).collect()
    }
}
