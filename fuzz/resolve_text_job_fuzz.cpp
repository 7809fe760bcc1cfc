// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzz target of the one resolution of a text job's choices (job/), which both front ends use:
// the input is up to four sources, the most binding first, each five fields (document format,
// printer format, wide mode, paper, charset) separated by NULs, the sources by a 01 byte. What
// must hold:
// - a job resolves or is refused with its reason; resolved, it has a format and a charset, and
//   wide mode only on the Epson formats;
// - a source that says nothing changes nothing, wherever it stands;
// - the names of formats, wide modes and papers count in any case.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "job/job_choices.h"

namespace glypho::fuzz {
namespace {

struct Outcome {
    bool ok;
    TextJob job;
    std::string error;
    bool operator==(const Outcome& other) const {
        return ok == other.ok && error == other.error && job.format == other.job.format &&
               job.wide == other.job.wide && job.paper == other.job.paper &&
               job.charset == other.job.charset;
    }
};

Outcome resolve(const std::vector<JobChoices>& sources) {
    Outcome outcome{};
    outcome.ok = resolveTextJob(sources, outcome.job, outcome.error);
    return outcome;
}

std::vector<std::string_view> split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    for (std::size_t at = 0;;) {
        const std::size_t end = text.find(separator, at);
        parts.push_back(text.substr(at, end == std::string_view::npos ? end : end - at));
        if (end == std::string_view::npos) return parts;
        at = end + 1;
    }
}

}  // namespace
}  // namespace glypho::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace glypho;
    using namespace glypho::fuzz;
    std::vector<JobChoices> sources;
    for (std::string_view source : split(inputText(data, size), '\x01')) {
        if (sources.size() == 4) break;
        std::vector<std::string_view> fields = split(source, '\0');
        fields.resize(5);
        sources.push_back({std::string(fields[0]), std::string(fields[1]), std::string(fields[2]),
                           std::string(fields[3]), std::string(fields[4])});
    }
    const Outcome outcome = resolve(sources);
    if (!outcome.ok) {
        require(!outcome.error.empty(), "a refused job has its reason");
    } else {
        require(outcome.job.format != PrinterFormat::None && !outcome.job.charset.empty(),
                "a resolved job has a format and a charset");
        require(!outcome.job.wide || outcome.job.format == PrinterFormat::EpsonLq ||
                    outcome.job.format == PrinterFormat::EpsonLx,
                "wide mode only on the Epson formats");
    }
    for (std::size_t at = 0; at <= sources.size(); ++at) {
        std::vector<JobChoices> withSilence = sources;
        withSilence.insert(withSilence.begin() + std::ptrdiff_t(at), JobChoices{});
        require(resolve(withSilence) == outcome, "a source that says nothing changes nothing");
    }
    std::vector<JobChoices> upperCased = sources;
    for (JobChoices& source : upperCased) {
        source.format = upper(source.format);
        source.wide = upper(source.wide);
        source.paper = upper(source.paper);
    }
    const Outcome inUpperCase = resolve(upperCased);
    require(inUpperCase.ok == outcome.ok && inUpperCase.job.format == outcome.job.format &&
                inUpperCase.job.wide == outcome.job.wide &&
                inUpperCase.job.paper == outcome.job.paper,
            "formats, wide modes and papers count in any case");
    return 0;
}
