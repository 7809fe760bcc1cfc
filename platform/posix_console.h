// SPDX-License-Identifier: GPL-3.0-or-later
// Screen text on a POSIX host: standard error, which shows on the screen unless the user
// redirects it, and never mixes into a redirected standard output.
#pragma once

#include "platform/screen_text.h"

namespace glypho {

class PosixConsole : public TextConsole {
public:
    /// Writes the bytes as they stand to standard error; failures are ignored, as a screen
    /// message has nowhere else to go.
    void write(std::string_view bytes) override;
};

}  // namespace glypho
