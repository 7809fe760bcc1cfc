// SPDX-License-Identifier: GPL-3.0-or-later
#include "job/job_choices.h"

#include "base/charset_names.h"
#include "base/format_names.h"
#include "base/text_case.h"

namespace glypho {
namespace {

using Field = std::string JobChoices::*;

// The first source's value of a field; empty when none gives it.
std::string_view firstGiven(std::span<const JobChoices> sources, Field field) {
    // The view returned points into the sources' own strings, so it holds only as long as they do.
    for (const JobChoices& source : sources)
        if (!(source.*field).empty()) return source.*field;
    return {};
}

// The charset a document format implies: VISCII for VISCII text, else its charset parameter.
std::string impliedCharset(std::string_view documentFormat) {
    if (mediaTypeOf(documentFormat) == kVisciiType) return std::string(kVisciiCharset);
    return charsetOf(documentFormat);
}

// Two passes, so a document format in a later source still beats a charset choice in the first:
// with "tcvn5712-1" chosen first and windows-1258 in the second source's document format, the job
// gets CP1258.
std::string charsetOfJob(std::span<const JobChoices> sources) {
    for (const JobChoices& source : sources) {
        std::string implied = impliedCharset(source.documentFormat);
        if (!implied.empty()) return charsetNamed(implied);
    }
    for (const JobChoices& source : sources)
        if (!source.charset.empty()) return charsetNamed(source.charset);
    return std::string(kDefaultCharset);
}

// Wide mode of a choice as PPDs (True, Yes, On) and IPP (true, false) write it; no choice is
// not wide.
bool wideOf(std::string_view choice, bool& wide) {
    // The empty word at the end lets a job without a wide choice through as not wide; without it
    // resolveTextJob would refuse that job. An unknown word leaves wide untouched.
    for (std::string_view word : {"TRUE", "YES", "ON", "FALSE", "NO", "OFF", ""}) {
        if (sameName(choice, word)) {
            wide = word == "TRUE" || word == "YES" || word == "ON";
            return true;
        }
    }
    return false;
}

}  // namespace

std::string_view mediaTypeOf(std::string_view documentFormat) {
    std::string_view type = documentFormat.substr(0, documentFormat.find(';'));
    while (!type.empty() && type.back() == ' ') type.remove_suffix(1);
    return type;
}

std::string charsetOf(std::string_view documentFormat) {
    // The position found in the upper-cased copy is used on the original text, so the value keeps
    // its own case. In text/plain; charset="windows-1258" the match is at 12 and the value starts
    // at 20, after the 8 characters of CHARSET=.
    std::size_t at = upperCased(documentFormat).find("CHARSET=");
    if (at == std::string_view::npos) return {};
    std::string_view value = documentFormat.substr(at + 8);
    value = value.substr(0, value.find(';'));
    // The size check keeps a lone quote from counting as both the opening and the closing one.
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
        value = value.substr(1, value.size() - 2);
    return std::string(value);
}

// Fills job field by field in the order checked, so after a false return it may be partly set. The
// error is written only on failure.
bool resolveTextJob(std::span<const JobChoices> sources, TextJob& job, std::string& error) {
    std::string_view format = firstGiven(sources, &JobChoices::format);
    if (format.empty()) {
        error = "No printer format: neither the job nor the printer names one";
        return false;
    }
    job.format = printerFormatNamed(format);
    if (job.format == PrinterFormat::None) {
        error = "Unknown printer format \"" + std::string(format) + "\"";
        return false;
    }

    std::string_view wide = firstGiven(sources, &JobChoices::wide);
    if (!wideOf(wide, job.wide)) {
        error = "Unknown wide mode \"" + std::string(wide) + "\"";
        return false;
    }
    // Done after the word is checked, so an unknown word is refused on every format, while a valid
    // "true" on IBMPRO just becomes not wide.
    job.wide = job.wide && hasWideMode(job.format);

    std::string_view paper = firstGiven(sources, &JobChoices::paper);
    std::optional<Paper> named = paper.empty() ? Paper::A4 : paperNamed(paper);
    if (!named) {
        error = "Unknown paper \"" + std::string(paper) + "\": glypho prints on A4 or Letter";
        return false;
    }
    job.paper = *named;

    job.charset = charsetOfJob(sources);
    return true;
}

}  // namespace glypho
