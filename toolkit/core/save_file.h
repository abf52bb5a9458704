#pragma once

#include <QSaveFile>
#include <QString>

namespace toolkit {

// Whether `path` names something that exists but is no ordinary file: a
// device, a FIFO or a socket, or a link to one. A save replaces the file it
// writes with a new one, which would put a plain file where the device was;
// callers refuse such a target instead.
bool IsSpecialFile(const QString& path);

// The reason a save refuses a special file.
QString SpecialFileReason();

// Writes all of `size` bytes. A write that stops part-way, as on a disk that
// fills up, reports the bytes it managed and no reason; the rest is tried
// again, so that the failure comes with the system's reason. False on
// failure, with the reason in `file`'s errorString().
bool WriteAll(QIODevice& file, const char* bytes, qint64 size);

// Commits a save file only when everything written has reached it. The save
// file still buffers the end of what was written, and its commit() does not
// notice when writing that out fails (a full disk), so it would replace the
// file with a short copy; flushing first catches it. On false the file is as
// it was, and the new copy is dropped with `file`. The new copy keeps the
// owner of the file it replaces where the saver may give it away.
bool FlushAndCommit(QSaveFile& file);

}  // namespace toolkit
