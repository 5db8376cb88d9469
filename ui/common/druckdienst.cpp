#include "druckdienst.h"

#include "anwendung.h"
#include "ui/platform/plattform.h"

#include "persistence/modul.h"

#include <mutex>
#include <string>

namespace varlo::ui {

const Druckdienst* DruckdienstLaden(QString* grund) {
    if (const Druckeinstieg e = VARLO_EINGEBUNDEN(varlo_druckdienst)) return e();
    static std::once_flag einmal;
    static const Druckdienst* dienst = nullptr;
    static std::string warum;
    std::call_once(einmal, [] {
        if (auto einstieg = reinterpret_cast<Druckeinstieg>(
                ModulEinstieg(Druckmodulname, Druckeinstiegsname, warum)))
            dienst = einstieg();
    });
    if (!dienst && grund) *grund = QString::fromStdString(warum);
    return dienst;
}

Druckerbesitz NeuerDrucker(const QString& name, Plattform& plattform) {
    QString grund;
    if (const Druckdienst* d = DruckdienstLaden(&grund))
        return Druckerbesitz(d->Neu(name), d->Loeschen);
    plattform.Nachricht(QStringLiteral("Drucken geht nicht: %1.").arg(grund),
                        Symbol::Ausrufezeichen, Knoepfe::OK, Programmtitel);
    return Druckerbesitz(nullptr, [](QPrinter*) {});
}

bool DruckdialogZeigen(QPrinter& p, QWidget* eltern, Druckdialog art) {
    const Druckdienst* d = DruckdienstLaden();
    return d && d->Dialog(p, eltern, art);
}

bool DruckerGueltig(const QPrinter& p) {
    const Druckdienst* d = DruckdienstLaden();
    return d && d->Gueltig(p);
}

} // namespace varlo::ui
