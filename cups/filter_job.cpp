// SPDX-License-Identifier: GPL-3.0-or-later
#include "cups/filter_job.h"

#include <cups/cups.h>
// The driver's options are PPD options, and a PPD driver's filter reads their marked choices
// through the PPD interface, which libcups marks deprecated.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
#include <cups/ppd.h>

#include <cstdlib>
#include <memory>
#include <string_view>

#include "options/command_line.h"
#include "text/text_preparation.h"

namespace glypho {
namespace {

// Turns a CUPS filter's arguments and environment into the settings of one text job. readFilterJob
// parses the option string, opens and marks the PPD if one is named, then looks for the format and
// wide mode in the job's options first and the marked choices second. Small converters compare
// each value in upper case and return false for one they don't know, which refuses the job with a
// message. The charset is settled last and can't fail here. The strings looked up belong to the
// option list or the PPD, so both live until readFilterJob returns.
bool formatFromChoice(std::string_view choice, PrinterFormat& format) {
    const struct {
        const char* name;
        PrinterFormat format;
    } names[] = {
        {"EPSONLX", PrinterFormat::EpsonLx},
        {"EPSONLQ", PrinterFormat::EpsonLq},
        {"IBMPRO", PrinterFormat::IbmPro},
        {"HPLASER", PrinterFormat::HpLaser},
    };
    for (const auto& n : names) {
        if (upperCased(choice) == n.name) {
            format = n.format;
            return true;
        }
    }
    return false;
}

bool wideFromChoice(std::string_view choice, bool& wide) {
    std::string value = upperCased(choice);
    if (value == "TRUE" || value == "YES" || value == "ON") {
        wide = true;
    } else if (value == "FALSE" || value == "NO" || value == "OFF") {
        wide = false;
    } else {
        return false;
    }
    return true;
}

// A4 and Letter by their PPD names, and by the media names of IPP.
bool paperFromChoice(std::string_view choice, PaperSize& paper) {
    std::string value = upperCased(choice);
    if (value == "A4" || value == "ISO_A4_210X297MM") {
        paper = PaperSize::A4;
    } else if (value == "LETTER" || value == "NA_LETTER_8.5X11IN") {
        paper = PaperSize::Letter;
    } else {
        return false;
    }
    return true;
}

// unique_ptr skips its deleter for null, so a PPD that is absent or didn't open needs no check
// here.
struct PpdCloser {
    void operator()(ppd_file_t* ppd) const { ppdClose(ppd); }
};
using Ppd = std::unique_ptr<ppd_file_t, PpdCloser>;

// Owns the list that cupsParseOptions allocates and frees it on every return path. It must not be
// copied, as two owners would free the same list.
struct Options {
    int count = 0;
    cups_option_t* list = nullptr;
    ~Options() { cupsFreeOptions(count, list); }
    const char* get(const char* name) const { return cupsGetOption(name, count, list); }
};

// Null stands for no PPD, an option the PPD lacks, or one with nothing marked; callers treat the
// three alike.
const char* markedChoice(const Ppd& ppd, const char* option) {
    if (ppd == nullptr) return nullptr;
    ppd_choice_t* choice = ppdFindMarkedChoice(ppd.get(), option);
    return choice != nullptr ? choice->choice : nullptr;
}

// Returns a copy, so the name outlives the options and the PPD it may come from.
std::string jobCharset(const Options& options, const Ppd& ppd,
                       const FilterEnvironment& environment) {
    if (environment.contentType == kVisciiType) return "VISCII";
    if (const char* format = options.get("document-format")) {
        if (mediaTypeOf(format) == kVisciiType) return "VISCII";
        std::string charset = charsetOf(format);
        if (!charset.empty()) return charset;
    }
    // The scheduler passes neither the document format's charset nor the document's own in
    // CHARSET (that is the request's, UTF-8), so a job or a queue names it with GlyphoCharset.
    const char* chosen = options.get(kCharsetOption);
    if (chosen == nullptr) chosen = markedChoice(ppd, kCharsetOption);
    // A job that says Auto goes on to CHARSET even if the PPD's default names a charset, because
    // the marked choice is read only when the job names none.
    if (chosen != nullptr && upperCased(chosen) != "AUTO") return chosen;
    if (!environment.charset.empty()) return environment.charset;
    return std::string(kDefaultCharset);
}

}  // namespace

// On false, job may be partly filled, for instance with copies and format, so the caller must not
// print from it.
bool readFilterJob(int argc, const char* const* argv, const FilterEnvironment& environment,
                   TextJob& job, std::string& error) {
    if (argc != 6 && argc != 7) {
        error = "Usage: texttoglypho job user title copies options [file]";
        return false;
    }
    char* end = nullptr;
    long copies = std::strtol(argv[4], &end, 10);
    // Refuses text without digits, trailing characters as in "2x", and counts outside 1 to 9999;
    // the upper bound also keeps the cast to int from losing anything.
    if (end == argv[4] || *end != '\0' || copies < 1 || copies > 9999) {
        error = "Wrong number of copies \"" + std::string(argv[4]) + "\"";
        return false;
    }
    job.copies = static_cast<int>(copies);
    job.inputPath = argc == 7 ? argv[6] : "";

    Options options;
    options.count = cupsParseOptions(argv[5], 0, &options.list);
    Ppd ppd(environment.ppdPath.empty() ? nullptr : ppdOpenFile(environment.ppdPath.c_str()));
    if (ppd != nullptr) {
        // The defaults must be marked before the job's options, which then replace them; the other
        // way round the defaults would win.
        ppdMarkDefaults(ppd.get());
        cupsMarkOptions(ppd.get(), options.count, options.list);
    }

    const char* format = options.get(kFormatOption);
    if (format == nullptr) format = markedChoice(ppd, kFormatOption);
    if (format == nullptr) {
        error = "No printer format: the queue's PPD or the job's GlyphoFormat option names one";
        return false;
    }
    if (!formatFromChoice(format, job.format)) {
        error = "Unknown printer format \"" + std::string(format) + "\"";
        return false;
    }

    const char* wide = options.get(kWideOption);
    if (wide == nullptr) wide = markedChoice(ppd, kWideOption);
    // Naming no wide mode is no error: job.wide then keeps the value it came with.
    if (wide != nullptr && !wideFromChoice(wide, job.wide)) {
        error = "Unknown wide mode \"" + std::string(wide) + "\"";
        return false;
    }

    // With a PPD, libcups has marked PageSize from the job's media or PageSize option.
    const char* paper = markedChoice(ppd, "PageSize");
    // Without a PPD nothing has translated media into PageSize, so both options are read as given,
    // PageSize first.
    if (ppd == nullptr) {
        paper = options.get("PageSize");
        if (paper == nullptr) paper = options.get("media");
    }
    if (paper != nullptr && !paperFromChoice(paper, job.paper)) {
        error = "Unknown page size \"" + std::string(paper) + "\": glypho prints on A4 or Letter";
        return false;
    }

    job.charset = jobCharset(options, ppd, environment);
    return true;
}

}  // namespace glypho

#pragma GCC diagnostic pop
