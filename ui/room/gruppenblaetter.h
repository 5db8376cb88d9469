// On paper: one sheet per group with exactly its page's figures, and one
// access card per group with the page's QR code. Both through Qt's print
// preview, all groups in one print job (a PDF through the print dialog).
#pragma once

#include "pages/seite.h"

#include <QImage>
#include <QString>

class QPainter;
class QPrinter;
class QRectF;
class QWidget;

namespace varlo::ui {

class Anwendung;
class Gruppenseiten;

// The QR code of `text`, one pixel per module with a quiet zone of four.
QImage QrBild(const QString& text);
// "AbCd eFgH …": a code as it is typed, in groups of four.
QString Vierergruppen(const QString& code);

inline const QString Oeffentlichtext = QStringLiteral("Öffentliche Seite");
// The table's game for a tournament's host, on the screen and on its card.
inline const QString Turniertext = QStringLiteral("Turnieradresse");
// On the screen and on the cards when the pages reach this computer only.
inline const QString NurHierWarnung = QStringLiteral(
    "Achtung: Diese Adresse gilt nur auf diesem Rechner – kein Telefon erreicht sie.");

class Gruppenblaetter {
  public:
    // `seiten` may be off: the sheets then carry no QR code.
    Gruppenblaetter(Anwendung& anwendung, const Gruppenseiten& seiten);
    // The print preview, then the print job.
    void Drucken(QWidget* eltern);
    // Every group's sheet into `drucker`, one page each.
    void Malen(QPrinter& drucker);

  private:
    Anwendung& a_;
    const Gruppenseiten& seiten_;
};

class Zugangskarten {
  public:
    Zugangskarten(Anwendung& anwendung, const Gruppenseiten& seiten);
    void Drucken(QWidget* eltern);
    // One card per group and one for the public page (name, shield, QR code,
    // address, how to use it), two a page.
    void Malen(QPrinter& drucker);

  private:
    Anwendung& a_;
    const Gruppenseiten& seiten_;
};

// The card the table hands the tournament's host: the tournament's address
// with its QR code, the code in groups of four, what it is for.
class Turnierkarte {
  public:
    Turnierkarte(Anwendung& anwendung, const Gruppenseiten& seiten);
    void Drucken(QWidget* eltern);
    void Malen(QPrinter& drucker);

  private:
    Anwendung& a_;
    const Gruppenseiten& seiten_;
};

} // namespace varlo::ui
