// SPDX-License-Identifier: GPL-3.0-or-later
// glypho: prints VISCII text documents on printers without Vietnamese characters.
#include "driver/program.h"
#include "platform/interrupt.h"
#include "platform/posix_platform.h"

int main(int argc, char** argv) {
    glypho::installPosixPlatform(argc, argv);
    glypho::installSignalHandlers();
    glypho::runProgram();
}
