// SPDX-License-Identifier: GPL-3.0-or-later
#include "cups/pdf_spool.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string_view>
#include <vector>

namespace glypho {
namespace {

// The first and the last bytes of a file that hold its header and its end-of-file marker.
constexpr std::size_t kEndBytes = 1024;

// The head holds at most kEndBytes; the tail may hold up to twice that after copyInput, and
// wholePdf trims it.
struct Ends {
    std::string head;
    std::string tail;
};

std::string failure(const std::string& what) {
    return what + ": " + std::strerror(errno);
}

// Writes all of bytes to fd, continuing after signals; false on a failure.
bool writeAll(int fd, const char* bytes, std::size_t count) {
    while (count > 0) {
        // A write may take fewer bytes than asked, so the loop moves on by what was written and
        // tries the rest.
        const ssize_t written = write(fd, bytes, count);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        bytes += written;
        count -= static_cast<std::size_t>(written);
    }
    return true;
}

// Copies standard input to fd, at most kLargestSpooledPdf bytes, keeping its ends.
bool copyInput(int fd, Ends& ends, std::string& error) {
    std::vector<char> block(1 << 16);
    std::uint64_t total = 0;
    for (;;) {
        const ssize_t count = read(0, block.data(), block.size());
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) {
            error = failure("Unable to read the job");
            return false;
        }
        if (count == 0) return true;
        const std::string_view bytes(block.data(), static_cast<std::size_t>(count));
        total += bytes.size();
        // The block is counted before it is written, so the file never grows past the limit.
        if (total > kLargestSpooledPdf) {
            error = "The PDF is larger than " + std::to_string(kLargestSpooledPdf >> 20) +
                    " MiB and is not printed";
            return false;
        }
        if (!writeAll(fd, bytes.data(), bytes.size())) {
            error = failure("Unable to spool the job");
            return false;
        }
        // Reads can be short, so the head fills over several: after one of 100 bytes, the next
        // gives at most 924.
        if (ends.head.size() < kEndBytes)
            ends.head.append(bytes.substr(0, kEndBytes - ends.head.size()));
        ends.tail.append(bytes);
        // Trimming only above 2048 bytes spares a shift on every small read, and appending first
        // keeps a marker that is split between two reads.
        if (ends.tail.size() > 2 * kEndBytes) ends.tail.erase(0, ends.tail.size() - kEndBytes);
    }
}

// The ends of the file at path, or false with the reason in error.
bool readEnds(const std::string& path, Ends& ends, std::string& error) {
    const int fd = open(path.c_str(), O_RDONLY);
    if (fd < 0) {
        error = failure("Unable to open the job " + path);
        return false;
    }
    const off_t size = lseek(fd, 0, SEEK_END);
    // A file of 5000 bytes has its tail read from 3976; one of 600 is read from 0 both times, so
    // head and tail are the same.
    const off_t tailStart = size > static_cast<off_t>(kEndBytes) ? size - kEndBytes : 0;
    ends.head.resize(kEndBytes);
    ends.tail.resize(kEndBytes);
    // A failed lseek is carried on as -1 through both counts, so one check below covers all three
    // calls.
    const ssize_t headCount = size < 0 ? -1 : pread(fd, ends.head.data(), kEndBytes, 0);
    const ssize_t tailCount =
        headCount < 0 ? -1 : pread(fd, ends.tail.data(), kEndBytes, tailStart);
    close(fd);
    if (tailCount < 0) {
        error = failure("Unable to read the job " + path);
        return false;
    }
    // Cutting the buffers to the bytes read drops the zero padding and leaves the head of an empty
    // file empty, which wholePdf tests for.
    ends.head.resize(static_cast<std::size_t>(headCount));
    ends.tail.resize(static_cast<std::size_t>(tailCount));
    return true;
}

// Whether the ends are those of a whole PDF; false with the reason in error.
bool wholePdf(const Ends& ends, std::string& error) {
    std::string_view tail = ends.tail;
    if (tail.size() > kEndBytes) tail.remove_prefix(tail.size() - kEndBytes);
    if (ends.head.empty())
        error = "The job is empty";
    else if (ends.head.find("%PDF-") == std::string::npos)
        error = "The job is not a PDF: it has no PDF header (%PDF-)";
    else if (tail.find("%%EOF") == std::string_view::npos)
        error = "The PDF is cut off: it has no end-of-file marker (%%EOF)";
    else
        return true;
    return false;
}

}  // namespace

PdfSpool::~PdfSpool() {
    removeFile();
}

void PdfSpool::removeFile() {
    // Only a file made by take is unlinked, never the job's own. Clearing the flag makes a second
    // call, such as the destructor's, do nothing.
    if (temporary_) unlink(path_.c_str());
    temporary_ = false;
}

bool PdfSpool::take(const std::string& inputPath, std::string& error) {
    Ends ends;
    if (!inputPath.empty()) {
        path_ = std::filesystem::absolute(inputPath).string();  // poppler opens a URI
        return readEnds(path_, ends, error) && wholePdf(ends, error);
    }
    const char* folder = std::getenv("TMPDIR");
    std::string name =
        std::string(folder != nullptr && *folder != '\0' ? folder : "/tmp") + "/pdftoglypho.XXXXXX";
    // mkstemp replaces the X's in name itself, so name is the real path only after this call.
    const int fd = mkstemp(name.data());
    if (fd < 0) {
        error = failure("Unable to spool the job in " + name);
        return false;
    }
    path_ = name;
    // Set before the copy starts, so that the destructor removes the file even when copying fails.
    temporary_ = true;
    const bool copied = copyInput(fd, ends, error);
    // The file is closed either way, but a close error is reported only after a good copy, so that
    // it does not replace copyInput's own message.
    if (close(fd) != 0 && copied) {
        error = failure("Unable to spool the job");
        return false;
    }
    return copied && wholePdf(ends, error);
}

}  // namespace glypho
