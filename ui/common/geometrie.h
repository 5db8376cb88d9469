// Window layouts are kept in twips (1/1440 inch); 15 twips make one
// device-independent pixel, and Qt scales that for high-DPI screens.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <cmath>

namespace varlo::ui {

inline constexpr int TwipsProPixel = 15;

inline int Twips(int twips) {
    return static_cast<int>(std::lround(static_cast<double>(twips) / TwipsProPixel));
}
inline QRect TwipsRechteck(int links, int oben, int breite, int hoehe) {
    return QRect(Twips(links), Twips(oben), Twips(breite), Twips(hoehe));
}
inline QSize TwipsGroesse(int breite, int hoehe) {
    return QSize(Twips(breite), Twips(hoehe));
}
inline QPoint TwipsPunkt(int links, int oben) {
    return QPoint(Twips(links), Twips(oben));
}
inline int PixelInTwips(int pixel) {
    return pixel * TwipsProPixel;
}

} // namespace varlo::ui
