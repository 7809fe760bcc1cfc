// SPDX-License-Identifier: GPL-3.0-or-later
// An example host program for glypho's host-call option. It keeps a document as a linked list
// of lines in an image of real-mode memory, hands the image to glypho as descriptor 3 and starts
// it with -^SEGMENT:OFFSET, the address of the first node. glypho's print dialog then lets the
// user pick the printer format and device, and prints the lines.
//
//   glypho_host [-g GLYPHO] [-f LINES] [-r] [ARGUMENT...]
//
// GLYPHO is the program to start (default: glypho beside this program), LINES a text file whose
// lines make the document (default: a short built-in sample). With -r the last node links back
// to the first, so the document never ends (glypho prints it until it is stopped). The
// ARGUMENTs follow the host-call option on glypho's command line. The exit status is glypho's.
//
// The image: linear address = segment * 16 + offset, up to 10FFEFh. The nodes are glypho's own
// LineNode record (base/host_address.h), so the host lays out exactly what glypho reads: the
// address of the line's text, then the address of the next node (0:0 ends the list). A text is
// a length byte and that many bytes.
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "base/host_address.h"

using glypho::HostAddress;
using glypho::LineNode;

namespace {

// Where the list lives in the image: nodes from 2000:0000, texts from 3000:0000.
constexpr std::uint32_t kNodesBase = 0x20000;
constexpr std::uint32_t kTextsBase = 0x30000;
// The top of real-mode memory: FFFF:FFFF.
constexpr std::uint32_t kImageEnd = 0x10FFF0;
constexpr std::size_t kLongestLine = 255;

const char* const kSampleLines[] = {
    "glypho host-call sample",
    "",
    "Xin ch\xE0o! This document lives in the host program's memory,",
    "one line per node of a linked list.",
    ("\x0C"
     "Second page."),
};

/// The normalised segment:offset of a linear address (offset 0-15).
HostAddress hostAddressOf(std::uint32_t linear) {
    return HostAddress{static_cast<std::uint16_t>(linear >> 4),
                       static_cast<std::uint16_t>(linear & 0x0F)};
}

void putNode(std::vector<std::uint8_t>& image, std::uint32_t at, const LineNode& node) {
    LineNode::Bytes bytes = node.toBytes();
    std::copy(bytes.begin(), bytes.end(), image.begin() + at);
}

/// Lays the lines out as a list; returns the image and the address of the first node (0:0 for
/// an empty document). A looping list links its last node back to the first.
std::vector<std::uint8_t> buildImage(const std::vector<std::string>& lines, bool looping,
                                     HostAddress& head) {
    std::vector<std::uint8_t> image(kTextsBase, 0);
    std::size_t count = 0;
    std::uint32_t textAt = kTextsBase;
    LineNode previous;
    for (const std::string& line : lines) {
        std::size_t length = std::min(line.size(), kLongestLine);
        if (textAt + 1 + length > kImageEnd ||
            kNodesBase + (count + 1) * LineNode::kSize > kTextsBase) {
            std::fprintf(stderr, "glypho_host: memory full, the document ends after %zu lines\n",
                         count);
            break;
        }
        image.resize(textAt + 1 + length);
        image[textAt] = static_cast<std::uint8_t>(length);
        std::memcpy(image.data() + textAt + 1, line.data(), length);

        // Each node ends the list until the next one links itself into its predecessor.
        std::uint32_t nodeAt = kNodesBase + static_cast<std::uint32_t>(count * LineNode::kSize);
        LineNode node{hostAddressOf(textAt), HostAddress{}};
        putNode(image, nodeAt, node);
        if (count > 0) {
            previous.next = hostAddressOf(nodeAt);
            putNode(image, nodeAt - LineNode::kSize, previous);
        }
        previous = node;
        textAt += static_cast<std::uint32_t>(1 + length);
        ++count;
    }
    head = count > 0 ? hostAddressOf(kNodesBase) : HostAddress{};
    if (looping && count > 0) {
        previous.next = head;
        putNode(image, kNodesBase + static_cast<std::uint32_t>((count - 1) * LineNode::kSize),
                previous);
    }
    return image;
}

/// The lines of a text file: each ends at LF, a CR before that LF is dropped.
bool readLines(const char* path, std::vector<std::string>& lines) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return false;
    std::string content((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::size_t start = 0;
    while (start < content.size()) {
        std::size_t end = content.find('\n', start);
        if (end == std::string::npos) end = content.size();
        std::string line = content.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
        start = end + 1;
    }
    return true;
}

/// A descriptor holding the image: an anonymous memory file, or a deleted temporary file.
int imageDescriptor(const std::vector<std::uint8_t>& image) {
    int fd = memfd_create("glypho-host-memory", 0);
    if (fd < 0) {
        std::FILE* temporary = std::tmpfile();
        if (temporary == nullptr) return -1;
        fd = dup(fileno(temporary));
        std::fclose(temporary);
        if (fd < 0) return -1;
    }
    std::size_t done = 0;
    while (done < image.size()) {
        ssize_t written = write(fd, image.data() + done, image.size() - done);
        if (written <= 0) {
            close(fd);
            return -1;
        }
        done += static_cast<std::size_t>(written);
    }
    return fd;
}

std::string besideThisProgram(const char* name) {
    char path[4096];
    ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0) return name;
    std::string own(path, static_cast<std::size_t>(length));
    std::size_t slash = own.rfind('/');
    return own.substr(0, slash + 1) + name;
}

std::string hexWord(std::uint16_t word) {
    char text[8];
    std::snprintf(text, sizeof text, "%04X", word);
    return text;
}

}  // namespace

int main(int argc, char** argv) {
    std::string glypho = besideThisProgram("glypho");
    const char* linesPath = nullptr;
    bool looping = false;
    int first = 1;
    while (first < argc) {
        if (std::strcmp(argv[first], "-r") == 0) {
            looping = true;
            first += 1;
            continue;
        }
        if (first + 1 >= argc) break;
        if (std::strcmp(argv[first], "-g") == 0) {
            glypho = argv[first + 1];
        } else if (std::strcmp(argv[first], "-f") == 0) {
            linesPath = argv[first + 1];
        } else {
            break;
        }
        first += 2;
    }

    std::vector<std::string> lines;
    if (linesPath == nullptr) {
        lines.assign(std::begin(kSampleLines), std::end(kSampleLines));
    } else if (!readLines(linesPath, lines)) {
        std::fprintf(stderr, "glypho_host: cannot read %s: %s\n", linesPath, std::strerror(errno));
        return 1;
    }
    HostAddress head;
    std::vector<std::uint8_t> image = buildImage(lines, looping, head);
    int fd = imageDescriptor(image);
    if (fd < 0) {
        std::fprintf(stderr, "glypho_host: cannot make the memory image: %s\n",
                     std::strerror(errno));
        return 1;
    }

    std::string hostCall = "-^$" + hexWord(head.segment) + ":$" + hexWord(head.offset);
    std::vector<char*> arguments{glypho.data(), hostCall.data()};
    for (int i = first; i < argc; ++i) arguments.push_back(argv[i]);
    arguments.push_back(nullptr);

    // The interrupt key reaches every process on the terminal: the host waits it out, glypho
    // acts on it.
    std::signal(SIGINT, SIG_IGN);
    std::signal(SIGQUIT, SIG_IGN);
    pid_t child = fork();
    if (child < 0) {
        std::perror("glypho_host: fork");
        return 1;
    }
    if (child == 0) {
        std::signal(SIGINT, SIG_DFL);
        std::signal(SIGQUIT, SIG_DFL);
        if (fd != 3) {
            if (dup2(fd, 3) < 0) _exit(127);
            close(fd);
        }
        fcntl(3, F_SETFD, 0);
        execv(arguments[0], arguments.data());
        std::fprintf(stderr, "glypho_host: cannot start %s: %s\n", arguments[0],
                     std::strerror(errno));
        _exit(127);
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) {
            std::perror("glypho_host: waitpid");
            return 1;
        }
    }
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    return 128 + WTERMSIG(status);
}
