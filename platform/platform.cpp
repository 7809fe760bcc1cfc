// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/platform.h"

namespace glypho {

Platform& platform() {
    static Platform services;
    return services;
}

}  // namespace glypho
