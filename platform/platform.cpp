// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/platform.h"

namespace glypho {

thread_local Platform platformServices;

}  // namespace glypho
