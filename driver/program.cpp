// SPDX-License-Identifier: GPL-3.0-or-later
#include "driver/program.h"

#include "base/run_settings.h"
#include "driver/document_loop.h"
#include "options/command_line.h"
#include "platform/dos_names.h"
#include "platform/platform.h"
#include "platform/run_end.h"

namespace glypho {

void expandFileMasks() {
    bool skipNext = false;
    for (const std::string& raw : platform().arguments) {
        std::string mask = upperCased(raw);
        if (!mask.empty() && mask[0] == '-') {
            // A valueless -O or -P takes the next argument as its value.
            if (mask.size() >= 2 && (mask[1] == 'O' || mask[1] == 'P') && mask.size() == 2)
                skipNext = true;
            continue;
        }
        if (skipNext) {
            skipNext = false;
            continue;
        }
        unsigned matches = 0;
        auto search = platform().files->findFiles(mask);
        std::string found;
        std::string directory;
        while (search->next(found)) {
            // The document is the mask's directory part and the name the directory holds. Long
            // host names are kept whole, so the name is not cut to a DOS length.
            if (++matches == 1) directory = splitMask(mask).directory;
            printDocument(directory + found);
        }
        if (matches == 0) {
            if (settings.verbose) screenWriteLine("No files found with mask: " + mask);
            endRun(kExitCannotOpenDocument);
        }
    }
}

void runProgram() {
    initializeOptions();
    // A redirected standard output carries the printer stream, whatever device was named.
    if (settings.stdoutRedirected) settings.outputDevice.clear();
    if (settings.stdinRedirected || !settings.sourceIsFiles)
        printDocument("");
    else
        expandFileMasks();
    endRun(kExitSuccess);
}

}  // namespace glypho
