// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/platform.h"

#include "platform/interrupt.h"

namespace glypho {

Platform& platform() {
    static Platform services;
    return services;
}

void screenWrite(std::string_view bytes) {
    checkBreak();
    if (platform().console != nullptr) platform().console->write(bytes);
}

void screenWriteLine(std::string_view text) {
    checkBreak();
    if (platform().console != nullptr) {
        platform().console->write(text);
        platform().console->write(kScreenLineEnd);
    }
}

}  // namespace glypho
