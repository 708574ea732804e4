#pragma once
// Shuts the worker in, once its library has started and loaded its voice:
// from then on it may read files, use memory, wait, read its input and write
// to its output and error streams, and end; it can open no file for writing,
// make no socket, start no program and signal no other process. A refused
// open or socket fails with an error; any other call off the list ends the
// process at once.

#include <string>

namespace fw::speech::worker {

// Applies the filter to this process for good (no new privileges either).
// False, with the reason, when the kernel would not.
bool confine(std::string& reason);

} // namespace fw::speech::worker
