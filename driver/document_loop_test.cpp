// SPDX-License-Identifier: GPL-3.0-or-later
#include "driver/document_loop.h"

#include <gtest/gtest.h>

#include "base/run_settings.h"
#include "output/device_block.h"
#include "testing/fakes.h"
#include "testing/printer_bytes.h"
#include "testing/test_names.h"

namespace glypho {
namespace {

// Runs printDocument() against fake files, a fake device and fake host memory, then compares the
// printer bytes and the console text. The parameterised cases repeat each document with several
// read sizes, because readLine() takes a different path when a line reaches the end of the buffer.
// Further tests cover long lines, the spinner, a document that cannot be opened and the host line
// list. The constructor body sets the format after the FakeRun member has been built, so the
// choice is made on top of that setup.
class DocumentLoopTest : public ::testing::Test {
protected:
    DocumentLoopTest() { settings.format = PrinterFormat::Text; }
    // Prints a one-document file in TEXT and gives the printer stream.
    std::string print(const std::string& content) {
        // The result is everything the fake device holds, so a test that compares several prints
        // clears those bytes before each one.
        run.files.files["DOC.TXT"] = content;
        printDocument("DOC.TXT");
        return run.device.bytes;
    }
    FakeRun run;
};

// The description serves both as the test name and in the failure message; the stream is the
// complete expected output, including the end of the document.
struct LoopCase {
    const char* what;
    std::string document;
    std::string stream;
};

class DocumentLoopCases : public DocumentLoopTest,
                          public ::testing::WithParamInterface<LoopCase> {};

TEST_P(DocumentLoopCases, PrintsTheDesignedLines) {
    // The whole document in one buffer, then one and two bytes per read, so that every line
    // end, LF and 1A also falls on the edge of a buffer.
    for (std::size_t chunk : {SIZE_MAX, std::size_t{1}, std::size_t{2}}) {
        // With one byte in the buffer, readLine() can never see the byte after the line end, so
        // each line is gathered in storage. With two bytes, only a line end in the first byte
        // still allows the direct path.
        run.files.readChunk = chunk;
        run.device.bytes.clear();
        EXPECT_EQ(print(GetParam().document), GetParam().stream)
            << GetParam().what << ", " << chunk << " bytes per read";
    }
}

// Blank pieces are only counted and are written when a printed piece follows, so those at a page
// or document end vanish. In the case with a form feed between A and B, the blank line and the
// empty piece before the form feed make 2, which the page end resets to 0. The empty piece after
// it makes 1, and that one is written before B. A single space counts as blank too and comes out
// as a bare line end.
INSTANTIATE_TEST_SUITE_P(
    Documents, DocumentLoopCases,
    ::testing::Values(
        LoopCase{"empty file", "", DOC_END}, LoopCase{"1A first", SUB + "A" + CRLF, DOC_END},
        LoopCase{"two lines", "A" + CRLF + "B" + CRLF, "A" + CRLF + "B" + CRLF + DOC_END},
        LoopCase{"blank lines before a printed line", "A" + CRLF + CRLF + CRLF + "B" + CRLF,
                 "A" + CRLF + CRLF + CRLF + "B" + CRLF + DOC_END},
        LoopCase{"trailing blank line dropped", "A" + CRLF + CRLF, "A" + CRLF + DOC_END},
        LoopCase{"blank lines dropped at a page end", "A" + CRLF + CRLF + FF + CRLF + "B" + CRLF,
                 "A" + CRLF + PAGE_END + CRLF + "B" + CRLF + DOC_END},
        LoopCase{"form feed inside a line", "A" + FF + "B" + CRLF,
                 "A" + CRLF + PAGE_END + "B" + CRLF + DOC_END},
        LoopCase{"last line only a form feed", "A" + CRLF + FF + CRLF,
                 "A" + CRLF + PAGE_END + DOC_END},
        LoopCase{"one space is blank, two are printed", " " + CRLF + "  " + CRLF,
                 CRLF + "  " + CRLF + DOC_END},
        LoopCase{"last line without CR", "A" + CRLF + "B", "A" + CRLF + "B" + CRLF + DOC_END},
        LoopCase{"1A in the middle ends the document", "A" + CRLF + "BC" + SUB + "D" + CRLF,
                 "A" + CRLF + "BC" + CRLF + DOC_END},
        LoopCase{"CR alone and a lone LF that is data", "A" + CR + "B" + LF + "C" + CR + LF + LF,
                 "A" + CRLF + "B" + LF + "C" + CRLF + LF + CRLF + DOC_END},
        LoopCase{"NUL and high bytes pass through", std::string("\0\xFF\x1B", 3) + CRLF,
                 std::string("\0\xFF\x1B", 3) + CRLF + DOC_END}),
    [](const ::testing::TestParamInfo<LoopCase>& info) { return camelCaseName(info.param.what); });

TEST_F(DocumentLoopTest, LongLineIsCutTo255AndTheRestDropped) {
    // The line has 300 characters, and the b's mark what must be lost. With 7 bytes per read the
    // cut falls inside a buffer, since 255 = 36 * 7 + 3; with 255 it falls exactly between two.
    std::string line = std::string(255, 'a') + std::string(45, 'b');
    // Also when the line spans several buffers, and when one ends right at the 255th character.
    for (std::size_t chunk : {SIZE_MAX, std::size_t{7}, std::size_t{255}}) {
        run.files.readChunk = chunk;
        run.device.bytes.clear();
        EXPECT_EQ(print(line + CRLF + "N" + CRLF),
                  std::string(255, 'a') + CRLF + "N" + CRLF + DOC_END)
            << chunk << " bytes per read";
    }
}

TEST_F(DocumentLoopTest, FileWithoutCrIsOneLineOfItsFirst255Bytes) {
    std::string content;
    // Without a CR the LFs are data, so all 500000 bytes form one line. The 255 that are kept are
    // 51 complete groups of 5 bytes, and the rest is read and dropped.
    for (int i = 0; i < 100000; ++i) content += "line\n";
    EXPECT_EQ(print(content), content.substr(0, 255) + CRLF + DOC_END);
}

TEST_F(DocumentLoopTest, ProgressLineShowsSpinnerStepsAndEndsWithAHyphen) {
    // The form feed in the third line sets the spinner back to 0, and the next line raises it to 1
    // before drawing. The fourth step is therefore a slash and not the backslash that would follow
    // the hyphen.
    print("A" + CRLF + "B" + CRLF + "C" + FF + CRLF + "D" + CRLF);
    EXPECT_EQ(run.console.text, "  Processing \"DOC.TXT\"\r|\x08/\x08-\x08/\x08-\r\n");
}

TEST_F(DocumentLoopTest, SpinnerWrapsAfterSeventyTwoLines) {
    std::string content;
    for (int i = 0; i < 74; ++i) content += "x" + CRLF;
    print(content);
    std::string expected = "  Processing \"DOC.TXT\"\r";
    for (int i = 0; i < 74; ++i) expected += std::string(1, "|/-\\"[i % 72 % 4]) + "\x08";
    EXPECT_EQ(run.console.text, expected + "-\r\n");
}

TEST_F(DocumentLoopTest, EmptyDocumentDrawsNoSpinnerAndQuietModeDrawsNothing) {
    print("");
    // No line is read, so no step is drawn. The hyphen is the closing mark written after the loop,
    // not a spinner step.
    EXPECT_EQ(run.console.text, "  Processing \"DOC.TXT\"\r-\r\n");
    run.console.text.clear();
    settings.verbose = false;
    print("A" + CRLF);
    EXPECT_EQ(run.console.text, "");
}

TEST_F(DocumentLoopTest, UnopenableDocumentEndsTheRunWithStatus2BeforeAnyOutput) {
    EXPECT_EQ(endStatusOf([&] { printDocument("MISSING.TXT"); }), 2);
    EXPECT_EQ(run.console.text, "Unable to open data file: MISSING.TXT\r\n");
    // The run ends before beginDocumentOutput() is reached, so the device has not been opened.
    EXPECT_TRUE(run.device.openedNames.empty());
}

TEST_F(DocumentLoopTest, StandardInputIsTheUnnamedDocument) {
    run.files.files[""] = "A" + CRLF;
    printDocument("");
    EXPECT_EQ(run.device.bytes, "A" + CRLF + DOC_END);
    EXPECT_EQ(run.console.text, "  Processing \"\"\r|\x08-\r\n");
}

// Lays out a host line list: node at 0100:0000, 0100:0008, ...; texts at 0200:0000 on.
void placeHostList(FakeHostMemory& memory, const std::vector<std::string>& lines) {
    std::uint16_t textOffset = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // Nodes lie 8 bytes apart, so each successor's address is known before that node is
        // placed.
        auto nodeOffset = static_cast<std::uint16_t>(i * LineNode::kSize);
        bool last = i + 1 == lines.size();
        // The text address comes first, then the successor; a null successor ends the list.
        LineNode node{
            HostAddress{0x0200, textOffset},
            last ? HostAddress{}
                 : HostAddress{0x0100, static_cast<std::uint16_t>(nodeOffset + LineNode::kSize)}};
        LineNode::Bytes nodeBytes = node.toBytes();
        // A segment counts 16 bytes, so 0100:0000 is linear 0x1000 and the texts at 0200:0000
        // start at 0x2000.
        memory.place(0x1000 + nodeOffset, {nodeBytes.begin(), nodeBytes.end()});
        // A text is stored as a length byte followed by its characters, which limits a line to
        // 255.
        std::vector<std::uint8_t> text{std::uint8_t(lines[i].size())};
        for (char c : lines[i]) text.push_back(static_cast<std::uint8_t>(c));
        memory.place(0x2000 + textOffset, text);
        textOffset = static_cast<std::uint16_t>(textOffset + text.size());
    }
}

TEST_F(DocumentLoopTest, HostLineListIsReadNodeByNodeAndUsedUp) {
    settings.sourceIsFiles = false;
    settings.verbose = false;
    // The empty line is held back until B is printed, and the form feed splits the last text into
    // two pieces with a page end between them.
    placeHostList(run.hostMemory, {"A", "", "B" + FF + "C"});
    settings.hostCursor = HostAddress{0x0100, 0x0000};
    printDocument("");
    EXPECT_EQ(run.device.bytes, "A" + CRLF + CRLF + "B" + CRLF + PAGE_END + "C" + CRLF + DOC_END);
    // Each fetch moves the cursor on to the successor, so after the last node it is null.
    EXPECT_TRUE(settings.hostCursor.isNull());
    EXPECT_TRUE(run.files.openedForReading.empty());
}

TEST_F(DocumentLoopTest, HostListEndsWhereTheMemoryCannotBeRead) {
    settings.sourceIsFiles = false;
    placeHostList(run.hostMemory, {"A", "B"});
    // The first node's successor lies past the end of the image.
    LineNode::Bytes first =
        LineNode{HostAddress{0x0200, 0x0000}, HostAddress{0xF000, 0x00F0}}.toBytes();
    // Replaces the first node but keeps its text. The new successor is linear 0xF0000 + 0xF0 =
    // 0xF00F0, where the read fails, so A is printed and B is never reached.
    run.hostMemory.place(0x1000, {first.begin(), first.end()});
    settings.hostCursor = HostAddress{0x0100, 0x0000};
    printDocument("");
    EXPECT_EQ(run.device.bytes, "A" + CRLF + DOC_END);
    // A null cursor means an empty list; the document is still begun and ended.
    settings.hostCursor = HostAddress{0, 0};
    run.device.bytes.clear();
    printDocument("");
    EXPECT_EQ(run.device.bytes, DOC_END);
}

}  // namespace
}  // namespace glypho
