// SPDX-License-Identifier: MIT
#include "runtime/files/staged_file_writes.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "tests/support/file_contents.h"

namespace plakora {
namespace {

using test::Bytes;
using test::ReadAll;

// Each test gets a fresh temporary folder. entries() includes hidden files, so any temporary file
// that staging leaves behind would show up in the listings compared below.
class StagedFileWritesTest : public ::testing::Test {
 protected:
  QStringList entries() const {
    return QDir(dir_.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
  }
  QTemporaryDir dir_;
};

TEST_F(StagedFileWritesTest, NothingReachesTheTargetsBeforeTheCommitAndAllDoAfterIt) {
  const QString old = dir_.filePath("1号设备10元.jpg");
  QFile existing(old);
  ASSERT_TRUE(existing.open(QIODevice::WriteOnly) && existing.write("old poster, longer") > 0);
  existing.close();
  // Owner-only permissions are set before the replace so that the check after the commit can tell
  // whether they survived it.
  ASSERT_TRUE(existing.setPermissions(QFile::ReadOwner | QFile::WriteOwner));

  StagedFileWrites files;
  ASSERT_TRUE(files.stage(old, Bytes("new")).ok());
  ASSERT_TRUE(files.stage(dir_.filePath("2号设备10元.jpg"), Bytes("second")).ok());
  // Staging alone must leave the disk untouched: the old content is still there and the second
  // target does not exist yet.
  EXPECT_EQ(ReadAll(old), QByteArray("old poster, longer"));
  EXPECT_FALSE(QFile::exists(dir_.filePath("2号设备10元.jpg")));

  const QList<StagedFileWrites::Committed> committed = files.commit();
  ASSERT_EQ(committed.size(), 2);
  // The first result belongs to the first path staged.
  EXPECT_EQ(committed[0].path, old);
  EXPECT_TRUE(committed[0].result.ok() && committed[1].result.ok());
  EXPECT_EQ(ReadAll(old), QByteArray("new"));
  EXPECT_EQ(ReadAll(dir_.filePath("2号设备10元.jpg")), QByteArray("second"));
  // A replaced file keeps its permissions, as the window's writes keep them.
  const auto ownerGroupOther = QFile::permissions(old) & QFile::Permissions(0x7077);
  // The 0x7077 mask keeps Qt's owner, group and other bits and drops the ReadUser, WriteUser and
  // ExeUser bits, which describe the user running the test rather than the file's mode.
  EXPECT_EQ(ownerGroupOther, QFile::ReadOwner | QFile::WriteOwner);
  EXPECT_EQ(entries(), QStringList({"1号设备10元.jpg", "2号设备10元.jpg"}));
}

TEST_F(StagedFileWritesTest, AFolderInTheWayFailsThatFileOnly) {
  ASSERT_TRUE(QDir(dir_.path()).mkdir("taken.jpg"));
  StagedFileWrites files;
  // A folder with the target's name makes stage() fail at once. That file is left out of the
  // commit, which reports only the one file that staged.
  EXPECT_EQ(files.stage(dir_.filePath("taken.jpg"), Bytes("x")).error, "同名文件夹已存在");
  ASSERT_TRUE(files.stage(dir_.filePath("free.jpg"), Bytes("y")).ok());
  const auto committed = files.commit();
  ASSERT_EQ(committed.size(), 1);
  EXPECT_TRUE(committed[0].result.ok());
  EXPECT_EQ(entries(), QStringList({"free.jpg", "taken.jpg"}));
}

TEST_F(StagedFileWritesTest, UncommittedWritesLeaveNoTrace) {
  const QString kept = dir_.filePath("kept.jpg");
  QFile existing(kept);
  ASSERT_TRUE(existing.open(QIODevice::WriteOnly) && existing.write("old") > 0);
  existing.close();
  {
    // The object is destroyed without commit(), which must throw away both staged writes,
    // including the temporary data behind them.
    StagedFileWrites files;
    ASSERT_TRUE(files.stage(kept, Bytes("new")).ok());
    ASSERT_TRUE(files.stage(dir_.filePath("new.jpg"), Bytes("new")).ok());
  }
  EXPECT_EQ(ReadAll(kept), QByteArray("old"));
  EXPECT_EQ(entries(), QStringList{"kept.jpg"});
}

}  // namespace
}  // namespace plakora
