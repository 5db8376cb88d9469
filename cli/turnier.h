// varlo-cli turnier: the tables of a tournament ranked together.
#pragma once

#include <string>
#include <vector>

namespace varlo {

// Each table a game file or a table's address (http://HOST:PORT/…). Gives
// the ranking of every group of every table as CSV in `aus` (for standard
// output) and prints every table that could not be fetched or read, with
// its error, on standard error. 0, or 5 when a table is missing from the
// ranking.
int TurnierBefehl(const std::vector<std::string>& tische, std::string& aus);

} // namespace varlo
