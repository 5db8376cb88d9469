// The program's style: the style Qt chose (or the one named with -style),
// with the three standard icons that the first menu bar and the first MDI
// window ask for read without the image format plugins. Qt reads them from
// PNG files with format detection, which loads every image plugin there is
// (a good two milliseconds at start) before it settles for its own PNG
// reader. They are read only when a picture of them is first asked for,
// which at start is none of them. The icons are the same, pixel for pixel.
#pragma once

#include <QIcon>
#include <QProxyStyle>

#include <memory>

namespace varlo::ui {

class Programmstil : public QProxyStyle {
  public:
    // Wraps a new instance of the style named key (the application's own when
    // empty).
    explicit Programmstil(const QString& key = {});

    QIcon standardIcon(StandardPixmap bild, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;

    struct SpaetesBild;

  private:
    // Read when a picture is first asked for, once for all the copies given
    // out; when the style or its files are not the ones these were made for,
    // the style's own are given.
    mutable std::shared_ptr<SpaetesBild> menue_, maximieren_, erweiterung_;
};

// Makes Programmstil the application's style.
void StilEinrichten();

} // namespace varlo::ui
