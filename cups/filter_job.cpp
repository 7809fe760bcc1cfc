// SPDX-License-Identifier: GPL-3.0-or-later
#include "cups/filter_job.h"

#include <cups/cups.h>
// The driver's options are PPD options, and a PPD driver's filter reads their marked choices
// through the PPD interface, which libcups marks deprecated.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
#include <cups/ppd.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string_view>

#include "base/paper.h"
#include "base/text_case.h"
#include "job/job_choices.h"

namespace glypho {
namespace {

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

std::string given(const char* value) {
    return value != nullptr ? value : "";
}

// The options for which libcups builds the PPD's cache of IPP names when it marks them; libcups
// 2.4 leaks a little in building it for a PPD with ColorModel and Resolution choices.
bool isCachedOption(std::string_view name) {
    for (std::string_view cached : {"media", "output-bin", "print-color-mode", "print-quality"})
        if (sameName(name, cached)) return true;
    return false;
}

// Marks the PageSize that the job's media names, as libcups would (a PPD page size, or the PWG
// name of A4 or Letter), unless the job names its PageSize itself.
void markMedia(ppd_file_t* ppd, const Options& options) {
    const char* media = options.get("media");
    if (media == nullptr || options.get("PageSize") != nullptr) return;
    std::string_view parts(media);
    while (!parts.empty()) {
        std::string part(parts.substr(0, parts.find(',')));
        parts.remove_prefix(std::min(parts.size(), part.size() + 1));
        std::optional<Paper> paper = paperNamed(part);
        if (ppdPageSize(ppd, part.c_str()) != nullptr)
            ppdMarkOption(ppd, "PageSize", part.c_str());
        else if (paper)
            ppdMarkOption(ppd, "PageSize", sheetOf(*paper).ppdName.data());
    }
}

// The job's options marked in the PPD. Of the options that need libcups's cache, a text job
// uses only the paper of media, which is marked here; the others say nothing to it.
void markJobOptions(ppd_file_t* ppd, const Options& options) {
    Options rest;
    for (int i = 0; i < options.count; ++i) {
        const cups_option_t& option = options.list[i];
        if (!isCachedOption(option.name))
            rest.count = cupsAddOption(option.name, option.value, rest.count, &rest.list);
    }
    markMedia(ppd, options);
    cupsMarkOptions(ppd, rest.count, rest.list);
}

// The raster page header of the PPD's marked choices.
bool interpretPpd(const Ppd& ppd, const Options& options, cups_page_header2_t& header,
                  std::string& error) {
    if (ppd == nullptr) {
        error = "The queue has no PPD to print a page by";
        return false;
    }
    if (cupsRasterInterpretPPD(&header, ppd.get(), options.count, options.list, nullptr) != 0) {
        error = std::string("The PPD makes no page: ") + cupsRasterErrorString();
        return false;
    }
    return true;
}

}  // namespace

FilterEnvironment filterEnvironment() {
    auto value = [](const char* name) { return given(std::getenv(name)); };
    return {value("PPD"), value("CONTENT_TYPE"), value("CHARSET")};
}

bool readFilterJob(int argc, const char* const* argv, const FilterEnvironment& environment,
                   TextJob& job, std::string& error, cups_page_header2_t* pageHeader) {
    if (argc != 6 && argc != 7) {
        // Only a person running the filter by hand miscounts its arguments, and then argv[0]
        // is the filter's own name (CUPS puts the queue's name there).
        std::string_view program = argc > 0 && argv[0] != nullptr ? argv[0] : "texttoglypho";
        program.remove_prefix(program.rfind('/') + 1);
        error = "Usage: " + std::string(program) + " job user title copies options [file]";
        return false;
    }
    char* end = nullptr;
    long copies = std::strtol(argv[4], &end, 10);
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
        ppdMarkDefaults(ppd.get());
        markJobOptions(ppd.get(), options);
    }
    if (pageHeader != nullptr && !interpretPpd(ppd, options, *pageHeader, error)) return false;

    // The scheduler passes neither the document format's charset nor the document's own in
    // CHARSET (that is the request's, UTF-8), so a job or a queue names it with GlyphoCharset,
    // whose default Auto finds it from the text; CHARSET counts only without a PPD. With a PPD,
    // the job's media or PageSize option has marked its PageSize.
    JobChoices fromEnvironment{.documentFormat = environment.contentType};
    JobChoices fromJob{.documentFormat = given(options.get("document-format")),
                       .format = given(options.get(kFormatOption)),
                       .wide = given(options.get(kWideOption)),
                       .charset = given(options.get(kCharsetOption))};
    if (ppd == nullptr) {
        const char* paper = options.get("PageSize");
        fromJob.paper = given(paper != nullptr ? paper : options.get("media"));
    }
    JobChoices fromQueue{.format = given(markedChoice(ppd, kFormatOption)),
                         .wide = given(markedChoice(ppd, kWideOption)),
                         .paper = given(markedChoice(ppd, "PageSize")),
                         .charset = given(markedChoice(ppd, kCharsetOption))};
    JobChoices fromServer{.charset = environment.charset};
    const JobChoices sources[] = {fromEnvironment, fromJob, fromQueue, fromServer};
    return resolveTextJob(sources, job, error);
}

}  // namespace glypho

#pragma GCC diagnostic pop
