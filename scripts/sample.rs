/// A sample item for scripts/expand.sh: a certificate-like record with an
/// explicit tag, an optional field and a default.
#[derive(DerSequence)]
pub struct Validity<'a> {
    pub serial: u32,
    #[tag_explicit(0)]
    #[optional]
    pub issuer: Option<Any<'a>>,
    #[default(false)]
    pub critical: bool,
}
