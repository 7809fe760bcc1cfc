// SPDX-License-Identifier: GPL-3.0-or-later
#include "driver/program.h"

#include <gtest/gtest.h>

#include "base/run_settings.h"
#include "output/device_block.h"
#include "testing/fakes.h"

namespace glypho {
namespace {

// Runs the mask expansion on a fake platform and checks which masks are searched, which documents
// are opened and how the run ends. Search results and file contents must be in place before
// expand() is called. It yields the exit status, or kRunWentOn when the expansion returned
// normally.
class ExpandFileMasksTest : public ::testing::Test {
protected:
    // The member run is constructed before this body, so the settings assigned here come after its
    // setup.
    ExpandFileMasksTest() {
        settings.format = PrinterFormat::Text;
        settings.verbose = false;
    }
    int expand(std::vector<std::string> arguments) {
        platform().arguments = std::move(arguments);
        return endStatusOf(expandFileMasks);
    }
    FakeRun run;
};

TEST_F(ExpandFileMasksTest, OptionValuesAreNotMasks) {
    run.files.searches["A.TXT"] = {"A.TXT"};
    run.files.files["A.TXT"] = "";
    // -OLPT2 carries its value, so a.txt is still a mask; the bare -O and -P each swallow the next
    // argument.
    EXPECT_EQ(expand({"-OLPT2", "a.txt", "-O", "LPT2", "-P", "HPLASER", "-Q", "-W", "-^1:2"}),
              kRunWentOn);
    EXPECT_EQ(run.files.searchedMasks, std::vector<std::string>{"A.TXT"});
}

TEST_F(ExpandFileMasksTest, DocumentNamesKeepTheMasksDirectoryPart) {
    run.files.searches["C:\\LETTERS\\*.TXT"] = {"b.txt", "A.TXT"};
    run.files.searches["A:*.DOC"] = {"NAME.DOC"};
    run.files.searches["LETTERS/*.TXT"] = {"c.txt"};
    // No file has contents yet, so b.txt fails to open and the run ends before A.TXT is tried.
    EXPECT_EQ(expand({"c:\\letters\\*.txt", "A:*.DOC", "letters/*.txt"}), 2);
    EXPECT_EQ(run.files.openedForReading, (std::vector<std::string>{"C:\\LETTERS\\b.txt"}));
    for (const char* name :
         {"C:\\LETTERS\\b.txt", "C:\\LETTERS\\A.TXT", "A:NAME.DOC", "LETTERS/c.txt"})
        run.files.files[name] = "";
    // Drops the failed attempt, so the list below holds the second run's openings alone.
    run.files.openedForReading.clear();
    EXPECT_EQ(expand({"c:\\letters\\*.txt", "A:*.DOC", "letters/*.txt"}), kRunWentOn);
    EXPECT_EQ(run.files.openedForReading,
              (std::vector<std::string>{"C:\\LETTERS\\b.txt", "C:\\LETTERS\\A.TXT", "A:NAME.DOC",
                                        "LETTERS/c.txt"}));
}

TEST_F(ExpandFileMasksTest, MaskWithoutMatchesEndsTheRunAfterTheEarlierOnes) {
    run.files.searches["*.TXT"] = {"A.TXT"};
    run.files.files["A.TXT"] = "x\r\n";
    settings.verbose = true;
    // The unmatched second mask ends the run, so the repeated *.TXT is never searched.
    EXPECT_EQ(expand({"*.TXT", "none.xyz", "*.TXT"}), 2);
    EXPECT_EQ(run.device.bytes, "x\r\n\x0C");
    EXPECT_NE(run.console.text.find("No files found with mask: NONE.XYZ\r\n"), std::string::npos);
    EXPECT_EQ(run.files.searchedMasks, (std::vector<std::string>{"*.TXT", "NONE.XYZ"}));
}

TEST_F(ExpandFileMasksTest, QuietMaskWithoutMatchesShowsNothing) {
    // Verbose governs the message alone; the status stays 2.
    EXPECT_EQ(expand({"NONE.XYZ"}), 2);
    EXPECT_EQ(run.console.text, "");
}

}  // namespace
}  // namespace glypho
