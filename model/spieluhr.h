// The game clock: elapsed playing time and its "hh:mm:ss" text.
#pragma once

#include <string>

namespace varlo {

inline constexpr double SekundenProTag = 86400.0;

// "hh:mm:ss" of a number of seconds; fractions are dropped, hours not wrapped
// at 24, a negative number counts as 0.
std::string Zeittext(double sekunden);

// Seconds since the clock start, both as seconds since midnight. A clock that
// ran past midnight counts on from the previous day instead of going negative.
double Spielzeit(double jetzt, double spielbeginn);

} // namespace varlo
