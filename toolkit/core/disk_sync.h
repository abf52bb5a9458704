#pragma once

class QFileDevice;
class QString;

namespace toolkit {

// Makes what was written out to `file` reach the disk. False with the
// system's reason in `reason` when it does not: a file system that reports
// a failed write only here (a network share, a full thin volume) has not
// stored the data.
bool SyncToDisk(QFileDevice& file, QString& reason);

// Makes the folder that holds `path` keep the name it now gives: a file
// renamed into place is on the disk only once its folder is. False with
// the system's reason in `reason` when it is not.
bool SyncFolderOf(const QString& path, QString& reason);

// The system call SyncToDisk and SyncFolderOf make makes on an open descriptor:
// 0, or the system's error number.
using SyncCall = int (*)(int fd);

// Replaces the call every sync makes, so that tests can stage a disk that
// fails late, which no file system here does on demand. Returns the call it
// replaces.
SyncCall ReplaceSyncCall(SyncCall call);

}  // namespace toolkit
