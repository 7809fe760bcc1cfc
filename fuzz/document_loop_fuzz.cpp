// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzz target of the document loop: any bytes as a document on standard input, printed through
// the fake device. The input's first byte chooses the format and how many bytes the reader hands
// over at a time, so that buffer edges fall anywhere. What must hold:
// - the document prints (the run goes on) and the screen stays silent in quiet mode;
// - TEXT: the stream is exactly what the line rules give (text_model.h);
// - HPLASER: the same text follows the soft font's download;
// - the dot-matrix formats: the printer init, then the model's blank lines and page ends as
//   they are and each of its printed lines as two graphics passes of as many characters, then
//   FF.
#include <cstdint>
#include <string>

#include "base/run_settings.h"
#include "driver/document_loop.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/text_model.h"
#include "output/printer_strings.h"
#include "testing/fakes.h"
#include "testing/printer_bytes.h"

namespace glypho::fuzz {
namespace {

const PrinterFormat kFormats[] = {PrinterFormat::Text, PrinterFormat::HpLaser,
                                  PrinterFormat::EpsonLx, PrinterFormat::IbmPro};
const std::size_t kChunks[] = {1, 2, 3, 7, 255, 256, 4096, SIZE_MAX};

// Reads a dot-matrix stream back into the events of the text model: a printed line is two
// passes (each a graphics prefix with its column count, the graphics bytes and CR LF, or CR and
// an overprint of as many columns), recorded as a piece of columns / 8 characters "#".
class DotMatrixReader {
public:
    DotMatrixReader(std::string_view stream, std::string_view prefix)
        : stream_(stream), prefix_(prefix) {}

    bool read(std::vector<TextModel::Event>& events) {
        while (stream_.rest().size() > 1) {
            if (stream_.take("\r\n")) {
                events.push_back({TextModel::Event::Blank, {}});
            } else if (stream_.take("\x0C\r")) {
                events.push_back({TextModel::Event::PageEnd, {}});
            } else {
                std::size_t upper = 0;
                std::size_t lower = 0;
                if (!pass(upper) || !pass(lower) || upper != lower || upper % 8 != 0) return false;
                events.push_back({TextModel::Event::Printed, std::string(upper / 8, '#')});
            }
        }
        return stream_.rest() == "\x0C";
    }

private:
    bool pass(std::size_t& columns) {
        std::string_view print;
        if (!stream_.graphics(prefix_, print)) return false;
        columns = print.size();
        if (stream_.take("\r\n")) return true;
        std::string_view overprint;
        return stream_.take("\r") && stream_.graphics(prefix_, overprint) &&
               overprint.size() == columns && stream_.take("\r\n");
    }

    StreamCursor stream_;
    std::string_view prefix_;
};

}  // namespace
}  // namespace glypho::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace glypho;
    using namespace glypho::fuzz;
    if (size == 0) return 0;
    PrinterFormat format = kFormats[data[0] % 4];
    std::string document(inputText(data, size, 1));

    FakeRun run;
    run.files.readChunk = kChunks[(data[0] / 4) % 8];
    run.files.files[""] = document;
    settings.verbose = false;
    settings.format = format;
    selectPrinterStrings();
    settings.outputDevice = "";
    require(endStatusOf([] { printDocument(""); }) == kRunWentOn, "any document prints");
    require(run.console.text.empty(), "quiet mode writes nothing on the screen");

    TextModel model;
    for (const std::string& line : documentLines(document)) model.line(line);
    model.end();
    const std::string& stream = run.device.bytes;
    if (format == PrinterFormat::Text) {
        require(stream == model.stream, "TEXT prints the lines as the line rules give them");
    } else if (format == PrinterFormat::HpLaser) {
        require(stream.size() > model.stream.size() && stream.starts_with(FONT_ID_0) &&
                    stream.ends_with(model.stream),
                "HPLASER prints the lines as TEXT does, after the soft font");
    } else {
        std::string_view init(reinterpret_cast<const char*>(settings.printerInit.data()), 5);
        std::string_view prefix(reinterpret_cast<const char*>(settings.graphicsPrefix.data()), 3);
        require(std::string_view(stream).starts_with(init), "the printer init starts the stream");
        std::vector<TextModel::Event> events;
        DotMatrixReader reader(std::string_view(stream).substr(init.size()), prefix);
        require(reader.read(events), "the stream is passes, blank lines and page ends, then FF");
        require(events.size() == model.events.size(), "one printed line for each of the model");
        for (std::size_t i = 0; i < events.size(); ++i) {
            const TextModel::Event& expected = model.events[i];
            require(
                events[i].kind == expected.kind && events[i].text.size() == expected.text.size(),
                "each printed line is two passes of its characters' columns");
        }
    }
    return 0;
}
