// SPDX-License-Identifier: GPL-3.0-or-later
// End-to-end tests of the real binary: exit statuses, screen text, printer streams and the
// settings file, as a user at a terminal or a batch file would see them.
#include <gtest/gtest.h>
#include <unistd.h>

#include "testing/usage_text.h"
#include "tests/run_glypho.h"

namespace glypho::e2e {
namespace {

// The status 3 message. It carries no leading CR of its own, so tests that expect it after the
// "Processing" line add that CR themselves.
const std::string DEVICE_FAILURE = "Failure to write to outputdevice" + CRLF;

// Builds the whole stderr text of one finished document. The spinner argument holds the steps
// before the closing "-", one character and a BS for each line of the document: a one-line file
// gives "|" + BS, three lines give "|", "/" and "-", each with its BS.
std::string progress(const std::string& name, const std::string& spinner) {
    return "  Processing \"" + name + "\"" + CR + spinner + "-" + CRLF;
}

TEST(EndToEnd, ShortUsageWithoutArgumentsAndLongHelpOnRequest) {
    Sandbox box;
    Result bare = box.run({});
    EXPECT_EQ(bare.status, 1);
    EXPECT_EQ(bare.stderrBytes, kUsage + kShortHint);
    // Equality with kUsage alone would accept any text that the constant and the binary share, so
    // the opening 29 characters are pinned as a literal too.
    EXPECT_EQ(bare.stderrBytes.substr(0, 29), "GLYPHO Version 1.2        by ");
    EXPECT_NE(bare.stderrBytes.find(CRLF + "\nType GLYPHO ? for more help" + CRLF),
              std::string::npos);
    Result help = box.run({"help"});
    EXPECT_EQ(help.status, 1);
    EXPECT_EQ(help.stderrBytes, kUsage + kLongHelp);
    EXPECT_NE(help.stderrBytes.find(
                  "  2 : Failure to open datafile     3 : Failure to write to outputdevice" + CRLF),
              std::string::npos);
    EXPECT_FALSE(box.exists(box.settingsFile));
}

TEST(EndToEnd, WrongCommandLinesEndWithStatus1AndTouchNothing) {
    Sandbox box;
    struct {
        std::vector<std::string> arguments;
        Input input;
        std::string error;
    } cases[] = {
        {{"-PIBM", "x.txt", "-OOUT.PRN"}, Input::Terminal, "unknow printer format"},
        {{"-PEPSONLX", "x.txt", "-O"}, Input::Terminal, "missing outputdevice"},
        {{"-k", "x.txt"}, Input::Terminal, "unknown flag \"-K\""},
        {{"x.txt", "-OOUT.PRN"}, Input::Terminal, "Printer format must be specified"},
        {{"-PEPSONLX", "x.txt", "-OOUT.PRN"},
         Input::File,
         "filenames must be specified from commandline or redirection but not both"},
        {{"-PEPSONLX", "x.txt", "-OOUT.PRN"},
         Input::Zeros,
         "filenames must be specified from commandline or redirection but not both"},
        {{"-PEPSONLX", "x.txt", "-OOUT.PRN"},
         Input::Fifo,
         "filenames must be specified from commandline or redirection but not both"},
        {{"-PEPSONLX", "x.txt", "-OOUT.PRN"},
         Input::Null,
         "filenames must be specified from commandline or redirection but not both"},
    };
    box.writeFile("x.txt", "A\r\n");
    for (const auto& c : cases) {
        Result result = box.run(c.arguments, c.input);
        EXPECT_EQ(result.status, 1) << c.error;
        // The compared length is "Error: " (7) plus the message plus 11 for CRLF, six dashes, BEL
        // and CRLF. Whatever follows is left unchecked.
        EXPECT_EQ(result.stderrBytes.substr(0, 7 + c.error.size() + 11),
                  "Error: " + c.error + CRLF + "------\x07" + CRLF)
            << c.error;
        EXPECT_FALSE(box.exists("OUT.PRN"));
        EXPECT_FALSE(box.exists(box.settingsFile));
    }
    // -Q drops the message but must leave the exit status alone, as a batch file has nothing else
    // to go by.
    Result quiet = box.run({"-Q", "-PBAD", "x.txt"});
    EXPECT_EQ(quiet.status, 1);
    EXPECT_EQ(quiet.stderrBytes, "");
}

TEST(EndToEnd, EpsonLxWorkedExampleToAFileWithProgressAndSettings) {
    Sandbox box;
    // Three lines: a "0", an empty one, and an "A" followed by a form feed inside the text.
    box.writeFile("zero.txt", "0\r\n\r\nA" + FF + "\r\n");
    Result result = box.run({"-PEPSONLX", "zero.txt", "-Oout.prn"});
    EXPECT_EQ(result.status, 0);
    // One text line goes out as two graphics passes, and each character supplies 8 column bytes to
    // each of them.
    std::string lineA = pass(normalPrefix(8), hex("00 03 07 0C 0C 07 03 00")) +
                        pass(normalPrefix(8), hex("00 F0 F0 80 80 F0 F0 00"));
    // The device name is upper-cased; the resolver finds no out.prn and creates OUT.PRN.
    EXPECT_EQ(box.readFile("OUT.PRN"),
              LX_INIT + zeroLine(normalPrefix(8)) + CRLF + lineA + FF + CR + FF);
    // The document name is the mask's directory part and the name the directory holds.
    EXPECT_EQ(result.stderrBytes, progress("zero.txt", "|" + BS + "/" + BS + "-" + BS));
    // The record is "V" with the format number, then "N" with a length byte and the device name.
    // Here 3 is EPSONLX and the name is the 3 characters PRN: the output file given with -O is not
    // remembered, unlike a port such as LPT2.
    EXPECT_EQ(box.readFile(box.settingsFile), std::string("V\x03N\x03PRN"));
}

TEST(EndToEnd, WideModeAndTwoEpsonLqDocumentsIntoRedirectedStandardOutput) {
    Sandbox box;
    box.writeFile("a.txt", "0\r\n");
    box.writeFile("b.txt", "0\r\n");
    Result result = box.runRedirected({"-pepsonlq", "-w", "a.txt", "b.txt", "-OLPT2"});
    ASSERT_EQ(result.status, 0) << result.stderrBytes;
    // This format repeats its init sequence for each document, so the expected stream is simply
    // the same bytes twice.
    std::string document = LQ_INIT + zeroLine(widePrefix(8)) + FF;
    EXPECT_EQ(result.stdoutBytes, document + document);
    // The port is remembered although standard output took the stream.
    EXPECT_EQ(box.readFile(box.settingsFile), std::string("V\x04N\x04LPT2"));
}

TEST(EndToEnd, RedirectedStandardInputIsOneUnnamedDocument) {
    Sandbox box;
    Result result = box.runRedirected({"-PIBMPRO", "-W"}, Input::File, "0\r\n");
    EXPECT_EQ(result.status, 0);
    // -W leaves no trace here: the expected prefix is the normal one although the flag was given.
    EXPECT_EQ(result.stdoutBytes, LX_INIT + zeroLine(normalPrefix(8)) + FF);
    EXPECT_EQ(result.stderrBytes, progress("", "|" + BS));
}

TEST(EndToEnd, DevNullOnStandardInputIsAnEmptyDocument) {
    // As from xargs, cron or ssh -n: /dev/null is not the console, so it is redirection, the one
    // document of the run (file arguments beside it are refused, as the table above shows).
    Sandbox box;
    Result result = box.runRedirected({"-PEPSONLX", "-Q"}, Input::Null);
    EXPECT_EQ(result.status, 0) << result.stderrBytes;
    // Even a document without a line gets the init sequence and its closing form feed.
    EXPECT_EQ(result.stdoutBytes, LX_INIT + FF);
    EXPECT_EQ(result.stderrBytes, "");
}

TEST(EndToEnd, HpLaserSendsTheFontCommandsOnceThenTheLinesAsText) {
    Sandbox box;
    box.writeFile("a.txt", "Vi\xD5t\r\n");
    box.writeFile("b.txt", "B\r\n");
    Result result = box.runRedirected({"-PHPLASER", "a.txt", "b.txt"});
    ASSERT_EQ(result.status, 0) << result.stderrBytes;
    const std::string& out = result.stdoutBytes;
    EXPECT_EQ(out.substr(0, FONT_ID_0.size()), FONT_ID_0);
    // The font ID command appears twice, before the font data and again after it to select the
    // font. The second document follows with no setup of its own. The font data in between is not
    // compared.
    std::string tail = FONT_ID_0 + PERMANENT_AND_SELECT + "Vi\xD5t" + CRLF + FF + "B" + CRLF + FF;
    // Without this check a short output would make the unsigned subtraction below wrap around, and
    // substr would throw.
    ASSERT_GE(out.size(), tail.size());
    EXPECT_EQ(out.substr(out.size() - tail.size()), tail);
}

TEST(EndToEnd, WriteFailureInsideTheFontGivesTheRunTimeErrorReportInQuietModeToo) {
    Sandbox box;
    // The printer takes the font ID command and goes away while the font is being sent.
    box.pipeReaderTakes = FONT_ID_0.size();
    for (bool quiet : {false, true}) {
        std::vector<std::string> arguments = {"-PHPLASER"};
        if (quiet) arguments.push_back("-Q");
        Result result = box.run(arguments, Input::File, "A\r\n", Output::ShortPipe);
        // A write that fails inside the font ends with 109, not with the status 3 of other device
        // failures, and -Q does not silence its report.
        EXPECT_EQ(result.status, 109) << "broken pipe";
        EXPECT_EQ(result.stdoutBytes, FONT_ID_0);
        std::string report = "Runtime error 109 at 0001:0A3C." + CRLF;
        ASSERT_GE(result.stderrBytes.size(), report.size());
        // Only the end is compared, because the text before the report depends on -Q.
        EXPECT_EQ(result.stderrBytes.substr(result.stderrBytes.size() - report.size()), report);
        EXPECT_EQ(result.stderrBytes.find("Failure"), std::string::npos);
    }
}

TEST(EndToEnd, MasksPrintMatchingFilesOnlyAndReportAMaskWithoutMatches) {
    Sandbox box;
    mkdir(box.path("letters").c_str(), 0755);
    // A directory whose name fits the mask, which must not be taken for a document.
    mkdir(box.path("letters/dir.txt").c_str(), 0755);
    box.writeFile("letters/one.txt", "1\r\n");
    box.writeFile("letters/Two.TXT", "2\r\n");
    box.writeFile("letters/.hidden.txt", "H\r\n");
    box.writeFile("letters/three.doc", "3\r\n");
    // The mask without a match comes last, so the files before it are printed first and the run
    // still ends with status 2.
    Result result = box.run({"-PHPLASER", "letters/*.txt", "-OOUT.PRN", "none.xyz"});
    EXPECT_EQ(result.status, 2);
    std::string out = box.readFile("OUT.PRN");
    EXPECT_NE(out.find("1" + CRLF + FF), std::string::npos);
    EXPECT_NE(out.find("2" + CRLF + FF), std::string::npos);
    EXPECT_EQ(out.find("H" + CRLF), std::string::npos);
    EXPECT_EQ(out.find("3" + CRLF), std::string::npos);
    // The directory part appears as the upper-cased mask has it, while the file name keeps the
    // case it has on disk.
    EXPECT_NE(result.stderrBytes.find("\"LETTERS/one.txt\""), std::string::npos);
    EXPECT_NE(result.stderrBytes.find("\"LETTERS/Two.TXT\""), std::string::npos);
    std::string noMatch = "No files found with mask: NONE.XYZ" + CRLF;
    ASSERT_GE(result.stderrBytes.size(), noMatch.size());
    EXPECT_EQ(result.stderrBytes.substr(result.stderrBytes.size() - noMatch.size()), noMatch);

    Result quiet = box.run({"-Q", "-PHPLASER", "none.xyz"});
    EXPECT_EQ(quiet.status, 2);
    EXPECT_EQ(quiet.stderrBytes, "");
}

TEST(EndToEnd, MatchThatCannotBeOpenedEndsWithStatus2BeforeItsProgressLine) {
    Sandbox box;
    box.writeFile("first.txt", "1\r\n");
    // A host name holding a backslash matches the mask, but as a DOS name it is a path.
    box.writeFile("back\\slash.txt", "2\r\n");
    Result result = box.run({"-PHPLASER", "first.txt", "back*.txt", "-OOUT.PRN"});
    EXPECT_EQ(result.status, 2);
    // The second name gets no "Processing" line, only the error, while the first document is
    // complete down to its form feed.
    EXPECT_EQ(result.stderrBytes,
              progress("first.txt", "|" + BS) + "Unable to open data file: back\\slash.txt" + CRLF);
    std::string out = box.readFile("OUT.PRN");
    EXPECT_EQ(out.substr(out.size() - 4), "1" + CRLF + FF);
}

TEST(EndToEnd, CtrlCWhilePrintingEndsWithCaretCAndStatus255) {
    Sandbox box;
    Result result = box.runInterrupted({"-PEPSONLX", "-OOUT.PRN"}, "0\r\n");
    EXPECT_EQ(result.status, 255);
    // The single line has made one spinner step. The closing "-" is missing because the document
    // never finished.
    EXPECT_EQ(result.stderrBytes, "  Processing \"\"" + CR + "|" + BS + "^C" + CRLF);
    // No form feed follows the line: the interrupt stops the stream where it is.
    EXPECT_EQ(box.readFile("OUT.PRN"), LX_INIT + zeroLine(normalPrefix(8)));
}

TEST(EndToEnd, DeviceFailuresEndWithStatus3AfterTheProgressLine) {
    Sandbox box;
    box.writeFile("doc.txt", "0\r\n");
    mkdir(box.path("adir").c_str(), 0755);
    const std::string failed = "  Processing \"doc.txt\"" + CR + DEVICE_FAILURE;
    // Four ways to fail: a missing directory, a directory as the target, a device that opens but
    // refuses every write with "no space left", and a path that runs through a plain file.
    // "-OADIR" must be matched to the existing "adir", or a new file would be created and the run
    // would succeed.
    for (const char* device : {"-OMISSING/OUT.PRN", "-OADIR", "-O/dev/full", "-ODOC.TXT/OUT"}) {
        Result result = box.run({"-PEPSONLX", "doc.txt", device});
        EXPECT_EQ(result.status, 3) << device;
        EXPECT_EQ(result.stderrBytes, failed) << device;
    }
    // Here the reader is gone before the first byte, which gives the ordinary status 3 rather than
    // 109.
    Result piped = box.run({"-PEPSONLX"}, Input::File, "0\r\n", Output::ClosedPipe);
    EXPECT_EQ(piped.status, 3);
    EXPECT_EQ(piped.stderrBytes, "  Processing \"\"" + CR + DEVICE_FAILURE);
    Result quiet = box.run({"-PEPSONLX", "-Q", "doc.txt", "-O/dev/full"});
    EXPECT_EQ(quiet.status, 3);
    EXPECT_EQ(quiet.stderrBytes, "");
    // The settings were written before the failure.
    EXPECT_EQ(box.readFile(box.settingsFile), std::string("V\x03N\x03PRN"));
}

TEST(EndToEnd, UnchangedSettingsAreNotRewrittenAndBadSettingsFilesAreSilent) {
    Sandbox box;
    box.writeFile("doc.txt", "A\r\n");
    // The bytes after the record serve as a marker: they survive only if the file is not written
    // again.
    box.writeFile(box.settingsFile, std::string("V\x03N\x04LPT2") + CRLF + "kept");
    // No -P is given, so status 0 also proves that the format was read from the record.
    Result same = box.run({"doc.txt", "-OOUT.PRN"});
    EXPECT_EQ(same.status, 0);
    EXPECT_EQ(box.readFile(box.settingsFile), std::string("V\x03N\x04LPT2") + CRLF + "kept");

    // An empty file, nine bytes with an embedded NUL (hence the explicit length), and 300 bytes
    // with no valid record. Each must be replaced whole by the new record, without a word on
    // stderr.
    for (const std::string& content :
         {std::string(""), std::string("garbage\x00\xFF", 9), std::string(300, 'V')}) {
        box.writeFile(box.settingsFile, content);
        Result result = box.run({"-PEPSONLQ", "doc.txt", "-OOUT.PRN"});
        EXPECT_EQ(result.status, 0);
        EXPECT_EQ(result.stderrBytes, progress("doc.txt", "|" + BS));
        EXPECT_EQ(box.readFile(box.settingsFile), std::string("V\x04N\x03PRN"));
    }
    // The new record must get in although the file is read-only, so merely opening it for writing
    // in place would fail here for an ordinary user.
    chmod(box.path(box.settingsFile).c_str(), 0444);
    Result readOnly = box.run({"-PHPLASER", "doc.txt", "-OOUT.PRN"});
    EXPECT_EQ(readOnly.status, 0);
    EXPECT_EQ(box.readFile(box.settingsFile), std::string("V\x02N\x03PRN"));
}

TEST(EndToEnd, SampleLetterPrintsInEveryFormat) {
    Sandbox box;
    std::string letter = readBytes(GLYPHO_SOURCE_DIR "/examples/letter.txt");
    // An empty letter would still yield an init sequence and a form feed, and so could pass the
    // checks below without testing anything.
    ASSERT_FALSE(letter.empty());
    struct {
        const char* format;
        std::string start;
    } cases[] = {{"EPSONLX", LX_INIT},
                 {"EPSONLQ", LQ_INIT},
                 {"IBMPRO", LX_INIT},
                 {"HPLASER", FONT_ID_0 + "\x1B)s26W"}};
    for (const auto& c : cases) {
        Result result = box.runRedirected({std::string("-P") + c.format}, Input::File, letter);
        EXPECT_EQ(result.status, 0) << c.format << result.stderrBytes;
        const std::string& out = result.stdoutBytes;
        EXPECT_EQ(out.substr(0, c.start.size()), c.start) << c.format;
        EXPECT_EQ(out.substr(out.size() - 1), FF) << c.format;
    }
}

TEST(EndToEnd, MemoryDoesNotGrowWithTheDocument) {
#ifdef GLYPHO_SANITIZED
    GTEST_SKIP() << "not under the sanitizers: AddressSanitizer needs far more than the limit";
#endif
    Sandbox box;
    // 16 MiB of data for a 48 MiB document, so reading the document into memory as a whole cannot
    // succeed.
    box.dataLimit = 16 << 20;
    // 48 MiB without a CR: one line of its first 255 bytes, the rest skipped.
    std::string document(48 << 20, 'x');
    Result result = box.runRedirected({"-PEPSONLX", "-Q"}, Input::File, document);
    EXPECT_EQ(result.status, 0);
    // 4100 bytes: 5 for the init sequence, two passes of 5 + 2040 + 2 bytes, where 2040 is 255
    // characters of 8 columns, and 1 for the final form feed.
    EXPECT_EQ(result.stdoutBytes.size(), 5 + 2 * (5 + 8 * 255 + 2) + 1);
}

TEST(EndToEnd, AnyDocumentContentPrintsWithoutCrashing) {
    Sandbox box;
    std::string binary;
    // As 7 shares no factor with 256, every byte value occurs, 16 times in the 4096 bytes. The
    // sequence runs 0, 7, 14 up to 252 and goes on with 3, so control codes land between other
    // bytes.
    for (int i = 0; i < 4096; ++i) binary.push_back(static_cast<char>(i * 7 % 256));
    box.writeFile("bin.dat", binary);
    // A line of 8 MiB that does end, unlike the one in the memory test, followed by a short line.
    box.writeFile("big.dat", std::string(8 << 20, 'x') + CRLF + "end" + CRLF);
    Result result = box.run({"-PEPSONLX", "-Q", "bin.dat", "big.dat", "-OOUT.PRN"});
    EXPECT_EQ(result.status, 0);
    std::string out = box.readFile("OUT.PRN");
    // The content is left open on purpose: the test asks only for a normal exit and some output.
    EXPECT_GT(out.size(), 0u);
}

}  // namespace
}  // namespace glypho::e2e
