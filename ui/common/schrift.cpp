#include "schrift.h"

#include <QFontDatabase>
#include <QStringList>

namespace varlo::ui {

QFont Programmschrift(double punkte, bool fett) {
    // Nimbus Sans comes as Type 1 and as OpenType (CFF) with the same outlines;
    // fontconfig hands out the Type 1 files first, which take about half as
    // long again to load and to render at each new size. Debian's OpenType
    // files go by the foundry "UKWN". Qt takes the first of these families
    // that the system has when the font is first used, so making the font
    // does not wait for the font database: the start builds its windows
    // while another thread still fills it.
    static const QStringList familien = {QStringLiteral("Nimbus Sans [UKWN]"),
                                         QStringLiteral("Nimbus Sans"), QStringLiteral("Arial"),
                                         QStringLiteral("DejaVu Sans")};
    QFont f;
    f.setFamilies(familien);
    f.setPointSizeF(punkte);
    f.setBold(fett);
    return f;
}

QFont Frakturschrift(qreal punkte) {
    // Looked up once: the board asks for it at start, and every call counts there.
    static const QString fraktur = [] {
        for (const QString& familie : QFontDatabase::families())
            if (familie.startsWith(QLatin1String("Blankenburg"), Qt::CaseInsensitive))
                return familie;
        return QString();
    }();
    QFont f;
    if (!fraktur.isEmpty()) {
        f.setFamily(fraktur);
        f.setPointSizeF(punkte);
        return f;
    }
    f.setFamilies({QStringLiteral("DejaVu Serif"), QStringLiteral("serif")});
    f.setStyleHint(QFont::Serif);
    f.setBold(true);
    f.setPointSizeF(punkte * 0.85);
    return f;
}

} // namespace varlo::ui
