// SPDX-License-Identifier: GPL-3.0-or-later
// glypho-text: prints plain text in any Vietnamese encoding (found from its bytes, or named) on
// one of glypho's printer formats, prepared exactly as the CUPS filter prepares a job (lines,
// pages, tabs, near forms), to standard output or to a file or device. It is the pipe
// "iconv | glypho" done right: no line is cut at 255 characters, LF ends a line, no character
// stops the text.
//
//   glypho-text -f FORMAT [-c CHARSET] [-w] [-s A4|Letter] [-o OUTPUT] [-v] [FILE...]
#include <fcntl.h>
#include <getopt.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "job/job_choices.h"
#include "job/job_input.h"
#include "job/text_job.h"
#include "platform/interrupt.h"
#include "platform/posix_device.h"
#include "platform/posix_system.h"
#include "platform/worker_thread.h"

namespace glypho {
namespace {

constexpr int kPrinted = 0;
constexpr int kFailed = 1;
constexpr int kWrongCommandLine = 2;

const char kUsage[] =
    "usage: glypho-text -f FORMAT [-c CHARSET] [-w] [-s A4|Letter] [-o OUTPUT] [-v] [FILE...]\n"
    "Prints plain text on a glypho printer format, to standard output or OUTPUT.\n"
    "  -f, --format FORMAT    EPSONLX, EPSONLQ, IBMPRO or HPLASER\n"
    "  -c, --charset CHARSET  Auto (the default: found from the text), UTF-8, VISCII, CP1258,\n"
    "                         TCVN5712-1, TCVN3, VNI, VPS, VIQR or any name iconv knows\n"
    "  -w, --wide             wide mode (EPSONLX and EPSONLQ)\n"
    "  -s, --paper PAPER      A4 (the default) or Letter\n"
    "  -o, --output OUTPUT    a file or a device such as /dev/usb/lp0\n"
    "  -v, --verbose          say which charset was found and how many characters changed\n"
    "  -h, --help             show this help\n"
    "Without FILE, or with -, standard input is printed. Exit status: 0 printed, 1 a file or\n"
    "the output failed, 2 a wrong command line.\n";

struct Options {
    JobChoices choices;
    std::string output;
    bool verbose = false;
    std::vector<std::string> files;
};

enum class Parse { Run, Help, Wrong };

Parse parse(int argc, char** argv, Options& options) {
    static const option kLong[] = {{"format", required_argument, nullptr, 'f'},
                                   {"charset", required_argument, nullptr, 'c'},
                                   {"wide", no_argument, nullptr, 'w'},
                                   {"paper", required_argument, nullptr, 's'},
                                   {"output", required_argument, nullptr, 'o'},
                                   {"verbose", no_argument, nullptr, 'v'},
                                   {"help", no_argument, nullptr, 'h'},
                                   {nullptr, 0, nullptr, 0}};
    int option = 0;
    while ((option = getopt_long(argc, argv, "f:c:ws:o:vh", kLong, nullptr)) != -1) {
        switch (option) {
            case 'f': options.choices.format = optarg; break;
            case 'c': options.choices.charset = optarg; break;
            case 'w': options.choices.wide = "true"; break;
            case 's': options.choices.paper = optarg; break;
            case 'o': options.output = optarg; break;
            case 'v': options.verbose = true; break;
            case 'h': return Parse::Help;
            default: return Parse::Wrong;
        }
    }
    for (int i = optind; i < argc; ++i) options.files.push_back(argv[i]);
    if (options.files.empty()) options.files.push_back("-");
    return Parse::Run;
}

// The job's messages on standard error, "glypho-text: " first; information only when verbose.
class CommandLog : public JobLog {
public:
    explicit CommandLog(bool verbose) : verbose_(verbose) {}
    void write(LogLevel level, std::string_view line) override {
        if (level == LogLevel::Debug || (level == LogLevel::Info && !verbose_)) return;
        std::fprintf(stderr, "glypho-text: %.*s\n", static_cast<int>(line.size()), line.data());
    }

private:
    bool verbose_;
};

void complain(const std::string& message) {
    std::fprintf(stderr, "glypho-text: %s\n", message.c_str());
}

// Makes OUTPUT standard output: a file is created or emptied, a device opened as it is.
bool openOutput(const std::string& output) {
    int error = 0;
    int fd = sysOpen(output, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666, error);
    if (fd < 0 || !sysDuplicate(fd, 1, error)) {
        complain("cannot open " + output + ": " + std::strerror(error));
        return false;
    }
    sysClose(fd, error);
    return true;
}

int run(const Options& options) {
    TextJob job;
    std::string error = "No printer format: give one with -f";
    const JobChoices sources[] = {options.choices};
    if (options.choices.format.empty() || !resolveTextJob(sources, job, error)) {
        complain(error);
        std::fputs(kUsage, stderr);
        return kWrongCommandLine;
    }
    if (!options.output.empty() && !openOutput(options.output)) return kFailed;
    PosixDevice standardOutput;  // the library opens it by the empty name
    CommandLog log(options.verbose);
    for (const std::string& file : options.files) {
        job.inputPath = file == "-" ? "" : file;
        FileInput input(job.inputPath);
        if (runTextJob(job, input, standardOutput, log).result != JobResult::Printed)
            return kFailed;
    }
    return kPrinted;
}

}  // namespace
}  // namespace glypho

int main(int argc, char** argv) {
    using namespace glypho;
    // One job at a time, its text prepared on a second thread: one malloc arena for both.
    shareOneMallocArena();
    installSignalHandlers();
    Options options;
    switch (parse(argc, argv, options)) {
        case Parse::Help: std::fputs(kUsage, stdout); return kPrinted;
        case Parse::Wrong: std::fputs(kUsage, stderr); return kWrongCommandLine;
        case Parse::Run: break;
    }
    return run(options);
}
