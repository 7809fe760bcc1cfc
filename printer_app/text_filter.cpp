// SPDX-License-Identifier: GPL-3.0-or-later
#include "printer_app/text_filter.h"

#include <memory>

#include "base/charset_names.h"
#include "base/format_names.h"
#include "job/job_choices.h"
#include "printer_app/job_io.h"
#include "printer_app/printer_delivery.h"
#include "printer_app/printer_drivers.h"
#include "printer_app/printer_format.h"

namespace glypho {
namespace {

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
    defaults.format = formatName(formatOfPrinter(printer));
    std::unique_ptr<ipp_t, IppDeleter> attributes(papplPrinterGetDriverAttributes(printer));
    if (attributes == nullptr) return defaults;
    defaults.wide =
        attributeText(ippFindAttribute(attributes.get(), "glypho-wide-default", IPP_TAG_ZERO));
    defaults.charset =
        attributeText(ippFindAttribute(attributes.get(), "glypho-charset-default", IPP_TAG_ZERO));
    return defaults;
}

}  // namespace

const std::vector<std::string>& textTypesWithCharset() {
    static const std::vector<std::string> types = [] {
        std::vector<std::string> made;
        for (const OfferedCharset& charset : kOfferedCharsets) {
            if (charset.name == kAutoCharset) continue;  // a choice, not a charset a text is in
            made.push_back("text/plain;charset=" + std::string(charset.keyword));
            if (!charset.alias.empty())
                made.push_back("text/plain;charset=" + std::string(charset.alias));
        }
        return made;
    }();
    return types;
}

bool filterTextJob(pappl_job_t* job, pappl_device_t* device, void*) {
    int copies = 1;
    const JobChoices sources[] = {choicesOfJob(job, copies),
                                  choicesOfPrinter(papplJobGetPrinter(job))};
    TextJob text;
    std::string error;
    PapplJobLog log(job);
    if (!resolveTextJob(sources, text, error)) {
        log.write(LogLevel::Error, error);
        return false;
    }
    text.copies = copies;
    text.inputPath = papplJobGetFilename(job);

    FileInput input(text.inputPath);
    PapplDeviceStream stream(device);
    JobOutcome outcome =
        runTextJob(text, input, stream, log, [job] { return papplJobIsCanceled(job); });
    if (outcome.result != JobResult::Printed) return false;
    if (printerTookJob(job, device, error)) return true;
    log.write(LogLevel::Error, "Failure to write to outputdevice: " + error);
    return false;
}

}  // namespace glypho
