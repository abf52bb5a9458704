#pragma once

#include <QByteArrayView>
#include <QIODevice>
#include <QString>
#include <optional>
#include <span>

#include "toolkit/core/file_identity.h"

namespace toolkit {

// Writes all of `size` bytes. A write that stops part-way, as on a disk that
// fills up, reports the bytes it managed and no reason; the rest is tried
// again, so that the failure comes with the system's reason. False on
// failure, with the reason in `file`'s errorString(); `done` then holds how
// many bytes were written.
bool WriteAll(QIODevice& file, const char* bytes, qint64 size,
              qint64* done = nullptr);

// Whether `path` names something that exists but is no ordinary file: a
// device, a FIFO or a socket, or a link to one. A save replaces the file it
// writes with a new one, which would put a plain file where the device was,
// so it refuses such a target, with SpecialFileReason(); a caller may
// refuse it before any work.
bool IsSpecialFile(const QString& path);
QString SpecialFileReason();

// How a save ended.
struct SaveResult {
  enum class Failure {
    kNone,
    // No temporary copy can be made for the file: its folder refuses a new
    // file, the name leaves no room for the copy's, or it names a folder.
    // Nothing changed.
    kNoCopy,
    // Anything else; nothing changed either.
    kOther,
  };

  Failure failure = Failure::kNone;
  QString reason;  // why it failed, in the system's words where it has some
  QString path;    // the file the failure is about
  // The file written by a save of one file, as it was once it took the
  // place of the old one; empty when the system cannot tell.
  std::optional<FileIdentity> identity;
  // Set when every file took its place but the disk did not confirm the
  // folder that names it, with the system's reason: after a power cut the
  // old file may come back. Such a save is no plain success; see
  // NotDurableReason().
  QString not_durable;
  // How many of the files saved together, from the first, took their
  // place: on a failure, those before `path` were written all the same.
  std::size_t replaced = 0;

  bool saved() const { return failure == Failure::kNone; }
  bool durable() const { return saved() && not_durable.isEmpty(); }
};

// What to say after the file's name of a save that is not durable:
// "written, but ... may not survive a power cut (<reason>)".
QString NotDurableReason(const QString& reason);

// Replaces the file at `path` with `bytes`, whole or not at all: they go to
// a temporary copy beside it, every byte checked, which keeps the owner of
// the file it replaces (where the saver may give a file away) and is synced
// to the disk before it is renamed over the file; the folder is synced
// after the rename, so that the new name outlives a power cut too. Through a
// symbolic link, or a chain of them, the file at its end is replaced, and
// its folder synced. A device,
// a pipe or any other special file is refused. A hard link to the old file
// keeps the old contents.
SaveResult SaveAtomically(const QString& path, QByteArrayView bytes);

// One of several files saved together.
struct FileToSave {
  QString path;
  QByteArrayView bytes;
};

// Saves each of `files` as the one-file save does, each copy made, written
// and synced before the first takes its file's place: a file that cannot be
// saved stops the save before any is replaced. Each folder is synced once
// every file is in place. Only a rename that fails after another has
// succeeded leaves some files written: `replaced` then counts them.
SaveResult SaveAtomically(std::span<const FileToSave> files);

}  // namespace toolkit
