/*
 * Builds and caches tiles that hold the picture with the spawn markers drawn over it, then copies
 * the tiles that a paint needs. Paint calls Prepare, which compares a new Scale with the last one
 * and, on any difference, drops every tile and remakes the sprites and font when the ratio
 * changed. It then asks TileAt for each tile under the dirty part; a missing tile is built by
 * Make. Make fills the shared scratch list found_ first, and every later step reads it. Drag and
 * ForgetAround drop the tiles a change touches and return the view part to repaint, and
 * LetGoFarTiles trims the cache after each paint.
 */
#include "coord_finder/spawn_tools/spawn_markers.h"

#include <QFontMetrics>
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <iterator>

#include "coord_finder/spawn_layer/spawn_layer.h"
#include "coord_finder/tool_host/picture_painter.h"
#include "coord_finder/tool_host/pixels.h"

namespace coord_finder {
namespace {

// Tiles are this many device pixels on each side.
constexpr int kTile = 256;
// Tiles kept beyond those the view shows, for a pan back and forth.
constexpr int kSpareTiles = 16;
// Between a marker and its number, and the number's height, view pixels.
constexpr int kGap = 2;
// Number height before scaling; at a ratio of 1.5 the font is lround(16.5) = 17 device pixels.
constexpr int kNumberPixels = 11;

const QRgb kFill = qRgb(255, 214, 0);
const QRgb kOutline = qRgb(0, 0, 0);
// Selected: another hue and a light outline, told apart without colour too.
const QRgb kSelectedFill = qRgb(0, 160, 255);
const QRgb kSelectedOutline = qRgb(255, 255, 255);
// How much of a marker shows where a moving spawn was.
constexpr double kFaint = 0.35;

// x * a / 255 for each of the four channels, rounded.
inline QRgb Scaled(QRgb x, unsigned a) {
  // Red and blue lie 16 bits apart, so both are multiplied in one word; each product is at most
  // 255 * 255 = 65025, which stays inside its 16-bit lane.
  unsigned t = (x & 0xff00ffU) * a;
  // Divides each lane by 255 with rounding as (t + t / 256 + 128) / 256; for a channel of 255 and
  // a of 255: 65025 + 254 + 128 = 65407, and 65407 >> 8 = 255.
  t = (t + ((t >> 8) & 0xff00ffU) + 0x800080U) >> 8;
  t &= 0xff00ffU;
  // Alpha and green are moved down into the same two lanes and get the same rounding.
  x = ((x >> 8) & 0xff00ffU) * a;
  x = x + ((x >> 8) & 0xff00ffU) + 0x800080U;
  // The mask keeps the high byte of each lane, which already sits at the alpha and green bit
  // positions, so no shift back is needed.
  x &= 0xff00ff00U;
  return x | t;
}

// Lays `sprite` (premultiplied) over `image` with its corner at `at`,
// clipped to the image.
void Stamp(QImage& image, const QImage& sprite, const QPoint& at) {
  // Only the sprite columns and rows that land inside the image are visited; at.x() = -3 skips the
  // first three columns, and a sprite wholly outside leaves an empty range.
  const int x0 = std::max(0, -at.x());
  const int y0 = std::max(0, -at.y());
  const int x1 = std::min(sprite.width(), image.width() - at.x());
  const int y1 = std::min(sprite.height(), image.height() - at.y());
  for (int y = y0; y < y1; ++y) {
    const auto* from = reinterpret_cast<const QRgb*>(sprite.constScanLine(y));
    auto* to = reinterpret_cast<QRgb*>(image.scanLine(at.y() + y)) + at.x();
    for (int x = x0; x < x1; ++x) {
      const QRgb s = from[x];
      const unsigned alpha = qAlpha(s);
      if (alpha == 0) continue;
      // Premultiplied source-over: the sprite plus the image scaled by (255 - alpha); fully clear
      // pixels are skipped and opaque ones are copied.
      to[x] = alpha == 255 ? s : s + Scaled(to[x], 255 - alpha);
    }
  }
}

QImage MakeSprite(int radius, qreal ratio, QRgb fill = kFill,
                  QRgb outline = kOutline, double opacity = 1) {
  // An odd side puts the centre on pixel (radius, radius); radius 4 gives a 9 by 9 sprite.
  const int side = 2 * radius + 1;
  QImage sprite(side, side, QImage::Format_ARGB32_Premultiplied);
  sprite.fill(Qt::transparent);
  QPainter painter(&sprite);
  painter.setRenderHint(QPainter::Antialiasing);
  // The opacity dims the fill and the outline together, which gives the faint sprite.
  painter.setOpacity(opacity);
  const qreal pen = ratio;
  painter.setPen(QPen(QColor(outline), pen));
  painter.setBrush(QColor(fill));
  // The stroke is centred on the ellipse's edge, so half a pen of inset keeps the outline inside
  // the sprite.
  const qreal inset = pen / 2;
  painter.drawEllipse(QRectF(inset, inset, side - pen, side - pen));
  return sprite;
}

int FloorToInt(double value) {
  // Clamping to ±2e9 before the cast keeps huge values inside the range of int.
  return static_cast<int>(std::clamp(std::floor(value), -2e9, 2e9));
}

}  // namespace

SpawnMarkers::SpawnMarkers(const SpawnLayer& layer, const PictureControl& pic)
    : layer_(layer), pic_(pic) {}

// Recomputes what the tiles depend on and rebuilds only when it differs from the last Scale.
void SpawnMarkers::Prepare(qreal ratio) {
  const QPointF exact = ExactOrigin(ratio);
  const bool is_picture_shown = pic_.Visible && !pic_.Picture.isNull();
  const Scale now{
      PixelSize(pic_).width() * ratio,
      PixelSize(pic_).height() * ratio,
      ratio,
      layer_.Count(),
      is_picture_shown ? pic_.Picture.cacheKey() : 0,
      std::lround((exact.x() - std::round(exact.x())) * kPhaseSteps),
      std::lround((exact.y() - std::round(exact.y())) * kPhaseSteps)};
  // Each field of Scale is compared here; the phase is the origin's fraction of a pixel in 1/256
  // steps, so an exact x of 10.3 gives lround(0.3 * 256) = 77.
  if (now == scale_) return;
  // This is read before scale_ is overwritten, because the comparison needs the old ratio.
  const bool is_new_ratio = now.ratio != scale_.ratio;
  scale_ = now;
  tiles_.clear();
  if (is_new_ratio) {
    // Sprites and the font depend only on the ratio; at a ratio of 1.5 the radius is lround(6) = 6
    // and each sprite is 13 pixels wide.
    device_radius_ = static_cast<int>(std::lround(kRadius * ratio));
    sprite_ = MakeSprite(device_radius_, ratio);
    selected_sprite_ =
        MakeSprite(device_radius_, ratio, kSelectedFill, kSelectedOutline);
    faint_sprite_ = MakeSprite(device_radius_, ratio, kFill, kOutline, kFaint);
    font_ = QFont();
    font_.setPixelSize(static_cast<int>(std::lround(kNumberPixels * ratio)));
    font_.setBold(true);
  }
  const QFontMetrics metrics(font_);
  // The label of the highest index, count - 1, sets the width of every number's box; an empty map
  // measures "0".
  number_width_ =
      metrics.horizontalAdvance(QString::number(std::max(0, scale_.count - 1)));
  number_height_ = metrics.height();
  // Numbers only where, on the whole, spawns leave room for them; elsewhere
  // no spawn's room is worth looking for.
  const double box_width =
      2.0 * (2 * device_radius_ + kGap * ratio) + 2.0 * number_width_;
  const double box_height = 2.0 * (number_height_ + device_radius_);
  are_numbers_shown_ =
      scale_.width > 0 && scale_.height > 0 &&
      scale_.count * box_width * box_height < scale_.width * scale_.height;
}

QPointF SpawnMarkers::ExactOrigin(qreal ratio) const {
  const QRectF placed =
      PixelRectF(pic_.Left, pic_.Top, pic_.Width, pic_.Height);
  return placed.topLeft() * ratio;
}

// Rounds to the nearest device pixel; the remainder is the phase kept in Scale.
QPoint SpawnMarkers::Origin() const {
  const QPointF exact = ExactOrigin(scale_.ratio);
  return {FloorToInt(std::round(exact.x())), FloorToInt(std::round(exact.y()))};
}

QPointF SpawnMarkers::DevicePoint(const QPointF& fraction) const {
  return {fraction.x() * scale_.width, fraction.y() * scale_.height};
}

QRect SpawnMarkers::ViewRect(const QRectF& device) const {
  const QRectF view(device.topLeft() / scale_.ratio,
                    device.size() / scale_.ratio);
  // toAlignedRect covers partly touched pixels, and one more pixel on each side absorbs rounding
  // between the two scales.
  return view.toAlignedRect().adjusted(-1, -1, 1, 1);
}

// Both halves go through uint32 so that negative indices keep their bits; column -1 with row 2
// gives 0xffffffff00000002, and LetGoFarTiles takes it apart again.
std::uint64_t SpawnMarkers::Key(int column, int row) {
  return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(column))
          << 32) |
         static_cast<std::uint32_t>(row);
}

bool SpawnMarkers::Paint(QPainter& painter, const QRect& dirty,
                         const QSize& view) {
  if (!layer_.IsOpen()) return false;
  Prepare(painter.device()->devicePixelRatioF());
  // The width and height are zero when the picture has no size.
  if (!(scale_.width > 0 && scale_.height > 0)) return false;
  const QPoint origin = Origin();
  // The dirty part in device pixels from the picture's corner.
  const QRectF due(QPointF(dirty.topLeft()) * scale_.ratio - QPointF(origin),
                   QSizeF(dirty.size()) * scale_.ratio);
  // Flooring maps a negative offset to a negative tile; a left edge of -10 lies in column -1.
  const int first_column = FloorToInt(due.left() / kTile);
  const int last_column = FloorToInt(due.right() / kTile);
  const int first_row = FloorToInt(due.top() / kTile);
  const int last_row = FloorToInt(due.bottom() / kTile);

  painter.save();
  // Device pixels one to one, so that each tile is copied, not scaled; the
  // painter already keeps to the part due.
  painter.resetTransform();
  painter.scale(1 / scale_.ratio, 1 / scale_.ratio);
  for (int row = first_row; row <= last_row; ++row) {
    for (int column = first_column; column <= last_column; ++column) {
      // Each tile is drawn before the next TileAt call, which may insert into the hash.
      const Tile& tile = TileAt(column, row);
      if (tile.image.isNull()) continue;
      painter.drawImage(origin + QPoint(column * kTile, row * kTile),
                        tile.image);
    }
  }
  // Moving markers are never put in tiles; they are drawn over them on every paint, in device
  // pixels of the view.
  if (dragged_) PaintMoving(painter, due.translated(QPointF(origin)));
  painter.restore();
  // Runs after painting, so it can keep at least the tiles just drawn.
  LetGoFarTiles(view);
  return true;
}

const SpawnMarkers::Tile& SpawnMarkers::TileAt(int column, int row) {
  const std::uint64_t key = Key(column, row);
  auto found = tiles_.find(key);
  // A null tile is stored too, so an empty part of the map is not searched again.
  if (found == tiles_.end()) found = tiles_.insert(key, Make(column, row));
  return *found;
}

SpawnMarkers::Tile SpawnMarkers::Make(int column, int row) {
  const QPoint corner(column * kTile, row * kTile);
  FindSpawnsAround(corner);
  const bool has_picture = IsPictureIn(corner);
  // A null image marks a tile with nothing to show; Paint skips it.
  if (found_.empty() && !has_picture) return {};
  Tile tile;
  tile.image = QImage(kTile, kTile, QImage::Format_ARGB32_Premultiplied);
  tile.image.fill(Qt::transparent);
  if (has_picture) PaintPictureIn(tile.image, corner);
  if (found_.empty()) return tile;
  // Crowded tiles get dots only, with no numbers and no counts.
  if (IsCrowded(corner)) {
    DrawDots(tile.image, corner);
    return tile;
  }
  StampMarkers(tile.image, corner);
  DrawNumbersAndCounts(tile.image, corner);
  return tile;
}

void SpawnMarkers::FindSpawnsAround(QPoint corner) {
  // Markers and numbers of spawns just outside reach in.
  const int reach = device_radius_ + 1;
  // Numbers lie to the right of their markers, so spawns further to the left can reach in with
  // their numbers; the right side needs only the marker's reach.
  const double left_reach =
      are_numbers_shown_
          ? reach + kGap * scale_.ratio + device_radius_ + number_width_
          : reach;
  const double up_down = std::max<double>(reach, number_height_ / 2.0 + 1);
  const QRectF device(corner.x() - left_reach, corner.y() - up_down,
                      kTile + left_reach + reach, kTile + 2 * up_down);
  const QSizeF picture(scale_.width / scale_.ratio,
                       scale_.height / scale_.ratio);
  // The search rectangle and the picture's size are both given in view pixels, and the spawns
  // found go into found_.
  layer_.SpawnsIn(
      QRectF(device.topLeft() / scale_.ratio, device.size() / scale_.ratio),
      picture, found_);
}

bool SpawnMarkers::IsPictureIn(QPoint corner) const {
  // The phase is the origin's fraction of a device pixel, which places the picture in the tile as
  // the view places it.
  const QPointF phase = ExactOrigin(scale_.ratio) - QPointF(Origin());
  const QRectF picture_here(phase - QPointF(corner),
                            QSizeF(scale_.width, scale_.height));
  // A key of 0 means that the picture is hidden or null.
  return scale_.picture != 0 &&
         picture_here.intersects(QRectF(0, 0, kTile, kTile));
}

void SpawnMarkers::PaintPictureIn(QImage& image, QPoint corner) const {
  // Placed as the view places it, to the very pixel, so that tiles meet
  // without a seam; the whole picture as the source, so that its edge
  // pixels are sampled alike in every tile.
  QPainter painter(&image);
  // After this translation and the scale, a point p lands at p * ratio - Origin() - corner, the
  // same place IsPictureIn uses.
  painter.translate(-QPointF(Origin() + corner));
  painter.scale(scale_.ratio, scale_.ratio);
  const QRectF placed =
      PixelRectF(pic_.Left, pic_.Top, pic_.Width, pic_.Height);
  PaintPicture(painter, pic_, placed);
}

// Only spawns whose centre lies in this tile are counted, not those reaching in from the border.
bool SpawnMarkers::IsCrowded(QPoint corner) const {
  std::size_t inside = 0;
  for (const int k : found_) {
    const QPointF at = DevicePoint(*layer_.Fraction(k)) - QPointF(corner);
    if (at.x() >= 0 && at.x() < kTile && at.y() >= 0 && at.y() < kTile) {
      ++inside;
    }
  }
  // Markers that would cover more than a quarter of the tile, overlapping
  // each other where they lie close: each pixel that holds a spawn is drawn
  // once instead, as a dot.
  const std::size_t sprite_area =
      static_cast<std::size_t>(sprite_.width()) * sprite_.height();
  // At a ratio of 1 the sprite covers 81 pixels, so 4 * inside * 81 > 65536 holds from 203 spawns
  // in the tile.
  return 4 * inside * sprite_area > std::size_t{kTile} * kTile;
}

void SpawnMarkers::DrawDots(QImage& image, QPoint corner) const {
  for (const int k : found_) {
    const QPointF at = DevicePoint(*layer_.Fraction(k)) - QPointF(corner);
    const int x = FloorToInt(at.x());
    const int y = FloorToInt(at.y());
    if (x < 0 || x >= kTile || y < 0 || y >= kTile) continue;
    // The pixel is written as opaque ARGB, which reads the same when premultiplied.
    QRgb& pixel = reinterpret_cast<QRgb*>(image.scanLine(y))[x];
    // A selected dot is never overwritten by a plain one, whatever order the spawns are found in;
    // moving spawns show as plain dots.
    if (layer_.Selection().IsSelected(k) && !IsMoving(k)) {
      pixel = kSelectedFill;
    } else if (pixel != kSelectedFill) {
      pixel = kFill;
    }
  }
}

void SpawnMarkers::StampMarkers(QImage& image, QPoint corner) {
  // One marker to a pixel, over the tile and the border markers reach from.
  const int border = device_radius_ + 1;
  const int side = kTile + 2 * border;
  // One byte per centre pixel over the tile and its border, holding the kind + 1 of the marker
  // stamped there.
  claimed_.assign(static_cast<std::size_t>(side) * side, 0);
  // Faint ones first, then plain ones, then the selected over them all.
  const SpawnSelection& selection = layer_.Selection();
  for (int pass = 0; pass < 3; ++pass) {
    for (const int k : found_) {
      // 0 is faint (moving), 1 plain and 2 selected; the pass order puts higher kinds on top.
      const int kind = IsMoving(k) ? 0 : selection.IsSelected(k) ? 2 : 1;
      if (kind != pass) continue;
      const QPointF at = DevicePoint(*layer_.Fraction(k)) - QPointF(corner);
      const int x = FloorToInt(at.x());
      const int y = FloorToInt(at.y());
      if (x < -border || x >= kTile + border || y < -border ||
          y >= kTile + border) {
        continue;
      }
      std::uint8_t& claim =
          claimed_[static_cast<std::size_t>(y + border) * side +
                   static_cast<std::size_t>(x + border)];
      // A claim from the same kind skips the spawn, and one from a lower kind is stamped over.
      // With a plain spawn already at a pixel (claim 2), a selected one stamps (2 > 2 is false)
      // but a second plain one does not.
      if (claim > kind) continue;
      claim = static_cast<std::uint8_t>(kind + 1);
      const QImage& sprite = kind == 0   ? faint_sprite_
                             : kind == 2 ? selected_sprite_
                                         : sprite_;
      Stamp(image, sprite, QPoint(x - device_radius_, y - device_radius_));
    }
  }
}

void SpawnMarkers::DrawNumbersAndCounts(QImage& image, QPoint corner) {
  // The painter is made only when some text reaches this tile, and it ends on return, before the
  // tile is cached.
  std::optional<QPainter> painter;
  for (const int k : found_) {
    // Moving spawns get their numbers from PaintMoving at the pointer instead.
    if (IsMoving(k)) continue;
    const QPointF at = DevicePoint(*layer_.Fraction(k));
    if (are_numbers_shown_ && HasRoomForNumber(at)) {
      DrawNumber(image, painter, corner, k, at);
    } else if (const int count = StackCount(k, at); count > 1) {
      DrawCount(image, painter, corner, count, at);
    }
  }
}

bool SpawnMarkers::HasRoomForNumber(const QPointF& at) const {
  // No other spawn so near that its marker or number could meet this one's
  // number; the box is the same seen from either spawn, so two numbers
  // never meet.
  const double half_width =
      2 * device_radius_ + kGap * scale_.ratio + number_width_ + 1;
  const double half_height = number_height_ + device_radius_ + 1;
  const QRectF box((at.x() - half_width) / scale_.ratio,
                   (at.y() - half_height) / scale_.ratio,
                   2 * half_width / scale_.ratio,
                   2 * half_height / scale_.ratio);
  layer_.SpawnsIn(
      box, QSizeF(scale_.width / scale_.ratio, scale_.height / scale_.ratio),
      near_);
  // At most one spawn found means none but this one.
  return near_.size() <= 1;
}

void SpawnMarkers::DrawNumber(QImage& image, std::optional<QPainter>& painter,
                              const QPoint& corner, int k, const QPointF& at) {
  // Floored like the marker's stamp in StampMarkers, so the number lines up with its marker.
  const QPointF centre(std::floor(at.x()) - corner.x(),
                       std::floor(at.y()) - corner.y());
  const QRectF box(centre.x() + device_radius_ + 1 + kGap * scale_.ratio,
                   centre.y() + 0.5 - number_height_ / 2.0, number_width_ + 2,
                   number_height_);
  // A number that crosses into neighbouring tiles is drawn in each of them and clipped by each
  // image.
  if (!box.intersects(QRectF(0, 0, kTile, kTile))) return;
  if (!painter) {
    painter.emplace(&image);
    painter->setFont(font_);
  }
  const QString text = QString::number(k);
  const int flags = Qt::AlignLeft | Qt::AlignVCenter;
  // Dark under light, to read on any picture.
  painter->setPen(QColor(kOutline));
  // The shadow is one view pixel down and to the right.
  painter->drawText(box.translated(scale_.ratio, scale_.ratio), flags, text);
  painter->setPen(Qt::white);
  painter->drawText(box, flags, text);
}

int SpawnMarkers::StackCount(int k, const QPointF& at) const {
  const double r = device_radius_;
  const QRectF box((at.x() - r) / scale_.ratio, (at.y() - r) / scale_.ratio,
                   2 * r / scale_.ratio, 2 * r / scale_.ratio);
  layer_.SpawnsIn(
      box, QSizeF(scale_.width / scale_.ratio, scale_.height / scale_.ratio),
      near_);
  int count = 0;
  for (const int other : near_) {
    // Any lower index inside the square makes that spawn the one that shows the count, so three
    // spawns on one pixel numbered 4, 7 and 9 give 3 for 4 and 0 for 7 and 9.
    if (other < k) return 0;  // that one's count stands for the stack
    const QPointF d = DevicePoint(*layer_.Fraction(other)) - at;
    // Only spawns within the radius count, and k itself at distance 0 is included.
    if (d.x() * d.x() + d.y() * d.y() <= r * r) ++count;
  }
  return count;
}

void SpawnMarkers::DrawCount(QImage& image, std::optional<QPainter>& painter,
                             const QPoint& corner, int count,
                             const QPointF& at) {
  const QString text = QString::number(count);
  const QFontMetrics metrics(font_);
  // The badge is the text's width plus four view pixels of padding.
  const double wide = metrics.horizontalAdvance(text) + 4 * scale_.ratio;
  const double high = metrics.height();
  // Where a lone marker's number goes: a stack has no room for numbers.
  const QRectF box(std::floor(at.x()) - corner.x() + device_radius_ + 1 +
                       kGap * scale_.ratio,
                   std::floor(at.y()) - corner.y() + 0.5 - high / 2, wide,
                   high);
  if (!box.intersects(QRectF(0, 0, kTile, kTile))) return;
  if (!painter) {
    painter.emplace(&image);
    painter->setFont(font_);
  }
  painter->setFont(font_);
  painter->setPen(Qt::NoPen);
  painter->setBrush(QColor(kOutline));
  // A dark rounded badge with the count in the marker's colour.
  painter->drawRoundedRect(box, 3 * scale_.ratio, 3 * scale_.ratio);
  painter->setPen(QColor(kFill));
  painter->drawText(box, Qt::AlignCenter, text);
}

void SpawnMarkers::DrawNumberAt(QPainter& painter, const QPoint& centre,
                                int k) const {
  // The same box as DrawNumber uses, but on the view's painter with an integer centre.
  const QRectF box(centre.x() + device_radius_ + 1 + kGap * scale_.ratio,
                   centre.y() + 0.5 - number_height_ / 2.0, number_width_ + 2,
                   number_height_);
  const QString text = QString::number(k);
  const int flags = Qt::AlignLeft | Qt::AlignVCenter;
  painter.setFont(font_);
  painter.setPen(QColor(kOutline));
  painter.drawText(box.translated(scale_.ratio, scale_.ratio), flags, text);
  painter.setPen(Qt::white);
  painter.drawText(box, flags, text);
}

bool SpawnMarkers::IsMoving(int k) const {
  if (!dragged_) return false;
  // In a group drag every selected spawn moves with the one under the pointer.
  return k == *dragged_ || (is_group_ && layer_.Selection().IsSelected(k));
}

void SpawnMarkers::PaintMoving(QPainter& painter, const QRectF& due) {
  const QPoint origin = Origin();
  const auto stamp = [&](int k, const QPoint& centre) {
    painter.drawImage(centre - QPoint(device_radius_, device_radius_), sprite_);
    DrawNumberAt(painter, centre, k);
  };
  if (is_group_) {
    // The others keep their distance from the one under the pointer.
    const QPointF shift = offset_ * scale_.ratio;
    // The search is widened by a marker and a number so that spawns whose shifted marker only
    // reaches into the part are also drawn.
    const double reach = device_radius_ + number_width_ + 8 * scale_.ratio;
    // Moves the part from view device pixels back to picture device pixels before the shift, to
    // find the places the spawns came from.
    const QRectF device = due.adjusted(-reach, -reach, reach, reach)
                              .translated(-shift - QPointF(origin));
    const QSizeF picture(scale_.width / scale_.ratio,
                         scale_.height / scale_.ratio);
    // This reuses found_, which is free here because the tiles were made earlier in Paint.
    layer_.SpawnsIn(
        QRectF(device.topLeft() / scale_.ratio, device.size() / scale_.ratio),
        picture, found_);
    for (const int k : found_) {
      if (k == *dragged_ || !layer_.Selection().IsSelected(k)) continue;
      const QPointF at =
          DevicePoint(*layer_.Fraction(k)) + QPointF(origin) + shift;
      stamp(k, QPoint(FloorToInt(at.x()), FloorToInt(at.y())));
    }
  }
  // The dragged spawn is drawn last, so it stays over the others.
  stamp(*dragged_, QPoint(FloorToInt(pointer_.x() * scale_.ratio),
                          FloorToInt(pointer_.y() * scale_.ratio)));
}

void SpawnMarkers::LetGoFarTiles(const QSize& view) {
  const QPoint origin = Origin();
  // The range of tiles that covers the view; with origin 0 and a 1000 by 700 view at a ratio of 1,
  // columns 0 to 3 and rows 0 to 2 give 12 tiles.
  const int first_column = FloorToInt(-origin.x() / double{kTile});
  const int first_row = FloorToInt(-origin.y() / double{kTile});
  const int last_column =
      FloorToInt((view.width() * scale_.ratio - origin.x()) / kTile);
  const int last_row =
      FloorToInt((view.height() * scale_.ratio - origin.y()) / kTile);
  const qsizetype shown =
      static_cast<qsizetype>(last_column - first_column + 1) *
      (last_row - first_row + 1);
  // The cache is left alone until it holds more than shown + 16 tiles; then every tile outside the
  // view goes, spares included.
  if (tiles_.size() <= shown + kSpareTiles) return;
  for (auto it = tiles_.begin(); it != tiles_.end();) {
    const auto column = static_cast<std::int32_t>(it.key() >> 32);
    const auto row = static_cast<std::int32_t>(it.key() & 0xffffffffU);
    const bool is_shown = column >= first_column && column <= last_column &&
                          row >= first_row && row <= last_row;
    it = is_shown ? std::next(it) : tiles_.erase(it);
  }
}

void SpawnMarkers::ForgetAll() { tiles_.clear(); }

QRect SpawnMarkers::ForgetAround(const std::optional<QPointF>& fraction) {
  if (!fraction || !(scale_.width > 0 && scale_.height > 0)) return {};
  // Until the next paint the tiles are those of the picture's last size.
  const QPointF at = DevicePoint(*fraction);
  // Where markers crowd, a stack's count sits beside its marker instead.
  const double reach_x =
      are_numbers_shown_
          ? 2 * (2 * device_radius_ + kGap * scale_.ratio + number_width_) + 4
          : 2 * device_radius_ + number_width_ + 6 * scale_.ratio + 2;
  const double reach_y = are_numbers_shown_
                             ? 2 * (number_height_ + device_radius_) + 4
                             : 2 * device_radius_ + number_height_ + 2;
  const int first_column = FloorToInt((at.x() - reach_x) / kTile);
  const int last_column = FloorToInt((at.x() + reach_x) / kTile);
  const int first_row = FloorToInt((at.y() - reach_y) / kTile);
  const int last_row = FloorToInt((at.y() + reach_y) / kTile);
  for (int row = first_row; row <= last_row; ++row) {
    for (int column = first_column; column <= last_column; ++column) {
      tiles_.remove(Key(column, row));
    }
  }
  // The returned rectangle is the whole of every tile dropped, in view pixels.
  const QPoint origin = Origin();
  return ViewRect(QRectF(origin.x() + first_column * double{kTile},
                         origin.y() + first_row * double{kTile},
                         (last_column - first_column + 1) * double{kTile},
                         (last_row - first_row + 1) * double{kTile}));
}

QRect SpawnMarkers::Drag(std::optional<int> k, const QPointF& pointer,
                         bool is_group, const QPointF& offset) {
  // The view rectangle that a dragged marker and its number cover around a view point; the ratio
  // falls back to 1 before the first Prepare.
  const auto marker_at = [this](const QPointF& view) {
    const qreal ratio = scale_.ratio > 0 ? scale_.ratio : 1;
    const int r = device_radius_ + 1;
    const QPoint centre(FloorToInt(view.x() * ratio),
                        FloorToInt(view.y() * ratio));
    // The marker and its number beside it, centred on the same line.
    const int up_down = std::max(r, number_height_ / 2 + 1);
    const QRectF device(centre.x() - r, centre.y() - up_down,
                        2 * r + 1 + kGap * ratio + number_width_ + 4 * ratio,
                        2 * up_down + 1);
    return QRectF(device.topLeft() / ratio, device.size() / ratio)
        .toAlignedRect()
        .adjusted(-1, -1, 1, 1);
  };
  QRect due;
  // The old pointer position is repainted, to erase the marker from there.
  if (dragged_) due |= marker_at(pointer_);
  if (is_group || is_group_) {
    // Many move: everything is drawn anew, with them faint at their places.
    if (k != dragged_ || is_group != is_group_ || offset != offset_) {
      // Faint markers are drawn into the tiles, so a change of spawn or mode remakes them all; a
      // change of offset alone moves only what PaintMoving draws.
      if (k != dragged_ || is_group != is_group_) ForgetAll();
      // A rectangle large enough to cover any view.
      due = QRect(-(1 << 28), -(1 << 28), 1 << 29, 1 << 29);
    }
  } else if (k != dragged_) {
    // The spawn leaves its place, or comes back to it.
    for (const std::optional<int> spawn : {dragged_, k}) {
      // Drops the tiles around the old and the new dragged spawn's places, so the faint marker
      // appears or goes.
      if (spawn) due |= ForgetAround(layer_.Fraction(*spawn));
    }
  }
  dragged_ = k;
  pointer_ = pointer;
  // No group without a dragged spawn.
  is_group_ = k && is_group;
  offset_ = offset;
  if (dragged_) due |= marker_at(pointer_);
  return due;
}

}  // namespace coord_finder
