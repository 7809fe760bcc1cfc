// SPDX-License-Identifier: GPL-3.0-or-later
#include "job/job_choices.h"

#include <gtest/gtest.h>

#include <vector>

namespace glypho {
namespace {

// Resolves sources that are expected to succeed. EXPECT_TRUE does not stop the test, so after a
// refusal the reason is printed and the caller goes on to compare a job that may be only partly
// filled.
TextJob resolved(const std::vector<JobChoices>& sources) {
    TextJob job;
    std::string error;
    EXPECT_TRUE(resolveTextJob(sources, job, error)) << error;
    return job;
}

// Every spelling that the CUPS filter (PPD choices, job options) and the printer application
// (IPP attributes, PWG media names) hand over.
TEST(ResolveTextJob, EverySpellingOfEitherFrontEnd) {
    // Each row is a single source, so what it leaves out comes from the defaults: a row with only
    // a format expects A4 and not wide. The IBMPRO and HPLASER rows ask for wide mode and expect
    // false, because the word is accepted but those formats do not have the mode.
    const struct {
        JobChoices choices;
        PrinterFormat format;
        bool wide;
        Paper paper;
    } cases[] = {
        {{.format = "EPSONLQ"}, PrinterFormat::EpsonLq, false, Paper::A4},
        {{.format = "epsonlx", .wide = "True"}, PrinterFormat::EpsonLx, true, Paper::A4},
        {{.format = "IBMPRO"}, PrinterFormat::IbmPro, false, Paper::A4},
        {{.format = "HpLaser"}, PrinterFormat::HpLaser, false, Paper::A4},
        {{.format = "EPSONLQ", .wide = "TRUE"}, PrinterFormat::EpsonLq, true, Paper::A4},
        {{.format = "EPSONLQ", .wide = "YES"}, PrinterFormat::EpsonLq, true, Paper::A4},
        {{.format = "EPSONLQ", .wide = "ON"}, PrinterFormat::EpsonLq, true, Paper::A4},
        {{.format = "EPSONLQ", .wide = "true"}, PrinterFormat::EpsonLq, true, Paper::A4},
        {{.format = "EPSONLQ", .wide = "false"}, PrinterFormat::EpsonLq, false, Paper::A4},
        {{.format = "EPSONLQ", .wide = "No"}, PrinterFormat::EpsonLq, false, Paper::A4},
        {{.format = "EPSONLQ", .wide = "off"}, PrinterFormat::EpsonLq, false, Paper::A4},
        {{.format = "IBMPRO", .wide = "true"}, PrinterFormat::IbmPro, false, Paper::A4},
        {{.format = "HPLASER", .wide = "yes"}, PrinterFormat::HpLaser, false, Paper::A4},
        {{.format = "EPSONLQ", .paper = "A4"}, PrinterFormat::EpsonLq, false, Paper::A4},
        {{.format = "EPSONLQ", .paper = "Letter"}, PrinterFormat::EpsonLq, false, Paper::Letter},
        {{.format = "EPSONLQ", .paper = "iso_a4_210x297mm"},
         PrinterFormat::EpsonLq,
         false,
         Paper::A4},
        {{.format = "EPSONLQ", .paper = "ISO_A4_210X297MM"},
         PrinterFormat::EpsonLq,
         false,
         Paper::A4},
        {{.format = "EPSONLQ", .paper = "na_letter_8.5x11in"},
         PrinterFormat::EpsonLq,
         false,
         Paper::Letter},
        {{.format = "EPSONLQ", .paper = "NA_LETTER_8.5X11IN"},
         PrinterFormat::EpsonLq,
         false,
         Paper::Letter},
    };
    for (const auto& c : cases) {
        // Names the row in a failure message, since all rows share the same three checks.
        SCOPED_TRACE(c.choices.format + " wide=" + c.choices.wide + " paper=" + c.choices.paper);
        TextJob job = resolved({c.choices});
        EXPECT_EQ(job.format, c.format);
        EXPECT_EQ(job.wide, c.wide);
        EXPECT_EQ(job.paper, c.paper);
    }
}

// Each setting is looked up on its own, so one job can mix sources. The first source gives only
// wide, and its "false" counts as said: it beats the "true" after it, where an empty text would
// have been passed over. Format and paper then come from the second source, ahead of HPLASER and
// A4 in the third.
TEST(ResolveTextJob, TheFirstSourceThatSaysSomethingWins) {
    TextJob job = resolved({{.wide = "false"},
                            {.format = "EPSONLX", .wide = "true", .paper = "Letter"},
                            {.format = "HPLASER", .paper = "A4"}});
    EXPECT_EQ(job.format, PrinterFormat::EpsonLx);
    EXPECT_FALSE(job.wide);
    EXPECT_EQ(job.paper, Paper::Letter);
}

TEST(ResolveTextJob, CharsetOfTheDocumentFormatThenTheChoices) {
    // The rows check the order of the sources and also the name that comes out: "vni" becomes VNI
    // and "windows-1258" becomes CP1258, while "tcvn" stays in lower case as given. The row with
    // {{}} is one source that says nothing, not an empty list.
    const struct {
        const char* what;
        std::vector<JobChoices> sources;
        const char* charset;
    } cases[] = {
        {"nothing said: found from the text", {{}}, "Auto"},
        {"VISCII text", {{.documentFormat = "text/x-viscii", .charset = "utf-8"}}, "VISCII"},
        {"VISCII text, a later charset choice",
         {{.documentFormat = "text/x-viscii"}, {.charset = "CP1258"}},
         "VISCII"},
        {"VISCII named by the document format",
         {{.documentFormat = "text/plain;charset=viscii", .charset = "utf-8"}},
         "VISCII"},
        {"the document format's charset, quoted, by its alias",
         {{.charset = "tcvn5712-1"}, {.documentFormat = "text/plain; charset=\"windows-1258\""}},
         "CP1258"},
        {"the first source's charset",
         {{.charset = "tcvn5712-1"}, {.charset = "cp1258"}},
         "TCVN5712-1"},
        {"Auto is a choice like any other",
         {{.charset = "auto"}, {.charset = "iso-8859-1"}},
         "Auto"},
        {"glypho's own charsets", {{.charset = "vni"}}, "VNI"},
        {"an offered charset in any case", {{.charset = "Cp1258"}}, "CP1258"},
        {"any other iconv name as given", {{.charset = "tcvn"}}, "tcvn"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A copy, because the rows are const and a format has to be added.
        std::vector<JobChoices> sources = c.sources;
        // Without a format the job would be refused before its charset is looked at. The last
        // source takes it, so each row needs at least one source; where it sits does not matter to
        // the charset.
        sources.back().format = "EPSONLQ";
        EXPECT_EQ(resolved(sources).charset, c.charset);
    }
}

// Each row has one wrong or absent choice, and the settings checked before it are valid or left
// out, so the error can only come from the check it is meant for. The first row says nothing at
// all and stops at the format. "TEXT" is refused like any unknown name, although PrinterFormat has
// a Text value.
TEST(ResolveTextJob, WrongChoicesAreRefused) {
    const struct {
        JobChoices choices;
        const char* error;
    } cases[] = {
        {{}, "No printer format: neither the job nor the printer names one"},
        {{.format = "EPSONFX"}, "Unknown printer format \"EPSONFX\""},
        {{.format = "TEXT"}, "Unknown printer format \"TEXT\""},
        {{.format = "EPSONLQ", .wide = "maybe"}, "Unknown wide mode \"maybe\""},
        {{.format = "EPSONLQ", .paper = "iso_a5_148x210mm"},
         "Unknown paper \"iso_a5_148x210mm\": glypho prints on A4 or Letter"},
        {{.format = "EPSONLQ", .paper = "Legal"},
         "Unknown paper \"Legal\": glypho prints on A4 or Letter"},
    };
    for (const auto& c : cases) {
        // A new job and error for each row, so that no message left by the row before can pass for
        // this one's.
        TextJob job;
        std::string error;
        const JobChoices sources[] = {c.choices};
        EXPECT_FALSE(resolveTextJob(sources, job, error));
        // The whole text is compared, including the refused name in quotes, which must come back
        // spelled as the source gave it.
        EXPECT_EQ(error, c.error);
    }
}

}  // namespace
}  // namespace glypho
