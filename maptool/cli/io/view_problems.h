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

// Why the picture at `path` does not load as the coordinate finder loads
// it: why it cannot be opened, worded as a map's reason, the image
// reader's own reason, or that it is larger than the finder
// takes. Empty when it loads.
std::string WhyNoPicture(const QString& path);

// The picture at `path`, loaded as the coordinate finder loads it; a
// CommandError naming the picture and WhyNoPicture when it does not load.
QImage ReadPicture(const QString& path);

// The size of the picture at `path` ("-": standard input, read to its
// end), read from its header alone, where nothing else of it is needed; a
// CommandError naming the picture when the header cannot be read or promises
// more than the coordinate finder takes.
QSize PictureSize(const QString& path);

}  // namespace maptool
