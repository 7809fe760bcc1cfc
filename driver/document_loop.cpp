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
#include "platform/interrupt.h"
#include "platform/platform.h"
#include "platform/run_end.h"

namespace glypho {
namespace {

constexpr int kCarriageReturn = 0x0D;
constexpr int kLineFeed = 0x0A;
constexpr int kEndOfFile = 0x1A;
constexpr char kFormFeed = 0x0C;
constexpr char kSpinner[] = "|/-\\";

// The number of bytes before the first CR or 1A, or all of them when there is neither.
std::size_t lineTextLength(std::span<const std::uint8_t> bytes) {
    const auto* lineEnd =
        static_cast<const std::uint8_t*>(std::memchr(bytes.data(), kCarriageReturn, bytes.size()));
    std::size_t length =
        lineEnd != nullptr ? static_cast<std::size_t>(lineEnd - bytes.data()) : bytes.size();
    const auto* endOfFile =
        static_cast<const std::uint8_t*>(std::memchr(bytes.data(), kEndOfFile, length));
    return endOfFile != nullptr ? static_cast<std::size_t>(endOfFile - bytes.data()) : length;
}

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

    // Reads the next line. A line of a text file ends at CR, and an LF right after that CR
    // belongs to the line end. Characters past the 255th are skipped without being kept; a 1A is
    // never taken, so the next end test stops there. The text lies in the reader's buffer when
    // the line and the byte after it do, else in storage; it is valid until the next end test.
    std::string_view readLine(Text& storage) {
        if (file_ == nullptr) {
            hasHostLine_ = false;
            return hostLine_.view();
        }
        std::span<const std::uint8_t> bytes = file_->buffered();
        std::size_t length = lineTextLength(bytes);
        if (length + 1 < bytes.size()) {
            std::string_view text(reinterpret_cast<const char*>(bytes.data()),
                                  length < storage.capacity() ? length : storage.capacity());
            if (bytes[length] == kEndOfFile) {
                file_->take(length);
            } else {
                file_->take(length + 1 + (bytes[length + 1] == kLineFeed ? 1 : 0));
            }
            return text;
        }
        // The line runs to the end of the buffer, or its CR is the buffer's last byte: it is
        // gathered in storage, a buffer at a time. Ctrl-Break is looked at once per buffer, so
        // that an endless line (/dev/zero) answers it.
        storage.clear();
        for (;;) {
            checkBreak();
            bytes = file_->buffered();
            if (bytes.empty()) return storage.view();
            length = lineTextLength(bytes);
            storage.append(std::string_view(reinterpret_cast<const char*>(bytes.data()), length));
            file_->take(length);
            if (length == bytes.size()) continue;
            if (bytes[length] == kEndOfFile) return storage.view();
            file_->take(1);
            break;
        }
        if (file_->peek() == kLineFeed) file_->get();
        return storage.view();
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
        auto file = platform().files->openForReading(name, Links::Follow);
        // The printer stream's own file is never read as a document: it would grow while it
        // is read, until the disk is full.
        if (file != nullptr &&
            file->identity().sameFileAs(platform().device->target(settings.outputDevice)))
            file.reset();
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
    Text storage;
    // Ctrl-Break is looked at once per line as well: lines that send nothing (blank lines held
    // back, a host list that loops through empty lines) must not hold it off.
    while (!source.atEnd()) {
        checkBreak();
        if (spinner == settings.spinnerPeriod - 1) spinner = -1;
        ++spinner;
        std::string_view line = source.readLine(storage);
        if (settings.verbose) {
            const char step[] = {kSpinner[spinner % 4], '\x08'};
            screenWrite(std::string_view(step, 2));
        }
        // Every form feed ends the piece in front of it and the page.
        std::string_view rest = line;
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
