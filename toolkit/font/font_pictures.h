// The pictures of the 8 x 8 font, one a character of eight rows: '#' a lit pixel, '.' a dark one.
#pragma once

namespace kova {

// Characters ' ' (32) to '@' (64) and 'A' (65) to '~' (126), eight rows each, top first.
extern const char* const kFontPicturesSpaceToAt[33 * 8];
extern const char* const kFontPicturesAToTilde[62 * 8];

}  // namespace kova
