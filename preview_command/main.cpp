// SPDX-License-Identifier: GPL-3.0-or-later
// glypho-preview: draws what a printer would put on paper for a stream made by glypho (the
// dot-matrix formats EPSONLX, EPSONLQ and IBMPRO, the laser format HPLASER, and TEXT), as PNG
// pages or as one PDF file whose pages have the size of the paper.
#include <getopt.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "preview/dot_matrix_interpreter.h"
#include "preview/page_writers.h"
#include "preview/pcl_interpreter.h"
#include "preview/stream_format.h"
#include "preview/text_interpreter.h"

namespace glypho::preview {
namespace {

// Reads the command line, loads the whole stream into memory, settles its format and lets the
// matching interpreter push pages through a sink into a PNG or PDF writer. A format or head given
// as an option outranks what the stream's first bytes suggest. A rejected stream still has its
// earlier pages finished and reported before the error decides the exit status. Page reports go to
// standard output, warnings and errors to standard error.
constexpr int kPagesWritten = 0;
constexpr int kFailed = 1;
constexpr int kWrongCommandLine = 2;
constexpr int kLowestDpi = 10;
constexpr int kHighestDpi = 1200;

const char kUsage[] =
    "usage: glypho-preview [-f dotmatrix|pcl|text] [-p 9|24] [-s A4|Letter] [-r DPI] [--crop]\n"
    "                      [--pages N] -o OUTPUT STREAM\n"
    "Draws a printer stream made by glypho as PNG pages or as one PDF file.\n"
    "  -f, --format FORMAT  dotmatrix, pcl or text; told from the stream when not given\n"
    "  -p, --pins 9|24      dot-matrix head: 9 for EPSONLX and IBMPRO, 24 for EPSONLQ;\n"
    "                       told from the stream when not given\n"
    "  -s, --paper PAPER    A4 or Letter (the default)\n"
    "  -r, --resolution DPI pixels per inch of the pictures, 10 to 1200 (default 300)\n"
    "      --crop           PNG pages only: cut each page to its printed area plus 1/8 inch\n"
    "      --pages N        draw only the first N pages\n"
    "  -o, --output OUTPUT  OUTPUT ending in .pdf: one PDF file; otherwise PNG pages\n"
    "                       OUTPUT-1.png, OUTPUT-2.png, ... (a trailing .png is dropped)\n"
    "  -h, --help           show this help\n"
    "STREAM - is standard input. Exit status: 0 pages written, 1 the stream was rejected or a\n"
    "file failed, 2 a wrong command line.\n";

// format and head stay empty unless they are given, which is how run knows to consult the stream's
// bytes instead.
struct Options {
    std::optional<StreamFormat> format;
    std::optional<Head> head;
    Paper paper = Paper::Letter;
    int dpi = 300;
    Crop crop = Crop::WholePage;
    int pages = 0;  // 0: every page
    std::string output;
    std::string stream;
};

// The length test keeps the subtraction from wrapping below zero on a short text. Case counts:
// .PDF does not match .pdf.
bool endsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

bool lowerCaseIs(std::string text, const std::string& lower) {
    // tolower is defined only for unsigned char values and EOF, so a negative char has to be cast
    // first.
    for (char& c : text) c = char(std::tolower(static_cast<unsigned char>(c)));
    return text == lower;
}

// A whole number from low to high, nothing else.
std::optional<int> number(const char* text, int low, int high) {
    char* end = nullptr;
    // strtol sets errno on overflow but does not clear it on success, so an old value would look
    // like a failure.
    errno = 0;
    const long value = std::strtol(text, &end, 10);
    // An unmoved end means no digits were found, and a character left at end means trailing text,
    // as in 300dpi. The range is tested while the value is still a long, before it is narrowed to
    // int.
    if (end == text || *end != '\0' || errno != 0 || value < low || value > high)
        return std::nullopt;
    return int(value);
}

enum class Parse { Run, Help, Wrong };

// Options are taken in order and a repeated one overwrites the earlier value. The first mistake or
// -h ends the parsing, so options may be only partly filled unless the result is Run.
Parse parseOptions(int argc, char** argv, Options& options, std::string& complaint) {
    // Options without a short letter get values from 256 up, above every character code, so they
    // cannot clash with the letters in the switch.
    enum { kCrop = 256, kPages };
    static const option kLong[] = {{"format", required_argument, nullptr, 'f'},
                                   {"pins", required_argument, nullptr, 'p'},
                                   {"paper", required_argument, nullptr, 's'},
                                   {"resolution", required_argument, nullptr, 'r'},
                                   {"output", required_argument, nullptr, 'o'},
                                   {"crop", no_argument, nullptr, kCrop},
                                   {"pages", required_argument, nullptr, kPages},
                                   {"help", no_argument, nullptr, 'h'},
                                   {nullptr, 0, nullptr, 0}};
    auto wrong = [&complaint](std::string text) {
        complaint = std::move(text);
        return Parse::Wrong;
    };
    // getopt's own messages are turned off because main prints the complaint. The colon that
    // starts the short option string makes a missing value come back as ':' instead of '?'.
    opterr = 0;
    int option;
    while ((option = getopt_long(argc, argv, ":f:p:s:r:o:h", kLong, nullptr)) != -1) {
        // optarg is null for options that take no value, and a std::string must not be built from
        // null.
        const std::string value = optarg ? optarg : "";
        switch (option) {
            case 'f':
                if (value == "dotmatrix")
                    options.format = StreamFormat::DotMatrix;
                else if (value == "pcl")
                    options.format = StreamFormat::Pcl;
                else if (value == "text")
                    options.format = StreamFormat::Text;
                else
                    return wrong("unknown format " + value);
                break;
            case 'p':
                if (value == "9")
                    options.head = Head::NinePin;
                else if (value == "24")
                    options.head = Head::TwentyFourPin;
                else
                    return wrong("a head has 9 or 24 pins, not " + value);
                break;
            case 's':
                if (lowerCaseIs(value, "a4"))
                    options.paper = Paper::A4;
                else if (lowerCaseIs(value, "letter"))
                    options.paper = Paper::Letter;
                else
                    return wrong("unknown paper " + value);
                break;
            case 'r':
                if (std::optional<int> dpi = number(optarg, kLowestDpi, kHighestDpi))
                    options.dpi = *dpi;
                else
                    return wrong("the resolution is 10 to 1200 dpi, not " + value);
                break;
            case 'o':
                options.output = value;
                break;
            case kCrop:
                options.crop = Crop::InkedArea;
                break;
            case kPages:
                // The lower bound of 1 keeps 0 free to mean every page.
                if (std::optional<int> pages = number(optarg, 1, 1 << 30))
                    options.pages = *pages;
                else
                    return wrong("--pages needs a number of pages, not " + value);
                break;
            case 'h':
                return Parse::Help;
            case ':':
                // A value can be missing only after the last word of the command line, which
                // getopt has already stepped past, so optind - 1 finds that option.
                return wrong(std::string(argv[optind - 1]) + " needs a value");
            default:
                return wrong(std::string("unknown option ") + argv[optind - 1]);
        }
    }
    // optind now stands at the first operand, so exactly one is left when it equals argc - 1. A
    // lone - counts as an operand, which is how standard input gets through.
    if (optind != argc - 1) return wrong("give exactly one STREAM");
    options.stream = argv[optind];
    if (options.output.empty()) return wrong("give the OUTPUT with -o");
    // Checked after the loop because --crop and -o may come in either order.
    if (options.crop == Crop::InkedArea && endsWith(options.output, ".pdf"))
        return wrong("--crop cuts PNG pages only; PDF pages keep the paper's size");
    return Parse::Run;
}

// Chooses the writer by the ending of the output name alone; anything but .pdf means PNG pages.
// The caller owns the result.
std::unique_ptr<PageWriter> makeWriter(const Options& options) {
    const std::string title = options.stream == "-" ? "standard input" : options.stream;
    if (endsWith(options.output, ".pdf"))
        return std::make_unique<PdfPageWriter>(options.output, title, options.dpi);
    std::string prefix = options.output;
    // pages.png and pages both give the prefix pages; without this the page number would follow
    // the ending.
    if (endsWith(prefix, ".png")) prefix.resize(prefix.size() - 4);
    return std::make_unique<PngPageWriter>(prefix, options.dpi, options.crop);
}

void reportWarnings(const Warnings& warnings) {
    for (const Warnings::Entry& entry : warnings.entries()) {
        std::cerr << "glypho-preview: warning: offset " << entry.offset << ", line " << entry.line
                  << ": " << entry.kind;
        // The place printed is that of the first occurrence, so the count tells how many there
        // were in all.
        if (entry.count > 1) std::cerr << " (" << entry.count << " times)";
        std::cerr << "\n";
    }
}

int run(const Options& options) {
    const std::string name = options.stream == "-" ? "standard input" : options.stream;
    std::vector<std::uint8_t> bytes;
    if (options.stream == "-") {
        bytes.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
    } else {
        // Binary mode keeps CR LF pairs as they are on every platform; the offsets in messages
        // count those bytes.
        std::ifstream file(options.stream, std::ios::binary);
        if (!file) {
            std::cerr << "glypho-preview: " << name << ": cannot be opened\n";
            return kFailed;
        }
        bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }
    // The bytes are consulted only when no format was given. An empty stream counts as text and
    // fails later for having no page.
    const std::optional<StreamFormat> format = options.format ? options.format : tellFormat(bytes);
    if (!format) {
        std::cerr << "glypho-preview: " << name
                  << ": starts with an ESC command of neither a dot-matrix nor a PCL stream; "
                     "give -f\n";
        return kFailed;
    }

    std::unique_ptr<PageWriter> writer = makeWriter(options);
    int written = 0;
    // Pages past the limit are dropped here, but the interpreter runs on to the end. A fault after
    // the last wanted page therefore still rejects the stream, and the full page count is known
    // for the closing message.
    const PageSink sink = [&](PrintedPage&& page) {
        if (options.pages != 0 && written >= options.pages) return;
        writer->writePage(page);
        ++written;
    };
    Warnings warnings;
    int pageCount = 0;
    // StreamError does not derive from std::exception, so the outer handler would not catch it.
    // The inner handler keeps a copy and lets control go on to finish.
    std::optional<StreamError> rejected;
    try {
        try {
            if (*format == StreamFormat::DotMatrix)
                pageCount = interpretDotMatrix(bytes, options.head.value_or(tellHead(bytes)),
                                               options.paper, sink, warnings);
            else if (*format == StreamFormat::Pcl)
                pageCount = interpretPcl(bytes, options.paper, sink, warnings);
            else
                pageCount = interpretText(bytes, options.paper, sink);
        } catch (const StreamError& error) {
            rejected = error;  // the pages before the fault are still written out
        }
        // Inside the outer try, so that a failure while finishing the output is reported like one
        // while writing a page.
        writer->finish();
    } catch (const std::exception& error) {
        // This path returns early, so it prints the report and the warnings itself.
        std::cout << writer->report();
        reportWarnings(warnings);
        std::cerr << "glypho-preview: " << error.what() << "\n";
        return kFailed;
    }
    std::cout << writer->report();
    reportWarnings(warnings);
    if (rejected) {
        // The offset appears in decimal and in hex, 26 as 26 (0x1A). The stream is set back to
        // decimal before the line number, which would otherwise print in hex too.
        std::cerr << "glypho-preview: " << name << ": offset " << rejected->offset << " (0x"
                  << std::hex << std::uppercase << rejected->offset << std::dec << std::nouppercase
                  << "), line " << rejected->line << ": " << rejected->message << "\n";
        return kFailed;
    }
    // A page limit is at least 1 when given, so zero here means that no page reached the sink.
    if (written == 0) {
        std::cerr << "glypho-preview: " << name << ": the stream prints no page\n";
        return kFailed;
    }
    // With --pages 2 and an interpreter that returns 5, this prints "2 of 5 pages drawn"; without
    // a limit the counts agree and nothing is added.
    if (pageCount > written) std::cout << written << " of " << pageCount << " pages drawn\n";
    return kPagesWritten;
}

}  // namespace
}  // namespace glypho::preview

int main(int argc, char** argv) {
    using namespace glypho::preview;
    Options options;
    std::string complaint;
    // Help that was asked for is a success on standard output; after a mistake the same text
    // follows the complaint on standard error, with status 2.
    switch (parseOptions(argc, argv, options, complaint)) {
        case Parse::Help:
            std::cout << kUsage;
            return kPagesWritten;
        case Parse::Wrong:
            std::cerr << "glypho-preview: " << complaint << "\n" << kUsage;
            return kWrongCommandLine;
        case Parse::Run:
            break;
    }
    return run(options);
}
