//! The pathological items of build.rs, included as items so the derives
//! run on them.
#![allow(dead_code)]

include!(concat!(env!("OUT_DIR"), "/deep.rs"));
