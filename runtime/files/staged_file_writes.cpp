// SPDX-License-Identifier: MIT
#include "staged_file_writes.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSet>
#include <cerrno>

#include "platform_features.h"

#if PLAKORA_HAVE_SYNCFS
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#endif

#include "file_error_reason.h"
#include "write_whole.h"

namespace plakora {
namespace {

#if PLAKORA_HAVE_SYNCFS

// If 16 drawn names all exist already, stage() gives up with the OpenError reason.
constexpr int kTemporaryNameTries = 16;

// This appends '.' and six random letters to the target's own path, so the temporary file sits in
// the same folder and the later rename stays on one file system.
QString TemporaryPath(const QString& path) {
  static const char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  QString suffix(6, u'X');
  // bounded(62) indexes only the 62 letters and never the string's terminating NUL.
  for (QChar& c : suffix) c = QLatin1Char(kLetters[QRandomGenerator::global()->bounded(62)]);
  return path + u'.' + suffix;
}

// This turns a failed rename's errno into the status line's words; any errno not listed gives the
// general write reason.
QString ReasonForErrno(int error) {
  switch (error) {
    case EACCES:
    case EPERM:
    case EROFS:
      return FileErrorReason(QFileDevice::PermissionsError);
    case ENOSPC:
    case EDQUOT:
      return FileErrorReason(QFileDevice::ResourceError);
    case EISDIR:
      return QStringLiteral("同名文件夹已存在");
    default:
      return FileErrorReason(QFileDevice::WriteError);
  }
}

// One syncfs() per file system makes every file written there durable at once.
bool FlushToDisk(const QSet<QString>& folders) {
  // The QSet holds each folder once, so a batch of files in one folder is synced once.
  for (const QString& folder : folders) {
    const int fd =
        ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // A folder that cannot be opened fails the whole flush, and commit() then renames nothing.
    if (fd < 0) return false;
    const bool flushed = ::syncfs(fd) == 0;
    ::close(fd);
    if (!flushed) return false;
  }
  return true;
}

#endif

}  // namespace

StagedFileWrites::~StagedFileWrites() {
  for (const Staged& file : staged_) QFile::remove(file.temporaryPath);
}

#if PLAKORA_HAVE_SYNCFS

FileWriteResult StagedFileWrites::stage(const QString& path, ByteView bytes) {
  const QFileInfo target(path);
  // A folder at the target is refused before any temporary file is made.
  if (target.isDir()) return {QStringLiteral("同名文件夹已存在")};
  // As QSaveFile does: a replaced file keeps its permissions, a new one gets the umask's.
  const QFileDevice::Permissions permissions =
      target.exists()
          ? target.permissions()
          : QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                QFileDevice::WriteGroup | QFileDevice::ReadOther | QFileDevice::WriteOther;
  QFile file;
  for (int tries = 0; !file.isOpen(); ++tries) {
    if (tries == kTemporaryNameTries) return {FileErrorReason(QFileDevice::OpenError)};
    file.setFileName(TemporaryPath(path));
    // A name that exists already is drawn again.
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly, permissions) &&
        !QFile::exists(file.fileName())) {
      return {FileErrorReason(file.error())};
    }
  }
  // flush() hands Qt's buffer to the system. On a failure the reason is read before remove(), and
  // the temporary file is deleted.
  if (!WriteWhole(file, bytes) || !file.flush()) {
    const QString reason = FileErrorReason(file.error());
    file.remove();
    return {reason};
  }
  // The file is closed before the lock is taken, so the lock guards only the list and stages from
  // many threads write at the same time.
  file.close();
  std::lock_guard lock(mutex_);
  staged_.append({path, file.fileName()});
  return {};
}

QList<StagedFileWrites::Committed> StagedFileWrites::commit() {
  std::lock_guard lock(mutex_);
  QSet<QString> folders;
  for (const Staged& file : staged_) folders.insert(QFileInfo(file.path).absolutePath());
  // Every file reaches the disk before any rename, so no rename puts in place a file whose data is
  // not yet on disk.
  const bool flushed = FlushToDisk(folders);
  QList<Committed> committed;
  for (const Staged& file : staged_) {
    FileWriteResult result;
    // If the flush failed, no file is renamed; each one reports the write reason and loses its
    // temporary file.
    if (!flushed) {
      result.error = FileErrorReason(QFileDevice::WriteError);
    } else if (::rename(QFile::encodeName(file.temporaryPath).constData(),
                        QFile::encodeName(file.path).constData()) != 0) {
      result.error = ReasonForErrno(errno);
    }
    // On a failure the target is left untouched and the temporary file is deleted.
    if (!result.ok()) QFile::remove(file.temporaryPath);
    committed.append({file.path, result});
  }
  // The list is cleared, so a second commit() reports nothing and the destructor removes nothing.
  staged_.clear();
  return committed;
}

#else

// Elsewhere each file is flushed and put in place as it is staged.
FileWriteResult StagedFileWrites::stage(const QString& path, ByteView bytes) {
  // The target is already replaced here; commit() has no work left for it.
  const FileWriteResult result = WriteFileAtomically(path, bytes);
  if (result.ok()) {
    std::lock_guard lock(mutex_);
    // No temporary path is recorded, since the temporary file is already gone.
    staged_.append({path, QString()});
  }
  return result;
}

QList<StagedFileWrites::Committed> StagedFileWrites::commit() {
  std::lock_guard lock(mutex_);
  QList<Committed> committed;
  // Only files that staged without error were recorded, so each result here is ok.
  for (const Staged& file : staged_) committed.append({file.path, {}});
  staged_.clear();
  return committed;
}

#endif

}  // namespace plakora
