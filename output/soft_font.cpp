// SPDX-License-Identifier: GPL-3.0-or-later
#include "output/soft_font.h"

namespace glypho {

// Placeholder until the font lands: sends nothing.
void sendSoftFont() {}

}  // namespace glypho
