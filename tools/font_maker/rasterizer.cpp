/*
 * Turns a FreeType face into a QbfFont. The options are checked, the face is opened and scaled,
 * and one baseline is fixed; the gap and blank widths come next, since their defaults are measured
 * on the scaled face. Each code is then rendered to a one-bit Bitmap, trimmed to its inked columns
 * and packed into 16-pixel bands. Missing and clipped codes are gathered on the way and logged at
 * the end, without stopping the run.
 */
#include "tools/font_maker/rasterizer.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "codepage/code_page.h"

namespace provarium::font_maker {
namespace {

struct LibraryCloser {
  void operator()(FT_Library library) const { FT_Done_FreeType(library); }
};
struct FaceCloser {
  void operator()(FT_Face face) const { FT_Done_Face(face); }
};
using Library = std::unique_ptr<std::remove_pointer_t<FT_Library>, LibraryCloser>;
using Face = std::unique_ptr<std::remove_pointer_t<FT_Face>, FaceCloser>;

// A rendered glyph relative to the pen: ink[row][column] with the bitmap's top-left corner at
// `left` pixels right of the pen and `top` pixels above the baseline.
struct Bitmap {
  int left = 0;
  int top = 0;
  int width = 0;
  int rows = 0;
  int advance = 0;
  std::vector<bool> ink;

  bool At(int row, int column) const { return ink[static_cast<std::size_t>(row) * width + column]; }
};

// Returns nullopt both when the face does not map the character and when the glyph fails to load,
// so callers treat the two alike. The face must already have a size and a Unicode charmap. Pixels
// are copied out because the next load reuses the face's glyph slot.
std::optional<Bitmap> Render(FT_Face face, char32_t character) {
  const FT_UInt index = FT_Get_Char_Index(face, character);
  if (index == 0) return std::nullopt;
  if (FT_Load_Glyph(face, index, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO) != 0) return std::nullopt;
  const FT_GlyphSlot slot = face->glyph;
  const FT_Bitmap& source = slot->bitmap;
  Bitmap bitmap;
  bitmap.left = slot->bitmap_left;
  bitmap.top = slot->bitmap_top;
  bitmap.width = static_cast<int>(source.width);
  bitmap.rows = static_cast<int>(source.rows);
  // The advance is in 1/64 pixel; adding 32 rounds to the nearest pixel, so 600 (9.375 pixels)
  // gives 9.
  bitmap.advance = static_cast<int>((slot->advance.x + 32) >> 6);
  bitmap.ink.assign(static_cast<std::size_t>(bitmap.width) * bitmap.rows, false);
  for (int row = 0; row < bitmap.rows; ++row) {
    // Rows are pitch bytes apart, which can be more than the pixels need.
    const unsigned char* line = source.buffer + row * source.pitch;
    for (int column = 0; column < bitmap.width; ++column) {
      // Mono rows hold eight pixels a byte, leftmost in the high bit: column 10 is mask 0x20 of
      // byte 1. Other modes are read as one byte a pixel, with ink from 128 up.
      const bool on = source.pixel_mode == FT_PIXEL_MODE_MONO
                          ? (line[column / 8] & (0x80 >> (column % 8))) != 0
                          : line[column] >= 128;
      bitmap.ink[static_cast<std::size_t>(row) * bitmap.width + column] = on;
    }
  }
  return bitmap;
}

// The first and last bitmap columns with ink, or nullopt for a glyph without any.
std::optional<std::pair<int, int>> InkColumns(const Bitmap& bitmap) {
  // These start values lie outside the bitmap on opposite sides, so the first inked pixel replaces
  // both, and last stays -1 if there is none.
  int first = bitmap.width;
  int last = -1;
  for (int row = 0; row < bitmap.rows; ++row) {
    for (int column = 0; column < bitmap.width; ++column) {
      if (!bitmap.At(row, column)) continue;
      first = std::min(first, column);
      last = std::max(last, column);
    }
  }
  if (last < 0) return std::nullopt;
  return std::pair{first, last};
}

// The median right side bearing of the letters and digits: a gap that spaces most text as
// the face would.
int UsualRightBearing(FT_Face face) {
  std::vector<int> bearings;
  for (char32_t character = U'0'; character <= U'z'; ++character) {
    const bool alphanumeric = (character >= U'0' && character <= U'9') ||
                              (character >= U'A' && character <= U'Z') ||
                              (character >= U'a' && character <= U'z');
    if (!alphanumeric) continue;
    const auto bitmap = Render(face, character);
    if (!bitmap) continue;
    const auto ink = InkColumns(*bitmap);
    if (!ink) continue;
    // Advance 9, left 1 and last inked column 6 leave 9 - (1 + 6 + 1) = 1 pixel after the ink.
    bearings.push_back(bitmap->advance - (bitmap->left + ink->second + 1));
  }
  if (bearings.empty()) return 1;
  // Only the middle element has to be in its sorted place. The median keeps a few overhanging or
  // very wide letters from setting the gap, and the floor of 1 keeps neighbours from touching.
  std::nth_element(bearings.begin(), bearings.begin() + bearings.size() / 2, bearings.end());
  return std::max(1, bearings[bearings.size() / 2]);
}

}  // namespace

QbfFont RasterizeFont(const MakeOptions& options, std::ostream& log) {
  // Both limits are checked before FreeType starts; 64 bands make a box of 1024 rows.
  if (options.bands < 1 || options.bands > 64) throw std::runtime_error("--bands must be 1-64");
  const int boxHeight = 16 * options.bands;
  if (options.height < 1 || options.height > boxHeight) {
    throw std::runtime_error("--height must be 1 to 16 x bands (" + std::to_string(boxHeight) +
                             ")");
  }

  FT_Library rawLibrary = nullptr;
  if (FT_Init_FreeType(&rawLibrary) != 0) throw std::runtime_error("FreeType does not start");
  // Declared before the face, so it is destroyed after it: a face must be closed while its library
  // is still alive.
  const Library library(rawLibrary);
  FT_Face rawFace = nullptr;
  if (FT_New_Face(library.get(), options.fontPath.c_str(), 0, &rawFace) != 0) {
    throw std::runtime_error("cannot open the font " + options.fontPath);
  }
  const Face face(rawFace);
  if (FT_Select_Charmap(face.get(), FT_ENCODING_UNICODE) != 0) {
    throw std::runtime_error(options.fontPath + " has no Unicode character map");
  }

  // Scale the face so that its ascender-to-descender span is `height` pixels.
  int ascent = 0;
  if (FT_IS_SCALABLE(face.get())) {
    // The descender is normally negative, so subtracting it adds the part below the baseline.
    const double span = static_cast<double>(face->ascender) - face->descender;
    if (span <= 0) throw std::runtime_error(options.fontPath + " has no vertical metrics");
    // With 1000 units per em, ascender 900, descender -300 and height 24, the span is 1200, which
    // gives 20 pixels per em and an ascent of 18.
    const double pixelsPerEm = options.height * face->units_per_EM / span;
    // The size is passed in 1/64 point, and at 72 dpi a point is a pixel. The width of 0 means the
    // same as the height.
    if (FT_Set_Char_Size(face.get(), 0, std::lround(pixelsPerEm * 64), 72, 72) != 0) {
      throw std::runtime_error("cannot scale " + options.fontPath);
    }
    ascent = static_cast<int>(std::lround(face->ascender * options.height / span));
  } else {
    // A face with fixed bitmaps cannot be scaled, so its first size is used as it is;
    // options.height then only affects the centring and the fallback blank width.
    if (face->num_fixed_sizes < 1 || FT_Select_Size(face.get(), 0) != 0) {
      throw std::runtime_error("cannot pick a size of " + options.fontPath);
    }
    ascent = static_cast<int>(face->size->metrics.ascender >> 6);
  }
  // A 32-row box with height 24 and ascent 18 puts the baseline at 4 + 18 = row 22.
  const int baseline = (boxHeight - options.height) / 2 + ascent;

  QbfFont font;
  font.bandCount = static_cast<std::int16_t>(options.bands);
  font.glyphGap = static_cast<std::int16_t>(options.gap.value_or(UsualRightBearing(face.get())));
  if (options.blank) {
    font.blankAdvance = static_cast<std::int16_t>(*options.blank);
  } else {
    const auto space = Render(face.get(), U' ');
    font.blankAdvance = static_cast<std::int16_t>(space ? space->advance : options.height / 4);
  }

  std::vector<int> missing;
  int clippedPixels = 0;
  std::vector<int> clippedCodes;
  for (int code = kFirstGlyphCode; code <= kLastGlyphCode; ++code) {
    std::vector<GlyphColumn>& columns = font.glyphs[code - kFirstGlyphCode];
    const auto bitmap = Render(face.get(), Cp437ToUnicode(static_cast<std::uint8_t>(code)));
    if (!bitmap) {
      missing.push_back(code);
      continue;
    }
    const auto ink = InkColumns(*bitmap);
    if (!ink) {
      // A glyph without ink (the no-break space) keeps the width the face gives it.
      const int width = std::max(0, bitmap->advance - font.glyphGap);
      columns.assign(static_cast<std::size_t>(width), GlyphColumn(options.bands, 0));
      continue;
    }
    const int inkLeft = bitmap->left + ink->first;
    const int inkRight = bitmap->left + ink->second;
    // Ink that begins left of the pen moves the glyph right instead of being cut: ink from -1 to 5
    // gives 7 columns. Ink from 2 to 5 gives 6, the first two blank.
    const int firstColumn = std::min(0, inkLeft);
    columns.assign(static_cast<std::size_t>(inkRight - firstColumn + 1),
                   GlyphColumn(options.bands, 0));
    int clipped = 0;
    for (int row = 0; row < bitmap->rows; ++row) {
      const int y = baseline - bitmap->top + row;
      for (int column = ink->first; column <= ink->second; ++column) {
        if (!bitmap->At(row, column)) continue;
        if (y < 0 || y >= boxHeight) {
          ++clipped;
          continue;
        }
        // Row 18 falls in band 1 at bit position 2, so it sets 0x2000.
        columns[bitmap->left + column - firstColumn][y / 16] |=
            static_cast<std::uint16_t>(0x8000u >> (y % 16));
      }
    }
    if (clipped > 0) {
      clippedPixels += clipped;
      clippedCodes.push_back(code);
    }
  }

  log << options.fontPath << ": " << kGlyphCodeCount - static_cast<int>(missing.size())
      << " glyphs, glyphGap " << font.glyphGap << ", blankAdvance " << font.blankAdvance
      << ", baseline at row " << baseline << " of " << boxHeight << "\n";
  auto list = [&log](const char* what, const std::vector<int>& codes) {
    if (codes.empty()) return;
    log << "  " << what << ":";
    for (int code : codes)
      log << ' ' << std::hex << std::uppercase << code << 'h' << std::dec;
    log << "\n";
  };
  list("no glyph in the face (left without columns)", missing);
  if (clippedPixels > 0) {
    log << "  " << clippedPixels << " pixels outside the glyph box clipped\n";
    list("clipped", clippedCodes);
  }
  return font;
}

}  // namespace provarium::font_maker
