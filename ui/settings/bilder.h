// Small pictures of the settings dialogs: SVG artwork drawn to the size of the
// control, with a plain numbered square standing in while a picture is missing.
#pragma once

#include <QIcon>
#include <QString>
#include <QWidget>

class QSvgRenderer;

namespace varlo::ui {

// Resource paths of the kind pictures (1 ... 11) and the group shields (1 ... 4).
QString ArtBildPfad(int k);
QString SchildBildPfad(int g);

class SvgBild : public QWidget {
  public:
    // `ersatz` is drawn in a grey square when the picture cannot be read.
    SvgBild(const QString& pfad, const QString& ersatz, QWidget* parent = nullptr);
    bool bildGeladen() const { return geladen_; }
    QString pfad() const { return pfad_; }

  protected:
    void paintEvent(QPaintEvent*) override;

  private:
    QString pfad_, ersatz_;
    QSvgRenderer* svg_;
    bool geladen_ = false;
};

// An icon of the SVG picture at `pfad` for a button, sharp at any screen scale;
// empty when the picture cannot be read.
QIcon SvgIcon(const QString& pfad);

} // namespace varlo::ui
