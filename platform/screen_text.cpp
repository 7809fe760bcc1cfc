// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/screen_text.h"

#include "platform/interrupt.h"
#include "platform/platform.h"

namespace glypho {

// Sends screen text to the platform's console; without one the text is dropped, though the break
// check still runs.
void screenWrite(std::string_view bytes) {
    checkBreak();
    if (platform().console != nullptr) platform().console->write(bytes);
}

void screenWriteLine(std::string_view text) {
    checkBreak();
    if (platform().console != nullptr) {
        platform().console->write(text);
        // No break check is made here between text and line end.
        platform().console->write(kScreenLineEnd);
    }
}

}  // namespace glypho
