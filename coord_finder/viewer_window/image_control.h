#pragma once

#include <QImage>
#include <QWidget>

namespace coord_finder {

// A plain image control: draws its picture stretched to its size, or at its
// natural size in the corner. Without a picture it shows nothing.
class ImageControl : public QWidget {
 public:
  ImageControl(bool is_stretched, QWidget* parent);

  void SetPicture(const QImage& picture);
  const QImage& picture() const { return picture_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void Paint();

  bool is_stretched_;
  QImage picture_;
  QImage scaled_;  // the picture at the widget's size, made on first paint
};

// The marker shape: a red circle with a line 2 pixels wide. It takes no
// mouse input, so the picture under it still gets the pointer.
class MarkerShape : public QWidget {
 public:
  explicit MarkerShape(QWidget* parent);

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace coord_finder
