// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialog/print_dialog.h"

namespace glypho {

// Placeholder until the dialog lands.
void enterHostCall(std::string_view) {}

}  // namespace glypho
