//! A Kerberos AP-REQ (RFC 4120 section 5.5.1) and KRB-ERROR: messages whose
//! outer tag is of class APPLICATION, with context tags on every field,
//! decoded by the DER derives and, from a BER form with indefinite
//! lengths, by the BER derives.

use tlvcore::*;
use tlvcore_e2e::*;

/// KerberosString ::= GeneralString (IA5String). The runtime has no
/// GeneralString and an alias of `Any` cannot sit in a DER struct (it has no
/// DER check of its own), so these fields keep the element and the test
/// checks its tag.
pub type KerberosString<'a> = Any<'a>;

/// PrincipalName ::= SEQUENCE { name-type [0] Int32,
///                              name-string [1] SEQUENCE OF KerberosString }
#[derive(DerSequence, ToStatic, Debug, Clone, PartialEq)]
pub struct PrincipalName<'a> {
    #[tag_explicit(0)]
    pub name_type: i32,
    #[tag_explicit(1)]
    pub name_string: Vec<KerberosString<'a>>,
}

/// EncryptedData ::= SEQUENCE { etype [0] Int32, kvno [1] UInt32 OPTIONAL,
///                              cipher [2] OCTET STRING }
#[derive(DerSequence, ToStatic, Debug, Clone, PartialEq)]
pub struct EncryptedData<'a> {
    #[tag_explicit(0)]
    pub etype: i32,
    #[tag_explicit(1)]
    #[optional]
    pub kvno: Option<u32>,
    #[tag_explicit(2)]
    pub cipher: OctetString<'a>,
}

/// The SEQUENCE inside Ticket ::= [APPLICATION 1] SEQUENCE { ... }
#[derive(DerSequence, ToStatic, Debug, Clone, PartialEq)]
pub struct TicketBody<'a> {
    #[tag_explicit(0)]
    pub tkt_vno: u32,
    #[tag_explicit(1)]
    pub realm: KerberosString<'a>,
    #[tag_explicit(2)]
    pub sname: PrincipalName<'a>,
    #[tag_explicit(3)]
    pub enc_part: EncryptedData<'a>,
}

pub type Ticket<'a> = TaggedValue<TicketBody<'a>, Error, Explicit, { Class::APPLICATION }, 1>;

/// The SEQUENCE inside AP-REQ ::= [APPLICATION 14] SEQUENCE { ... }
#[derive(DerSequence, ToStatic, Debug, Clone, PartialEq)]
pub struct ApReqBody<'a> {
    #[tag_explicit(0)]
    pub pvno: u32,
    #[tag_explicit(1)]
    pub msg_type: u32,
    #[tag_explicit(2)]
    pub ap_options: BitString<'a>,
    #[tag_explicit(3)]
    pub ticket: Ticket<'a>,
    #[tag_explicit(4)]
    pub authenticator: EncryptedData<'a>,
}

/// AP-REQ itself: the APPLICATION tag is the type's own, so an alias of
/// the tagged body carries it.
#[derive(DerAlias, ToStatic, Debug, Clone, PartialEq)]
pub struct ApReq<'a>(pub TaggedValue<ApReqBody<'a>, Error, Explicit, { Class::APPLICATION }, 14>);

/// A transport frame that names the message by a field tag instead: the
/// APPLICATION tags are helper attributes here, one of them past 30, where
/// the identifier needs the high-tag-number form.
#[derive(DerSequence, ToStatic, Debug, Clone, PartialEq)]
pub struct Frame<'a> {
    #[tag_explicit(APPLICATION 14)]
    pub ap_req: ApReqBody<'a>,
    #[tag_implicit(application 100)]
    #[optional]
    pub trailer: Option<OctetString<'a>>,
    #[tag_explicit(PRIVATE 3)]
    #[default(7)]
    pub priority: u32,
}

/// KRB-ERROR ::= [APPLICATION 30] SEQUENCE, abridged to the fields that
/// every error carries; 30 is the last tag number of the one-octet form.
#[derive(DerSequence, ToStatic, Debug, Clone, PartialEq)]
pub struct KrbErrorBody<'a> {
    #[tag_explicit(0)]
    pub pvno: u32,
    #[tag_explicit(1)]
    pub msg_type: u32,
    #[tag_explicit(4)]
    pub stime: GeneralizedTime,
    #[tag_explicit(5)]
    pub susec: u32,
    #[tag_explicit(6)]
    pub error_code: i32,
    #[tag_explicit(9)]
    pub realm: KerberosString<'a>,
    #[tag_explicit(10)]
    pub sname: PrincipalName<'a>,
}

#[derive(DerAlias, ToStatic, Debug, Clone, PartialEq)]
pub struct KrbError<'a>(
    pub TaggedValue<KrbErrorBody<'a>, Error, Explicit, { Class::APPLICATION }, 30>,
);

/// The same AP-REQ body through the BER derives.
#[derive(BerSequence, Debug, Clone, PartialEq)]
pub struct BerApReqBody<'a> {
    #[tag_explicit(0)]
    pub pvno: u32,
    #[tag_explicit(1)]
    pub msg_type: u32,
    #[tag_explicit(2)]
    pub ap_options: BitString<'a>,
    #[tag_explicit(3)]
    pub ticket: Ticket<'a>,
    #[tag_explicit(4)]
    pub authenticator: EncryptedData<'a>,
}

const APP: u8 = 1;
const CTX: u8 = 2;

fn ctx(n: u32, inner: &[u8]) -> Vec<u8> {
    explicit(CTX, n, inner)
}

fn general_string(s: &str) -> Vec<u8> {
    tlv(&[0x1b], s.as_bytes())
}

fn principal(name_type: i64, parts: &[&str]) -> Vec<u8> {
    let strings: Vec<Vec<u8>> = parts.iter().map(|p| general_string(p)).collect();
    let refs: Vec<&[u8]> = strings.iter().map(|s| s.as_slice()).collect();
    seq(&[&ctx(0, &int(name_type)), &ctx(1, &seq(&refs))])
}

fn encrypted(etype: i64, kvno: Option<i64>, cipher: &[u8]) -> Vec<u8> {
    let kvno = kvno.map(|k| ctx(1, &int(k))).unwrap_or_default();
    seq(&[&ctx(0, &int(etype)), &kvno, &ctx(2, &octets(cipher))])
}

fn ap_req_body() -> Vec<u8> {
    let ticket = explicit(
        APP,
        1,
        &seq(&[
            &ctx(0, &int(5)),
            &ctx(1, &general_string("EXAMPLE.ORG")),
            &ctx(2, &principal(2, &["krbtgt", "EXAMPLE.ORG"])),
            &ctx(3, &encrypted(18, Some(2), &[0xA5; 40])),
        ]),
    );
    seq(&[
        &ctx(0, &int(5)),
        &ctx(1, &int(14)),
        &ctx(2, &tlv(&[0x03], &[0x00, 0x20, 0x00, 0x00, 0x00])),
        &ctx(3, &ticket),
        &ctx(4, &encrypted(18, None, &[0x5A; 24])),
    ])
}

/// The same AP-REQ as openssl builds it from a description; the
/// hand-built bytes above must equal it, so the tests read real DER.
const AP_REQ_GENCONF: &str = "\
asn1=EXPLICIT:14A,SEQUENCE:apreq
[apreq]
pvno=EXPLICIT:0C,INT:5
msgtype=EXPLICIT:1C,INT:14
options=EXPLICIT:2C,FORMAT:HEX,BITSTRING:20000000
ticket=EXPLICIT:3C,EXPLICIT:1A,SEQUENCE:ticket
auth=EXPLICIT:4C,SEQUENCE:auth
[ticket]
vno=EXPLICIT:0C,INT:5
realm=EXPLICIT:1C,GENSTR:EXAMPLE.ORG
sname=EXPLICIT:2C,SEQUENCE:sname
encpart=EXPLICIT:3C,SEQUENCE:tktenc
[sname]
type=EXPLICIT:0C,INT:2
strings=EXPLICIT:1C,SEQUENCE:snamestrings
[snamestrings]
s1=GENSTR:krbtgt
s2=GENSTR:EXAMPLE.ORG
[tktenc]
etype=EXPLICIT:0C,INT:18
kvno=EXPLICIT:1C,INT:2
cipher=EXPLICIT:2C,FORMAT:HEX,OCTETSTRING:\
A5A5A5A5A5A5A5A5A5A5A5A5A5A5A5A5A5A5A5A5A5A5A5A5A5A5A5A5A5A5A5A5A5A5A5A5A5A5A5A5
[auth]
etype=EXPLICIT:0C,INT:18
cipher=EXPLICIT:2C,FORMAT:HEX,OCTETSTRING:5A5A5A5A5A5A5A5A5A5A5A5A5A5A5A5A5A5A5A5A5A5A5A5A
";

fn ap_req() -> Vec<u8> {
    explicit(APP, 14, &ap_req_body())
}

fn text_of(s: &KerberosString) -> String {
    assert_eq!(s.tag(), Tag(27), "KerberosString is a GeneralString");
    String::from_utf8(s.data.to_vec()).expect("IA5 text")
}

#[test]
fn hand_built_ap_req_is_what_openssl_builds() {
    if !openssl_available() {
        eprintln!("openssl not installed: the bytes are checked by decoding only");
        return;
    }
    assert_eq!(ap_req(), openssl_genconf(AP_REQ_GENCONF));
}

#[test]
fn ap_req_decodes_with_its_application_tags() {
    let mut input = ap_req();
    input.extend_from_slice(&[0x05, 0x00]);
    let (rest, msg) = <ApReq as FromDer>::from_der(&input).expect("AP-REQ decodes");
    assert_eq!(rest, &[0x05, 0x00], "what follows the message is left over");
    let body = msg.0.into_inner();
    assert_eq!((body.pvno, body.msg_type), (5, 14));
    let ticket = body.ticket.into_inner();
    assert_eq!(ticket.tkt_vno, 5);
    assert_eq!(text_of(&ticket.realm), "EXAMPLE.ORG");
    let names: Vec<String> = ticket.sname.name_string.iter().map(text_of).collect();
    assert_eq!(
        (ticket.sname.name_type, names),
        (2, vec!["krbtgt".into(), "EXAMPLE.ORG".into()])
    );
    assert_eq!(
        (
            ticket.enc_part.etype,
            ticket.enc_part.kvno,
            ticket.enc_part.cipher.as_bytes()
        ),
        (18, Some(2), &[0xA5; 40][..])
    );
    assert_eq!(
        (
            body.authenticator.kvno,
            body.authenticator.cipher.as_bytes()
        ),
        (None, &[0x5A; 24][..])
    );
}

#[test]
fn application_tags_are_checked_by_class_and_number() {
    let body = ap_req_body();
    let table: [(&str, Vec<u8>); 4] = [
        (
            "context class instead of APPLICATION",
            explicit(CTX, 14, &body),
        ),
        ("PRIVATE class", explicit(3, 14, &body)),
        ("another APPLICATION number", explicit(APP, 13, &body)),
        ("no outer tag at all", body.clone()),
    ];
    for (what, input) in table {
        assert!(<ApReq as FromDer>::from_der(&input).is_err(), "{}", what);
    }
}

#[test]
fn frame_with_application_and_private_field_tags() {
    let body = ap_req_body();
    let table: [(&str, Vec<u8>, Option<&[u8]>, u32); 3] = [
        (
            "trailer and priority present",
            seq(&[
                &explicit(APP, 14, &body),
                &tlv(&[0x5f, 0x64], b"end"),
                &explicit(3, 3, &int(1)),
            ]),
            Some(b"end"),
            1,
        ),
        (
            "both absent: the default",
            seq(&[&explicit(APP, 14, &body)]),
            None,
            7,
        ),
        (
            "trailer absent, priority present",
            seq(&[&explicit(APP, 14, &body), &explicit(3, 3, &int(0))]),
            None,
            0,
        ),
    ];
    for (what, input, trailer, priority) in table {
        let (rest, frame) = <Frame as FromDer>::from_der(&input).expect(what);
        assert!(rest.is_empty(), "{}", what);
        assert_eq!(
            frame.trailer.as_ref().map(|t| t.as_bytes()),
            trailer,
            "{}",
            what
        );
        assert_eq!(frame.priority, priority, "{}", what);
        assert_eq!(frame.ap_req.msg_type, 14, "{}", what);
    }
}

#[test]
fn krb_error_with_tag_thirty() {
    let body = seq(&[
        &ctx(0, &int(5)),
        &ctx(1, &int(30)),
        &ctx(4, &tlv(&[0x18], b"20240229235959Z")),
        &ctx(5, &int(123456)),
        &ctx(6, &int(6)),
        &ctx(9, &general_string("EXAMPLE.ORG")),
        &ctx(10, &principal(1, &["alice"])),
    ]);
    let input = explicit(APP, 30, &body);
    assert_eq!(input[0], 0x7e, "[APPLICATION 30] constructed in one octet");
    let (_, e) = <KrbError as FromDer>::from_der(&input).expect("KRB-ERROR decodes");
    let e = e.0.into_inner();
    assert_eq!((e.msg_type, e.susec, e.error_code), (30, 123456, 6));
    assert_eq!(text_of(&e.sname.name_string[0]), "alice");
}

/// BER form of the AP-REQ body: every constructed element with an
/// indefinite length and end-of-contents octets.
fn indefinite(der: &[u8]) -> Vec<u8> {
    fn rewrite(data: &[u8], out: &mut Vec<u8>) {
        let mut pos = 0;
        while pos < data.len() {
            let h = tlvcore_x509::text::read_header(&data[pos..]).expect("header");
            let len = h.length.expect("definite");
            let id_len = {
                let mut n = 1;
                if data[pos] & 0x1f == 0x1f {
                    while data[pos + n] & 0x80 != 0 {
                        n += 1;
                    }
                    n += 1;
                }
                n
            };
            let content = &data[pos + h.header_len..pos + h.header_len + len];
            if h.constructed {
                out.extend_from_slice(&data[pos..pos + id_len]);
                out.push(0x80);
                rewrite(content, out);
                out.extend_from_slice(&[0, 0]);
            } else {
                out.extend_from_slice(&data[pos..pos + h.header_len + len]);
            }
            pos += h.header_len + len;
        }
    }
    let mut out = Vec::new();
    rewrite(der, &mut out);
    out
}

#[test]
fn ber_body_accepts_indefinite_lengths_that_der_refuses() {
    let ber = indefinite(&ap_req_body());
    let (rest, body) = <BerApReqBody as FromBer>::from_ber(&ber).expect("BER decodes");
    assert!(rest.is_empty());
    assert_eq!(
        body.ticket.into_inner().enc_part.cipher.as_bytes(),
        &[0xA5; 40][..]
    );
    assert!(<ApReqBody as FromDer>::from_der(&ber).is_err());
}

#[test]
fn owned_message_outlives_its_buffer() {
    let owned: ApReq<'static> = {
        let input = ap_req();
        let (_, msg) = <ApReq as FromDer>::from_der(&input).expect("decodes");
        msg.to_static()
    };
    let input = ap_req();
    let (_, fresh) = <ApReq as FromDer>::from_der(&input).expect("decodes");
    assert_eq!(owned, fresh);
}
