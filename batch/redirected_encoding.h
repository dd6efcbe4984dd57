// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

namespace plakora::batch {

// How text for the user goes into a file or a pipe on Windows, where programs read such text
// in the ANSI code page.
struct RedirectedEncoding {
  bool utf8 = false;           // the code page cannot say Chinese: each character would be "?"
  bool byteOrderMark = false;  // by which Notepad tells UTF-8 from ANSI, at a file's start only
};

// Where the next byte goes.
struct StreamPlace {
  bool diskFile = false;      // a file on disk, not a pipe or a device
  std::int64_t position = 0;  // how many bytes of the file lie before it
};

// The encoding for the ANSI code page `codePage` (GetACP) and the stream's `place`.
RedirectedEncoding ChooseRedirectedEncoding(unsigned codePage, StreamPlace place);

}  // namespace plakora::batch
