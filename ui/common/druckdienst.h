// The seam to the print module. The printer, its dialogs and its settings
// come from a module of their own, loaded at the first print, so that the
// program's start does not load the print library. The windows paint on the
// printer through QPainter and its page layout, which need nothing of that
// library; its resolution is the paint device's (logicalDpiX).
#pragma once

#include "os/system.h"

#include <QPagedPaintDevice>
#include <QString>
#include <functional>
#include <memory>

class QPrinter;
class QWidget;

namespace varlo::ui {

class Plattform;
struct Druckeinstellung;

enum class Druckdialog {
    Drucken, // choose a printer and print
    Drucker, // choose and set up a printer for later prints: the button says OK
    Seite,   // set up the page
};

// The module's entries.
struct Druckdienst {
    // A printer at high resolution for the document `name`; deleted by Loeschen.
    QPrinter* (*Neu)(const QString& name);
    void (*Loeschen)(QPrinter* p);
    bool (*Gueltig)(const QPrinter& p);
    // The platform's dialog; true when accepted.
    bool (*Dialog)(QPrinter& p, QWidget* eltern, Druckdialog art);
    // The platform's print preview, which calls `malen` for every page set it shows.
    void (*Vorschau)(QPrinter& p, QWidget* eltern, const QString& titel,
                     const std::function<void(QPrinter&)>& malen);
    // Gives the printer what was chosen; nothing when nothing was chosen yet.
    void (*EinstellungAnwenden)(const Druckeinstellung& d, QPrinter& p);
    // What a print or page-setup dialog left in the printer.
    void (*EinstellungLesen)(const QPrinter& p, Druckeinstellung& d);
    // Into a PDF file: the folder of the last one, the name after the document.
    void (*PdfNachDokument)(QPrinter& p);
};

using Druckeinstieg = const Druckdienst* (*)();
inline constexpr const char* Druckeinstiegsname = "varlo_druckdienst";
inline constexpr const char* Druckmodulname = "libvarlo_druck.so";

} // namespace varlo::ui

// Defined by the module and by the objects the tests link; weak here, so that
// the program finds it only in the module.
extern "C" VARLO_SCHWACH const varlo::ui::Druckdienst* varlo_druckdienst();

namespace varlo::ui {

// The module's entries, loaded once and kept; null, with the German reason in
// `grund` when asked for, when the module is missing.
const Druckdienst* DruckdienstLaden(QString* grund = nullptr);

// A printer from the module, deleted there.
using Druckerbesitz = std::unique_ptr<QPrinter, void (*)(QPrinter*)>;
// A printer at high resolution for the document `name`; null, after a message
// through `plattform`, when the print module is missing.
Druckerbesitz NeuerDrucker(const QString& name, Plattform& plattform);

// The module's dialog for a printer it made.
bool DruckdialogZeigen(QPrinter& p, QWidget* eltern, Druckdialog art = Druckdialog::Drucken);
// Whether the printer can be printed on.
bool DruckerGueltig(const QPrinter& p);

// The next page, asked of the paged device: a call through the printer's own
// class would need that class's type information, which is the print
// module's (a sanitizer's type checks ask for it).
inline bool NeueSeite(QPagedPaintDevice& geraet) {
    return geraet.newPage();
}

} // namespace varlo::ui
