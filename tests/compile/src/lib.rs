//! Nothing to link: the tests in tests/ drive cargo on the fixture crates.
