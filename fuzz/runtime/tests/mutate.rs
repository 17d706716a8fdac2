//! The seeded mutation loop over the CA bundle and the runtime's test
//! tables: a short fixed pass for every test run, a long one for
//! fuzz/run-long.sh (TLV_FUZZ_SECONDS, TLV_FUZZ_SEED).

use tlvcore_fuzz::*;

fn report(findings: &[Finding], tried: usize) {
    for f in findings {
        eprintln!("finding: {}", f);
    }
    assert!(
        findings.is_empty(),
        "{} finding(s) in {} inputs",
        findings.len(),
        tried
    );
}

#[test]
fn short_run() {
    quiet_panics();
    let (findings, tried) = on_small_stack(|| run(0x7f1e_5eed, 20_000, None));
    report(&findings, tried);
}

#[test]
#[ignore]
fn long_run() {
    quiet_panics();
    let seconds: u64 = std::env::var("TLV_FUZZ_SECONDS")
        .ok()
        .and_then(|s| s.parse().ok())
        .unwrap_or(600);
    let seed: u64 = std::env::var("TLV_FUZZ_SEED")
        .ok()
        .and_then(|s| s.parse().ok())
        .unwrap_or(0x10_0000_0001);
    let deadline = std::time::Instant::now() + std::time::Duration::from_secs(seconds);
    let (findings, tried) = on_small_stack(move || run(seed, usize::MAX, Some(deadline)));
    println!(
        "runtime mutation loop: seed {:#x}, {} inputs in {} s, {} finding(s)",
        seed,
        tried,
        seconds,
        findings.len()
    );
    report(&findings, tried);
}
