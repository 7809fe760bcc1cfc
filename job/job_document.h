// SPDX-License-Identifier: GPL-3.0-or-later
// The job as glypho's one unnamed document: the job's input, read in blocks and prepared piece by
// piece (on a thread of its own, a few blocks ahead), so that glypho's document loop reads the
// VISCII document while the job is still being read. Memory stays bounded however large the job
// is.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "job/job_input.h"
#include "job/prepared_blocks.h"
#include "platform/files.h"
#include "text/text_preparation.h"

namespace glypho {

class JobDocument : public FileSystem {
public:
    JobDocument(JobInput& input, std::string charset, PageLayout layout,
                Preparation preparation = Preparation::AheadOnItsOwnThread);

    /// Opens the job's input and sets up its preparation; false with a message for the log when
    /// the input cannot be read or the charset is unknown. Called before every copy: the input is
    /// read afresh each time.
    bool open(std::string& error);
    /// Stops the preparation of the copy, wherever it is, and waits for it; the figures below
    /// are read after it.
    void close();

    /// For a job in Auto, the charset found and why, once found; empty otherwise.
    std::string detection() const;

    /// The characters of the last copy printed as "?".
    std::uint64_t replaced() const;
    /// The characters of the last copy printed as their near form.
    std::uint64_t approximated() const;
    /// The pages of the last copy: a form feed of the prepared text ends each but the last,
    /// which the document's end ends when text is left after the last form feed.
    int pages() const { return pages_ + (pageOpen_ ? 1 : 0); }

    /// The empty name is the job, opened by open(); every other file is unknown to a job.
    std::unique_ptr<ByteReader> openForReading(std::string_view dosName, Links links) override;
    std::unique_ptr<ByteWriter> createFile(std::string_view) override { return nullptr; }
    bool setArchiveOnly(std::string_view) override { return false; }
    bool createFolder(std::string_view) override { return false; }
    std::unique_ptr<DirectorySearch> findFiles(std::string_view mask) override;

private:
    class Reader;
    /// Reads and prepares the next block of the input into block: the preparation's work, on
    /// its thread.
    void prepareBlock(PreparedBlock& block);
    /// Takes the next prepared block for the document loop: false after the last one; a read
    /// error ends the run.
    bool fill();
    /// Takes the next prepared block and counts its page ends.
    void takeBlock();

    JobInput& input_;
    std::string charset_;
    PageLayout layout_;
    Preparation preparation_;
    bool opened_ = false;
    // Touched only by the preparation while it runs.
    std::unique_ptr<TextPreparer> preparer_;
    std::string readBuffer_;
    // Touched only by the document loop's thread.
    std::unique_ptr<PreparedBlocks> blocks_;
    const PreparedBlock* block_ = nullptr;  // the block the reader is reading
    std::size_t position_ = 0;              // how much of it the reader has been handed
    int pages_ = 0;                         // form feeds of the prepared text
    bool pageOpen_ = false;                 // text after the last of them
};

}  // namespace glypho
