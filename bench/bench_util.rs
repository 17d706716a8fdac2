// Timing helpers shared by the decode_certs and encode benchmarks (included
// with `#[path]`): interleaved rounds and medians, so two measurements taken
// in the same run see the same machine state.

use std::time::Instant;

/// Hides a value from the optimiser (std::hint::black_box is newer than
/// the oldest compiler these benchmarks build on).
pub fn keep<T>(value: T) -> T {
    unsafe {
        let copy = std::ptr::read_volatile(&value);
        std::mem::forget(value);
        copy
    }
}

/// Nanoseconds per call of each job, median over `rounds` rounds; within a
/// round the jobs run one after the other, `iters` calls each.
pub fn measure(jobs: &mut [(&str, &mut dyn FnMut())], rounds: usize, iters: usize) -> Vec<f64> {
    for (_, job) in jobs.iter_mut() {
        for _ in 0..iters.max(1) / 4 + 1 {
            job();
        }
    }
    let mut samples = vec![Vec::with_capacity(rounds); jobs.len()];
    for _ in 0..rounds {
        for (k, (_, job)) in jobs.iter_mut().enumerate() {
            let start = Instant::now();
            for _ in 0..iters {
                job();
            }
            samples[k].push(start.elapsed().as_nanos() as f64 / iters as f64);
        }
    }
    samples
        .into_iter()
        .map(|mut s| {
            s.sort_by(|a, b| a.partial_cmp(b).unwrap_or(std::cmp::Ordering::Equal));
            s[s.len() / 2]
        })
        .collect()
}

pub fn report(what: &str, ns: f64, baseline: &str, base_ns: f64, target: Option<f64>) {
    let ratio = ns / base_ns;
    let verdict = match target {
        Some(t) if ratio <= t => format!("  (target <= {:.2}x: met)", t),
        Some(t) => format!("  (target <= {:.2}x: MISSED)", t),
        None => String::new(),
    };
    println!(
        "{:<44} {:>12.0} ns   baseline {:<32} {:>12.0} ns   ratio {:>5.2}x{}",
        what, ns, baseline, base_ns, ratio, verdict
    );
}
