// SPDX-License-Identifier: MIT
#include "redirected_encoding.h"

namespace plakora::batch {
namespace {

// The ANSI code pages that hold every simplified Chinese character: GBK, GB 18030 and UTF-8
// (Windows' "use Unicode UTF-8" option). Big5 lacks the simplified ones.
bool SaysChinese(unsigned codePage) {
  return codePage == 936 || codePage == 54936 || codePage == 65001;
}

}  // namespace

RedirectedEncoding ChooseRedirectedEncoding(unsigned codePage, StreamPlace place) {
  // In the system's own code page UTF-8 needs no mark: a mark would be the text's first bytes.
  if (SaysChinese(codePage)) return {};
  return {true, place.diskFile && place.position == 0};
}

}  // namespace plakora::batch
