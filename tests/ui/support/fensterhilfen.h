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
#include <QImage>
#include <QList>
#include <QScreen>
#include <QStringList>
#include <QWidget>
#include <algorithm>
#include <cstdlib>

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
// A window's caption as its title bar shows it: Qt's "[*]" becomes "*"
// while the window is marked modified, else nothing.
inline QString Titelzeile(const QWidget& w) {
    QString t = w.windowTitle();
    return t.replace(QStringLiteral("[*]"), w.isWindowModified() ? QStringLiteral("*") : QString());
}

inline QAction* Eintrag(const QObject& fenster, const QString& name) {
    for (QAction* a : fenster.findChildren<QAction*>())
        if (a->objectName() == name) return a;
    return nullptr;
}

// What the screen shows of a window, and the window painted whole now.
inline QImage Bildschirmbild(QWidget* w) {
    return w->screen()->grabWindow(w->winId()).toImage().convertToFormat(QImage::Format_RGB32);
}
inline QImage GanzGemalt(QWidget* w) {
    return w->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// The largest difference of a colour channel between two pictures (256: not
// the same size).
inline int Abstand(const QImage& a, const QImage& b) {
    if (a.size() != b.size()) return 256;
    int groesste = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            groesste = std::max({groesste, std::abs(qRed(p) - qRed(q)),
                                 std::abs(qGreen(p) - qGreen(q)), std::abs(qBlue(p) - qBlue(q))});
        }
    return groesste;
}

// Runs the deletes that closed windows left for the event loop.
inline void Aufraeumen() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace varlo::ui::test
