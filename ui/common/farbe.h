// Colours are written as &H00BBGGRR: blue, green and red bytes.
#pragma once

#include <QColor>

namespace varlo::ui {

inline QColor Farbe(unsigned bbggrr) {
    return QColor(static_cast<int>(bbggrr & 0xFF), static_cast<int>((bbggrr >> 8) & 0xFF),
                  static_cast<int>((bbggrr >> 16) & 0xFF));
}

} // namespace varlo::ui
