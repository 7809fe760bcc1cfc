// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/platform.h"

namespace glypho {

constinit Platform platformServices;

}  // namespace glypho
