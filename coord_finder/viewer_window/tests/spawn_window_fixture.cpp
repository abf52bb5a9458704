/*
 * Prepares each spawn window test: a temporary folder holds a grey 1600 x 1200 picture, a map file
 * of FiveSpawns() and a map view file, and the shown window loads that view. Loading works by
 * queuing the file path as a scripted dialog answer and then triggering the action that asks for
 * it, so every answer must be queued before its action. The helpers send real mouse and key events
 * through the window's platform handle at points of the picture control. They also convert between
 * world coordinates and picture pixels with the window's own formulas.
 */
#include "coord_finder/viewer_window/tests/spawn_window_fixture.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QTableView>
#include <QTest>
#include <cmath>
#include <string>

namespace coord_finder::testing {

std::vector<maps::Spawn> FiveSpawns() {
  return {{0.0f, 0.0f, 10.0f},
          {-1000.0f, -750.0f, 20.5f},
          {1000.0f, 750.0f, -3.25f},
          {500.0f, -750.0f, 1.0f},
          {510.0f, -750.0f, 2.0f}};
}

void TriggerAsUser(QWidget& window, const char* action) {
  QAction* found = window.findChild<QAction*>(action);
  ASSERT_NE(found, nullptr) << action;
  ASSERT_TRUE(found->isEnabled()) << action << " is disabled";
  ASSERT_TRUE(found->isVisible()) << action << " is hidden";
  // Only holders that are menus are checked; other associated widgets, such as toolbars, are
  // skipped.
  for (QObject* holder : found->associatedObjects()) {
    const auto* menu = qobject_cast<QMenu*>(holder);
    if (menu == nullptr) continue;
    ASSERT_TRUE(menu->menuAction()->isEnabled())
        << action << " is in a disabled menu";
    ASSERT_TRUE(menu->menuAction()->isVisible())
        << action << " is in a hidden menu";
  }
  // trigger() fires the action directly, so no mouse or key event is sent.
  found->trigger();
}

void SpawnWindowTest::SetUp() {
  ASSERT_TRUE(dir_.isValid());
  QImage picture(1600, 1200, QImage::Format_RGB32);
  picture.fill(QColor(128, 128, 128));
  // The picture must exist before LoadView, because the view file names grey.png.
  ASSERT_TRUE(picture.save(dir_.filePath("grey.png")));
  map_ = WriteMap(dir_.filePath("five.map"), FiveSpawns());
  window_.show();
  // The window must be exposed before any input is sent to its handle.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window_));
  LoadView("grey.mvf", kWorldWidth, kWorldHeight, kOffsetX, kOffsetY);
  ASSERT_EQ(window_.readout_mode(), kReadoutLive);
  // Clears the dialogs that setup used, so each test sees only its own.
  dialogs_.calls.clear();
}

void SpawnWindowTest::LoadView(const QString& name, double width, double height,
                               double offset_x, double offset_y) {
  const QString path = dir_.filePath(name);
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(QStringLiteral("<mapview><struct><name>Grey</name>"
                            "<pic>grey.png</pic><w>%1</w><h>%2</h>"
                            "<x>%3</x><y>%4</y></struct></mapview>")
                 .arg(width)
                 .arg(height)
                 .arg(offset_x)
                 .arg(offset_y)
                 .toUtf8());
  file.close();
  // LoadMapView takes this queued path as the chosen file.
  dialogs_.open_answers.push_back(path.toStdString());
  Trigger("LoadMapView");
}

void SpawnWindowTest::OpenMap(const std::string& path) {
  dialogs_.open_answers.push_back(path);
  Trigger("OpenMap");
}

void SpawnWindowTest::OpenTheMap() {
  OpenMap(map_.path);
  // On failure the first message the window showed explains why the map did not open.
  ASSERT_TRUE(window_.spawn_layer().IsOpen()) << dialogs_.messages().at(0);
  dialogs_.calls.clear();
}

void SpawnWindowTest::Trigger(const char* action) {
  TriggerAsUser(window_, action);
}

bool SpawnWindowTest::IsEnabled(const char* action) {
  QAction* found = window_.findChild<QAction*>(action);
  EXPECT_NE(found, nullptr) << action;
  // A missing action records a failure but returns false rather than ending the test.
  return found != nullptr && found->isEnabled();
}

QPoint SpawnWindowTest::MarkerOf(int k) {
  const tarnwell::SpawnPoint& spawn = window_.spawn_layer().Spawn(k);
  const MapView& view = window_.map_view();
  const double a = view.WorldWidth.toDouble();
  const double b = view.WorldHeight.toDouble();
  const double c = view.OffsetX.toDouble();
  const double d = view.OffsetY.toDouble();
  const PictureControl& pic = window_.main_pic();
  // The picture control's Left, Top, Width and Height count 15 units per pixel, so they are
  // divided by 15 here.
  const double left = std::round(pic.Left / 15.0);
  const double top = std::round(pic.Top / 15.0);
  // Pixel = round(Left/15) + floor((x + OffsetX) / WorldWidth * Width / 15). Spawn 0 at x 0 gives
  // (0+2000)/4000 = 0.5; with Width 7000 and Left 0 that is floor(233.3) = 233.
  return {
      static_cast<int>(left + std::floor((spawn.x + c) / a * pic.Width / 15.0)),
      static_cast<int>(top +
                       std::floor((spawn.y + d) / b * pic.Height / 15.0))};
}

double SpawnWindowTest::WorldXAt(QPoint pixel) const {
  const PictureControl& pic = window_.main_pic();
  // This inverts MarkerOf with the readout's single-precision fraction. For pixel 233, Width 7000
  // and Left 0: 3495/7000 ≈ 0.49929, times 4000, minus 2000, is about -2.86.
  const auto x = static_cast<float>(pixel.x() * 15.0 - pic.Left);
  const float fraction = x / pic.Width;
  return window_.map_view().WorldWidth.toDouble() * fraction -
         window_.map_view().OffsetX.toDouble();
}

double SpawnWindowTest::WorldYAt(QPoint pixel) const {
  const PictureControl& pic = window_.main_pic();
  const auto y = static_cast<float>(pixel.y() * 15.0 - pic.Top);
  const float fraction = y / pic.Height;
  return window_.map_view().WorldHeight.toDouble() * fraction -
         window_.map_view().OffsetY.toDouble();
}

QWidget* SpawnWindowTest::MainPic() {
  return window_.findChild<QWidget*>("MainPic");
}

QString SpawnWindowTest::Text(const char* box) {
  return window_.findChild<QLineEdit*>(box)->text();
}

QImage SpawnWindowTest::Shot() { return MainPic()->grab().toImage(); }

void SpawnWindowTest::Press(Qt::MouseButton button, QPoint pixel) {
  // The picture point is mapped into window coordinates, because the event goes to the whole
  // window as platform input would.
  QTest::mousePress(window_.windowHandle(), button, {},
                    MainPic()->mapTo(&window_, pixel));
}

void SpawnWindowTest::MoveTo(QPoint pixel) {
  QTest::mouseMove(window_.windowHandle(), MainPic()->mapTo(&window_, pixel));
}

void SpawnWindowTest::Release(Qt::MouseButton button, QPoint pixel) {
  QTest::mouseRelease(window_.windowHandle(), button, {},
                      MainPic()->mapTo(&window_, pixel));
}

void SpawnWindowTest::DoubleClick(QPoint pixel) {
  QTest::mouseDClick(window_.windowHandle(), Qt::LeftButton, {},
                     MainPic()->mapTo(&window_, pixel));
}

void SpawnWindowTest::DragSpawn(int k, QPoint to) {
  const QPoint from = MarkerOf(k);
  Press(Qt::LeftButton, from);
  // This intermediate move goes past the drag distance, so the window sees a drag before the jump
  // to `to`.
  MoveTo(from + QPoint(20, 20));
  MoveTo(to);
  Release(Qt::LeftButton, to);
}

QMenu* SpawnWindowTest::RightClick(QPoint pixel) {
  Press(Qt::RightButton, pixel);
  Release(Qt::RightButton, pixel);
  // The menu that opened is the active popup after the release; the result is null when none
  // opened.
  return qobject_cast<QMenu*>(QApplication::activePopupWidget());
}

void SpawnWindowTest::Choose(QMenu* menu, const QString& item) {
  ASSERT_NE(menu, nullptr) << "no menu opened";
  for (QAction* action : menu->actions()) {
    // The caption as shown: Qt's reading, without the access key's mark.
    if (action->iconText() != item) continue;
    QTest::mouseClick(menu, Qt::LeftButton, {},
                      menu->actionGeometry(action).center());
    return;
  }
  // The unmatched menu is closed so that it does not hold the input of later steps.
  menu->close();
  FAIL() << "no item " << item.toStdString();
}

void SpawnWindowTest::SelectByKeys(int k) {
  // Tab is pressed at most eight times; the assertion below fails if focus never reaches the
  // picture.
  for (int i = 0; i < 8 && QApplication::focusWidget() != MainPic(); ++i) {
    Key(Qt::Key_Tab);
  }
  ASSERT_EQ(QApplication::focusWidget(), MainPic());
  // Go to Spawn reads the spawn number from this queued input answer.
  dialogs_.input_answers = {std::to_string(k)};
  Key(Qt::Key_G, Qt::ControlModifier);
}

void SpawnWindowTest::SetCoordinatesOf(int k) {
  QMenu* menu = RightClick(MarkerOf(k));
  ASSERT_NE(menu, nullptr) << "no menu opened";
  EXPECT_EQ(menu->objectName(), "SpawnMenu");
  Choose(menu, QString::fromUtf8("Set Coordinates\u2026"));
  EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

QString SpawnWindowTest::Listed(int k, int column) {
  auto* list = window_.findChild<QTableView*>("SpawnList");
  QAbstractItemModel* shown = list->model();
  for (int row = 0; row < shown->rowCount(); ++row) {
    // The row is found by the number in column 0, so the list's order need not follow spawn
    // numbers.
    if (shown->index(row, 0).data().toInt() == k) {
      return shown->index(row, column).data().toString();
    }
  }
  return {};
}

void SpawnWindowTest::Key(Qt::Key key, Qt::KeyboardModifiers modifiers) {
  QTest::keyClick(window_.windowHandle(), key, modifiers);
}

std::vector<std::uint8_t> SpawnWindowTest::WithXY(
    std::vector<std::uint8_t> bytes, int k, double x, double y) const {
  // Field 0 is x and field 1 is y; the returned copy is changed, not the caller's bytes.
  PutCodecBytes(bytes, map_.plan, k, 0, x);
  PutCodecBytes(bytes, map_.plan, k, 1, y);
  return bytes;
}

std::vector<std::uint8_t> SpawnWindowTest::OnDisk() const {
  return maps::ReadBytes(map_.path);
}

}  // namespace coord_finder::testing
