// SPDX-License-Identifier: GPL-3.0-or-later
#include "cups/filter_job.h"

#include <gtest/gtest.h>

#include <vector>

namespace glypho {
namespace {

// Checks how readFilterJob turns a filter's arguments, environment and PPD into a TextJob or an
// error message. Each test builds its command line and passes it to read(), and the table-driven
// ones name the failing case in their messages. Cases with kLqPpd open a real PPD in
// GLYPHO_PPD_DIR, so their expected values rest on that file's defaults as well as on the code
// under test.
const std::string kLqPpd = std::string(GLYPHO_PPD_DIR) + "/glyepslq.ppd";

// On a refusal job may be partly filled: readFilterJob stores copies and inputPath before it
// resolves the options.
struct Outcome {
    bool ok;
    TextJob job;
    std::string error;
};

// The length of argv becomes argc, so a case tests the argument count simply by listing fewer
// strings. No page header is asked for, so a missing PPD is not an error in itself here.
Outcome read(std::vector<const char*> argv, std::string ppd, std::string contentType = "",
             std::string charset = "") {
    FilterEnvironment environment{std::move(ppd), std::move(contentType), std::move(charset)};
    Outcome outcome;
    outcome.ok = readFilterJob(static_cast<int>(argv.size()), argv.data(), environment, outcome.job,
                               outcome.error);
    return outcome;
}

// With the PPD, media=Letter reaches job.paper only by marking PageSize; without one, the media
// name is passed on as the paper itself. The hplaser case shows that the job's format beats the
// PPD's and that its letter case does not matter.
TEST(FilterJob, SettingsFromTheJobThenThePpd) {
    const struct {
        const char* what;
        const char* options;
        std::string ppd;
        PrinterFormat format;
        bool wide;
        Paper paper;
    } cases[] = {
        {"the PPD's defaults", "", kLqPpd, PrinterFormat::EpsonLq, false, Paper::A4},
        {"marked choices", "GlyphoWide=True media=Letter", kLqPpd, PrinterFormat::EpsonLq, true,
         Paper::Letter},
        {"PageSize", "PageSize=Letter", kLqPpd, PrinterFormat::EpsonLq, false, Paper::Letter},
        {"the job's format first", "GlyphoFormat=hplaser", kLqPpd, PrinterFormat::HpLaser, false,
         Paper::A4},
        {"no PPD", "GlyphoFormat=EPSONLX GlyphoWide=yes media=na_letter_8.5x11in", "",
         PrinterFormat::EpsonLx, true, Paper::Letter},
    };
    for (const auto& c : cases) {
        Outcome outcome = read({"texttoglypho", "1", "user", "title", "1", c.options}, c.ppd);
        // Stops the whole test at the first refused case, since the settings of a refused job mean
        // nothing.
        ASSERT_TRUE(outcome.ok) << c.what << ": " << outcome.error;
        EXPECT_EQ(outcome.job.format, c.format) << c.what;
        EXPECT_EQ(outcome.job.wide, c.wide) << c.what;
        EXPECT_EQ(outcome.job.paper, c.paper) << c.what;
    }
}

// The seventh argument is the input file. The path need not exist, because readFilterJob stores it
// without opening it.
TEST(FilterJob, CopiesAndInput) {
    Outcome outcome = read({"texttoglypho", "1", "user", "title", "3", "", "/spool/d1"}, kLqPpd);
    ASSERT_TRUE(outcome.ok);
    EXPECT_EQ(outcome.job.copies, 3);
    EXPECT_EQ(outcome.job.inputPath, "/spool/d1");
    // With six arguments inputPath stays empty, which stands for standard input.
    outcome = read({"texttoglypho", "1", "user", "title", "1", ""}, kLqPpd);
    EXPECT_EQ(outcome.job.inputPath, "");
}

// The argument count is checked first, then the copies, so those cases fail before any option is
// looked at. "0" parses but is below 1, while "2x" fails because strtol stops at the x. The Legal
// case has no PPD because only then does media reach the job as a paper name.
TEST(FilterJob, WrongSettingsAreRefused) {
    const struct {
        std::vector<const char*> argv;
        std::string ppd;
        std::string error;
    } cases[] = {
        {{"texttoglypho", "1", "user", "title", "1"},
         kLqPpd,
         "Usage: texttoglypho job user title copies options [file]"},
        {{"/usr/lib/cups/filter/pdftoglypho", "1"},
         kLqPpd,
         "Usage: pdftoglypho job user title copies options [file]"},
        {{"texttoglypho", "1", "user", "title", "0", ""}, kLqPpd, "Wrong number of copies \"0\""},
        {{"texttoglypho", "1", "user", "title", "2x", ""}, kLqPpd, "Wrong number of copies \"2x\""},
        {{"texttoglypho", "1", "user", "title", "1", "GlyphoFormat=EPSONFX"},
         kLqPpd,
         "Unknown printer format \"EPSONFX\""},
        {{"texttoglypho", "1", "user", "title", "1", ""},
         "",
         "No printer format: neither the job nor the printer names one"},
        {{"texttoglypho", "1", "user", "title", "1", "GlyphoWide=maybe"},
         kLqPpd,
         "Unknown wide mode \"maybe\""},
        {{"texttoglypho", "1", "user", "title", "1", "GlyphoFormat=HPLASER media=Legal"},
         "",
         "Unknown paper \"Legal\": glypho prints on A4 or Letter"},
    };
    for (const auto& c : cases) {
        Outcome outcome = read(c.argv, c.ppd);
        EXPECT_FALSE(outcome.ok) << c.error;
        // The text is compared exactly, so a reworded message in the code has to be changed here
        // too.
        EXPECT_EQ(outcome.error, c.error);
    }
}

// The content type from the environment is the first source, so text/x-viscii wins even over
// GlyphoCharset=CP1258. A charset in document-format comes next, then GlyphoCharset, then the
// queue's choice.
TEST(FilterJob, CharsetPrecedence) {
    const struct {
        const char* options;
        const char* contentType;
        const char* charset;
        const char* expected;
    } cases[] = {
        {"", "text/plain", "", "Auto"},
        // CHARSET is the request's charset, not the document's: the queue's Auto comes first.
        {"", "text/plain", "iso-8859-1", "Auto"},
        {"document-format=text/plain;charset=cp1258", "text/plain", "utf-8", "CP1258"},
        {"", "text/x-viscii", "utf-8", "VISCII"},
        {"document-format=text/x-viscii", "text/plain", "utf-8", "VISCII"},
        {"GlyphoCharset=CP1258", "text/plain", "utf-8", "CP1258"},
        {"GlyphoCharset=tcvn", "text/plain", "utf-8", "tcvn"},
        {"GlyphoCharset=Auto", "text/plain", "iso-8859-1", "Auto"},
        {"GlyphoCharset=viqr", "text/plain", "utf-8", "VIQR"},
        {"document-format=text/plain;charset=cp1258 GlyphoCharset=VISCII", "text/plain", "",
         "CP1258"},
        {"GlyphoCharset=CP1258", "text/x-viscii", "", "VISCII"},
        // An empty name says nothing: the queue's choice, Auto.
        {"GlyphoCharset=", "text/plain", "", "Auto"},
        {"GlyphoCharset=", "text/plain", "iso-8859-1", "Auto"},
    };
    for (const auto& c : cases) {
        Outcome outcome = read({"texttoglypho", "1", "user", "title", "1", c.options}, kLqPpd,
                               c.contentType, c.charset);
        ASSERT_TRUE(outcome.ok);
        EXPECT_EQ(outcome.job.charset, c.expected) << c.options << " " << c.contentType;
    }
}

}  // namespace
}  // namespace glypho
