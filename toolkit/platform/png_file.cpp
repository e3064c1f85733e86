// PNG snapshots through libpng: an 8-bit palette image with the 16 standard colours.
#include "toolkit/platform/png_file.h"

#include <png.h>

#include <cstdio>
#include <memory>

#include "toolkit/platform/palette.h"

namespace kova {

// Checks the picture size, then has libpng write header, palette and rows. Once the file is open,
// success and failure share one cleanup that frees libpng's structures, closes the file and
// deletes it unless everything worked.
bool WriteIndexedPng(const std::string& path, int width, int height,
                     const std::vector<std::uint8_t>& pixels) {
  if (width <= 0 || height <= 0 ||
      pixels.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
    return false;
  }
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  volatile bool ok = png && info;
  // libpng reports errors by longjmp; nothing with a destructor lives in this frame past here.
  if (ok && setjmp(png_jmpbuf(png)) == 0) {
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_color palette[16];
    for (int k = 0; k < 16; ++k) {
      palette[k].red = kPalette[static_cast<std::size_t>(k)].r;
      palette[k].green = kPalette[static_cast<std::size_t>(k)].g;
      palette[k].blue = kPalette[static_cast<std::size_t>(k)].b;
    }
    png_set_PLTE(png, info, palette, 16);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y) {
      // Widening y before the multiplication keeps the offset out of int range limits; at width
      // 640, row 2 starts at index 1280.
      png_write_row(png, pixels.data() + static_cast<std::size_t>(y) * width);
    }
    png_write_end(png, nullptr);
  } else {
    // Reached when a libpng structure could not be created, and also when a libpng error jumps
    // back to setjmp.
    ok = false;
  }
  png_destroy_write_struct(png ? &png : nullptr, info ? &info : nullptr);
  // Closing flushes buffered data, so a write error may first show here, before the decision to
  // delete.
  if (std::fclose(file) != 0) ok = false;
  if (!ok) std::remove(path.c_str());
  return ok;
}

}  // namespace kova
