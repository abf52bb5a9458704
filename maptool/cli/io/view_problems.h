#pragma once

#include <QImage>
#include <QSize>
#include <QString>
#include <string>

namespace maptool {

// Why the map view at `path` yields no six values, as the coordinate finder
// reads it: why the bounded reader refuses it ("cannot open: <the system's
// reason>", "is not an ordinary file (a pipe or a device)", "is larger than
// a map view can be (1 MiB)"), or "not a map view: "
// followed by what is wrong (not XML, with where and the parser's reason; a
// root other than <mapview>; no <struct>; fewer than six values in it).
// The finder itself only refuses such a file; this reads it again to say
// why. Empty when the six values are there.
std::string WhyNoSixValues(const QString& path);

// The picture at `path` ("-": standard input, read to its end), loaded as
// the coordinate finder loads it but whole: a CommandError naming the
// picture when it cannot be opened, is cut off, does not decode or is larger
// than the finder takes.
QImage ReadPicture(const QString& path);

}  // namespace maptool
