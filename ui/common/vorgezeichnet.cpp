/*
 * Keeps one icon per key for the life of the application object and loads pictures drawn ahead of
 * time from the resources. VorgezeichnetesBild turns a logical size into pixels and asks
 * Vorgezeichnet, which finds the picture by a name built from path, size and ground colour and
 * then checks its header. A picture that is missing or does not match comes back null.
 */
#include "vorgezeichnet.h"

#include <QFileInfo>
#include <QHash>
#include <QResource>
#include <QtCore/qapplicationstatic.h>

#include <cstdint>
#include <cstring>
#include <utility>

namespace varlo::ui {

namespace {
// Cleared when the application object goes, before Qt's pixmap cache.
using Iconlager = QHash<QString, QIcon>;
Q_APPLICATION_STATIC(Iconlager, Icons)
} // namespace

QIcon bleibendesIcon(const QString& schluessel, const std::function<QIcon()>& machen) {
    auto& icons = *Icons();
    auto it = icons.constFind(schluessel);
    if (it == icons.constEnd()) it = icons.insert(schluessel, machen());
    return *it;
}

// The path itself is the key, in the same table as the keys of the other overload.
QIcon bleibendesIcon(const QString& svgpfad) {
    return bleibendesIcon(svgpfad, [&svgpfad] { return QIcon(svgpfad); });
}

QImage Vorgezeichnet(const QString& svgpfad, const QSize& pixel, const QColor& grund) {
    if (!svgpfad.startsWith(QLatin1String(":/")) || pixel.isEmpty()) return {};
    // Without its colon the path fits behind the prefix: :/main/neu.svg at 32 x 32 over white
    // becomes :/vorgezeichnet/main/neu_32x32_ffffff.bild.
    const QFileInfo svg(svgpfad.mid(1));
    QString name = QStringLiteral(":/vorgezeichnet%1/%2_%3x%4")
                       .arg(svg.path(), svg.completeBaseName())
                       .arg(pixel.width())
                       .arg(pixel.height());
    if (grund.isValid()) name += QLatin1Char('_') + grund.name().mid(1);
    const QResource datei(name + QStringLiteral(".bild"));
    if (!datei.isValid()) return {};
    const QByteArray inhalt = datei.uncompressedData();
    std::uint32_t kopf[3] = {};
    const qsizetype zeile = static_cast<qsizetype>(pixel.width()) * 4;
    const qsizetype anfang = 4 + static_cast<qsizetype>(sizeof kopf);
    // The exact length is checked before the header is copied out: 32 x 32 pixels need 4 + 12 +
    // 4096 = 4112 bytes.
    if (inhalt.size() != anfang + zeile * pixel.height() || !inhalt.startsWith("VBLD")) return {};
    std::memcpy(kopf, inhalt.constData() + 4, sizeof kopf);
    const auto format =
        grund.isValid() ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied;
    if (kopf[0] != static_cast<std::uint32_t>(pixel.width()) ||
        kopf[1] != static_cast<std::uint32_t>(pixel.height()) ||
        kopf[2] != static_cast<std::uint32_t>(format))
        return {};
    // One row follows the other in both, without padding at 32 bits a pixel.
    // The resource lies in the program's read-only data: the image reads the
    // pixels there and copies them only when someone paints on it.
    const auto* punkte = reinterpret_cast<const uchar*>(inhalt.constData() + anfang);
    if (datei.compressionAlgorithm() == QResource::NoCompression &&
        reinterpret_cast<std::uintptr_t>(punkte) % alignof(std::uint32_t) == 0)
        return QImage(punkte, pixel.width(), pixel.height(), zeile, format);
    // Compressed data was unpacked into inhalt, which ends with this call, and misaligned pixels
    // cannot be read as 32-bit values, so both are copied.
    QImage bild(pixel, format);
    std::memcpy(bild.bits(), punkte, static_cast<size_t>(bild.sizeInBytes()));
    return bild;
}

QPixmap VorgezeichnetesBild(const QString& svgpfad, const QSize& groesse, qreal dpr,
                            const QColor& grund) {
    // Each side is rounded to whole pixels: 16 x 16 at a ratio of 1.25 asks for 20 x 20.
    QImage fertig = Vorgezeichnet(svgpfad, groesse * dpr, grund);
    if (fertig.isNull()) return {};
    QPixmap bild = QPixmap::fromImage(std::move(fertig));
    bild.setDevicePixelRatio(dpr);
    return bild;
}

} // namespace varlo::ui
