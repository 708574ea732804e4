#pragma once
// The standard streams as a launcher may leave them: closed (2>&-), or a
// pipe whose reader has gone.

namespace fw {

// Puts /dev/null on each of the descriptors 0-2 that is closed, so that
// nothing opened later takes its number (a line meant for stderr would go
// into whatever that is), and ignores SIGPIPE, so that a line written to a
// pipe nobody reads is dropped instead of ending the program. Called first
// thing, before anything else is opened.
void guardStandardStreams();

} // namespace fw
