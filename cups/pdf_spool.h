// SPDX-License-Identifier: GPL-3.0-or-later
// The PDF of a filter's job as a file that poppler can open: the file named by the filter's
// arguments, or standard input (what the scheduler hands a filter that is not the first of the
// job) copied into a temporary file, removed when the spool goes. Either must be whole.
//
// Format notes (PDF, as written whole):
// - A PDF file starts with its header, %PDF- and the version; readers look for it in the first
//   1024 bytes.
// - A PDF file ends with the end-of-file marker %%EOF, perhaps followed by line ends; readers
//   look for it in the last 1024 bytes. A file cut off on its way has none there, and is refused
//   rather than rendered as far as poppler could repair it.
#pragma once

#include <cstdint>
#include <string>

namespace glypho {

/// The largest PDF a job may hand on standard input, in bytes: 1 GiB. More is refused before it
/// fills the temporary folder.
inline constexpr std::uint64_t kLargestSpooledPdf = std::uint64_t{1} << 30;

class PdfSpool {
public:
    PdfSpool() = default;
    PdfSpool(const PdfSpool&) = delete;
    PdfSpool& operator=(const PdfSpool&) = delete;
    ~PdfSpool();

    /// Takes the job's file, or with an empty path copies standard input into a new file in the
    /// filter's temporary folder (TMPDIR, which the scheduler sets, else /tmp). False, with the
    /// reason for the job's ERROR: line, when the input cannot be read or written, is larger than
    /// kLargestSpooledPdf, is no PDF or not a whole one.
    bool take(const std::string& inputPath, std::string& error);

    /// The file to open.
    const std::string& path() const { return path_; }

    /// Removes a temporary file at once: a reader that has it open goes on reading it, and a
    /// job cancelled while it prints (the scheduler ends the filter) leaves nothing behind.
    void removeFile();

private:
    std::string path_;
    bool temporary_ = false;
};

}  // namespace glypho
