// SPDX-License-Identifier: GPL-3.0-or-later
// Tells from its first bytes which kind of glypho stream a file holds, and for a dot-matrix
// stream which head it was made for.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "preview/dot_matrix_interpreter.h"

namespace glypho::preview {

enum class StreamFormat { DotMatrix, Pcl, Text };

/// ESC @ starts a dot-matrix stream; ESC *, ESC (, ESC ) or ESC E a PCL stream; a stream that
/// does not start with ESC is TEXT. Nothing for a stream that starts with another ESC command.
std::optional<StreamFormat> tellFormat(const std::vector<std::uint8_t>& bytes);

/// glypho starts each dot-matrix document with ESC @ and the line spacing of its head: ESC 0
/// (1/8 inch) for the 24-pin EPSONLQ, ESC 1 (7/72 inch) for EPSONLX and IBMPRO. A raster job
/// starts ESC @ ESC 3 and prints with ESC * on the 24-pin head only. A 9-pin head unless the
/// stream starts ESC @ ESC 0, or ESC @ ESC 3 with ESC * its first bit image.
Head tellHead(const std::vector<std::uint8_t>& bytes);

}  // namespace glypho::preview
