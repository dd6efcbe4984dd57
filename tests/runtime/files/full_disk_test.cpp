// SPDX-License-Identifier: MIT
// A poster that the disk has room for only part of: the write fails, says the disk is full,
// and leaves nothing behind. Each case runs in a child process with a small tmpfs of its own.
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "runtime/files/staged_file_writes.h"
#include "runtime/files/write_file_atomically.h"

namespace plakora {
namespace {

constexpr int kCannotMount = 77;

using Write = std::function<FileWriteResult(const QString& path, ByteView bytes)>;

struct FullDiskCase {
  std::string name;
  Write write;
};

void PrintTo(const FullDiskCase& c, std::ostream* os) { *os << c.name; }

bool WriteProcFile(const char* path, const std::string& text) {
  QFile file(QString::fromLatin1(path));
  return file.open(QIODevice::WriteOnly) &&
         file.write(text.data(), static_cast<qint64>(text.size())) ==
             static_cast<qint64>(text.size());
}

// In a mount namespace of its own, as root or in a user namespace where the kernel allows one.
bool EnterPrivateMountNamespace() {
  const std::string uid = std::to_string(::geteuid());
  const std::string gid = std::to_string(::getegid());
  if (::unshare(CLONE_NEWNS) != 0) {
    if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0 ||
        !WriteProcFile("/proc/self/setgroups", "deny") ||
        !WriteProcFile("/proc/self/uid_map", uid + ' ' + uid + " 1") ||
        !WriteProcFile("/proc/self/gid_map", gid + ' ' + gid + " 1")) {
      return false;
    }
  }
  return ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
}

// 100 KB onto a 64 KB disk: the first write takes part, the rest finds no room.
[[noreturn]] void WriteOntoASmallDisk(const QString& folder, const Write& write) {
  if (!EnterPrivateMountNamespace() ||
      ::mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs", 0, "size=64k") != 0) {
    std::_Exit(kCannotMount);
  }
  const std::vector<std::uint8_t> bytes(100 * 1024, 0x5A);
  const FileWriteResult result = write(folder + "/1号设备10元.jpg", bytes);
  const QStringList left =
      QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
  if (result.error != QStringLiteral("磁盘空间不足") || !left.isEmpty()) {
    std::fprintf(stderr, "reason \"%s\", left behind: %s\n", qPrintable(result.error),
                 qPrintable(left.join(", ")));
    std::_Exit(1);
  }
  std::_Exit(0);
}

class FullDisk : public ::testing::TestWithParam<FullDiskCase> {};

TEST_P(FullDisk, FailsSayingTheDiskIsFull) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) WriteOntoASmallDisk(dir.path(), GetParam().write);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  if (WEXITSTATUS(status) == kCannotMount) {
    GTEST_SKIP() << "mounting a tmpfs needs root or a user namespace";
  }
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

FileWriteResult StagedAndCommitted(const QString& path, ByteView bytes) {
  StagedFileWrites files;
  if (FileWriteResult staged = files.stage(path, bytes); !staged.ok()) return staged;
  return files.commit().value(0).result;
}

INSTANTIATE_TEST_SUITE_P(Writes, FullDisk,
                         ::testing::Values(FullDiskCase{"Atomically", WriteFileAtomically},
                                           FullDiskCase{"Staged", StagedAndCommitted}),
                         [](const auto& row) { return row.param.name; });

}  // namespace
}  // namespace plakora
