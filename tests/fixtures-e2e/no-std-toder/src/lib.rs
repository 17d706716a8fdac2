//! A struct with ToDerSequence, and a use of its ToDer impl that compiles
//! only when this crate enables its feature "std".

use tlvcore::*;

#[derive(DerSequence, ToDerSequence, Debug, PartialEq)]
pub struct Point {
    pub x: u32,
    pub y: u32,
}

fn needs_to_der<T: tlvcore::ToDer>(_: &T) {}

pub fn encode(p: &Point) {
    needs_to_der(p);
}
