#pragma once

#include <QAccessibleWidget>
#include <QRect>
#include <QString>
#include <vector>

#include "coord_finder/tool_host/main_pic_view.h"

namespace coord_finder {

// What assistive technology finds on the picture control: the control
// itself, and a child for each part of the picture that the control's
// `spoken_parts` names (the spawns' stacks), with its place on the screen.
// The parts are asked for anew whenever the children are counted.
class MainPicAccessible : public QAccessibleWidget {
 public:
  explicit MainPicAccessible(MainPicView* view);
  ~MainPicAccessible() override;

  // Makes the picture controls' interfaces; call once before any is asked
  // for.
  static void Install();

  int childCount() const override;
  QAccessibleInterface* child(int index) const override;
  int indexOfChild(const QAccessibleInterface* child) const override;
  QAccessibleInterface* childAt(int x, int y) const override;

  // A part's name, and its place on the screen.
  QString PartName(int index) const;
  QRect PartRect(int index) const;

 private:
  void ForgetParts() const;

  MainPicView* view_;
  mutable std::vector<MainPicView::SpokenPart> parts_;
  // The parts' registered interfaces, made on first ask.
  mutable std::vector<QAccessible::Id> ids_;
};

}  // namespace coord_finder
