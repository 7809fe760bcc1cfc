// SPDX-License-Identifier: GPL-3.0-or-later
#include "job/job_input.h"

#include <cerrno>
#include <cstring>

namespace glypho {
namespace {

std::string describe(const std::string& path) {
    return path.empty() ? std::string("standard input") : "\"" + path + "\"";
}

}  // namespace

FileInput::~FileInput() {
    close();
}

void FileInput::close() {
    // Standard input is only let go of, not closed, so that a later open can go on reading it for
    // the next copy.
    if (file_ != nullptr && file_ != stdin) std::fclose(file_);
    file_ = nullptr;
}

bool FileInput::open(std::string& error) {
    close();
    file_ = path_.empty() ? stdin : std::fopen(path_.c_str(), "rb");
    if (file_ == nullptr) {
        error = "Unable to open the job " + describe(path_) + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

bool FileInput::read(char* buffer, std::size_t size, std::size_t& count, std::string& error) {
    count = file_ != nullptr ? std::fread(buffer, 1, size, file_) : 0;
    // Bytes that came before an error are returned as a success; the error is reported by a call
    // that gets none. Without an open file the count is 0, which reads as the end.
    if (count == 0 && file_ != nullptr && std::ferror(file_)) {
        error = "Unable to read the job " + describe(path_) + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

}  // namespace glypho
