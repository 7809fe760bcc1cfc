// SPDX-License-Identifier: GPL-3.0-or-later
#include "options/command_line.h"

#include <gtest/gtest.h>

#include "base/run_settings.h"
#include "options/settings_file.h"
#include "output/graphics_renderer.h"
#include "testing/fakes.h"
#include "testing/test_names.h"
#include "testing/usage_text.h"
#include "testing/virtual_screen.h"

namespace glypho {
namespace {

// Parses an argument list; gives the exit status, or kRunWentOn when the parse returned.
int parse(FakeRun& run, std::vector<std::string> arguments, bool stdinRedirected = false) {
    // Only the arguments and the terminal flag are set here. The settings stay as they are, so a
    // second call within a test starts from what the first one left.
    platform().arguments = std::move(arguments);
    platform().stdinIsTerminal = !stdinRedirected;
    (void)run;
    return endStatusOf(parseCommandLine);
}

TEST(UpperCased, TurnsOnlyAsciiLettersIntoCapitals) {
    EXPECT_EQ(upperCased("letter.txt -pEpsonLq"), "LETTER.TXT -PEPSONLQ");
    // Covers the edges of the range: 0x60 is the byte just before a, 0x7B the one just after z,
    // and the other two lie above ASCII.
    EXPECT_EQ(upperCased("\xE1\xB8\x7B\x60"), "\xE1\xB8\x7B\x60");
    // Longer than a one-byte length could hold, to show that nothing is cut off.
    EXPECT_EQ(upperCased(std::string(300, 'a')), std::string(300, 'A'));
}

// One wrong command line and the exact text it must leave on the console; an empty screen means
// that nothing may be written.
struct RejectCase {
    std::vector<std::string> arguments;
    bool stdinRedirected;
    std::string screen;
};

class RejectedCommandLines : public ::testing::TestWithParam<RejectCase> {};

TEST_P(RejectedCommandLines, ShowTheirUsageScreenAndEndWithStatus1) {
    FakeRun run;
    EXPECT_EQ(parse(run, GetParam().arguments, GetParam().stdinRedirected), 1);
    EXPECT_EQ(run.console.text, GetParam().screen);
}

// Several rows are about which rule comes first. Help wins over the bad format in -PBAD and over
// the unknown -z, because the first pass finds it before any option is applied. In "-P -Q" the
// missing format is still an error, but quiet mode is already on and the screen stays empty. The
// rows without a format rely on a fresh run having none stored.
INSTANTIATE_TEST_SUITE_P(
    Usage, RejectedCommandLines,
    ::testing::Values(
        RejectCase{{}, false, kUsage + kShortHint},
        RejectCase{{"-PEPSONLX"}, false, kUsage + kShortHint},
        RejectCase{{"help"}, false, kUsage + kLongHelp},
        RejectCase{{"-PBAD", "x", "Help"}, true, kUsage + kLongHelp},
        RejectCase{{"-z", "/?"}, false, kUsage + kLongHelp},
        RejectCase{{"?", "-Q"}, false, kUsage + kLongHelp}, RejectCase{{"-Q", "?"}, false, ""},
        RejectCase{{"-P", "-Q"}, false, ""},
        RejectCase{{"-?", "A"}, false, errorScreen("unknown flag \"-?\"")},
        RejectCase{{"-xyz", "A"}, false, errorScreen("unknown flag \"-XYZ\"")},
        RejectCase{{"-O"}, false, errorScreen("missing outputdevice")},
        RejectCase{{"-PEPSONLX", "A", "-O"}, false, errorScreen("missing outputdevice")},
        RejectCase{{"-O", "-"}, false, errorScreen("Missing parameter")},
        RejectCase{{"-O", "-W"}, false, errorScreen("missing outputdevice")},
        RejectCase{{"-P", "-W"}, false, errorScreen("missing printer format")},
        RejectCase{{"-P", "LETTER.TXT"}, false, errorScreen("unknow printer format")},
        RejectCase{{"-PIBM", "A"}, false, errorScreen("unknow printer format")},
        RejectCase{{"-PHPLASER", "A"},
                   true,
                   errorScreen("filenames must be specified from commandline or redirection but "
                               "not both")},
        RejectCase{{"A"}, false, errorScreen("Printer format must be specified")},
        RejectCase{{"A", "-P"}, false, errorScreen("Printer format must be specified")}),
    [](const ::testing::TestParamInfo<RejectCase>& info) {
        // The suffix keeps apart rows that differ only in redirection, as GoogleTest needs a
        // unique name for each.
        return argumentsName(info.param.arguments) +
               (info.param.stdinRedirected ? "_Redirected" : "");
    });

TEST(CommandLine, CreditIsRestoredOnlyForTheBanner) {
    FakeRun run;
    parse(run, {"?"});
    // Earlier tests in the same process may already have shown the banner; this also holds then,
    // because restoreCredit shifts the text only once.
    EXPECT_NE(run.console.text.find("by The glypho makers      10/1992"), std::string::npos);
}

TEST(CommandLine, SeparateAndJoinedValuesAndTheLastOneWins) {
    FakeRun run;
    // Device and format are each given twice, once joined and once separate, and the later one
    // must win. The lower-case com1 comes back as COM1 because whole arguments are capitalised.
    EXPECT_EQ(parse(run, {"-OLPT2", "-o", "com1", "-PEPSONLX", "-p", "hplaser", "FILE"}),
              kRunWentOn);
    EXPECT_EQ(settings.outputDevice, "COM1");
    EXPECT_EQ(settings.format, PrinterFormat::HpLaser);
    EXPECT_TRUE(settings.verbose);
}

TEST(CommandLine, DeviceValueMayBeginWithAHyphenAndIsKeptWhole) {
    FakeRun run;
    // Only the joined form can carry such a value; as a separate argument -X would end the run
    // with a missing device.
    EXPECT_EQ(parse(run, {"-O-X", "-PIBMPRO", "F"}), kRunWentOn);
    EXPECT_EQ(settings.outputDevice, "-X");
    // No format is given here: the IBMPRO left by the first parse satisfies the check.
    EXPECT_EQ(parse(run, {"-O", std::string(300, 'd'), "F"}), kRunWentOn);
    EXPECT_EQ(settings.outputDevice, std::string(300, 'D'));
}

TEST(CommandLine, QuietOnlyForTheWholeArgument) {
    FakeRun run;
    // The second pass looks only at the letter and accepts this, while the first pass wants
    // exactly -Q, so the run stays verbose.
    EXPECT_EQ(parse(run, {"-QXYZ", "-PEPSONLX", "F"}), kRunWentOn);
    EXPECT_TRUE(settings.verbose);
    EXPECT_EQ(parse(run, {"-q", "-PEPSONLX", "F"}), kRunWentOn);
    EXPECT_FALSE(settings.verbose);
}

TEST(CommandLine, RedirectedStandardInputNeedsNoMask) {
    FakeRun run;
    // No file is named, which is valid only because standard input is redirected; from a terminal
    // the same line shows the usage screen.
    EXPECT_EQ(parse(run, {"-PEPSONLX"}, true), kRunWentOn);
    EXPECT_TRUE(settings.stdinRedirected);
}

TEST(CommandLine, TrailingValuelessFormatKeepsTheStoredFormat) {
    FakeRun run;
    // Stands in for a format loaded from the settings file, as parse() does not load one.
    settings.format = PrinterFormat::EpsonLq;
    EXPECT_EQ(parse(run, {"F", "-P"}), kRunWentOn);
    EXPECT_EQ(settings.format, PrinterFormat::EpsonLq);
}

TEST(CommandLine, HostCallOpensTheDialogAndParsingGoesOnQuietlyAfterOk) {
    FakeRun run;
    VirtualScreen screen;
    // The key is queued before the parse, because the dialog opens in the middle of it.
    screen.press({13});
    // Options on both sides of the dialog show that parsing resumes after it: the later HPLASER
    // replaces EPSONLX.
    EXPECT_EQ(parse(run, {"-PEPSONLX", "-^$10:0", "-PHPLASER", "MASK.TXT"}), kRunWentOn);
    EXPECT_FALSE(settings.sourceIsFiles);
    EXPECT_FALSE(settings.verbose);
    EXPECT_EQ(settings.format, PrinterFormat::HpLaser);
    // The dollar sign marks a hexadecimal number, so $10 gives segment 0x10.
    EXPECT_EQ(settings.hostCursor.segment, 0x10);

    // An error to the right of the confirmed dialog ends the run silently.
    screen.press({13});
    EXPECT_EQ(parse(run, {"-^1:2", "-Z"}), 1);
    screen.press({13});
    // The host call counts as a file argument, which clashes with redirected input and gives
    // status 1.
    EXPECT_EQ(parse(run, {"-PIBMPRO", "-^1:2"}, true), 1);
    // Covers all three parses above, since the console text is collected over the whole run.
    EXPECT_EQ(run.console.text, "");
}

TEST(CommandLine, CancelInTheDialogEndsWithStatus5AndWritesNoSettings) {
    FakeRun run;
    VirtualScreen screen;
    platform().programPath = "GLYPHO.EXE";
    // Set directly rather than through parse(), because this test has to run initializeOptions,
    // which also loads and saves the settings.
    platform().arguments = {"-PEPSONLQ", "-^0:0"};
    // With 203 pressed first, the same 13 that confirms the dialog in the test above cancels it.
    screen.press({203, 13});
    EXPECT_EQ(endStatusOf([&] { initializeOptions(); }), 5);
    // Cancel ends the run inside the parse, so saveSettings is not reached and no file creation is
    // even tried.
    EXPECT_TRUE(run.files.createAttempts.empty());
}

struct SelectionCase {
    std::vector<std::string> arguments;
    std::array<std::uint8_t, 5> prefix;
    std::array<std::uint8_t, 5> init;
};

class PrinterStrings : public ::testing::TestWithParam<SelectionCase> {};

TEST_P(PrinterStrings, AreChosenByFormatAndWideMode) {
    FakeRun run;
    // An assertion that stops the test, since the strings mean nothing if the parse ended the run.
    ASSERT_EQ(parse(run, GetParam().arguments), kRunWentOn);
    EXPECT_EQ(settings.graphicsPrefix, GetParam().prefix);
    EXPECT_EQ(settings.printerInit, GetParam().init);
}

// The wide prefix is expected only for the EPSON formats. IBMPRO keeps the normal one despite -W
// and uses the EPSONLX init. For HPLASER both arrays are expected to be all zeros, because
// selectPrinterStrings returns without setting them.
INSTANTIATE_TEST_SUITE_P(
    Selection, PrinterStrings,
    ::testing::Values(
        SelectionCase{{"-PEPSONLX", "F"}, kNormalGraphicsPrefix, kEpsonLxPrinterInit},
        SelectionCase{
            {"-p", "epsonlq", "-w", "letter.txt"}, kWideGraphicsPrefix, kEpsonLqPrinterInit},
        SelectionCase{{"-WXYZ", "-PEPSONLX", "F"}, kWideGraphicsPrefix, kEpsonLxPrinterInit},
        SelectionCase{{"-W", "-PIBMPRO", "F"}, kNormalGraphicsPrefix, kEpsonLxPrinterInit},
        SelectionCase{{"-W", "-PHPLASER", "F"}, {}, {}}),
    [](const ::testing::TestParamInfo<SelectionCase>& info) {
        return argumentsName(info.param.arguments);
    });

}  // namespace
}  // namespace glypho
