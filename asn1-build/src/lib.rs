//! Rust from ASN.1 modules in a build script, through the derives of
//! `tlvcore`: the front end `tlvderive asn1` runs, compiled with the
//! system's C++ compiler as the bridge compiles the engine, so a user's
//! build needs nothing else installed.
//!
//! ```no_run
//! // in build.rs's main
//! let out = std::path::Path::new(&std::env::var("OUT_DIR").unwrap()).join("asn1.rs");
//! let report = tlvcore_asn1_build::generate(&["asn1/pkix.asn1"], &out).unwrap();
//! eprintln!("{}", report);
//! ```
//!
//! and in the crate: `mod asn1 { include!(concat!(env!("OUT_DIR"), "/asn1.rs")); }`.
//! Cargo reruns the build script when a module file changes.

use std::ffi::{CStr, CString};
use std::os::raw::{c_char, c_int};
use std::path::Path;

extern "C" {
    fn tlv_asn1_generate(
        paths: *const *const c_char,
        count: usize,
        out_path: *const c_char,
        report: *mut *mut c_char,
    ) -> c_int;
    fn tlv_asn1_free(report: *mut c_char);
}

/// Generates the Rust of every module of `files`, given together so that
/// their IMPORTS resolve, into the one file `out` (each module as `pub mod
/// name { ... }`), and asks cargo to rerun the build script when a file
/// changes. `Ok` holds the report (the warnings, each at its place, then
/// each module's count of them); `Err` the report with the errors, when a
/// module has one or a file cannot be read.
pub fn generate<P: AsRef<Path>>(files: &[P], out: &Path) -> Result<String, String> {
    let text = |p: &Path| CString::new(p.to_string_lossy().into_owned()).map_err(|e| e.to_string());
    let mut paths = Vec::new();
    for f in files {
        println!("cargo:rerun-if-changed={}", f.as_ref().display());
        paths.push(text(f.as_ref())?);
    }
    let pointers: Vec<*const c_char> = paths.iter().map(|p| p.as_ptr()).collect();
    let out = text(out)?;
    let mut report: *mut c_char = std::ptr::null_mut();
    // SAFETY: the pointers live until the call returns; the report is the
    // engine's to free.
    let status =
        unsafe { tlv_asn1_generate(pointers.as_ptr(), pointers.len(), out.as_ptr(), &mut report) };
    let text = if report.is_null() {
        "internal error: out of memory".to_string()
    } else {
        // SAFETY: a NUL-terminated text the engine made.
        let text = unsafe { CStr::from_ptr(report) }
            .to_string_lossy()
            .into_owned();
        unsafe { tlv_asn1_free(report) };
        text
    };
    if status == 0 {
        Ok(text)
    } else {
        Err(text)
    }
}
