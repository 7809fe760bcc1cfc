// SPDX-License-Identifier: GPL-3.0-or-later
#include "output/graphics_renderer.h"

namespace glypho {

const std::array<std::uint8_t, 5> kNormalGraphicsPrefix{0x09, 0x1B, 0x4C, 0x80, 0x02};
const std::array<std::uint8_t, 5> kWideGraphicsPrefix{0x1B, 0x2A, 0x06, 0x80, 0x02};
const std::array<std::uint8_t, 5> kEpsonLqPrinterInit{0x1B, 0x40, 0x1B, 0x30, 0x0D};
const std::array<std::uint8_t, 5> kEpsonLxPrinterInit{0x1B, 0x40, 0x1B, 0x31, 0x0D};

// Placeholder until the renderer lands: sends nothing.
void renderGraphicsLine(std::string_view) {}

}  // namespace glypho
