// Small pieces the three evaluation windows share: pictures, buttons, the
// group buttons, the mouse pointer and the size of a child window.
#pragma once

#include <QFont>
#include <QIcon>
#include <QSize>
#include <QString>

class QButtonGroup;
class QRect;
class QToolButton;
class QWidget;

namespace varlo {
struct Spiel;
}

namespace varlo::ui {

// A picture of the program's resources (":/board/art_3.svg") as an icon.
QIcon Bild(const QString& pfad);
// The shield of group g and the picture of kind k, drawn for the board.
QString Gruppenbild(int g);
QString Artbild(int k);

// The normal mouse pointer for the whole screen again.
void MauszeigerNormal();

// A button with a 20 x 20 picture and no text; geometry in twips.
QToolButton* Bildknopf(QWidget* eltern, const QString& name, const QRect& twips,
                       const QString& bild, const QString& hilfe);

// The four ribbon buttons grpGruppe_1..4 with the group shields, of which one
// stays pressed; the id of a button is its group.
QButtonGroup* Gruppenknoepfe(QWidget* eltern, const int (&links)[4], int oben, int breite,
                             int hoehe);
// Presses the button of group g (none for 0) and disables the buttons of
// groups the game does not have. With mitHilfe each button's help text is
// " Gruppe : " and the group's name.
void GruppenknoepfeAnpassen(QButtonGroup* knoepfe, const Spiel& s, int g, bool mitHilfe);

// Size of a window in twips counted with the frame a child window has in the
// layout rules (120 wide, 405 high), whatever frame the style draws.
QSize Fenstergroesse(const QWidget* w);
// The client area in pixels of a window of that size in twips.
QSize Innengroesse(int breite, int hoehe);
// Sets that size: the client area and, in the main window, the child window.
void FenstergroesseSetzen(QWidget* w, int breite, int hoehe);
// Moves the child window (or the window itself) to a point in twips.
void FensterVerschieben(QWidget* w, int links, int oben);

} // namespace varlo::ui
