// SPDX-License-Identifier: GPL-3.0-or-later
#include "printer_app/text_filter.h"

#include <memory>

#include "base/format_names.h"
#include "job/job_choices.h"
#include "printer_app/library_run.h"
#include "printer_app/printer_drivers.h"

namespace glypho {
namespace {

std::string attributeText(ipp_attribute_t* attribute) {
    if (attribute == nullptr) return {};
    char text[256];
    ippAttributeString(attribute, text, sizeof text);
    return text;
}

struct IppDeleter {
    void operator()(ipp_t* ipp) const { ippDelete(ipp); }
};

// The job's own choices: its document format, its vendor attributes and the paper the server
// resolved for it (the job's media, else the printer's default media).
JobChoices choicesOfJob(pappl_job_t* job, int& copies) {
    JobChoices choices;
    choices.documentFormat = papplJobGetFormat(job);
    choices.wide = attributeText(papplJobGetAttribute(job, kWideAttribute));
    choices.charset = attributeText(papplJobGetAttribute(job, kCharsetAttribute));
    pappl_pr_options_t* options = papplJobCreatePrintOptions(job, 0, false);
    if (options != nullptr) {
        choices.paper = options->media.size_name;
        copies = options->copies > 0 ? options->copies : 1;
        papplJobDeletePrintOptions(options);
    }
    return choices;
}

// The printer's format and its defaults of the vendor attributes, as the web interface or
// Set-Printer-Attributes left them. The server does not apply them to jobs by itself.
JobChoices choicesOfPrinter(pappl_printer_t* printer) {
    JobChoices defaults;
    defaults.format = formatName(formatOfDriver(papplPrinterGetDriverName(printer)));
    std::unique_ptr<ipp_t, IppDeleter> attributes(papplPrinterGetDriverAttributes(printer));
    if (attributes == nullptr) return defaults;
    defaults.wide =
        attributeText(ippFindAttribute(attributes.get(), "glypho-wide-default", IPP_TAG_ZERO));
    defaults.charset =
        attributeText(ippFindAttribute(attributes.get(), "glypho-charset-default", IPP_TAG_ZERO));
    return defaults;
}

void fail(pappl_job_t* job, const std::string& reason) {
    papplLogJob(job, PAPPL_LOGLEVEL_ERROR, "%s", reason.c_str());
    papplJobSetMessage(job, "%s", reason.c_str());
}

}  // namespace

bool filterTextJob(pappl_job_t* job, pappl_device_t* device, void*) {
    int copies = 1;
    const JobChoices sources[] = {choicesOfJob(job, copies),
                                  choicesOfPrinter(papplJobGetPrinter(job))};
    TextJob text;
    std::string error;
    if (!resolveTextJob(sources, text, error)) {
        fail(job, error);
        return false;
    }
    text.copies = copies;
    text.inputPath = papplJobGetFilename(job);

    JobDocument document(text.inputPath, text.charset,
                         pageLayoutFor(text.format, text.wide, text.paper));
    if (!document.open(error)) {
        fail(job, error);
        return false;
    }
    papplLogJob(job, PAPPL_LOGLEVEL_INFO, "%s", describeTextJob(text).c_str());

    LibraryRun run(job, device, &document);
    if (!run.run([&] { printTextJob(text, document); })) return false;
    std::string warning = describeReplacements(document.replaced());
    if (!warning.empty()) papplLogJob(job, PAPPL_LOGLEVEL_WARN, "%s", warning.c_str());
    return true;
}

}  // namespace glypho
