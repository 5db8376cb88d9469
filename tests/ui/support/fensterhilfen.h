// Small helpers the window tests share: files in a test folder, the texts a
// test recorded, a menu entry by name, deferred deletes.
#pragma once

#include "skript_plattform.h"
#include "test_anwendung.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QStringList>

namespace varlo::ui::test {

// The bytes of a file; empty when it cannot be read.
inline QByteArray Lesen(const QString& pfad) {
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Writes a file (and its folders); a test that cannot set up its files stops.
inline void Schreiben(const QString& pfad, const QByteArray& inhalt = "x") {
    QDir().mkpath(QFileInfo(pfad).absolutePath());
    QFile f(pfad);
    if (!f.open(QIODevice::WriteOnly) || f.write(inhalt) != inhalt.size())
        qFatal("cannot write %s", qPrintable(pfad));
}

// The texts of the program's own messages, in order.
inline QStringList Meldungstexte(const QList<GezeigteMeldung>& m) {
    QStringList s;
    for (const auto& x : m)
        s << x.text;
    return s;
}

// The texts of the platform's message boxes, in order.
inline QStringList Texte(const QList<Nachrichtaufruf>& n) {
    QStringList s;
    for (const auto& x : n)
        s << x.text;
    return s;
}

// The same with the caption: "title: text".
inline QStringList Boxen(const QList<Nachrichtaufruf>& n) {
    QStringList s;
    for (const auto& x : n)
        s << x.titel + QStringLiteral(": ") + x.text;
    return s;
}

// The menu entry (or any action) of a window by its object name.
inline QAction* Eintrag(const QObject& fenster, const QString& name) {
    for (QAction* a : fenster.findChildren<QAction*>())
        if (a->objectName() == name) return a;
    return nullptr;
}

// Runs the deletes that closed windows left for the event loop.
inline void Aufraeumen() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace varlo::ui::test
