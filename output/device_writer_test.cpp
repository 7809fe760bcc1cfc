// SPDX-License-Identifier: GPL-3.0-or-later
#include "output/device_writer.h"

#include <gtest/gtest.h>

#include "base/run_settings.h"
#include "output/device_block.h"
#include "output/graphics_renderer.h"
#include "output/soft_font.h"
#include "platform/interrupt.h"
#include "testing/fakes.h"
#include "testing/printer_bytes.h"

namespace glypho {
namespace {

// Drives the device writer against a fake device that records the opened names, the bytes it took
// and the size of each block write. The fixture selects TEXT, for which beginDocumentOutput opens
// the device but sends nothing, so the recorded bytes start with what the test itself writes.
// Tests of other formats set theirs before that first call, because the font download depends on
// it. Failures are set up through openError and failAfter, a number of bytes the device still
// takes, and are seen as the exit status or reason of the ended run.
class DeviceWriterTest : public ::testing::Test {
protected:
    DeviceWriterTest() { settings.format = PrinterFormat::Text; }
    FakeRun run;
};

TEST_F(DeviceWriterTest, TextDocumentIsLinesWithCrLfAndFormFeedAtTheEnd) {
    settings.outputDevice = "OUT.PRN";
    beginDocumentOutput();
    writeTextLine("A");
    writeTextLine("B");
    endDocumentOutput();
    EXPECT_EQ(run.device.bytes, "A" + CRLF + "B" + CRLF + FF);
    EXPECT_EQ(run.device.openedNames, std::vector<std::string>{"OUT.PRN"});
    // Each line shares one block with its CR LF, giving 1 + 2 = 3 bytes, and the form feed is a
    // block of its own.
    EXPECT_EQ(run.device.writeSizes, (std::vector<std::size_t>{3, 3, 1}));
}

TEST_F(DeviceWriterTest, LongestLineGoesOutAsOneBlockOf257Bytes) {
    std::string line(255, 'x');
    beginDocumentOutput();
    writeTextLine(line);
    EXPECT_EQ(run.device.bytes, line + CRLF);
    // 255 characters and CR LF fill the writer's buffer to its last byte.
    EXPECT_EQ(run.device.writeSizes, std::vector<std::size_t>{257});
}

TEST_F(DeviceWriterTest, PageEndAndEmptyDocument) {
    beginDocumentOutput();
    endPage();
    endDocumentOutput();
    // The page end gives FF CR and the document end a further FF, even with no line between them.
    EXPECT_EQ(run.device.bytes, "\x0C\r\x0C");
}

TEST_F(DeviceWriterTest, BlankLinesAreSeparateWritesAndTheCountComesBackZero) {
    beginDocumentOutput();
    std::int16_t count = 3;
    writeBlankLines(count);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(run.device.bytes, CRLF + CRLF + CRLF);
    EXPECT_EQ(run.device.writeSizes, (std::vector<std::size_t>{2, 2, 2}));
    // A negative count does not enter the loop, so the number of writes stays at three.
    count = -4;
    writeBlankLines(count);
    EXPECT_EQ(run.device.writeSizes.size(), 3u);
}

TEST_F(DeviceWriterTest, BlankLinesAreAllWrittenBeforeTheFailureIsReported) {
    beginDocumentOutput();
    // The first line end is cut after one of its two bytes. That failure stays pending while the
    // other two are still attempted, and the single check after the loop ends the run.
    run.device.failAfter = 1;
    std::int16_t count = 3;
    EXPECT_EQ(endStatusOf([&] { writeBlankLines(count); }), 3);
    EXPECT_EQ(run.device.writeSizes, (std::vector<std::size_t>{2, 2, 2}));
}

TEST_F(DeviceWriterTest, HpLaserSendsTheFontSequenceOnlyBeforeTheFirstDocument) {
    settings.format = PrinterFormat::HpLaser;
    beginDocumentOutput();
    writeTextLine("A");
    endDocumentOutput();
    beginDocumentOutput();
    writeTextLine("B");
    endDocumentOutput();
    // The font stream itself sits between the two font-ID commands.
    std::string start = FONT_ID_0;
    // Stops here if the stream is too short to hold both font-ID commands and the select command,
    // before substr is used on it.
    ASSERT_GE(run.device.bytes.size(), 2 * FONT_ID_0.size() + PERMANENT_AND_SELECT.size());
    EXPECT_EQ(run.device.bytes.substr(0, 5), FONT_ID_0);
    // The second document adds just B, CR LF and FF: the font sequence belongs to opening the
    // device, which settings.deviceOpened allows once.
    std::string tail = FONT_ID_0 + PERMANENT_AND_SELECT + "A" + CRLF + FF + "B" + CRLF + FF;
    EXPECT_EQ(run.device.bytes.substr(run.device.bytes.size() - tail.size()), tail);
    EXPECT_EQ(run.device.openedNames.size(), 1u);
}

TEST_F(DeviceWriterTest, DotMatrixSendsItsPrinterInitBeforeEveryDocument) {
    settings.format = PrinterFormat::EpsonLq;
    // No options are parsed here, so the test must supply the initialisation string itself.
    settings.printerInit = kEpsonLqPrinterInit;
    beginDocumentOutput();
    endDocumentOutput();
    beginDocumentOutput();
    endDocumentOutput();
    EXPECT_EQ(run.device.bytes, LQ_INIT + FF + LQ_INIT + FF);
}

TEST_F(DeviceWriterTest, DeviceThatCannotBeOpenedEndsTheRunWithStatus3) {
    run.device.openError = 5;
    EXPECT_EQ(endStatusOf([&] { beginDocumentOutput(); }), 3);
    EXPECT_EQ(run.console.text, "Failure to write to outputdevice\r\n");
    // The open failure passes through the same pending flag as a write failure and is checked
    // before anything is sent.
    EXPECT_TRUE(run.device.writeSizes.empty());
}

// Quiet runs show nothing, yet the end of the run still says why (the CUPS filter logs it).
TEST_F(DeviceWriterTest, QuietFailuresStillGiveTheirReason) {
    const struct {
        const char* reason;
        void (*prepare)(FakeRun&);
        void (*step)();
    } cases[] = {
        {"Failure to write to outputdevice", [](FakeRun& r) { r.device.openError = 5; },
         beginDocumentOutput},
        {"Error in fontdata", [](FakeRun&) {}, [] { sendSoftFontImage({}); }},
        {"Runtime error 160 at 0001:0A3C.",
         [](FakeRun& r) {
             // The first font-ID command is 5 bytes and fits into the 100, so the failure falls
             // later in the start sequence and gives a different reason from a failed open.
             settings.format = PrinterFormat::HpLaser;
             r.device.failAfter = 100;
         },
         beginDocumentOutput},
    };
    for (const auto& c : cases) {
        // A new fake for each case keeps the open error of the first from stopping the third,
        // which has to get past opening the device.
        FakeRun quiet;
        settings.verbose = false;
        c.prepare(quiet);
        EXPECT_EQ(endReasonOf(c.step), c.reason);
    }
}

TEST_F(DeviceWriterTest, ShortWriteFailsQuietlyInQuietMode) {
    settings.verbose = false;
    beginDocumentOutput();
    // The block is ABC with CR LF, 5 bytes, of which 2 are taken; a count below the requested one
    // is a failure.
    run.device.failAfter = 2;
    EXPECT_EQ(endStatusOf([&] { writeTextLine("ABC"); }), 3);
    EXPECT_EQ(run.console.text, "");
    EXPECT_EQ(run.device.bytes, "AB");
}

TEST_F(DeviceWriterTest, CtrlBreakDuringAQuietPrintEndsWithStatus255) {
    settings.verbose = false;
    beginDocumentOutput();
    // Set after the document has begun, so the break is met by the test in front of the line's
    // write: no byte goes out, and ^C is shown even in quiet mode.
    setBreakRequested(true);
    EXPECT_EQ(endStatusOf([&] { writeTextLine("A"); }), 255);
    EXPECT_EQ(run.console.text, "^C\r\n");
    EXPECT_EQ(run.device.bytes, "");
}

}  // namespace
}  // namespace glypho
