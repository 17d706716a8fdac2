//! The entries that decode a whole input and place an error in it.

use crate::error::located::DecodeError;
use crate::error::Error;
use crate::traits::{FromBer, FromDer};
use crate::wire::depth::Restore;
use crate::wire::locate::{begin, finish};

/// Decodes one DER value of `T` that must fill `bytes` exactly; see
/// [`FromDer::from_der_exact`].
pub fn from_der_exact<'a, T, E>(bytes: &'a [u8]) -> Result<T, DecodeError<E>>
where
    T: FromDer<'a, E>,
    E: From<Error>,
{
    begin();
    let _restore = Restore::new();
    let result = T::from_der(bytes);
    finish::<T, E>(bytes, result, true)
}

/// Decodes one BER value of `T` that must fill `bytes` exactly; see
/// [`FromBer::from_ber_exact`].
pub fn from_ber_exact<'a, T, E>(bytes: &'a [u8]) -> Result<T, DecodeError<E>>
where
    T: FromBer<'a, E>,
    E: From<Error>,
{
    begin();
    let _restore = Restore::new();
    let result = T::from_ber(bytes);
    finish::<T, E>(bytes, result, false)
}
