// Draws the pictures the program shows at start from their SVG files, once,
// when the program is built: the same renderer the program would use, so the
// pixels are the same, and the start saves parsing and drawing them.
//
//   bilder_bauen ZIELORDNER SVG BREITE HOEHE [GRUND] ...
//
// Each group of arguments makes ZIELORDNER/FOLDER/NAME_BREITExHOEHE.bild, FOLDER
// and NAME those of the SVG file (with GRUND, a colour #rrggbb filled below the
// picture: NAME_BREITExHOEHE_rrggbb.bild).
// A .bild file: "VBLD", width, height and QImage format as 32-bit numbers, then
// the pixels, one 32-bit number each, row by row (the machine's order): opaque
// RGB over a ground, premultiplied ARGB without one, as the program's pixmaps.
#include <QColor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cstdint>
#include <cstdio>

namespace {

bool Schreiben(const QString& ziel, const QImage& bild) {
    QFile datei(ziel);
    if (!datei.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    const std::uint32_t kopf[3] = {static_cast<std::uint32_t>(bild.width()),
                                   static_cast<std::uint32_t>(bild.height()),
                                   static_cast<std::uint32_t>(bild.format())};
    bool gut = datei.write("VBLD", 4) == 4 &&
               datei.write(reinterpret_cast<const char*>(kopf), sizeof kopf) == sizeof kopf;
    const qint64 zeile = static_cast<qint64>(bild.width()) * 4;
    for (int y = 0; gut && y < bild.height(); ++y)
        gut = datei.write(reinterpret_cast<const char*>(bild.constScanLine(y)), zeile) == zeile;
    return gut && datei.flush();
}

} // namespace

int main(int argc, char* argv[]) {
    QGuiApplication app(argc, argv);
    const QStringList a = QCoreApplication::arguments();
    if (a.size() < 5) {
        std::fputs("Aufruf: bilder_bauen ZIELORDNER SVG BREITE HOEHE [#rrggbb] ...\n", stderr);
        return 2;
    }
    const QString ordner = a[1];
    for (qsizetype i = 2; i < a.size();) {
        if (i + 2 >= a.size()) {
            std::fprintf(stderr, "bilder_bauen: %s: Breite und Höhe fehlen\n", qPrintable(a[i]));
            return 2;
        }
        const QString svgpfad = a[i];
        bool b = false, h = false;
        const int breite = a[i + 1].toInt(&b), hoehe = a[i + 2].toInt(&h);
        i += 3;
        QColor grund;
        if (i < a.size() && a[i].startsWith(QLatin1Char('#'))) grund = QColor(a[i++]);
        QSvgRenderer svg(svgpfad);
        if (!b || !h || breite <= 0 || hoehe <= 0 || !svg.isValid()) {
            std::fprintf(stderr, "bilder_bauen: %s lässt sich nicht zeichnen\n",
                         qPrintable(svgpfad));
            return 1;
        }
        QImage bild(breite, hoehe,
                    grund.isValid() ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied);
        bild.fill(grund.isValid() ? grund : QColor(Qt::transparent));
        {
            QPainter p(&bild);
            svg.render(&p);
        }
        const QFileInfo quelle(svgpfad);
        QString name = QStringLiteral("%1/%2/%3_%4x%5")
                           .arg(ordner, quelle.dir().dirName(), quelle.completeBaseName())
                           .arg(breite)
                           .arg(hoehe);
        if (grund.isValid()) name += QLatin1Char('_') + grund.name().mid(1);
        if (!Schreiben(name + QStringLiteral(".bild"), bild)) {
            std::fprintf(stderr, "bilder_bauen: %s.bild lässt sich nicht schreiben\n",
                         qPrintable(name));
            return 1;
        }
    }
    return 0;
}
