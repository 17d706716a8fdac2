// Recursive types: a field kept in a Box, optional or not, plain or tagged,
// under the DER, BER and SET derives and the encoder, and a CHOICE whose
// alternative is boxed.
use tlvcore::*;

#[derive(DerSequence, ToDerSequence, ToStatic, Debug, Clone, PartialEq)]
pub struct Node {
    pub value: u32,
    #[optional]
    pub next: Option<Box<Node>>,
}

#[derive(BerSequence, Debug, PartialEq)]
pub struct BerNode {
    #[tag_explicit(0)]
    #[optional]
    pub next: Option<::std::boxed::Box<BerNode>>,
    pub last: Box<Node>,
}

#[derive(DerSet, Debug, PartialEq)]
pub struct Pair {
    pub left: Box<Node>,
    #[tag_implicit(1)]
    pub right: Box<Node>,
}

#[derive(BerSet, Debug, PartialEq)]
pub struct BerPair {
    pub left: Box<Node>,
    #[tag_implicit(1)]
    #[optional]
    pub right: Option<Box<Node>>,
}

#[derive(DerChoice, ToDerChoice, ToStatic, Debug, Clone, PartialEq)]
pub enum Expr {
    #[tag_implicit(0)]
    Number(u32),
    #[tag_explicit(1)]
    Negate(Box<Expr>),
    #[tag_implicit(2)]
    Sum(Vec<Expr>),
}

#[derive(BerChoice, Debug, PartialEq)]
pub enum BerExpr {
    Number(u32),
    Nested(Box<Node>),
}
