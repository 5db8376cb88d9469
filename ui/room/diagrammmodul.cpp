/*
 * Finds and loads the chart module at the first request for a chart widget and keeps the outcome,
 * creator function or error text, in one shared static record. Later requests reuse that outcome
 * without searching again.
 */
#include "diagrammmodul.h"

#include "diagrammflaeche.h"

#include "persistence/modul.h"

#include <QDir>
#include <QLibrary>

namespace varlo::ui {

namespace {

struct Modul {
    QString pfad; // set by DiagrammmodulSetzen, else searched
    DiagrammflaecheErzeuger erzeuger = nullptr;
    QString fehler;
    // Set even when loading fails, so a missing module is searched for once and not at every chart
    // window.
    bool versucht = false;
};

Modul& DasModul() {
    static Modul m;
    return m;
}

QStringList Orte() {
    QStringList orte;
    for (const std::string& ort : Modulorte("libvarlo_diagramm.so"))
        orte << QDir::cleanPath(QString::fromStdString(ort));
    return orte;
}

void Laden(Modul& m) {
    m.versucht = true;
    const QStringList orte = m.pfad.isEmpty() ? Orte() : QStringList{m.pfad};
    QStringList gruende;
    for (const QString& ort : orte) {
        // A place without a file is no error in itself; gruende collects only files that exist but
        // fail to load or lack the entry point.
        if (!QFile::exists(ort)) continue;
        QLibrary bibliothek(ort); // stays loaded when the object goes
        if (!bibliothek.load()) {
            gruende << bibliothek.errorString();
            continue;
        }
        m.erzeuger =
            reinterpret_cast<DiagrammflaecheErzeuger>(bibliothek.resolve(DiagrammEinstieg));
        if (m.erzeuger) return;
        gruende << bibliothek.errorString();
    }
    // No reasons means that no file was found, so the message lists the places searched.
    m.fehler = gruende.isEmpty()
                   ? QStringLiteral("Das Diagrammmodul fehlt (gesucht: %1).").arg(orte.join(", "))
                   : QStringLiteral("Das Diagrammmodul lässt sich nicht laden: %1")
                         .arg(gruende.join(QStringLiteral("; ")));
}

} // namespace

Diagrammflaeche* DiagrammflaecheErzeugen(QWidget* eltern, QString& fehler) {
    Modul& m = DasModul();
    if (!m.versucht) Laden(m);
    if (!m.erzeuger) {
        fehler = m.fehler;
        return nullptr;
    }
    return m.erzeuger(eltern);
}

void DiagrammmodulSetzen(const QString& pfad) {
    Modul& m = DasModul();
    // Once the module is loaded a new path has no effect; after a failure it allows another
    // attempt.
    if (m.erzeuger) return;
    m.pfad = pfad;
    m.versucht = false;
}

} // namespace varlo::ui
