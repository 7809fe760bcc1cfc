// SPDX-License-Identifier: GPL-3.0-or-later
// The two row compressions of PCL raster graphics that HPLASER uses, each appending the data
// of one ESC * b # W transfer.
//
// Format notes:
// - Mode 2, TIFF packbits: a control byte n from 0 to 127 is followed by n + 1 literal bytes; n
//   from -1 to -127 (81 to FF) by one byte that stands n + 1 ... 128 times, that is 1 - n times;
//   -128 (80) is nothing. The row ends where the data end; the rest of the row is blank.
// - Mode 3, delta row: the row is given as its changes against the seed row, the row printed
//   last (blank at the start of the raster and after ESC * b # Y). A command byte holds the
//   count of replacement bytes less one in bits 7 to 5 (1 to 8 bytes) and the offset in bits 4
//   to 0, counted from the byte after the last replaced one (from the row start at first). An
//   offset of 31 goes on in the bytes that follow, each added to it, until one below 255. The
//   bytes not replaced keep the seed row's values.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace glypho {

/// Appends row in mode 2 (TIFF packbits). Runs of three and more equal bytes are repeated,
/// everything else goes literally. Stops, returning false, once more than most bytes are
/// appended: the caller then sends the row another way (what was appended is of no use).
bool appendPackBits(std::span<const std::uint8_t> row, std::vector<std::uint8_t>& out,
                    std::size_t most = SIZE_MAX);

/// Appends row in mode 3 (delta row) against seed; both have the same size.
void appendDeltaRow(std::span<const std::uint8_t> row, std::span<const std::uint8_t> seed,
                    std::vector<std::uint8_t>& out);

}  // namespace glypho
