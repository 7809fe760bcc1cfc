// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/platform.h"

namespace glypho {

GLYPHO_CONSTINIT Platform platformServices;

}  // namespace glypho
