// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzz target of the command-line parse. The input's first byte says whether standard input is
// a terminal; the rest is the command tail, split as DOS splits it (at spaces and control
// codes). A host call (-^) is taken out: it opens the print dialog. What must hold:
// - the parse returns or shows the usage (status 1), nothing else, and opens no device;
// - quiet mode (a -Q before any help word) writes nothing on the screen, and a usage screen
// otherwise starts
//   with its "Error: " line or its banner;
// - a parse that returns has one of the four printer formats, the dot-matrix command strings
//   of that format and wide mode, and as device the value of the last -O, upper-cased and
//   whole ("PRN" without one).
#include <cstdint>
#include <string>
#include <vector>

#include "base/run_settings.h"
#include "fuzz/fuzz_support.h"
#include "options/command_line.h"
#include "output/graphics_renderer.h"
#include "testing/fakes.h"

namespace glypho::fuzz {
namespace {

std::vector<std::string> splitCommandTail(std::string_view tail) {
    std::vector<std::string> arguments;
    std::string argument;
    for (char c : tail) {
        if (static_cast<unsigned char>(c) <= 0x20) {
            if (!argument.empty()) arguments.push_back(argument);
            argument.clear();
        } else {
            argument.push_back(c);
        }
    }
    if (!argument.empty()) arguments.push_back(argument);
    std::erase_if(arguments, [](const std::string& a) { return a.starts_with("-^"); });
    return arguments;
}

// The value of the last -O, glued to it or in the next argument.
std::string lastDevice(const std::vector<std::string>& arguments) {
    std::string device = "PRN";
    bool pending = false;
    for (const std::string& raw : arguments) {
        std::string argument = upper(raw);
        if (argument.starts_with("-O")) {
            pending = argument.size() == 2;
            if (!pending) device = argument.substr(2);
        } else if (pending && !argument.starts_with("-")) {
            device = argument;
            pending = false;
        }
    }
    return device;
}

}  // namespace
}  // namespace glypho::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace glypho;
    using namespace glypho::fuzz;
    if (size == 0) return 0;
    FakeRun run;
    platform().stdinIsTerminal = data[0] % 2 == 0;
    platform().arguments = splitCommandTail(inputText(data, size, 1));
    // Quiet mode holds from a -Q on; a help word before it still shows the long help.
    bool quiet = false;
    for (const std::string& argument : platform().arguments) {
        std::string word = upper(argument);
        if (word == "?" || word == "/?" || word == "HELP") break;
        if (word == "-Q") quiet = true;
    }

    int status = endStatusOf(parseCommandLine);
    require(status == kRunWentOn || status == kExitWrongParameters,
            "the parse returns or shows the usage");
    require(run.device.openedNames.empty() && run.device.bytes.empty(),
            "the parse opens no device");
    if (quiet) require(run.console.text.empty(), "quiet mode writes nothing on the screen");
    if (status != kRunWentOn) {
        require(quiet || run.console.text.starts_with("Error: ") ||
                    run.console.text.starts_with("GLYPHO Version 1.2"),
                "the usage screen starts with its error line or its banner");
        return 0;
    }

    PrinterFormat format = settings.format;
    require(format >= PrinterFormat::HpLaser && format <= PrinterFormat::IbmPro,
            "a parse that returns has a printer format");
    if (format != PrinterFormat::HpLaser) {
        bool wide = settings.wideMode && format != PrinterFormat::IbmPro;
        const auto& prefix = wide ? kWideGraphicsPrefix : kNormalGraphicsPrefix;
        const auto& init =
            format == PrinterFormat::EpsonLq ? kEpsonLqPrinterInit : kEpsonLxPrinterInit;
        require(settings.graphicsPrefix == prefix, "the graphics prefix is the format's");
        require(settings.printerInit == init, "the printer init is the format's");
    }
    require(settings.outputDevice == lastDevice(platform().arguments),
            "the device is the last -O value, upper-cased and whole");
    return 0;
}
