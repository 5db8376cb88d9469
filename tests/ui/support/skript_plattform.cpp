/*
 * Message boxes, inputs and dialogs are answered from queues the test fills beforehand, and each
 * call is recorded before it is answered, so a test can check afterwards what was asked. An empty
 * queue falls back to a default; only a dialog with no user at all aborts the run.
 */
#include "skript_plattform.h"

namespace varlo::ui::test {

namespace {
Antwort ErsterKnopf(Knoepfe k) {
    switch (k) {
    case Knoepfe::OK:
    case Knoepfe::OKAbbrechen:
        return Antwort::OK;
    case Knoepfe::JaNein:
    case Knoepfe::JaNeinAbbrechen:
        return Antwort::Ja;
    case Knoepfe::WiederholenAbbrechen:
        return Antwort::Wiederholen;
    case Knoepfe::AbbrechenWiederholenIgnorieren:
        return Antwort::Abbruch;
    }
    return Antwort::OK;
}
} // namespace

Antwort SkriptPlattform::Nachricht(const QString& text, Symbol symbol, Knoepfe knoepfe,
                                   const QString& titel, Vorauswahl vorauswahl) {
    nachrichten.append({text, symbol, knoepfe, titel, vorauswahl});
    if (antworten.empty()) return ErsterKnopf(knoepfe);
    const Antwort a = antworten.front();
    antworten.pop_front();
    return a;
}

std::optional<QString> SkriptPlattform::Eingabe(const QString& titel, const QString& aufforderung,
                                                const QString& vorgabe) {
    eingabeaufrufe.append({titel, aufforderung, vorgabe});
    if (eingaben.empty()) return std::nullopt;
    // A queued nullopt is a cancel that uses up its place. Both facts are read before pop_front()
    // destroys the entry.
    const bool beantwortet = eingaben.front().has_value();
    QString text = beantwortet ? *eingaben.front() : QString();
    eingaben.pop_front();
    if (!beantwortet) return std::nullopt;
    return text;
}

bool SkriptPlattform::ProgrammStarten(Werkzeug werkzeug, const QStringList& argumente) {
    programme.append({werkzeug, argumente});
    return programmeStartbar;
}

void SkriptPlattform::KlangSpielen(const QString& datei) {
    klaenge.append(datei);
}

int SkriptPlattform::DialogZeigen(QDialog& dialog) {
    ++dialoge;
    std::function<void(QDialog&)> schritt = jederDialog;
    if (!dialogschritte.empty()) {
        // The step leaves the queue before it runs, so a dialog opened from within it takes the
        // next step.
        schritt = std::move(dialogschritte.front());
        dialogschritte.pop_front();
    }
    if (!schritt) qFatal("a dialog was shown once more than the test expected");
    // A step that merely hides the dialog leaves this result standing.
    dialog.setResult(QDialog::Rejected);
    dialog.show();
    schritt(dialog);
    if (dialog.isVisible()) dialog.reject();
    // reject() is virtual and may leave the dialog open; hide() takes it off the screen all the
    // same.
    if (dialog.isVisible()) dialog.hide();
    return dialog.result();
}

} // namespace varlo::ui::test
