// SPDX-License-Identifier: GPL-3.0-or-later
#include "options/command_line.h"

#include <array>
#include <cstdint>
#include <string>

#include "base/format_names.h"
#include "base/run_settings.h"
#include "dialog/print_dialog.h"
#include "options/settings_file.h"
#include "output/printer_strings.h"
#include "platform/platform.h"
#include "platform/run_end.h"

namespace glypho {
namespace {

// State of one parse.
struct ParserState {
    bool helpRequested = false;
    // Set by a bare -O. The next argument becomes the device name and clears it; an option or the
    // end of the line there is an error.
    bool deviceValuePending = false;
    bool formatValuePending = false;
    // Tested only for zero or not zero. The '^' option sets it to 1 without a file name.
    std::uint16_t fileArguments = 0;
};

// Kept at file level because showUsageAndExit, reachable from outside the parse, reads
// helpRequested.
ParserState parser;

// The banner's credit, stored with every code lowered by kCreditOffset so that it does not
// stand in the program as plain text.
constexpr std::uint8_t kCreditOffset = 23;
constexpr std::size_t kCreditLength = 17;

// The parameter's size includes the terminating NUL, so a credit that is not exactly 17 characters
// does not compile. The NUL itself is not stored. Example: 'T' is 84 and is stored as 61;
// restoreCredit adds 23 to get 84 back.
constexpr std::array<char, kCreditLength> storedCredit(const char (&plain)[kCreditLength + 1]) {
    std::array<char, kCreditLength> stored{};
    for (std::size_t i = 0; i < kCreditLength; ++i)
        stored[i] = static_cast<char>(static_cast<std::uint8_t>(plain[i]) - kCreditOffset);
    return stored;
}

// Not const, since restoreCredit shifts the codes back in place.
std::array<char, kCreditLength> credit = storedCredit("The glypho makers");

void usageLine(std::string_view text) {
    screenWriteLine(text);
}

// The option argument's letter and rest, for the bad-flag message and the option table.
void applyOption(const std::string& argument) {
    // The argument arrives upper-cased and at least two characters long, so -w and -W reach the
    // same case, and "-x5" is reported as "-X5".
    char letter = argument[1];
    std::string_view rest = std::string_view(argument).substr(2);
    switch (letter) {
        case 'O':
            if (rest.empty())
                parser.deviceValuePending = true;
            else
                settings.outputDevice = rest;
            break;
        case 'P':
            if (rest.empty())
                parser.formatValuePending = true;
            else
                formatFromName(rest);
            break;
        // Already acted on by the first pass; the case only keeps -Q from being reported as an
        // unknown flag.
        case 'Q':
            break;
        case 'W':
            settings.wideMode = true;
            break;
        case '^':
            settings.sourceIsFiles = false;
            // Counts as a file name, so the check for a missing source at the end of the parse
            // lets the run go on.
            parser.fileArguments = 1;
            enterHostCall(rest);
            break;
        default:
            showUsageAndExit("unknown flag \"-" + std::string(1, letter) + std::string(rest) +
                             "\"");
    }
}

}  // namespace

std::string_view restoreCredit() {
    // The usage screen ends the run, so this runs once; the guard keeps a second call (several
    // runs in one test process) from shifting the text again.
    static bool restored = false;
    if (!restored) {
        for (char& c : credit) c = static_cast<char>(static_cast<std::uint8_t>(c) + kCreditOffset);
        restored = true;
    }
    return std::string_view(credit.data(), credit.size());
}

bool formatFromName(std::string_view name) {
    PrinterFormat format = printerFormatNamed(name);
    if (format != PrinterFormat::None) {
        settings.format = format;
        return true;
    }
    // The caller decides what an empty name means: the parse goes on waiting for a format.
    if (name.empty()) return false;
    showUsageAndExit("unknow printer format");
}

void showUsageAndExit(std::string_view message) {
    // A quiet run skips the whole screen but still ends with the same status.
    if (settings.verbose) {
        if (!message.empty()) {
            usageLine("Error: " + std::string(message));
            usageLine("------\x07");
        }
        Text banner = "GLYPHO Version 1.2        by ";
        banner.append(restoreCredit());
        banner.append("      10/1992");
        usageLine(banner);
        usageLine("Purpose: Convert VISCII file(s) to a certain printer format");
        usageLine("Syntax : GLYPHO -Pformat filename -Ooutputdevice");
        usageLine("      or GLYPHO -Pformat filename filename [ > outputdevice ]");
        usageLine("      or GLYPHO -Pformat        < filename [ > outputdevice ]");
        usageLine(" -Pformat:      Allowed formats are: HPLASER, EPSONLX, EPSONLQ, IBMPRO");
        usageLine(" -outputdevice: Output port (PRN: default), or filename");
        if (parser.helpRequested) {
            usageLine("Additional options:");
            usageLine(" -W : Enable wide mode (works only with EPSON printers)");
            usageLine(" -Q : Enable quiet mode (do not report progresses)");
            usageLine("Return codes (errorlevel):");
            usageLine("  0 : run successful               1 : wrong parameters");
            usageLine("  2 : Failure to open datafile     3 : Failure to write to outputdevice");
        } else {
            // The escape ends at 'T' because that is no hex digit; a text starting with A to F
            // here would be swallowed into it.
            usageLine("\x0AType GLYPHO ? for more help");
        }
    }
    endRun(kExitWrongParameters);
}

void detectRedirection() {
    settings.stdinRedirected = !platform().stdinIsTerminal;
    settings.stdoutRedirected = !platform().stdoutIsTerminal;
}

void parseCommandLine() {
    detectRedirection();
    parser = ParserState{};
    const std::vector<std::string>& arguments = platform().arguments;

    // A pass of its own, so that -Q silences errors in arguments before it and help wins over any
    // wrong option. With "-X -Q", verbose is already off when -X ends the run.
    for (const std::string& raw : arguments) {
        std::string argument = upperCased(raw);
        if (argument == "?" || argument == "/?" || argument == "HELP") {
            parser.helpRequested = true;
            showUsageAndExit("");
        }
        if (argument == "-Q") settings.verbose = false;
    }

    for (const std::string& raw : arguments) {
        std::string argument = upperCased(raw);
        if (!argument.empty() && argument[0] == '-') {
            // applyOption takes substr(2), which throws on a one-character string.
            if (argument.size() == 1) showUsageAndExit("Missing parameter");
            // A device name that starts with '-' must therefore be attached, as in "-O-X".
            if (parser.deviceValuePending) showUsageAndExit("missing outputdevice");
            if (parser.formatValuePending) showUsageAndExit("missing printer format");
            applyOption(argument);
        } else if (parser.deviceValuePending) {
            settings.outputDevice = argument;
            parser.deviceValuePending = false;
        } else if (parser.formatValuePending) {
            // An empty argument returns false and leaves the value pending; a wrong name does not
            // return.
            parser.formatValuePending = !formatFromName(argument);
        } else {
            // Stops at 65535, since wrapping round to 0 would read as no file at all.
            if (parser.fileArguments < UINT16_MAX) ++parser.fileArguments;  // only zero matters
        }
    }

    if (parser.deviceValuePending) showUsageAndExit("missing outputdevice");
    if (settings.stdinRedirected && parser.fileArguments != 0)
        showUsageAndExit(
            "filenames must be specified from commandline or redirection but not both");
    // Nothing to print from: the usage screen appears without an error line.
    if (!settings.stdinRedirected && parser.fileArguments == 0) showUsageAndExit("");
    // The format may also come from the settings file, so -P can be left out after a valid record
    // was loaded.
    if (settings.format == PrinterFormat::None)
        showUsageAndExit("Printer format must be specified");

    // Comes last, when no later argument can change the format.
    selectPrinterStrings();
}

// The order matters: options override the loaded values, and since the parse returns only for a
// valid command line, a wrong one never reaches the settings file. saveSettings also relies on the
// record image and dirty mark that loadSettings leaves.
void initializeOptions() {
    loadSettings();
    parseCommandLine();
    saveSettings();
}

}  // namespace glypho
