//! LDAPMessages that an independent encoder writes (python3-ldap3 over
//! python3-pyasn1's BER encoder) decoded through the LDAP module of
//! RFC 4511 that `tlvderive asn1` generated, a nested search Filter
//! included. Skipped, with a message, where the Python packages are not
//! installed (`apt-get install python3-ldap3 python3-pyasn1`).
use std::process::Command;

use tlvcore::*;
use tlvcore_asn1::generated::lightweight_directory_access_protocol_v3_2 as ldap;

const ENCODER: &str = r#"
from pyasn1.codec.ber import encoder
from ldap3.protocol.rfc4511 import LDAPMessage, MessageID, ProtocolOp
from ldap3.operation.search import search_operation
from ldap3.operation.bind import bind_operation
from ldap3 import SUBTREE, DEREF_NEVER

def message(mid, name, op):
    m = LDAPMessage()
    m['messageID'] = MessageID(mid)
    p = ProtocolOp()
    p.setComponentByName(name, op)
    m['protocolOp'] = p
    return encoder.encode(m)

search = search_operation('dc=example,dc=com',
                          '(&(objectClass=person)(|(cn=Jo*)(!(mail=*)))(uid>=100))',
                          SUBTREE, DEREF_NEVER, ['cn', 'mail'], 10, 30, False, True, False)
bind = bind_operation(3, 'SIMPLE', 'cn=admin,dc=example,dc=com', 'secret')
print(message(7, 'searchRequest', search).hex())
print(message(1, 'bindRequest', bind).hex())
"#;

/// The encoder's messages, or none where no Python has ldap3.
fn messages() -> Option<Vec<Vec<u8>>> {
    for python in ["python3", "/usr/bin/python3"] {
        let out = match Command::new(python).args(["-c", ENCODER]).output() {
            Ok(out) if out.status.success() => out,
            _ => continue,
        };
        let text = String::from_utf8(out.stdout).unwrap();
        let hex = |line: &str| -> Vec<u8> {
            (0..line.len())
                .step_by(2)
                .map(|k| u8::from_str_radix(&line[k..k + 2], 16).unwrap())
                .collect()
        };
        return Some(text.lines().map(hex).collect());
    }
    eprintln!("skipped: no python3 with ldap3 and pyasn1");
    None
}

fn text(s: &OctetString) -> String {
    String::from_utf8(s.as_bytes().to_vec()).unwrap()
}

/// The filter in the string form of RFC 4515, as far as these messages go.
fn filter_text(f: &ldap::Filter) -> String {
    match f {
        ldap::Filter::And(set) => {
            format!("(&{})", set.0.iter().map(filter_text).collect::<String>())
        }
        ldap::Filter::Or(set) => {
            format!("(|{})", set.0.iter().map(filter_text).collect::<String>())
        }
        ldap::Filter::Not(inner) => format!("(!{})", filter_text(inner)),
        ldap::Filter::EqualityMatch(a) => {
            format!("({}={})", text(&a.attribute_desc), text(&a.assertion_value))
        }
        ldap::Filter::GreaterOrEqual(a) => {
            format!(
                "({}>={})",
                text(&a.attribute_desc),
                text(&a.assertion_value)
            )
        }
        ldap::Filter::Present(a) => format!("({}=*)", text(a)),
        ldap::Filter::Substrings(s) => {
            let mut out = format!("({}=", text(&s.r#type));
            for part in &s.substrings {
                match part {
                    ldap::SubstringFilterSubstringsSubstring::Initial(v) => out += &text(v),
                    ldap::SubstringFilterSubstringsSubstring::Any(v) => {
                        out += &format!("*{}", text(v))
                    }
                    ldap::SubstringFilterSubstringsSubstring::Final(v) => {
                        out += &format!("*{}", text(v))
                    }
                }
            }
            out + "*)"
        }
        other => format!("{:?}", other),
    }
}

#[test]
fn ldap_messages_of_an_independent_encoder_decode() {
    let messages = match messages() {
        Some(m) => m,
        None => return,
    };
    assert_eq!(messages.len(), 2);

    let search = ldap::LdapMessage::from_ber_exact(&messages[0]).expect("the search request");
    assert_eq!(search.message_id.as_u128().unwrap(), 7);
    let request = match &search.protocol_op {
        ldap::LdapMessageProtocolOp::SearchRequest(r) => r,
        other => panic!("not a search request: {:?}", other),
    };
    assert_eq!(text(&request.base_object), "dc=example,dc=com");
    assert_eq!(request.scope, ldap::SearchRequestScope::WholeSubtree);
    assert_eq!(
        request.deref_aliases,
        ldap::SearchRequestDerefAliases::NeverDerefAliases
    );
    assert_eq!(request.size_limit.as_u128().unwrap(), 10);
    assert_eq!(request.time_limit.as_u128().unwrap(), 30);
    assert!(!request.types_only);
    assert_eq!(
        filter_text(&request.filter),
        "(&(objectClass=person)(|(cn=Jo*)(!(mail=*)))(uid>=100))"
    );
    let attributes: Vec<String> = request.attributes.iter().map(text).collect();
    assert_eq!(attributes, ["cn", "mail"]);
    // DER sorts the SET OF of AND and OR by their encodings, which BER
    // leaves as sent: the re-encoding has the same length and the same
    // filters, in DER's order.
    let again = search.to_der_vec().unwrap();
    assert_eq!(again.len(), messages[0].len());
    let back = ldap::LdapMessage::from_der_exact(&again).expect("the re-encoding is DER");
    match &back.protocol_op {
        ldap::LdapMessageProtocolOp::SearchRequest(r) => assert_eq!(
            filter_text(&r.filter),
            "(&(|(!(mail=*))(cn=Jo*))(objectClass=person)(uid>=100))"
        ),
        other => panic!("not a search request: {:?}", other),
    }

    let bind = ldap::LdapMessage::from_ber_exact(&messages[1]).expect("the bind request");
    assert_eq!(bind.message_id.as_u128().unwrap(), 1);
    match &bind.protocol_op {
        ldap::LdapMessageProtocolOp::BindRequest(b) => {
            assert_eq!(b.version, 3);
            assert_eq!(text(&b.name), "cn=admin,dc=example,dc=com");
            assert!(matches!(&b.authentication,
                ldap::AuthenticationChoice::Simple(p) if p.as_bytes() == b"secret"));
        }
        other => panic!("not a bind request: {:?}", other),
    }
    assert_eq!(bind.to_der_vec().unwrap(), messages[1]);
}
