#pragma once

#include <QByteArray>
#include <QObject>
#include <QSize>
#include <QString>
#include <optional>
#include <string>
#include <utility>

#include "coord_finder/map_view/map_view.h"
#include "coord_finder/pin_tools/pins_mouse.h"
#include "coord_finder/tool_host/leaving.h"

class QAction;

namespace coord_finder {

class PinSet;
class PinsPanel;
class ToolHost;

// The pin tools: a map view made from a picture alone (New Map View), or
// refined: pins tie spots of the picture to world X and Y, the view is
// fitted to them at every change, and Save Map View writes it with its pins
// beside it; a GIS's world file and control points go in and out. Pin
// changes join the host's one history.
class PinTools : public QObject {
 public:
  explicit PinTools(ToolHost& host);
  ~PinTools() override;

  const PinSet& pins() const { return *pins_; }
  // The file the view was loaded from or last saved as; empty for a view
  // made from a picture and not saved yet.
  const QString& view_path() const { return made_.view_path; }

  // After a view loaded from `path` as `bytes`, the ones parsed: those are
  // remembered for the check before it is written over, and its pins come
  // from the pins file beside it.
  void ViewLoaded(const QString& path, const QByteArray& bytes);

  // The picture's mouse, as PinsMouse takes it: twips from the picture's
  // corner. Press is true when the press is the pins'.
  bool Press(float x, float y, Qt::MouseButton button);
  bool IsOnPin(float x, float y) const;
  void Move(float x, float y);
  std::optional<PinsMouse::Click> Release(float x, float y,
                                          Qt::MouseButton button);
  // Esc: a pin being dragged goes back.
  void Cancel();
  // The arrow keys move the chosen pin; true when used.
  bool PressKey(int key, Qt::KeyboardModifiers keys);
  // The picture's menu (pin empty) or a pin's, at x, y twips from the
  // picture's corner.
  void ShowPinMenu(std::optional<int> pin, float x, float y);

 private:
  void BuildCommands();
  void NewMapView_Click();
  // New Map View after its dialog: checks and shows the picture at `path`.
  void NewMapViewFile(const std::string& path);
  // The view a world file beside the picture at `picture_path` gives it at
  // `size`; empty without one, and for one that cannot be read or used,
  // which is said.
  std::optional<MapView> WorldFileView(const QString& picture_path, QSize size);
  void SaveMapView_Click();
  void ExportWorldFile_Click();
  void ImportPoints_Click();
  void ExportPoints_Click();
  void SaveMapViewAs_Click();
  // Writes the view and its pins to `path`; false when not written (the
  // user said No, or the save failed and said why).
  bool SaveViewTo(const QString& path);
  // Where Pins > Pin Here… pins: the pointer's last place on the picture,
  // or else the middle of the part of the picture in view.
  std::pair<float, float> KeyPinSpot() const;
  // Shows the pin placed last as the chosen one, here and in the panel.
  void ChooseLastPin();
  // Whether the pins file at `pins_path` may be written over: beside the
  // loaded view, asks unless it holds the pins as loaded or last saved.
  bool MayWriteOverPins(const QString& pins_path, bool is_loaded_view);
  void PinHere_Click(float x, float y);
  // Pins a spawn's world X and Y at x, y; `spawn`, from the spawn's own
  // menu, is the number the form starts with.
  void PinSpawnHere_Click(float x, float y,
                          std::optional<int> spawn = std::nullopt);
  void EditPin_Click(int i);
  // The pins changed: the view takes their fit, or goes back to the numbers
  // it was loaded with, and everything that shows them follows.
  void ApplyPins();
  // Centres the picture on pin i.
  void CentrePin(int i);
  // Whether the view's world numbers can be used yet.
  bool HasWorldNumbers() const;
  // Saves the pins' view before the window leaves it, or says why it
  // cannot; whether it was saved.
  bool SaveTheViewToLeave();
  // Whether there are numbers to save: the pins' fit, or else the view's
  // own as loaded or last saved.
  bool HasViewToSave() const;
  // With unsaved changes to the view, asks whether to save them: true when
  // the caller may go on.
  bool MayLeaveTheView();
  void UpdatePinCommands();
  // Shows the Pins panel beside the picture, the window widened for it.
  void ShowPinsPanel();

  ToolHost& host_;
  // The view being made or refined.
  struct MadeView {
    QString view_path;     // empty until loaded or saved
    QString picture_path;  // the picture, as found
    // The numbers the view was loaded or last saved with; empty for a new
    // one.
    std::optional<MapView> saved;
    QByteArray bytes_on_disk;  // the view file as loaded or last saved
    // The pins file beside it as loaded or last saved, where the pins shown
    // are what it holds; empty where there was none or it could not be
    // read.
    std::optional<QByteArray> pins_on_disk;
    // The numbers a world file beside a new view's picture gave it, which
    // hold while the pins fix none.
    std::optional<MapView> from_world;
  };
  MadeView made_;
  PinSet* pins_ = nullptr;
  PinsMouse* mouse_ = nullptr;
  PinsPanel* panel_ = nullptr;
  QAction* new_view_ = nullptr;
  QAction* pin_here_ = nullptr;  // Pins > Pin Here…, at the pointer
  QAction* save_view_ = nullptr;
  QAction* save_view_as_ = nullptr;
  QAction* export_world_ = nullptr;
  QAction* import_points_ = nullptr;
  QAction* export_points_ = nullptr;
  // Where the pointer last was on the picture, for the keyboard's Pin Here.
  std::optional<std::pair<float, float>> last_pointer_;
  UnsavedWork unsaved_;
};

}  // namespace coord_finder
