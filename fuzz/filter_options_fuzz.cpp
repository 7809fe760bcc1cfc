// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzz target of the CUPS filter's option handling (texttoglypho's argv and environment): the
// input's first byte chooses the document's MIME type and the server's CHARSET, the rest split
// at NULs is the copies argument and the job's options (as the scheduler passes them). What
// must hold:
// - a job is read or refused with its reason, the same way every time;
// - a job read has 1 to 9999 copies, a format, and a character set named;
// - an empty GlyphoCharset says nothing: the job is the one without it.
#include <cstdint>
#include <string>
#include <vector>

#include "cups/filter_job.h"
#include "fuzz/fuzz_support.h"

namespace glypho::fuzz {
namespace {

const char* const kContentTypes[] = {"text/plain", "text/x-viscii",
                                     "text/plain;charset=windows-1258", ""};
const char* const kCharsets[] = {"", "utf-8", "iso-8859-1", "VISCII"};

struct Reading {
    bool ok;
    TextJob job;
    std::string error;
    bool operator==(const Reading& other) const {
        return ok == other.ok && error == other.error && job.format == other.job.format &&
               job.wide == other.job.wide && job.paper == other.job.paper &&
               job.copies == other.job.copies && job.charset == other.job.charset &&
               job.inputPath == other.job.inputPath;
    }
};

Reading readJob(const std::string& copies, const std::string& options,
                const FilterEnvironment& environment) {
    const char* argv[] = {"texttoglypho",  "1",           "user", "title", copies.c_str(),
                          options.c_str(), "document.txt"};
    Reading reading{};
    reading.ok = readFilterJob(7, argv, environment, reading.job, reading.error);
    return reading;
}

}  // namespace
}  // namespace glypho::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace glypho;
    using namespace glypho::fuzz;
    if (size == 0) return 0;
    FilterEnvironment environment;
    environment.contentType = kContentTypes[data[0] % 4];
    environment.charset = kCharsets[(data[0] / 4) % 4];
    const std::string rest(inputText(data, size, 1));
    const std::size_t split = rest.find('\0');
    const std::string copies = split == std::string::npos ? "1" : rest.substr(0, split);
    std::string options = split == std::string::npos ? rest : rest.substr(split + 1);
    options = options.substr(0, options.find('\0'));

    const Reading reading = readJob(copies, options, environment);
    require(readJob(copies, options, environment) == reading, "a job reads the same every time");
    if (!reading.ok) {
        require(!reading.error.empty(), "a refused job has its reason");
        return 0;
    }
    require(reading.job.copies >= 1 && reading.job.copies <= 9999, "1 to 9999 copies");
    require(reading.job.format != PrinterFormat::None, "a job read has a format");
    require(!reading.job.charset.empty(), "a job read names its character set");
    // (An open quote, brace or a backslash would take the option appended into a value.)
    if (upper(options).find("GLYPHOCHARSET") == std::string::npos &&
        options.find_first_of("\"'\\{") == std::string::npos)
        require(readJob(copies, options + " GlyphoCharset=", environment) == reading,
                "an empty GlyphoCharset says nothing");
    return 0;
}
