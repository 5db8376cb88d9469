/*
 * Makes the program's windows on demand and keeps at most one of each kind in a map from kind to
 * guarded pointer. FensterLaden is the way in: it returns the window already there, or has
 * FensterErzeugen build it, and puts one that is no window of its own into an MDI frame.
 * OffenesFenster only looks up, so commands that go through it do nothing when their window was
 * not loaded; the one exception is a parameters dialog marked as pending, which is made at that
 * moment. The callbacks are passed on while a window is being made, so they have to be set before
 * it is first loaded.
 */
#include "fensterfabrik.h"

#include "frmHilfe.h"
#include "frmInfo.h"
#include "ui/board/frmSpiel.h"
#include "ui/room/frmDiagramm.h"
#include "ui/room/frmGruppenseiten.h"
#include "ui/room/frmPublikum.h"
#include "ui/room/frmSiegerliste.h"
#include "ui/room/gruppenseiten.h"
#include "ui/room/vorfuehrung.h"
#include "ui/settings/frmBemerkung.h"
#include "ui/settings/frmNamen.h"
#include "ui/settings/frmStaerke.h"
#include "ui/settings/frmVorgaben.h"
#include "ui/views/auswertung.h"
#include "ui/views/frmBesitz.h"
#include "ui/views/frmProtokoll.h"
#include "ui/views/frmTabelle.h"
#include "ui/views/frmTabelleV.h"
#include "ui/views/frmTurnier.h"
#include "ui/views/frmVergleich.h"
#include "wiederherstellung.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <utility>

namespace varlo::ui {

// The audience show is made at once, unlike the group pages and the help window, because the
// accessor and the audience window dereference it without a check.
Fensterfabrik::Fensterfabrik(Anwendung& anwendung, QWidget& eltern, QMdiArea& mdi)
    : anwendung_(anwendung), eltern_(eltern), mdi_(mdi),
      vorfuehrung_(std::make_unique<Vorfuehrung>(anwendung.sitzung())) {}

// Defined here because the unique_ptr members need the full types of Gruppenseiten and Vorfuehrung
// to delete them, and the header only declares those.
Fensterfabrik::~Fensterfabrik() = default;

// An evaluation window's right click shows the main window's file menu.
QWidget* Fensterfabrik::MitKontextmenue(Auswertung* w) {
    w->Kontextmenue = Kontextmenue;
    return w;
}

// Windows still to come return null.
QWidget* Fensterfabrik::FensterErzeugen(Fenster f) {
    Anwendung& a = anwendung_;
    QWidget* e = &eltern_;
    switch (f) {
    case Fenster::Spiel:
        return new frmSpiel(a, e);
    case Fenster::Tabelle:
        return MitKontextmenue(new frmTabelle(a, e));
    case Fenster::TabelleV:
        return MitKontextmenue(new frmTabelleV(a, e));
    case Fenster::Besitz:
        return new frmBesitz(a, e);
    case Fenster::Protokoll:
        return new frmProtokoll(a, e);
    case Fenster::Vorgaben: {
        auto* w = new frmVorgaben(a, e);
        w->SpielWaehlen = SpielWaehlen;
        return w;
    }
    case Fenster::Staerke: {
        auto* w = new frmStaerke(a, e);
        w->VorDemNeuenSpiel = VorDemNeuenSpiel;
        // Kept until VorgabenFuerNeuesSpiel hands it to the parameters dialog; a further new game
        // before that replaces it.
        w->NeuesSpielBegonnen = [this](SpielVorDemNeuen v) { spielVorDemNeuen_ = std::move(v); };
        return w;
    }
    case Fenster::VorgabenNeuesSpiel:
        // FensterLaden turns this kind into Vorgaben before it gets here; going back through it
        // keeps the two kinds on one shared dialog.
        return FensterLaden(Fenster::Vorgaben);
    case Fenster::Gruppenseiten: {
        auto* w = new frmGruppenseiten(a, seiten(), e);
        if (GruppenseitenEinrichten) GruppenseitenEinrichten(*w);
        return w;
    }
    case Fenster::Info:
        return new frmInfo(e);
    case Fenster::Siegerliste:
        return new frmSiegerliste(a, e);
    case Fenster::Publikum:
        return new frmPublikum(a, *vorfuehrung_, e);
    case Fenster::Diagramm:
        return new frmDiagramm(a, e);
    case Fenster::Namen:
        return new frmNamen(a, e);
    case Fenster::Bemerkung:
        return new frmBemerkung(a, e);
    case Fenster::Vergleich: {
        auto* w = new frmVergleich(a, e);
        // Without a file dialog at this moment the window's callbacks stay unset. The lambdas read
        // the member when they are called, so a later replacement of it takes effect.
        if (DateiWaehlen) {
            w->DateiWaehlen = [this] {
                return DateiWaehlen(QStringLiteral("Spiele vergleichen"), false,
                                    QStringLiteral("Gavrin (*.GVN)"));
            };
            w->ZielWaehlen = [this] {
                return DateiWaehlen(QStringLiteral("Rangliste speichern unter ..."), true,
                                    QStringLiteral("CSV (*.csv)"));
            };
        }
        return w;
    }
    case Fenster::Turnier: {
        auto* w = new frmTurnier(a, e);
        if (DateiWaehlen) {
            w->DateiWaehlen = [this] {
                return DateiWaehlen(QStringLiteral("Turnier"), false,
                                    QStringLiteral("Gavrin (*.GVN)"));
            };
            w->ZielWaehlen = [this] {
                return DateiWaehlen(QStringLiteral("Rangliste speichern unter ..."), true,
                                    QStringLiteral("CSV (*.csv)"));
            };
            w->MappeWaehlen = [this] {
                return DateiWaehlen(QStringLiteral("Rangliste speichern unter ..."), true,
                                    QStringLiteral("Arbeitsmappe (*.xlsx)"));
            };
        }
        if (TurnierEinrichten) TurnierEinrichten(*w);
        return w;
    }
    }
    return nullptr;
}

QWidget* Fensterfabrik::FensterLaden(Fenster f) {
    // One dialog, two ways to show it.
    if (f == Fenster::VorgabenNeuesSpiel) f = Fenster::Vorgaben;
    // Cleared before the dialog is made, so that an OffenesFenster call during the making does not
    // start a second load.
    if (f == Fenster::Vorgaben) vorgabenAusstehend_ = false;
    // The reference stays valid even if making this window loads another, since inserting into a
    // std::map does not move its entries. If nothing is made, the null entry left behind reads as
    // not open.
    QPointer<QWidget>& p = fenster_[f];
    // The guarded pointer turns null when its window is destroyed, so the next call makes a new
    // one.
    if (p) return p;
    QWidget* w = FensterErzeugen(f);
    if (!w) return nullptr;
    p = w;
    if (!w->isWindow()) {
        QMdiSubWindow* sub = mdi_.addSubWindow(w);
        sub->setObjectName(w->objectName() + QStringLiteral("_Rahmen"));
        // The frame's own Ctrl+F4 and Ctrl+W would take the keys of "&Ende
        // der Spur" and "&0 Standard-Wertung" from the menu bar.
        for (QAction* a : sub->systemMenu()->actions())
            a->setShortcuts({});
        if (f == Fenster::Spiel) sub->move(0, 0);
    }
    return w;
}

// Hidden windows count as open here, since only existence is tested. The lookup uses find, so
// asking adds no entry to the map.
QWidget* Fensterfabrik::OffenesFenster(Fenster f) {
    if (f == Fenster::Vorgaben && vorgabenAusstehend_) FensterLaden(f);
    const auto it = fenster_.find(f);
    return it == fenster_.end() ? nullptr : it->second.data();
}

void Fensterfabrik::EigeneFensterSchliessen(bool nurSichtbare) {
    // Windows inside the MDI area are not top-level and are passed over; entries whose window was
    // destroyed are null and skipped too.
    for (auto& [f, w] : fenster_)
        if (w && w->isWindow() && (!nurSichtbare || w->isVisible())) w->close();
}

void Fensterfabrik::VorgabenSeiteZeigen(int seite) {
    if (auto* v = qobject_cast<frmVorgaben*>(OffenesFenster(Fenster::Vorgaben)))
        v->SeiteZeigen(seite);
}

bool Fensterfabrik::PublikumVorne(bool an) {
    if (auto* publikum = qobject_cast<frmPublikum*>(OffenesFenster(Fenster::Publikum)))
        publikum->setImVordergrund(an);
    return an;
}

frmHilfe& Fensterfabrik::hilfe() {
    // The function itself is passed, not its result, so the paths are worked out anew at each
    // reading. The parent owns the window; should it be destroyed, the pointer is null and the
    // next call makes another.
    if (!hilfe_) hilfe_ = new frmHilfe(anwendung_, HilfedateienDesProgramms, &eltern_);
    return *hilfe_;
}

Gruppenseiten& Fensterfabrik::seiten() {
    if (!seiten_) {
        seiten_ = std::make_unique<Gruppenseiten>(anwendung_, Wiederherstellung::Standardordner());
        seiten_->setVorfuehrung(vorfuehrung_.get());
    }
    return *seiten_;
}

void Fensterfabrik::VorgabenFuerNeuesSpiel() {
    // The replaced game is handed over once: the exchange leaves nothing behind, so a second call
    // without another new game passes nullopt.
    if (auto* v = qobject_cast<frmVorgaben*>(FensterLaden(Fenster::Vorgaben)))
        v->FuerNeuesSpielZeigen(std::exchange(spielVorDemNeuen_, std::nullopt));
}

void Fensterfabrik::TippenBeenden() {
    if (auto* brett = qobject_cast<frmSpiel*>(OffenesFenster(Fenster::Spiel)))
        brett->TippenBeenden();
}

bool Fensterfabrik::EigenerDruck(QWidget* w) {
    // The cast gives null for any other window and for a null pointer, and that pointer is also
    // the answer.
    auto* auswertung = qobject_cast<Auswertung*>(w);
    if (auswertung) auswertung->cmdDruckeForm_Click();
    return auswertung;
}

} // namespace varlo::ui
