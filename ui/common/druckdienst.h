// The program's one print service and its seam to the print module. The
// printer, its dialogs and its settings come from a module of their own,
// loaded at the first print, so that the program's start does not load the
// print library. The windows paint on the printer through QPainter and its
// page layout, which need nothing of that library; its resolution is the
// paint device's (logicalDpiX).
#pragma once

#include "os/system.h"

#include <QMarginsF>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QSizeF>
#include <QString>
#include <functional>
#include <memory>

class QPrinter;
class QWidget;

namespace varlo::ui {

class Plattform;

// The printer and page set up in the print and page-setup dialogs. An empty
// name is the platform's default printer; a file name prints into a PDF file.
struct Druckeinstellung {
    QString drucker;
    QString datei;
    int seitengroesse = -1; // QPageSize::PageSizeId; -1: the printer's own
    QSizeF eigeneGroesse;   // millimetres, for a custom page size
    int ausrichtung = 0;    // QPageLayout::Orientation
    QMarginsF raender;      // millimetres
    bool farbe = true;
    bool gesetzt = false; // false: nothing chosen yet, the printer's defaults hold

    bool operator==(const Druckeinstellung&) const = default;
};

enum class Druckdialog {
    Drucken, // choose a printer and print
    Drucker, // choose and set up a printer for later prints: the button says OK
    Seite,   // set up the page
};

// The module's entries.
struct Druckmodul {
    // A printer at high resolution for the document `name`, its page turned
    // as `ausrichtung` says; deleted by Loeschen.
    QPrinter* (*Neu)(const QString& name, QPageLayout::Orientation ausrichtung);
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

using Druckeinstieg = const Druckmodul* (*)();
inline constexpr const char* Druckeinstiegsname = "varlo_druckdienst";
inline constexpr const char* Druckmodulname = "libvarlo_druck.so";

} // namespace varlo::ui

// Defined by the module and by the objects the tests link; weak here, so that
// the program finds it only in the module.
extern "C" VARLO_SCHWACH const varlo::ui::Druckmodul* varlo_druckdienst();

namespace varlo::ui {

// The module's entries, loaded once and kept; null, with the German reason in
// `grund` when asked for, when the module is missing.
const Druckmodul* DruckmodulLaden(QString* grund = nullptr);

// A printer from the module, deleted there.
using Druckerbesitz = std::unique_ptr<QPrinter, void (*)(QPrinter*)>;

// Every print of the program goes through this one service: the printer set
// up once for every print, the print and page-setup dialogs, the preview and
// the PDF file named after the document. The main window's print entries
// own it; the windows reach it through the application.
class Druckdienst {
  public:
    // The dialogs belong to `eltern` (none: to no window); a missing print
    // module is told through `plattform`.
    explicit Druckdienst(Plattform& plattform, QWidget* eltern = nullptr);
    virtual ~Druckdienst() = default;

    // The platform's print and page-setup dialogs unless a test puts
    // something else in; false when cancelled.
    std::function<bool(QPrinter&, Druckdialog)> Dialog;

    // What was set up for every print.
    const Druckeinstellung& einstellung() const { return einstellung_; }
    void setEinstellung(const Druckeinstellung& d) { einstellung_ = d; }

    // A printer for the document `name`, after the dialog `art` was accepted:
    // it starts from what was set up (a PDF file goes into the folder of the
    // last one, named after the document), and what the dialog left in it is
    // kept for the next print. Null when cancelled, and after a message
    // through the platform when the print module is missing.
    Druckerbesitz Waehlen(const QString& name, Druckdialog art = Druckdialog::Drucken,
                          QPageLayout::Orientation ausrichtung = QPageLayout::Portrait);
    // Prints the document `name`: the printer chosen as Waehlen chooses it,
    // then `malen`, which returns false when the printer could not be used;
    // `misslungen` is told then.
    void Drucken(const QString& name, const std::function<bool(QPrinter&)>& malen,
                 const QString& misslungen,
                 QPageLayout::Orientation ausrichtung = QPageLayout::Portrait);
    // The platform's print preview of the document `titel` over `eltern`,
    // which calls `malen` for every page set it shows.
    void Vorschau(const QString& titel, QWidget* eltern,
                  const std::function<void(QPrinter&)>& malen);

  private:
    // A printer at high resolution for the document `name`; null, after a
    // message, when the print module is missing.
    Druckerbesitz Neu(const QString& name,
                      QPageLayout::Orientation ausrichtung = QPageLayout::Portrait);

    Plattform& plattform_;
    QWidget* eltern_;
    Druckeinstellung einstellung_;
};

// Whether the printer can be printed on.
bool DruckerGueltig(const QPrinter& p);

// The next page, asked of the paged device: a call through the printer's own
// class would need that class's type information, which is the print
// module's (a sanitizer's type checks ask for it).
inline bool NeueSeite(QPagedPaintDevice& geraet) {
    return geraet.newPage();
}

} // namespace varlo::ui
