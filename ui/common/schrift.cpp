#include "schrift.h"

#include <QFontDatabase>

namespace varlo::ui {

QFont Programmschrift(double punkte, bool fett) {
    static const QString familie = [] {
        for (const QString& f : {QStringLiteral("Nimbus Sans"), QStringLiteral("Arial"),
                                 QStringLiteral("DejaVu Sans")})
            if (QFontDatabase::hasFamily(f))
                return f;
        return QString();
    }();
    QFont f;
    if (!familie.isEmpty())
        f.setFamily(familie);
    f.setPointSizeF(punkte);
    f.setBold(fett);
    return f;
}

} // namespace varlo::ui
