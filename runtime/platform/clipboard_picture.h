// SPDX-License-Identifier: MIT
#pragma once

#include "imaging/byte_buffer.h"

namespace plakora {

// A device-independent bitmap as the Windows clipboard holds it (header, bit masks, colour
// table, pixels) made a BMP file by putting the file header before it. Where the header is cut
// short the pixels are said to start at the end, and the decoder refuses the file as damaged.
ByteBuffer BmpFileFromDib(ByteView dib);

// The picture on the system's clipboard that Qt would only hand over decoded, as a picture
// file: on Windows the "PNG" that browsers leave there, else the CF_DIB of Print Screen,
// screenshot tools and chat programs. Nothing elsewhere.
struct ClipboardPicture {
  ByteBuffer file;        // empty when there is none
  bool tooLarge = false;  // there is one, larger than a picture file may be
};
ClipboardPicture ReadClipboardPicture();

}  // namespace plakora
