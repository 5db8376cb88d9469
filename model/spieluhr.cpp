/*
 * Turns a span of seconds into clock text and measures the span between two times of day, without
 * any shared state.
 */
#include "spieluhr.h"

#include <cmath>
#include <cstdio>

namespace varlo {

std::string Zeittext(double sekunden) {
    if (!(sekunden > 0)) // negative or NaN
        sekunden = 0;
    const auto s = static_cast<long long>(std::floor(sekunden));
    const long long stunden = s / 3600;
    // 3725.9 is floored to 3725: 1 hour, (3725 - 3600) / 60 = 2 minutes and 5 seconds, so
    // "01:02:05".
    const long long minuten = (s - stunden * 3600) / 60;
    const long long rest = s % 60;
    // Hours may exceed two digits; minutes and seconds never do.
    std::string text = std::to_string(stunden);
    if (stunden < 10) text.insert(0, 1, '0');
    for (const long long teil : {minuten, rest}) {
        text += ':';
        text += static_cast<char>('0' + teil / 10);
        text += static_cast<char>('0' + teil % 10);
    }
    return text;
}

double Spielzeit(double jetzt, double spielbeginn) {
    double d = jetzt - spielbeginn;
    // Start 86390 and now 10 give -86380, then 20.
    if (d < 0) d += SekundenProTag;
    return d;
}

} // namespace varlo
