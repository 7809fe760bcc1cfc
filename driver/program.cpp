// SPDX-License-Identifier: GPL-3.0-or-later
#include "driver/program.h"

#include "driver/document_loop.h"
#include "driver/run_settings.h"
#include "options/command_line.h"
#include "platform/platform.h"
#include "platform/run_end.h"

namespace glypho {
namespace {

// The part of a mask up to and including its last directory separator or drive colon. Both
// separators of host paths count, so that a document is opened where its mask was searched.
std::string_view directoryPart(std::string_view mask) {
    std::size_t end = mask.find_last_of("\\/:");
    return end == std::string_view::npos ? std::string_view() : mask.substr(0, end + 1);
}

}  // namespace

void detectRedirection() {
    settings.stdinRedirected = !platform().stdinIsTerminal;
    settings.stdoutRedirected = !platform().stdoutIsTerminal;
}

void expandFileMasks() {
    bool skipNext = false;
    for (const std::string& raw : platform().arguments) {
        Text mask = upperCased(raw);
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
        auto search = platform().files->findFiles(mask.view());
        std::string found;
        Text directory;
        while (search->next(found)) {
            if (++matches == 1) directory = directoryPart(mask.view());
            Text document = directory;
            document.append(found);
            printDocument(document.view());
        }
        if (matches == 0) {
            if (settings.verbose) {
                Text message = "No files found with mask: ";
                message.append(mask.view());
                screenWriteLine(message.view());
            }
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
