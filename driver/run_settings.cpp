// SPDX-License-Identifier: GPL-3.0-or-later
#include "driver/run_settings.h"

namespace glypho {

RunSettings settings;

}  // namespace glypho
