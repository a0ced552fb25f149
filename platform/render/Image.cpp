/*
 * Converts between PNG or JPEG bytes and 8-bit Image buffers, and averages an image down to its
 * next mipmap level. decodeImage routes by signature: JPEG passes the Huffman table check and then
 * stb_image, anything else goes to decodePng, which uses libpng natively and stb_image under
 * Emscripten. The decoders fill `out` only once the pixels are complete, so a failed decode leaves
 * the caller's image as it was. The encoders clear their output first and then append to it piece
 * by piece.
 */
#include "platform/render/Image.h"

#include <algorithm>

#ifndef __EMSCRIPTEN__
#include <png.h>
#endif

#include "platform/FileSystem.h"
#include "platform/Log.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wpedantic"
#if defined(__clang__)
#pragma GCC diagnostic ignored "-Wunused-but-set-variable"
#endif
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <stb/stb_image_write.h>
// Photographic drawings ship as JPEG; the browser build has no libpng and
// reads its PNGs here too.
#define STB_IMAGE_IMPLEMENTATION
#define STBI_NO_STDIO
#define STBI_ONLY_JPEG
#ifdef __EMSCRIPTEN__
#define STBI_ONLY_PNG
#endif
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

namespace qt {

namespace {
// stb_image's readers, for the formats it is compiled with.
bool decodeWithStb(const std::string& bytes, int channels, Image& out) {
  // A request of 0 would make stb choose the file's own channel count, and the copy size below
  // would no longer match.
  if (channels != 1 && channels != 4) return false;
  int width = 0, height = 0, inFile = 0;
  // stb takes the length as an int, so a longer buffer could not be described to it.
  if (bytes.empty() || bytes.size() > static_cast<size_t>(INT32_MAX)) return false;
  const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
  if (!stbi_info_from_memory(data, static_cast<int>(bytes.size()), &width, &height, &inFile)) return false;
  // Checked on the header alone, before stb allocates. At the limit, 8192 x 8192 x 4 is 268435456
  // bytes, which still fits an int.
  if (width <= 0 || height <= 0 || width > static_cast<int>(kMaxImageSide) || height > static_cast<int>(kMaxImageSide))
    return false;
  stbi_uc* pixels = stbi_load_from_memory(data, static_cast<int>(bytes.size()), &width, &height, &inFile, channels);
  if (!pixels) return false;
  out.width = width;
  out.height = height;
  out.channels = channels;
  out.pixels.assign(pixels, pixels + static_cast<size_t>(width) * height * channels);
  stbi_image_free(pixels);
  return true;
}

bool isJpeg(const std::string& bytes) {
  // Plain char may be signed, where 0xFF reads as -1 and would not match; hence the casts.
  return bytes.size() > 3 && static_cast<unsigned char>(bytes[0]) == 0xFF &&
         static_cast<unsigned char>(bytes[1]) == 0xD8 && static_cast<unsigned char>(bytes[2]) == 0xFF;
}

// stb_image trusts a Huffman table's code counts: more than 256 codes in one
// table write past its symbol arrays. Walk the segments (and the entropy-coded
// data between them) and refuse such a table before stb sees it.
bool huffmanTablesFit(const std::string& bytes) {
  const auto at = [&](size_t i) { return static_cast<unsigned char>(bytes[i]); };
  const size_t size = bytes.size();
  // Starts after the two-byte start-of-image marker that isJpeg has already matched.
  size_t pos = 2;
  while (pos + 1 < size) {
    if (at(pos) != 0xFF) return false;
    const unsigned char marker = at(pos + 1);
    if (marker == 0xFF) {  // fill byte
      // Moves one byte only, so the second 0xFF is tried again as the start of a marker.
      ++pos;
      continue;
    }
    if (marker == 0xD9) return true;  // end of image
    // These markers stand alone with no length field; reading one would take unrelated bytes for a
    // length.
    if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
      pos += 2;
      continue;
    }
    if (pos + 4 > size) return false;
    // The big-endian length counts its own two bytes but not the marker. Bytes 00 10 at pos 2 give
    // length 16 and end 20.
    const size_t length = (static_cast<size_t>(at(pos + 2)) << 8) | at(pos + 3);
    const size_t end = pos + 2 + length;
    if (length < 2 || end > size) return false;
    if (marker == 0xC4) {
      // One segment may hold several tables, each an id byte, 16 code counts and one symbol byte
      // per code. Counts that add up to 12 move t on by 29.
      for (size_t t = pos + 4; t < end;) {
        if (t + 17 > end) return false;
        size_t codes = 0;
        for (size_t i = 1; i <= 16; ++i) codes += at(t + i);
        if (codes > 256) return false;
        t += 17 + codes;
        if (t > end) return false;
      }
    }
    pos = end;
    // Scan data has no length of its own, so it is searched byte by byte. Stopping at the next
    // real marker lets tables between the scans of a progressive file be checked too.
    if (marker == 0xDA) {  // scan data runs to the next marker that is no stuffed byte or restart
      while (pos + 1 < size &&
             !(at(pos) == 0xFF && at(pos + 1) != 0x00 && !(at(pos + 1) >= 0xD0 && at(pos + 1) <= 0xD7)))
        ++pos;
    }
  }
  return true;  // a cut file: stb refuses or decodes what is there
}
}  // namespace

#ifdef __EMSCRIPTEN__
// stb would accept a JPEG here as well; refusing it keeps this a PNG-only reader, as the libpng
// variant is.
bool decodePng(const std::string& bytes, int channels, Image& out) {
  return !isJpeg(bytes) && decodeWithStb(bytes, channels, out);
}
#else
bool decodePng(const std::string& bytes, int channels, Image& out) {
  if (channels != 1 && channels != 4) return false;
  // libpng checks every chunk's length and checksum before it uses the chunk.
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  // Reads only the header, so the size limits apply before the pixel buffer is allocated.
  if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) return false;
  if (image.width == 0 || image.height == 0 || image.width > kMaxImageSide || image.height > kMaxImageSide) {
    png_image_free(&image);
    return false;
  }
  // Must be set before PNG_IMAGE_SIZE, which works out the buffer size from the format.
  image.format = channels == 1 ? PNG_FORMAT_GRAY : PNG_FORMAT_RGBA;
  std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(image), 0);  // transparency composes onto black
  // A row stride of 0 means tightly packed rows, top first, the layout Image expects.
  if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
    png_image_free(&image);
    return false;
  }
  out.width = static_cast<int>(image.width);
  out.height = static_cast<int>(image.height);
  out.channels = channels;
  out.pixels = std::move(pixels);
  return true;
}
#endif

bool decodeImage(const std::string& bytes, int channels, Image& out) {
  if (!isJpeg(bytes)) return decodePng(bytes, channels, out);
  return huffmanTablesFit(bytes) && decodeWithStb(bytes, channels, out);
}

bool encodeJpeg(const Image& image, int quality, std::string& out) {
  out.clear();
  // Two-channel images are refused. A pixel buffer longer than needed passes; a shorter one would
  // be read past its end.
  if ((image.channels != 1 && image.channels != 3 && image.channels != 4) || image.width <= 0 || image.height <= 0 ||
      image.pixels.size() < static_cast<size_t>(image.width) * image.height * image.channels)
    return false;
  // stb hands over the file in pieces, so the sink appends; the string travels as the context
  // pointer because a lambda with captures cannot become a C callback.
  auto sink = [](void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<size_t>(size));
  };
  // JPEG has no alpha: stb drops the fourth channel.
  return stbi_write_jpg_to_func(sink, &out, image.width, image.height, image.channels, image.pixels.data(),
                                std::clamp(quality, 1, 100)) != 0;
}

bool encodePng(const Image& image, std::string& out) {
  out.clear();
  if (image.width <= 0 || image.height <= 0 ||
      image.pixels.size() < static_cast<size_t>(image.width) * image.height * image.channels)
    return false;
  auto sink = [](void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<size_t>(size));
  };
  // The last argument is the row stride in bytes; rows are packed without padding.
  return stbi_write_png_to_func(sink, &out, image.width, image.height, image.channels, image.pixels.data(),
                                image.width * image.channels) != 0;
}

bool writePng(const std::string& path, const Image& image) {
  std::string bytes;
  if (!encodePng(image, bytes)) {
    Log::error("[Image] Could not encode " + path);
    return false;
  }
  // The file is touched only after the whole image has been encoded, so an encoding failure leaves
  // an existing file alone.
  if (!FileSystem::writeFileAtomic(path, bytes)) {
    Log::error("[Image] Could not write " + path);
    return false;
  }
  return true;
}

bool readPng(const std::string& path, int channels, Image& out) {
  const auto bytes = FileSystem::readFile(path);
  return bytes && decodePng(*bytes, channels, out);
}

Image halvedForMipmap(const Image& level) {
  Image out;
  out.channels = level.channels;
  out.width = level.width > 1 ? level.width / 2 : 1;
  out.height = level.height > 1 ? level.height / 2 : 1;
  out.pixels.resize(static_cast<size_t>(out.width) * out.height * out.channels);
  // With too few source pixels the result keeps its halved size and stays all zero.
  if (level.pixels.size() < static_cast<size_t>(level.width) * level.height * level.channels) return out;
  // An odd side's last row or column folds into its neighbour's pixel, so every source pixel counts.
  const auto span = [](int i, int outSide, int inSide, int& from, int& to) {
    // The source range is half open. A side of 5 halves to 2: pixel 0 covers 0 to 2 and pixel 1
    // covers 2 to 5. A side of 1 maps to its single pixel.
    from = inSide > 1 ? i * 2 : 0;
    to = inSide > 1 ? (i + 1 == outSide ? inSide : i * 2 + 2) : 1;
  };
  for (int y = 0; y < out.height; ++y) {
    int y0 = 0, y1 = 0;
    span(y, out.height, level.height, y0, y1);
    for (int x = 0; x < out.width; ++x) {
      int x0 = 0, x1 = 0;
      span(x, out.width, level.width, x0, x1);
      // Usually 4, but up to 9 where two odd sides meet in the last corner, and 1 or more when a
      // side is already 1.
      const int count = (y1 - y0) * (x1 - x0);
      uint8_t* target = &out.pixels[(static_cast<size_t>(y) * out.width + x) * out.channels];
      for (int c = 0; c < out.channels; ++c) {
        int sum = 0;
        for (int sy = y0; sy < y1; ++sy)
          for (int sx = x0; sx < x1; ++sx) sum += level.at(sx, sy)[c];
        // Adding half the count rounds to nearest: a sum of 10 over 4 pixels gives 3, not 2. The
        // mean cannot exceed 255, so the cast loses nothing.
        target[c] = static_cast<uint8_t>((sum + count / 2) / count);
      }
    }
  }
  return out;
}

}  // namespace qt
