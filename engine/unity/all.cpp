// Both units as one, for a build with a single job: the standard headers and
// the engine's templates are then compiled once instead of twice.
#include "part1.cpp"
#include "part2.cpp"
