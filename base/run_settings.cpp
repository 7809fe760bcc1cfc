// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/run_settings.h"

namespace glypho {

thread_local RunSettings settings;

}  // namespace glypho
