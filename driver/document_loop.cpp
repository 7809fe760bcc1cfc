// SPDX-License-Identifier: GPL-3.0-or-later
#include "driver/document_loop.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <span>
#include <string>

#include "base/run_settings.h"
#include "output/device_writer.h"
#include "platform/platform.h"
#include "platform/run_end.h"

namespace glypho {
namespace {

constexpr int kCarriageReturn = 0x0D;
constexpr int kLineFeed = 0x0A;
constexpr int kEndOfFile = 0x1A;
constexpr char kFormFeed = 0x0C;
constexpr char kSpinner[] = "|/-\\";

// Where the lines of a document come from: a text file (or standard input), or the host
// program's line list.
class LineSource {
public:
    explicit LineSource(std::unique_ptr<ByteReader> file) : file_(std::move(file)) {}
    LineSource() = default;

    bool atEnd() {
        if (file_ != nullptr) {
            int next = file_->peek();
            return next < 0 || next == kEndOfFile;
        }
        return !fetchHostLine();
    }

    // A line of a text file ends at CR, and an LF right after that CR belongs to the line end.
    // Characters past the 255th are skipped without being kept; a 1A is never taken, so the
    // next end test stops there. The reader's buffer is searched for the line end, a buffer at
    // a time.
    void readLine(Text& line) {
        line.clear();
        if (file_ == nullptr) {
            line = hostLine_;
            hasHostLine_ = false;
            return;
        }
        for (;;) {
            std::span<const std::uint8_t> bytes = file_->buffered();
            if (bytes.empty()) return;
            const auto* lineEnd = static_cast<const std::uint8_t*>(
                std::memchr(bytes.data(), kCarriageReturn, bytes.size()));
            std::size_t length = lineEnd != nullptr
                                     ? static_cast<std::size_t>(lineEnd - bytes.data())
                                     : bytes.size();
            const auto* endOfFile =
                static_cast<const std::uint8_t*>(std::memchr(bytes.data(), kEndOfFile, length));
            if (endOfFile != nullptr) length = static_cast<std::size_t>(endOfFile - bytes.data());
            line.append(std::string_view(reinterpret_cast<const char*>(bytes.data()), length));
            file_->take(length);
            if (endOfFile != nullptr) return;
            if (lineEnd != nullptr) {
                file_->take(1);
                break;
            }
        }
        if (file_->peek() == kLineFeed) file_->get();
    }

private:
    // Reads the node at the cursor and its text; anything that cannot be read ends the list.
    bool fetchHostLine() {
        if (hasHostLine_) return true;
        HostAddress& cursor = settings.hostCursor;
        if (cursor.isNull()) return false;
        HostMemory* memory = platform().hostMemory;
        LineNode::Bytes nodeBytes;
        std::uint8_t length = 0;
        std::array<std::uint8_t, 255> text;
        bool ok =
            memory != nullptr && memory->read(cursor.linear(), nodeBytes.data(), nodeBytes.size());
        LineNode node;
        if (ok) {
            node = LineNode::fromBytes(nodeBytes);
            ok = memory->read(node.text.linear(), &length, 1) &&
                 memory->read(node.text.linear() + 1, text.data(), length);
        }
        if (!ok) {
            cursor = HostAddress{};
            return false;
        }
        hostLine_.assign(std::string_view(reinterpret_cast<const char*>(text.data()), length));
        cursor = node.next;
        hasHostLine_ = true;
        return true;
    }

    std::unique_ptr<ByteReader> file_;
    Text hostLine_;
    bool hasHostLine_ = false;
};

bool isBlankPiece(std::string_view piece) {
    return piece.empty() || piece == " ";
}

// The writer takes a 16-bit count; a longer run of blank lines goes out in several calls so
// that none is lost.
void writePendingBlankLines(std::int32_t& pending) {
    while (pending > 0) {
        std::int16_t count = pending > INT16_MAX ? INT16_MAX : static_cast<std::int16_t>(pending);
        pending -= count;
        writeBlankLines(count);
    }
}

}  // namespace

void printDocument(std::string_view name) {
    LineSource source;
    if (settings.sourceIsFiles) {
        auto file = platform().files->openForReading(name);
        if (file == nullptr) {
            std::string message = "Unable to open data file: " + std::string(name);
            if (settings.verbose) screenWriteLine(message);
            endRun(kExitCannotOpenDocument, message);
        }
        source = LineSource(std::move(file));
    }

    if (settings.verbose) screenWrite("  Processing \"" + std::string(name) + "\"\r");
    beginDocumentOutput();

    std::int16_t spinner = -1;
    std::int32_t pendingBlankLines = 0;
    Text line;
    while (!source.atEnd()) {
        if (spinner == settings.spinnerPeriod - 1) spinner = -1;
        ++spinner;
        source.readLine(line);
        if (settings.verbose) {
            const char step[] = {kSpinner[spinner % 4], '\x08'};
            screenWrite(std::string_view(step, 2));
        }
        // Every form feed ends the piece in front of it and the page.
        std::string_view rest = line.view();
        for (;;) {
            std::size_t formFeed = rest.find(kFormFeed);
            std::string_view piece = rest.substr(0, formFeed);
            if (isBlankPiece(piece)) {
                if (pendingBlankLines < INT32_MAX) ++pendingBlankLines;
            } else {
                writePendingBlankLines(pendingBlankLines);
                writeTextLine(piece);
            }
            if (formFeed == std::string_view::npos) break;
            endPage();
            spinner = 0;
            pendingBlankLines = 0;
            rest.remove_prefix(formFeed + 1);
        }
    }
    endDocumentOutput();
    if (settings.verbose) screenWriteLine("-");
}

}  // namespace glypho
