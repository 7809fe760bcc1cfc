// SPDX-License-Identifier: GPL-3.0-or-later
// glypho: prints VISCII text documents on printers without Vietnamese characters.
#include "driver/program.h"
#include "platform/interrupt.h"
#include "platform/posix_platform.h"

// The build names the settings place: BesideProgram in the build tree, ConfigFolder when glypho
// is built for installing (GLYPHO_INSTALLED).
int main(int argc, char** argv) {
    glypho::installPosixPlatform(argc, argv, glypho::SettingsPlace::GLYPHO_SETTINGS_PLACE);
    glypho::installSignalHandlers();
    glypho::runProgram();
}
