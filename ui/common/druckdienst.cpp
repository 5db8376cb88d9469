/*
 * Lends out printers made by the print module and runs the dialogs around them. Neu gets the
 * module's entries from DruckmodulLaden and pairs each printer with the module's own Loeschen.
 * Waehlen builds on it: stored settings in, dialog, settings back out. Drucken adds the painting,
 * while Vorschau goes from Neu straight to the preview.
 */
#include "druckdienst.h"

#include "anwendung.h"
#include "ui/platform/plattform.h"

#include "persistence/modul.h"

#include <mutex>
#include <string>

namespace varlo::ui {

const Druckmodul* DruckmodulLaden(QString* grund) {
    if (const auto e = VARLO_EINGEBUNDEN(varlo_druckdienst)) return e();
    static std::once_flag einmal;
    static const Druckmodul* modul = nullptr;
    static std::string warum;
    // Runs once even when loading fails: later calls do not try again and report the same kept
    // reason.
    std::call_once(einmal, [] {
        if (auto einstieg = reinterpret_cast<Druckeinstieg>(
                ModulEinstieg(Druckmodulname, Druckeinstiegsname, warum)))
            modul = einstieg();
    });
    if (!modul && grund) *grund = QString::fromStdString(warum);
    return modul;
}

Druckdienst::Druckdienst(Plattform& plattform, QWidget* eltern)
    : plattform_(plattform), eltern_(eltern) {
    Dialog = [this](QPrinter& p, Druckdialog art) {
        const Druckmodul* m = DruckmodulLaden();
        return m && m->Dialog(p, eltern_, art);
    };
}

Druckerbesitz Druckdienst::Neu(const QString& name, QPageLayout::Orientation ausrichtung) {
    QString grund;
    if (const Druckmodul* m = DruckmodulLaden(&grund))
        return Druckerbesitz(m->Neu(name, ausrichtung), m->Loeschen);
    plattform_.Nachricht(QStringLiteral("Drucken geht nicht: %1.").arg(grund),
                         Symbol::Ausrufezeichen, Knoepfe::OK, Programmtitel);
    // The deleter is a plain function pointer, so even an empty Druckerbesitz has to be given one.
    return Druckerbesitz(nullptr, [](QPrinter*) {});
}

Druckerbesitz Druckdienst::Waehlen(const QString& name, Druckdialog art,
                                   QPageLayout::Orientation ausrichtung) {
    // The window's own page (the chart lies across it) unless one was set up.
    Druckerbesitz p = Neu(name, ausrichtung);
    if (!p) return p;
    const Druckmodul* m = DruckmodulLaden();
    m->EinstellungAnwenden(einstellung_, *p);
    // Into a PDF file: the folder of the last one, the name after the window
    // that prints (the document's name), not the last file's.
    m->PdfNachDokument(*p);
    // On cancel the printer is deleted on return and einstellung_ keeps its old values.
    if (!Dialog || !Dialog(*p, art)) return Druckerbesitz(nullptr, [](QPrinter*) {});
    m->EinstellungLesen(*p, einstellung_);
    return p;
}

void Druckdienst::Drucken(const QString& name, const std::function<bool(QPrinter&)>& malen,
                          const QString& misslungen, QPageLayout::Orientation ausrichtung) {
    const Druckerbesitz p = Waehlen(name, Druckdialog::Drucken, ausrichtung);
    // A null printer means cancelled or already reported by Neu, so nothing more is said.
    if (p && !malen(*p))
        plattform_.Nachricht(misslungen, Symbol::Ausrufezeichen, Knoepfe::OK, Programmtitel);
}

void Druckdienst::Vorschau(const QString& titel, QWidget* eltern,
                           const std::function<void(QPrinter&)>& malen) {
    // A printer from Neu implies a loaded module, so the pointer needs no check here.
    if (const Druckerbesitz p = Neu(titel)) DruckmodulLaden()->Vorschau(*p, eltern, titel, malen);
}

bool DruckerGueltig(const QPrinter& p) {
    const Druckmodul* m = DruckmodulLaden();
    return m && m->Gueltig(p);
}

} // namespace varlo::ui
