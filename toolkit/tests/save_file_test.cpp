#include "toolkit/core/save_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPair>
#include <QTemporaryDir>
#include <cerrno>
#include <cstring>
#include <string>

#include "toolkit/testing/failing_sync.h"

namespace toolkit {
namespace {

QByteArray Contents(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void Put(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  ASSERT_EQ(file.write(bytes), bytes.size());
}

class SaveAtomicallyTest : public ::testing::Test {
 protected:
  QString Path(const QString& name) const { return dir_.filePath(name); }
  QStringList Entries() const {
    return QDir(dir_.path())
        .entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                   QDir::NoDotAndDotDot);
  }

  QTemporaryDir dir_;
};

TEST_F(SaveAtomicallyTest, ReplacesTheFileWholeAndNamesWhatItWrote) {
  const QString path = Path("a.map");
  Put(path, "old contents, longer than the new");
  ASSERT_EQ(::link(QFile::encodeName(path).constData(),
                   QFile::encodeName(Path("link.map")).constData()),
            0);
  const SaveResult result = SaveAtomically(path, "new");
  ASSERT_TRUE(result.saved()) << result.reason.toStdString();
  EXPECT_EQ(Contents(path), "new");
  // A new file took the name; the other link keeps the old one.
  EXPECT_EQ(Contents(Path("link.map")), "old contents, longer than the new");
  ASSERT_TRUE(result.identity.has_value());
  EXPECT_EQ(result.identity, IdentityOf(path));
  EXPECT_EQ(result.identity->size, 3);

  ASSERT_TRUE(SaveAtomically(Path("fresh.map"), "").saved());
  EXPECT_TRUE(QFile::exists(Path("fresh.map")));
  EXPECT_EQ(Entries(), (QStringList{"a.map", "fresh.map", "link.map"}));
}

// The copy that takes the file's place has the file's mode. Root may write
// a read-only file, and it must stay read-only; anyone else is refused it.
TEST_F(SaveAtomicallyTest, KeepsTheFilesMode) {
  for (const mode_t mode : {0444, 0640, 0600, 0755, 02750}) {
    SCOPED_TRACE(mode);
    const QString path = Path(QStringLiteral("m%1.map").arg(mode, 0, 8));
    Put(path, "old");
    const QByteArray name = QFile::encodeName(path);
    ASSERT_EQ(::chmod(name.constData(), mode), 0);
    const bool may_write = ::access(name.constData(), W_OK) == 0;
    EXPECT_EQ(SaveAtomically(path, "new").saved(), may_write);
    struct stat after {};
    ASSERT_EQ(::stat(name.constData(), &after), 0);
    EXPECT_EQ(after.st_mode & 07777, mode);
    EXPECT_EQ(Contents(path), may_write ? "new" : "old");
  }
}

// No file system here fails a sync on demand; the fault is staged at the
// sync call, which must come before the copy takes the file's place.
TEST_F(SaveAtomicallyTest, AFailedSyncLeavesTheFileAsItWasAndSaysWhy) {
  const QString path = Path("a.map");
  Put(path, "old");
  QByteArray at_sync;
  const FailingSync failing(EIO, [&] { at_sync = Contents(path); });
  const SaveResult result = SaveAtomically(path, "new");
  EXPECT_EQ(failing.count(), 1);
  EXPECT_FALSE(result.saved());
  EXPECT_EQ(result.failure, SaveResult::Failure::kOther);
  EXPECT_EQ(result.reason, QString::fromLocal8Bit(std::strerror(EIO)));
  EXPECT_EQ(at_sync, "old");  // synced before the rename
  EXPECT_EQ(Contents(path), "old");
  EXPECT_EQ(Entries(), QStringList{"a.map"});  // no copy left behind
}

// A renamed file is on the disk only once its folder is: the folder is
// synced after the rename, and a save whose folder the disk did not confirm
// is written but says it may not survive a power cut.
TEST_F(SaveAtomicallyTest, SyncsTheFolderAfterTheRenameAndSaysWhenItFails) {
  const QString a = Path("a.map");
  const QString b = Path("b.mvf");
  Put(a, "old");
  for (const bool fails : {false, true}) {
    SCOPED_TRACE(fails ? "the folder's sync fails" : "every sync succeeds");
    QList<QByteArray> at_sync;
    const FailingSync failing(
        fails ? EIO : 0,
        [&] {
          at_sync = {Contents(a), Contents(b)};
        },
        FailingSync::Fails::kFolders);
    const QByteArray bytes = fails ? "two" : "one";
    const FileToSave files[] = {{a, bytes}, {b, bytes}};
    const SaveResult result = SaveAtomically(files);
    EXPECT_EQ(failing.count(), 1);  // one folder, once both are in place
    EXPECT_EQ(at_sync, (QList<QByteArray>{bytes, bytes}));
    EXPECT_TRUE(result.saved());
    EXPECT_EQ(result.durable(), !fails);
    EXPECT_EQ(result.not_durable,
              fails ? QString::fromLocal8Bit(std::strerror(EIO)) : QString());
    EXPECT_EQ(Contents(a), bytes);
  }
  const FailingSync failing(EIO, {}, FailingSync::Fails::kFolders);
  const SaveResult one = SaveAtomically(a, "three");
  EXPECT_EQ(failing.count(), 1);
  EXPECT_FALSE(one.durable());
  EXPECT_EQ(one.path, a);
  EXPECT_EQ(one.identity, IdentityOf(a));
  EXPECT_EQ(NotDurableReason(one.not_durable),
            QStringLiteral("written, but the disk did not confirm it (%1), so "
                           "it may not survive a power cut")
                .arg(QString::fromLocal8Bit(std::strerror(EIO))));
  EXPECT_EQ(Entries(), (QStringList{"a.map", "b.mvf"}));
}

// The folders synced, by the identity of each: recorded by a sync call that
// only looks.
QList<QPair<dev_t, ino_t>> g_synced_folders;

int RecordFolderSync(int fd) {
  struct stat info {};
  if (::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
    g_synced_folders.append({info.st_dev, info.st_ino});
  }
  return 0;
}

QPair<dev_t, ino_t> FolderIdentity(const QString& path) {
  struct stat info {};
  EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &info), 0);
  return {info.st_dev, info.st_ino};
}

void Link(const QString& target, const QString& link) {
  ASSERT_EQ(::symlink(QFile::encodeName(target).constData(),
                      QFile::encodeName(link).constData()),
            0);
}

// A save through a symbolic link, or a chain of them across folders,
// replaces the file at the chain's end in its own folder: that folder is
// the one whose sync keeps the new name, and the links stay links.
TEST_F(SaveAtomicallyTest, SyncsTheFolderOfTheFileALinkNames) {
  QDir dir(dir_.path());
  for (const char* folder : {"maps", "links", "more links"}) {
    ASSERT_TRUE(dir.mkdir(folder));
  }
  Put(Path("maps/a.map"), "old");
  Link("../maps/a.map", Path("more links/a.map"));
  Link(Path("more links/a.map"), Path("links/a.map"));
  Link("a.map", Path("links/b.map"));
  const struct {
    const char* path;
  } cases[] = {{"more links/a.map"}, {"links/a.map"}, {"links/b.map"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    g_synced_folders.clear();
    const SyncCall previous = ReplaceSyncCall(&RecordFolderSync);
    const SaveResult result = SaveAtomically(Path(c.path), c.path);
    ReplaceSyncCall(previous);
    ASSERT_TRUE(result.durable()) << result.reason.toStdString();
    EXPECT_EQ(Contents(Path("maps/a.map")), c.path);
    EXPECT_TRUE(QFileInfo(Path(c.path)).isSymLink());
    EXPECT_EQ(g_synced_folders, (QList{FolderIdentity(Path("maps"))}));
  }
}

TEST_F(SaveAtomicallyTest, RefusesWhatItCannotReplaceWithACopy) {
  ASSERT_EQ(::mkfifo(QFile::encodeName(Path("pipe")).constData(), 0600), 0);
  ASSERT_TRUE(QDir(dir_.path()).mkdir("folder"));
  using Failure = SaveResult::Failure;
  const struct {
    QString path;
    Failure failure;
    const char* reason;  // the start of it
  } cases[] = {
      {Path("pipe"), Failure::kOther,
       "it is not an ordinary file (a device or a pipe)"},
      {"/dev/null", Failure::kOther,
       "it is not an ordinary file (a device or a pipe)"},
      {Path(QString(250, u'n')), Failure::kNoCopy, "the name is too long"},
      {Path("no such folder/a.map"), Failure::kNoCopy, ""},
      {Path("folder"), Failure::kNoCopy, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path.toStdString());
    const SaveResult result = SaveAtomically(c.path, "bytes");
    EXPECT_FALSE(result.saved());
    EXPECT_EQ(result.failure, c.failure);
    EXPECT_TRUE(result.reason.startsWith(QLatin1String(c.reason)))
        << result.reason.toStdString();
    EXPECT_FALSE(result.reason.isEmpty());
  }
  EXPECT_EQ(Entries(), (QStringList{"folder", "pipe"}));
}

}  // namespace
}  // namespace toolkit
