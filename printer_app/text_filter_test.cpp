// SPDX-License-Identifier: GPL-3.0-or-later
#include "printer_app/text_filter.h"

#include <gtest/gtest.h>

namespace glypho {
namespace {

// One row of the table that checks how resolveTextJob merges its sources: the inputs are the
// printer format, the document format, the job's choices and the printer's defaults, and the last
// three fields are the settings expected. The tests call that function directly, so they need no
// server, job or printer. A second, smaller table holds the choices it must refuse, with the exact
// message for each.
struct Case {
    const char* title;
    PrinterFormat format;
    const char* documentFormat;
    TextJobChoices job;
    TextJobChoices defaults;
    bool wide;
    PaperSize paper;
    const char* charset;
};

// The choices are written in the order wide, charset, media. In the third row both sides give all
// three, and the job's "false", "tcvn5712-1" and A4 must win over "true", "cp1258" and Letter.
const Case kCases[] = {
    {"nothing chosen", PrinterFormat::EpsonLq, "text/plain", {}, {}, false, PaperSize::A4, "UTF-8"},
    {"the printer's defaults",
     PrinterFormat::EpsonLx,
     "text/plain",
     {},
     {"true", "cp1258", "na_letter_8.5x11in"},
     true,
     PaperSize::Letter,
     "cp1258"},
    {"the job before the defaults",
     PrinterFormat::EpsonLq,
     "text/plain",
     {"false", "tcvn5712-1", "iso_a4_210x297mm"},
     {"true", "cp1258", "na_letter_8.5x11in"},
     false,
     PaperSize::A4,
     "tcvn5712-1"},
    {"wide mode only on the Epson formats",
     PrinterFormat::IbmPro,
     "text/plain",
     {"true", "", ""},
     {},
     false,
     PaperSize::A4,
     "UTF-8"},
    {"wide mode only on the Epson formats",
     PrinterFormat::HpLaser,
     "text/plain",
     {},
     {"true", "", ""},
     false,
     PaperSize::A4,
     "UTF-8"},
    {"the charset the document format names",
     PrinterFormat::EpsonLq,
     "text/plain;charset=windows-1258",
     {"", "tcvn5712-1", ""},
     {"", "utf-8", ""},
     false,
     PaperSize::A4,
     "windows-1258"},
    {"VISCII named in the document format",
     PrinterFormat::EpsonLx,
     "text/plain;charset=viscii",
     {"", "utf-8", ""},
     {},
     false,
     PaperSize::A4,
     "viscii"},
    {"VISCII text whatever the charset",
     PrinterFormat::HpLaser,
     "text/x-viscii",
     {"", "utf-8", ""},
     {"", "cp1258", ""},
     false,
     PaperSize::A4,
     "VISCII"},
};

TEST(ResolveTextJob, JobChoicesThenPrinterDefaults) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.title);
        TextJob job;
        std::string error;
        // A refused row ends the whole test here, since the settings would mean nothing after it.
        ASSERT_TRUE(resolveTextJob(c.format, c.documentFormat, c.job, c.defaults, job, error))
            << error;
        EXPECT_EQ(job.format, c.format);
        EXPECT_EQ(job.wide, c.wide);
        EXPECT_EQ(job.paper, c.paper);
        // Compared letter for letter: a charset named in the document format keeps its spelling,
        // "viscii", while the text/x-viscii type gives "VISCII".
        EXPECT_EQ(job.charset, c.charset);
    }
}

// Each row has a single wrong value and leaves the rest empty, so the second one passes the
// wide-mode check and is stopped at the paper.
TEST(ResolveTextJob, WrongChoicesAreRefused) {
    const struct {
        TextJobChoices job;
        const char* error;
    } cases[] = {
        {{"maybe", "", ""}, "Unknown wide mode \"maybe\""},
        {{"", "", "iso_a5_148x210mm"}, "Unsupported paper \"iso_a5_148x210mm\": A4 or Letter only"},
    };
    for (const auto& c : cases) {
        TextJob job;
        std::string error;
        EXPECT_FALSE(resolveTextJob(PrinterFormat::EpsonLq, "text/plain", c.job, {}, job, error));
        EXPECT_EQ(error, c.error);
    }
}

}  // namespace
}  // namespace glypho
