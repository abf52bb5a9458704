#pragma once

#include <QFont>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QPointF>
#include <QRect>
#include <QSizeF>
#include <cstdint>
#include <optional>
#include <vector>

#include "coord_finder/map_view/controls.h"

namespace coord_finder {

class SpawnLayer;

// Draws the spawn layer over the picture: each spawn a marker at its place,
// with its number beside it where no other spawn is near enough to crowd
// it. Where spawns lie so dense that markers would mostly cover each other,
// each pixel that holds one is drawn once, as a dot.
//
// What is drawn, the picture with the markers over it, is kept in tiles of
// the picture at its current size, so a paint only copies what it needs
// (less than scaling the picture anew), a pan draws nothing anew, and a
// change of one spawn redraws only the tiles around it. Tiles are made from
// what the layer's index finds inside them, never from every spawn, and
// those far from the view are let go.
class SpawnMarkers {
 public:
  // Marker radius and the reach of the hit test, in pixels.
  static constexpr int kRadius = 4;
  static constexpr int kHitRadius = kRadius + 2;

  SpawnMarkers(const SpawnLayer& layer, const PictureControl& pic);

  // Draws the picture and the markers inside `dirty`, pixels of a view
  // `view` large, in which the picture lies where `pic` says. False, having
  // drawn nothing, without a map or a picture of any size.
  bool Paint(QPainter& painter, const QRect& dirty, const QSize& view);

  // Forgets every tile: the map, the view or the picture changed.
  void ForgetAll();
  // Forgets the tiles that a spawn at `fraction` of the picture shows in,
  // with the numbers of its neighbours, whose room it takes or frees.
  // Returns the part of the view to repaint; empty for no place.
  QRect ForgetAround(const std::optional<QPointF>& fraction);

  // Spawn k follows the pointer at `pointer` (pixels of the view) instead of
  // lying at its place, with its number, a faint marker left at its place;
  // empty: none does. With `is_group`, every selected spawn goes along,
  // `offset` (pixels of the view) from its place. Returns the part of the
  // view to repaint.
  QRect Drag(std::optional<int> k, const QPointF& pointer = {},
             bool is_group = false, const QPointF& offset = {});

 private:
  struct Tile {
    QImage image;  // null where nothing shows
  };
  // What the tiles were made for; any change makes them all anew.
  struct Scale {
    double width = 0;  // the picture in device pixels
    double height = 0;
    qreal ratio = 0;  // device pixels to a view pixel
    int count = 0;    // spawns in the map
    // The picture drawn, and where it lies within its corner's device
    // pixel, in steps of 1/kPhaseSteps: a pan by whole pixels keeps it,
    // though the twips' arithmetic may not to the last bit.
    qint64 picture = 0;  // its cache key; 0 while hidden
    long phase_x = 0;
    long phase_y = 0;
    bool operator==(const Scale&) const = default;
  };

  void Prepare(qreal ratio);
  // The picture's corner in device pixels, exact and rounded to a pixel.
  QPointF ExactOrigin(qreal ratio) const;
  QPoint Origin() const;
  static constexpr double kPhaseSteps = 256;
  static std::uint64_t Key(int column, int row);
  const Tile& TileAt(int column, int row);
  Tile Make(int column, int row);
  // The steps of Make for the tile whose corner is `corner` (device
  // pixels): the spawns whose markers or numbers reach into it, into
  // found_; whether the picture shows in it, and its part of the picture;
  // whether its markers are too many to draw as markers, and the dots
  // drawn instead; the markers; their numbers or the counts of stacks.
  void FindSpawnsAround(QPoint corner);
  bool IsPictureIn(QPoint corner) const;
  void PaintPictureIn(QImage& image, QPoint corner) const;
  bool IsCrowded(QPoint corner) const;
  void DrawDots(QImage& image, QPoint corner) const;
  void StampMarkers(QImage& image, QPoint corner);
  void DrawNumbersAndCounts(QImage& image, QPoint corner);
  // Draws spawn k's number beside its marker at `at` (device pixels of the
  // picture) into the tile `image` whose corner is `corner`, with `painter`,
  // made on first use.
  void DrawNumber(QImage& image, std::optional<QPainter>& painter,
                  const QPoint& corner, int k, const QPointF& at);
  // The spawns whose markers lie on the one at `at` (device pixels of the
  // picture), counted when k is the lowest number of them; 0 otherwise.
  int StackCount(int k, const QPointF& at) const;
  // How many spawns the stack at `at` holds, on its marker's corner.
  void DrawCount(QImage& image, std::optional<QPainter>& painter,
                 const QPoint& corner, int count, const QPointF& at);
  // Spawn k's number beside a marker centred on the device pixel `centre`.
  void DrawNumberAt(QPainter& painter, const QPoint& centre, int k) const;
  // Whether spawn k is being moved, and so drawn faint at its place.
  bool IsMoving(int k) const;
  // The moving markers, each with its number, over the part `due` (device
  // pixels of the view).
  void PaintMoving(QPainter& painter, const QRectF& due);
  bool HasRoomForNumber(const QPointF& at) const;
  // The device pixel a fraction of the picture falls on.
  QPointF DevicePoint(const QPointF& fraction) const;
  // `rect` in device pixels of the view, as the view's own pixels.
  QRect ViewRect(const QRectF& device) const;
  void LetGoFarTiles(const QSize& view);

  const SpawnLayer& layer_;
  const PictureControl& pic_;

  Scale scale_;
  QImage sprite_;  // one marker, its centre pixel at (radius, radius)
  QImage selected_sprite_;
  QImage faint_sprite_;  // where a moving spawn was
  int device_radius_ = kRadius;
  QFont font_;
  int number_width_ = 0;  // the widest number, device pixels
  int number_height_ = 0;
  bool are_numbers_shown_ = false;
  QHash<std::uint64_t, Tile> tiles_;

  std::optional<int> dragged_;
  QPointF pointer_;
  bool is_group_ = false;
  QPointF offset_;

  // Reused between tiles.
  std::vector<int> found_;
  mutable std::vector<int> near_;
  std::vector<std::uint8_t> claimed_;
};

}  // namespace coord_finder
