// SPDX-License-Identifier: GPL-3.0-or-later
// The one place where glypho's pictures become PNG files: a grey picture written through
// cairo. The print preview and the glyph sheets of the build both use it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace glypho::preview {

/// width x height pixels, row by row, 0 black to 255 white.
struct GreyPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;
};

/// Writes an 8-bit greyscale PNG; false, with the reason in error, when it cannot.
bool writeGreyPng(const GreyPicture& picture, const std::string& path, std::string& error);

}  // namespace glypho::preview
