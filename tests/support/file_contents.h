// SPDX-License-Identifier: MIT
// A file's bytes as a test compares them.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <cstring>

#include "imaging/byte_buffer.h"

namespace plakora::test {

// The whole file; empty when it cannot be read.
inline QByteArray ReadAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A text's bytes, without its terminating NUL.
inline ByteBuffer Bytes(const char* text) { return ByteBuffer(text, text + std::strlen(text)); }

}  // namespace plakora::test
