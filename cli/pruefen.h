// varlo-cli pruefen: a game file checked against its own record.
#pragma once

#include <string>

namespace varlo {

// Reads the game file at `pfad`, replays its record from the record's
// starting point with the program's rules and compares the outcome with
// every table of the file. Gives "stimmt", or the first entry after which
// they differ (number, time, text) and the differing cells, in `aus` (for
// standard output; what cannot be checked goes to standard error). Returns 0 when
// they agree, 5 when they differ, 2 when the file (or its record) cannot be
// read or has nothing to replay, 1 for a file that is no game file.
int PruefenBefehl(const std::string& pfad, std::string& aus);

} // namespace varlo
