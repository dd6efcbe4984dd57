// SPDX-License-Identifier: MIT
#include "runtime/files/write_file_atomically.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>

#include "tests/support/file_contents.h"

namespace plakora {
namespace {

using test::Bytes;
using test::ReadAll;

class WriteFileAtomicallyTest : public ::testing::Test {
 protected:
  QTemporaryDir dir_;
};

TEST_F(WriteFileAtomicallyTest, WritesAndReplacesTheWholeFile) {
  const QString path = dir_.filePath("poster.jpg");
  ASSERT_TRUE(WriteFileAtomically(path, Bytes("first, longer content")).ok());
  ASSERT_TRUE(WriteFileAtomically(path, Bytes("second")).ok());
  EXPECT_EQ(ReadAll(path), QByteArray("second"));
  // No temporary file is left behind.
  EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"poster.jpg"});
}

TEST_F(WriteFileAtomicallyTest, FailuresLeaveTheFolderAsItWas) {
  const QString existing = dir_.filePath("kept.jpg");
  ASSERT_TRUE(WriteFileAtomically(existing, Bytes("old poster")).ok());
  ASSERT_TRUE(QDir(dir_.path()).mkdir("taken.jpg"));

  const struct {
    const char* name;
    QString path;
  } cases[] = {
      {"a directory where the file should be", dir_.filePath("taken.jpg")},
      {"a missing folder", dir_.filePath("no/such/folder/poster.jpg")},
      {"a file in place of the folder", existing + "/poster.jpg"},
  };
  for (const auto& c : cases) {
    const FileWriteResult result = WriteFileAtomically(c.path, Bytes("new"));
    EXPECT_FALSE(result.ok()) << c.name;
    EXPECT_FALSE(result.error.isEmpty()) << c.name;
  }
  EXPECT_EQ(ReadAll(existing), QByteArray("old poster"));
  EXPECT_TRUE(QFileInfo(dir_.filePath("taken.jpg")).isDir());
  EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"kept.jpg"});
}

// A folder that takes no new file around a poster that could still be overwritten in place:
// the one case in which a save could fall back to writing straight into the poster, where a
// failure halfway would leave half a file. Root writes anywhere, so a root run hands `folder`
// over to nobody and gives root up (in the child process the test runs this in); the folder is
// made before, as the temporary folder may be one that only root may write in. Exits 0 when
// the old poster is kept.
[[noreturn]] void WriteIntoAFolderThatRefusesNewFiles(const QString& folder) {
  constexpr uid_t kNobody = 65534;
  if (::geteuid() == 0 && (::chown(QFile::encodeName(folder).constData(), kNobody, kNobody) != 0 ||
                           ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)) {
    std::fprintf(stderr, "cannot hand %s over and give up root\n", qPrintable(folder));
    std::_Exit(2);
  }
  const QString path = folder + "/poster.jpg";
  if (!WriteFileAtomically(path, Bytes("old poster")).ok()) {
    std::fprintf(stderr, "cannot write the first poster in %s\n", qPrintable(folder));
    std::_Exit(2);
  }
  const QFile::Permissions permissions = QFile::permissions(folder);
  QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
  const FileWriteResult result = WriteFileAtomically(path, Bytes("new"));
  const QByteArray kept = ReadAll(path);
  QFile::setPermissions(folder, permissions);
  if (result.ok() || kept != "old poster") {
    std::fprintf(stderr, "written: %d, the poster now holds \"%s\"\n", result.ok() ? 1 : 0,
                 kept.constData());
    std::_Exit(1);
  }
  std::_Exit(0);
}

TEST(WriteFileAtomically, NeverWritesStraightIntoThePoster) {
  const QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  EXPECT_EXIT(WriteIntoAFolderThatRefusesNewFiles(dir.path()), ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace plakora
