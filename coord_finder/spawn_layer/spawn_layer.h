#pragma once

#include <QLocale>
#include <QObject>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QUndoStack>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "coord_finder/map_view/map_view.h"
#include "coord_finder/spawn_layer/spawn_selection.h"
#include "spawn_editor/map_file/disk_merge.h"
#include "spawn_editor/map_file/spawn_table.h"
#include "toolkit/dialogs.h"

namespace coord_finder {

class SpawnChange;
class SpawnIndex;

// A world X and Y, as the readout shows them.
struct WorldPoint {
  double x = 0;
  double y = 0;
};

// Bytes a save puts back into the image (spawn_layer_save.cpp).
struct BytesPutBack;

// The spawns of one map laid over Ostrav's picture: read and saved through
// Tarnwell's map core, placed by the inverse of the readout, found under the
// pointer through an index, moved by undoable steps. No widgets: the window
// draws and handles the mouse, asking this for everything about spawns.
//
// Positions on the picture are fractions of its width and height (0 at the
// left and top edges, 1 at the right and bottom); the hit test and the area
// query take pixels from the picture's top-left corner together with the
// picture's current size in pixels, so they hold through zoom and pan.
class SpawnLayer : public QObject {
  Q_OBJECT

 public:
  explicit SpawnLayer(QObject* parent = nullptr);
  ~SpawnLayer() override;

  // --- The map -----------------------------------------------------------

  // Reads the map at `path` with tarnwell::ReadSpawnTable. On success the
  // map replaces whatever was open, undo steps included (the caller asks
  // about unsaved changes first), and nothing is returned. On a refusal the
  // plain reason (MapError's text) comes back and the layer keeps what it
  // had. Emits MapChanged on success.
  std::optional<std::string> Open(const std::string& path);

  // Forgets the map and its undo steps; emits MapChanged when one was open.
  void Close();

  bool IsOpen() const;
  // The path the open map was read from; empty when none is open.
  const std::string& Path() const;
  // The table as read and edited: Spawns are the working values.
  const tarnwell::SpawnTable& Table() const;
  int Count() const;
  // Spawn k's working x, y and z. Throws toolkit::RuntimeError 9 for a k
  // outside 0 ... Count() - 1.
  const tarnwell::SpawnPoint& Spawn(int k) const;

  // --- The map view --------------------------------------------------------

  // Places every spawn under `view`, its four numbers read as the readout
  // reads them (MapViewNumber in `locale`). Numbers that are no numbers
  // leave every spawn unplaced; the view is kept all the same. Emits
  // PositionsChanged.
  void SetView(const MapView& view, const QLocale& locale = QLocale::system());
  // No view: nothing placed. Emits PositionsChanged.
  void ClearView();

  // Where spawn k lies as a fraction of the picture's width and height:
  // PictureAt of its x and y with a size of 1, the mapping Find Cord uses.
  // Empty without a usable view, for a k out of range, or where the result
  // is no finite number (a span of 0, a coordinate that is NaN).
  std::optional<QPointF> Fraction(int k) const;
  // Every spawn's Fraction, by number, NaN where it is empty: for a pass
  // over all of them without a call each.
  const std::vector<QPointF>& Fractions() const { return fractions_; }

  // The world X and Y the readout shows for a pointer at x, y twips from the
  // picture's corner in a picture width by height twips: WorldAt with the
  // same single-precision fraction. Empty without a usable view. A drag's
  // release point gives the spawn these values (Move).
  std::optional<WorldPoint> WorldAtPointer(float x, float y, float width,
                                           float height) const;

  // --- Finding spawns ------------------------------------------------------

  // The placed spawn nearest to `point` (pixels from the picture's corner)
  // within `radius` pixels, distance measured in pixels on a picture
  // `picture` pixels large; of equally near ones the lowest number. Empty
  // when none is that near. Looks only at the index cells the circle
  // touches, never at every spawn.
  std::optional<int> SpawnNear(const QPointF& point, const QSizeF& picture,
                               double radius) const;

  // Replaces `out` with the placed spawns whose position lies inside `area`
  // (pixels from the picture's corner, edges included) on a picture
  // `picture` pixels large, in no particular order. For drawing only what
  // is visible: widen `area` by the marker's size.
  void SpawnsIn(const QRectF& area, const QSizeF& picture,
                std::vector<int>& out) const;

  // --- Editing ------------------------------------------------------------

  // One undo step giving spawn k the world x and y, keeping its z. Values
  // equal bit for bit to the current ones add no step. Throws
  // toolkit::RuntimeError 9 for a k out of range.
  void Move(int k, double x, double y);
  // One undo step giving spawn k all three values; likewise.
  void SetCoordinates(int k, const tarnwell::SpawnPoint& point);
  // One undo step moving each of `spawns` by dx, dy in the world, keeping
  // their z. `exact`, when one of them, lands on `to`, and the others then
  // move by its own move instead of dx, dy, so the group keeps its shape.
  // Spawns that would keep their values bit for bit are left out, and with
  // none left no step is added. Throws toolkit::RuntimeError 9 for a spawn
  // out of range.
  void MoveMany(const std::vector<int>& spawns, double dx, double dy,
                std::optional<int> exact = std::nullopt, WorldPoint to = {});

  // One undo step moving each of `spawns` by `by` (Move Selected By…):
  // each value plus its axis's offset in double, as every move adds. An
  // axis moved by 0 keeps its values bit for bit; spawns left as they were
  // are left out, and with none left no step is added. Where a value would be
  // one the map cannot hold (IsStorableCoordinate), nothing changes and the
  // plain reason comes back, naming the first such spawn and axis; empty
  // otherwise. Throws toolkit::RuntimeError 9 for a spawn out of range.
  std::string MoveManyBy(const std::vector<int>& spawns,
                         const tarnwell::SpawnPoint& by);
  // One undo step giving each of `spawns` the z `z` (Set Z of Selected…);
  // likewise.
  std::string SetZOfMany(const std::vector<int>& spawns, double z);

  // The spawns selected, emptied whenever a map is opened or closed.
  SpawnSelection& Selection() { return selection_; }
  const SpawnSelection& Selection() const { return selection_; }

  // Every move and Set Coordinates, for the window's Undo and Redo. Owned by
  // the layer; cleared by Open and Close.
  QUndoStack& UndoStack();

  // Whether the working values differ from the map as last saved or read:
  // the undo stack is away from its clean index. After a failed save that
  // left the map changed (written part-way), there is no clean index until
  // a save succeeds: undoing every step still leaves something to save.
  bool IsModified() const;

  // Writes the working values into the map read (Path()) through
  // tarnwell::SaveSpawnTable: the same atomic save and in-place rules as
  // Tarnwell, and the same question before writing over another program's
  // change. A coordinate back at its value as read gets its bytes as read,
  // also after earlier saves; one left at its value as last saved keeps the
  // bytes saved. True on success, and the stack is clean; every value
  // encoded then becomes the value the map holds, as a fresh read decodes
  // it, and every step gives and starts from that value where it gave or
  // started from the one encoded.
  // False when the writer refused (the layer has said why through
  // `dialogs`) or the user said No to a question: the working values, the
  // undo stack and what a later save compares with are as they were. False
  // without a message when no map is open.
  bool Save(toolkit::Dialogs& dialogs);

  // --- Another program's change ------------------------------------------

  // Merges the map on disk, changed by another program, with the working
  // values (tarnwell::MergeFromDisk): the base is the map as the layer knows
  // it on disk, mine is what Save would write, bytes put back included. The
  // layer is left as it was; a refusal says why in the merge.
  tarnwell::DiskMerge MergeWithDisk();

  // Takes a merge of MergeWithDisk that was not refused, each conflict's
  // `take` set: the layer then knows the disk holds theirs, its working
  // values are the merge's, and its history and save baselines follow
  // (spawn_layer_merge.cpp), so that undoing to the last clean point lands
  // on the file as it is now and a save writes only the user's coordinates
  // over it. The undo stack keeps its steps and clean index. Emits
  // SpawnsChanged.
  void TakeMerge(tarnwell::DiskMerge&& merge);

 signals:
  // Spawn k's values changed (a step done, undone or redone); where it was
  // and is now on the picture, empty where unplaced. Only that spawn needs
  // repainting.
  void SpawnChanged(int k, std::optional<QPointF> before,
                    std::optional<QPointF> after);
  // Many spawns changed at once (a step moving several done or undone):
  // whatever shows them is to be drawn afresh.
  void SpawnsChanged();
  // A map was opened or closed: everything is to be drawn afresh.
  void MapChanged();
  // Another view was set or cleared: every position is new.
  void PositionsChanged();
  // IsModified() changed.
  void ModifiedChanged(bool modified);
  // A save succeeded.
  void Saved();

 private:
  friend class SpawnChange;

  // Sets spawn k's working values as a step does or undoes it, keeping the
  // position and the index up to date, and emits SpawnChanged.
  void Apply(int k, const tarnwell::SpawnPoint& point);
  // Sets the working values of several spawns; many at once lay out the
  // index afresh and emit SpawnsChanged instead of one signal each.
  void ApplyMany(const std::vector<int>& spawns,
                 const std::vector<tarnwell::SpawnPoint>& points);
  void Place();
  std::optional<QPointF> FractionOf(const tarnwell::SpawnPoint& point) const;

  // The steps of Save (spawn_layer_save.cpp): keep the bytes as read before
  // the first save; the bytes to put back into the image (as read, or as an
  // earlier save wrote them), each setting its coordinate's baseline, in
  // ascending order of offset; after a failed write, the image, baseline
  // and clean state back as they were; after a good one, every value
  // encoded settled at what the map now holds.
  void KeepBytesAsRead();
  BytesPutBack BytesToPutBack();
  // Puts the bytes of BytesToPutBack into the image, keeping what the table
  // knows of the disk, and returns what they replaced.
  BytesPutBack PutBytesBack();
  void Restore(const BytesPutBack& replaced,
               std::vector<tarnwell::SpawnPoint> baseline,
               const std::vector<std::uint8_t>& records_before);
  void Settle(const std::vector<std::pair<std::size_t, int>>& encoded);

  tarnwell::SpawnTable table_;
  std::string path_;
  // Every coordinate's bytes as read and its value as read: a coordinate
  // put back at that value is saved with those bytes, whatever was saved in
  // between. Until a save succeeds the image and LoadedSpawns hold them, so
  // they are kept apart only from then on (empty before). LoadedSpawns in
  // the table is the baseline of the last save.
  std::vector<std::array<std::uint8_t, 12>> bytes_as_read_;
  std::vector<tarnwell::SpawnPoint> values_as_read_;
  // The values saves showed (each decoded from the bytes it wrote) with
  // those bytes, by coordinate (3k + axis): a coordinate back at such a
  // value is saved with its bytes again.
  std::unordered_map<
      std::size_t, std::vector<std::pair<double, std::array<std::uint8_t, 4>>>>
      bytes_as_saved_;

  // The view's numbers, when all four are numbers: a, b, c, d.
  std::optional<std::array<double, 4>> numbers_;
  std::vector<QPointF> fractions_;  // NaN where unplaced
  std::unique_ptr<SpawnIndex> index_;

  // Every step on the stack, each adding and removing itself, so that a
  // save can settle them all; declared before the stack that deletes them.
  std::unordered_set<SpawnChange*> changes_;
  QUndoStack undo_stack_;
  SpawnSelection selection_;
};

}  // namespace coord_finder
