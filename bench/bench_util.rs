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

/// The baseline: identifier and length octets only, each element checked
/// to stay inside its parent, constructed ones descended into; returns the
/// number of elements seen, or `None` for a malformed header.
pub fn bare_walk(data: &[u8]) -> Option<usize> {
    fn level(data: &[u8], seen: &mut usize) -> Option<()> {
        let mut pos = 0;
        while pos < data.len() {
            let id = data[pos];
            let mut p = pos + 1;
            if id & 0x1f == 0x1f {
                while *data.get(p)? & 0x80 != 0 {
                    p += 1;
                }
                p += 1;
            }
            let l = *data.get(p)?;
            p += 1;
            let mut len = l as usize;
            if l & 0x80 != 0 {
                let n = (l & 0x7f) as usize;
                len = 0;
                for &b in data.get(p..p + n)? {
                    len = (len << 8) | b as usize;
                }
                p += n;
            }
            let end = p.checked_add(len).filter(|&e| e <= data.len())?;
            *seen += 1;
            if id & 0x20 != 0 {
                level(&data[p..end], seen)?;
            }
            pos = end;
        }
        Some(())
    }
    let mut seen = 0;
    level(data, &mut seen).map(|_| seen)
}
