#include "spieluhr.h"

#include <cmath>
#include <cstdio>

namespace varlo {

std::string Zeittext(double sekunden) {
    if (!(sekunden > 0)) // negative or NaN
        sekunden = 0;
    const auto s = static_cast<long long>(std::floor(sekunden));
    const long long stunden = s / 3600;
    const long long minuten = (s - stunden * 3600) / 60;
    const long long rest = s % 60;
    char text[32];
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", stunden, minuten, rest);
    return text;
}

double Spielzeit(double jetzt, double spielbeginn) {
    double d = jetzt - spielbeginn;
    if (d < 0) d += SekundenProTag;
    return d;
}

} // namespace varlo
