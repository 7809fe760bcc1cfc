// SPDX-License-Identifier: GPL-3.0-or-later
// The text a job prints, read in blocks: the job's file, standard input, or (in tests) bytes
// that arrive in pieces or fail on demand.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>

namespace glypho {

class JobInput {
public:
    virtual ~JobInput() = default;
    /// Opens the input from its start, for every copy again; false with the reason for the log.
    virtual bool open(std::string& error) = 0;
    /// Reads up to size bytes into buffer: the count read, 0 at the end; false with the reason
    /// when the input cannot be read.
    virtual bool read(char* buffer, std::size_t size, std::size_t& count, std::string& error) = 0;
};

/// A file by its path; the empty path is standard input (which a second open goes on reading).
class FileInput : public JobInput {
public:
    explicit FileInput(std::string path) : path_(std::move(path)) {}
    ~FileInput() override;
    FileInput(const FileInput&) = delete;
    FileInput& operator=(const FileInput&) = delete;
    bool open(std::string& error) override;
    bool read(char* buffer, std::size_t size, std::size_t& count, std::string& error) override;

private:
    void close();
    std::string path_;
    std::FILE* file_ = nullptr;
};

}  // namespace glypho
