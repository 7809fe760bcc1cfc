// SPDX-License-Identifier: GPL-3.0-or-later
#include "printer_app/text_filter.h"

#include <memory>

#include "printer_app/library_run.h"
#include "printer_app/printer_drivers.h"
#include "text/text_preparation.h"

namespace glypho {
namespace {

// Turns a server job into a TextJob and prints it. filterTextJob gathers the job's choices and the
// printer's defaults as text, resolveTextJob merges them into settings without touching PAPPL, and
// the prepared document is then printed inside a LibraryRun. An empty string means "not given"
// throughout, which is how a default gets its turn.
const std::string& firstGiven(const std::string& jobValue, const std::string& defaultValue) {
    return jobValue.empty() ? defaultValue : jobValue;
}

// A boolean comes out as "true" or "false", the words resolveTextJob compares with. Text beyond
// 255 bytes is cut.
std::string attributeText(ipp_attribute_t* attribute) {
    if (attribute == nullptr) return {};
    char text[256];
    ippAttributeString(attribute, text, sizeof text);
    return text;
}

struct IppDeleter {
    void operator()(ipp_t* ipp) const { ippDelete(ipp); }
};

// The job's own choices: its vendor attributes and the paper the server resolved for it (the
// job's media, else the printer's default media).
TextJobChoices choicesOfJob(pappl_job_t* job, int& copies) {
    TextJobChoices choices;
    choices.wide = attributeText(papplJobGetAttribute(job, kWideAttribute));
    choices.charset = attributeText(papplJobGetAttribute(job, kCharsetAttribute));
    // copies is left alone when no options come back, so the caller must set it beforehand. The
    // paper name is copied into choices before the options are deleted.
    pappl_pr_options_t* options = papplJobCreatePrintOptions(job, 0, false);
    if (options != nullptr) {
        choices.media = options->media.size_name;
        copies = options->copies > 0 ? options->copies : 1;
        papplJobDeletePrintOptions(options);
    }
    return choices;
}

// The printer's defaults of the vendor attributes, as the web interface or Set-Printer-Attributes
// left them. The server does not apply them to jobs by itself.
TextJobChoices defaultsOfPrinter(pappl_printer_t* printer) {
    TextJobChoices defaults;
    // The attributes returned belong to the caller, so the pointer frees them on each way out.
    std::unique_ptr<ipp_t, IppDeleter> attributes(papplPrinterGetDriverAttributes(printer));
    if (attributes == nullptr) return defaults;
    defaults.wide =
        attributeText(ippFindAttribute(attributes.get(), "glypho-wide-default", IPP_TAG_ZERO));
    defaults.charset =
        attributeText(ippFindAttribute(attributes.get(), "glypho-charset-default", IPP_TAG_ZERO));
    // media stays empty here, because the job's paper has already fallen back to the printer's.
    return defaults;
}

void fail(pappl_job_t* job, const std::string& reason) {
    // The reason can quote a value from the job, so it goes through "%s" and a percent sign in it
    // is not read as a format.
    papplLogJob(job, PAPPL_LOGLEVEL_ERROR, "%s", reason.c_str());
    papplJobSetMessage(job, "%s", reason.c_str());
}

}  // namespace

bool resolveTextJob(PrinterFormat format, std::string_view documentFormat,
                    const TextJobChoices& job, const TextJobChoices& printerDefaults,
                    TextJob& result, std::string& error) {
    result.format = format;

    // Only an empty value falls through to the default, so a job's "false" overrides a printer's
    // "true".
    const std::string& wide = firstGiven(job.wide, printerDefaults.wide);
    if (wide.empty() || wide == "false") {
        result.wide = false;
    } else if (wide == "true") {
        // "true" on the other formats is no error: the job prints at normal width.
        result.wide = format == PrinterFormat::EpsonLq || format == PrinterFormat::EpsonLx;
    } else {
        error = "Unknown wide mode \"" + wide + "\"";
        return false;
    }

    const std::string& media = firstGiven(job.media, printerDefaults.media);
    if (media.empty() || media == "iso_a4_210x297mm") {
        result.paper = PaperSize::A4;
    } else if (media == "na_letter_8.5x11in") {
        result.paper = PaperSize::Letter;
    } else {
        error = "Unsupported paper \"" + media + "\": A4 or Letter only";
        return false;
    }

    std::string declared = charsetOf(documentFormat);
    // Tested before the declared charset, so the VISCII type wins even over a charset parameter.
    if (mediaTypeOf(documentFormat) == kVisciiType) {
        result.charset = "VISCII";
    } else if (!declared.empty()) {
        result.charset = declared;
    } else {
        const std::string& charset = firstGiven(job.charset, printerDefaults.charset);
        result.charset = charset.empty() ? std::string(kDefaultCharset) : charset;
    }
    return true;
}

bool filterTextJob(pappl_job_t* job, pappl_device_t* device, void*) {
    pappl_printer_t* printer = papplJobGetPrinter(job);
    PrinterFormat format = formatOfDriver(papplPrinterGetDriverName(printer));
    int copies = 1;
    TextJobChoices choices = choicesOfJob(job, copies);
    TextJob text;
    std::string error;
    if (!resolveTextJob(format, papplJobGetFormat(job), choices, defaultsOfPrinter(printer), text,
                        error)) {
        fail(job, error);
        return false;
    }
    // resolveTextJob leaves the copies and the input path alone, so they are filled in here.
    text.copies = copies;
    text.inputPath = papplJobGetFilename(job);

    JobDocument document(text.inputPath, text.charset,
                         pageLayoutFor(text.format, text.wide, text.paper));
    // Opened before the run starts, so a document that cannot be opened fails the job before
    // printTextJob is called.
    if (!document.open(error)) {
        fail(job, error);
        return false;
    }
    papplLogJob(job, PAPPL_LOGLEVEL_INFO, "%s", describeTextJob(text).c_str());

    LibraryRun run(job, device, &document);
    if (!run.run([&] { printTextJob(text, document); })) return false;
    // Asked only after printing; replaced characters give a warning and the job still succeeds.
    std::string warning = describeReplacements(document.replaced());
    if (!warning.empty()) papplLogJob(job, PAPPL_LOGLEVEL_WARN, "%s", warning.c_str());
    return true;
}

}  // namespace glypho
