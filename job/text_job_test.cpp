// SPDX-License-Identifier: GPL-3.0-or-later
#include "job/text_job.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <thread>
#include <vector>

#include "testing/fakes.h"
#include "testing/printer_bytes.h"

namespace glypho {
namespace {

// Input that hands its text over in the pieces given, one per read, and fails on demand.
class FakeInput : public JobInput {
public:
    explicit FakeInput(std::vector<std::string> pieces) : pieces_(std::move(pieces)) {}
    bool open(std::string& error) override {
        ++opens;
        next_ = 0;
        if (opens == failOpen) error = "Unable to open the job \"fake\"";
        return opens != failOpen;
    }
    bool read(char* buffer, std::size_t size, std::size_t& count, std::string& error) override {
        ++reads;
        if (next_ == failRead) {
            error = "Unable to read the job \"fake\": Input/output error";
            return false;
        }
        count = 0;
        if (next_ == pieces_.size()) return true;
        const std::string& piece = pieces_[next_++];
        EXPECT_LE(piece.size(), size);
        piece.copy(buffer, piece.size());
        count = piece.size();
        return true;
    }
    int opens = 0;
    std::size_t reads = 0;
    int failOpen = 0;                 // the open (counted from 1) that fails; 0: none
    std::size_t failRead = SIZE_MAX;  // the read (counted from 0) that fails

private:
    std::vector<std::string> pieces_;
    std::size_t next_ = 0;
};

class RecordingLog : public JobLog {
public:
    void write(LogLevel level, std::string_view line) override {
        lines.push_back({level, std::string(line)});
    }
    int count(LogLevel level) const {
        int n = 0;
        for (const auto& line : lines) n += line.first == level;
        return n;
    }
    std::vector<std::pair<LogLevel, std::string>> lines;
};

// "Việt Nam" in UTF-8, and lines enough for more than one page.
std::string sampleText() {
    std::string text;
    for (int line = 0; line < 120; ++line)
        text += "Vi\xE1\xBB\x87t Nam " + std::to_string(line) + "\n";
    return text;
}

struct Printed {
    JobOutcome outcome;
    std::string bytes;
};

Printed print(const TextJob& job, FakeInput& input, const CancelCheck& cancelled = {}) {
    FakeDevice device;
    RecordingLog log;
    JobOutcome outcome = runTextJob(job, input, device, log, cancelled);
    return {outcome, device.bytes};
}

std::vector<std::string> piecesOf(const std::string& text, std::size_t size) {
    std::vector<std::string> pieces;
    for (std::size_t at = 0; at < text.size(); at += size) pieces.push_back(text.substr(at, size));
    return pieces;
}

const TextJob kLqJob{.format = PrinterFormat::EpsonLq, .charset = "UTF-8"};

// Every job is run both ways: its text prepared ahead on a thread of its own, and on the
// calling thread, as when no thread can be started.
constexpr Preparation kPreparations[] = {Preparation::AheadOnItsOwnThread,
                                         Preparation::OnTheCallingThread};

TextJob preparedBy(Preparation preparation, TextJob job = kLqJob) {
    job.preparation = preparation;
    return job;
}

const char* nameOf(Preparation preparation) {
    return preparation == Preparation::AheadOnItsOwnThread ? "ahead" : "on the calling thread";
}

// However the input arrives (a UTF-8 letter or a CR LF cut in two), the job prints alike.
TEST(RunTextJob, TheBytesDoNotDependOnTheInputsBlocks) {
    const std::string text = sampleText();
    FakeInput whole({text});
    Printed reference = print(kLqJob, whole);
    ASSERT_EQ(reference.outcome.result, JobResult::Printed);
    EXPECT_EQ(reference.bytes.substr(0, LQ_INIT.size()), LQ_INIT);
    EXPECT_EQ(reference.bytes.back(), DOC_END.back());
    for (Preparation preparation : kPreparations) {
        for (std::size_t size : {1, 2, 3, 7, 4096}) {
            FakeInput pieces(piecesOf(text, size));
            EXPECT_EQ(print(preparedBy(preparation), pieces).bytes, reference.bytes)
                << size << "-byte pieces, " << nameOf(preparation);
        }
    }
}

// Many blocks of text with letters VISCII has not (a dash, a Greek letter), found in Auto: the
// bytes, the pages and every line of the log are the same however the text is prepared.
TEST(RunTextJob, TheLogAndFiguresDoNotDependOnWhereTheTextIsPrepared) {
    std::string text;
    for (int line = 0; line < 3000; ++line)
        text += "Vi\xE1\xBB\x87t Nam \xE2\x80\x94 \xCE\xB1 " + std::to_string(line) + "\n";
    struct Run {
        JobOutcome outcome;
        std::string bytes;
        std::vector<std::pair<LogLevel, std::string>> log;
    } runs[2];
    for (int i = 0; i < 2; ++i) {
        FakeInput input(piecesOf(text, 4096));
        TextJob job = preparedBy(kPreparations[i]);
        job.charset = "Auto";
        FakeDevice device;
        RecordingLog log;
        runs[i] = {runTextJob(job, input, device, log), device.bytes, log.lines};
    }
    ASSERT_EQ(runs[0].outcome.result, JobResult::Printed);
    EXPECT_GT(runs[0].outcome.pages, 1);
    EXPECT_EQ(runs[0].outcome.pages, runs[1].outcome.pages);
    EXPECT_EQ(runs[0].bytes, runs[1].bytes);
    EXPECT_EQ(runs[0].log, runs[1].log);
    EXPECT_EQ(runs[0].log.back().second,
              "3000 characters could not be printed in VISCII and printed as \"?\"");
}

TEST(RunTextJob, EveryCopyReadsTheInputAfresh) {
    FakeInput one({"A\n"});
    const std::string copy = print(kLqJob, one).bytes;
    TextJob twice = kLqJob;
    twice.copies = 2;
    FakeInput two({"A\n"});
    Printed printed = print(twice, two);
    EXPECT_EQ(printed.outcome.result, JobResult::Printed);
    EXPECT_EQ(two.opens, 2);
    EXPECT_EQ(printed.bytes, copy + copy);
}

TEST(RunTextJob, FailuresEndTheJobWithTheirReason) {
    const struct {
        const char* what;
        int failOpen;
        std::size_t failRead;
        std::size_t deviceFailsAfter;
        int copies;
        int status;
        const char* reason;
        bool printsNothing;
    } cases[] = {
        {"unopenable input", 1, SIZE_MAX, SIZE_MAX, 1, kExitCannotOpenDocument,
         "Unable to open the job \"fake\"", true},
        {"unreadable input", 0, 0, SIZE_MAX, 1, kExitCannotOpenDocument,
         "Unable to read the job \"fake\": Input/output error", true},
        {"input failing in the middle", 0, 2, SIZE_MAX, 1, kExitCannotOpenDocument,
         "Unable to read the job \"fake\": Input/output error", false},
        {"input failing past the blocks prepared ahead", 0, kBlocksAhead + 4, SIZE_MAX, 1,
         kExitCannotOpenDocument, "Unable to read the job \"fake\": Input/output error", false},
        {"the second copy's input", 2, SIZE_MAX, SIZE_MAX, 2, kExitCannotOpenDocument,
         "Unable to open the job \"fake\"", false},
        {"a device that fails", 0, SIZE_MAX, 100, 1, kExitDeviceFailure,
         "Failure to write to outputdevice", false},
    };
    for (const auto& c : cases)
        for (Preparation preparation : kPreparations) {
            SCOPED_TRACE(std::string(c.what) + ", " + nameOf(preparation));
            FakeInput input(piecesOf(sampleText(), 100));
            input.failOpen = c.failOpen;
            input.failRead = c.failRead;
            TextJob job = preparedBy(preparation);
            job.copies = c.copies;
            FakeDevice device;
            device.failAfter = c.deviceFailsAfter;
            RecordingLog log;
            JobOutcome outcome = runTextJob(job, input, device, log);
            EXPECT_EQ(outcome.result, JobResult::Failed);
            EXPECT_EQ(outcome.status, c.status);
            EXPECT_EQ(outcome.reason, c.reason);
            EXPECT_EQ(device.bytes.empty(), c.printsNothing);
            ASSERT_EQ(log.count(LogLevel::Error), 1);
            EXPECT_EQ(log.lines.back().second, c.reason);
        }
}

// A 9-pin printer prints rows 7 and 8 of a glyph on one dot line, where the DOS zero's slash
// becomes a bar: EPSONLX and IBMPRO get the 9-pin zero, EPSONLQ the DOS one.
TEST(RunTextJob, NinePinPrintersGetTheNinePinZero) {
    const struct {
        PrinterFormat format;
        std::string printed;
    } cases[] = {
        {PrinterFormat::EpsonLx, LX_INIT + ninePinZeroLine(normalPrefix(8)) + DOC_END},
        {PrinterFormat::IbmPro, LX_INIT + ninePinZeroLine(normalPrefix(8)) + DOC_END},
        {PrinterFormat::EpsonLq, LQ_INIT + zeroLine(normalPrefix(8)) + DOC_END},
    };
    for (const auto& c : cases) {
        FakeInput input({"0\n"});
        EXPECT_EQ(print({.format = c.format, .charset = "UTF-8"}, input).bytes, c.printed)
            << static_cast<int>(c.format);
    }
}

TEST(RunTextJob, AnUnknownCharsetPrintsNothingAndNamesTheKnownOnes) {
    TextJob job = kLqJob;
    job.charset = "x-none";
    FakeInput input({"A\n"});
    Printed printed = print(job, input);
    EXPECT_EQ(printed.outcome.reason,
              "Unknown character set \"x-none\": glypho reads Auto, UTF-8, VISCII, CP1258, "
              "TCVN5712-1, TCVN3, VNI, VPS, VIQR and any other name iconv knows");
    EXPECT_EQ(printed.bytes, "");
}

// A job in Auto prints what the same text in UTF-8 prints, and its log says what it found.
TEST(RunTextJob, AutoFindsTheCharsetAndSaysSo) {
    const std::string vni = "Vie\xE4t Nam, \xD1\xF6\xF4\xF8ng pho\xE1 Ha\xF8 No\xE4i\n";
    FakeInput utf8({"Việt Nam, Đường phố Hà Nội\n"});
    TextJob job = kLqJob;
    std::string expected = print(job, utf8).bytes;
    job.charset = "Auto";
    FakeInput input({vni});
    FakeDevice device;
    RecordingLog log;
    JobOutcome outcome = runTextJob(job, input, device, log);
    EXPECT_EQ(outcome.result, JobResult::Printed);
    EXPECT_EQ(device.bytes, expected);
    ASSERT_EQ(log.count(LogLevel::Info), 1);
    EXPECT_NE(std::find_if(log.lines.begin(), log.lines.end(),
                           [](const auto& line) {
                               return line.second.rfind("Text found to be VNI: ", 0) == 0;
                           }),
              log.lines.end());
}

TEST(RunTextJob, ACancelledJobStopsAtTheNextBlockAndSaysSo) {
    for (Preparation preparation : kPreparations) {
        SCOPED_TRACE(nameOf(preparation));
        FakeInput input(piecesOf(sampleText(), 1000));
        int asked = 0;
        FakeDevice device;
        RecordingLog log;
        JobOutcome outcome =
            runTextJob(preparedBy(preparation), input, device, log, [&] { return ++asked > 10; });
        EXPECT_EQ(outcome.result, JobResult::Cancelled);
        EXPECT_EQ(outcome.status, kExitCancelled);
        EXPECT_EQ(device.writeSizes.size(), 10u);
        EXPECT_EQ(log.count(LogLevel::Error), 0);
        EXPECT_EQ(log.lines.back().second, "Printing cancelled");
    }
}

// A job that ends at its first block of the printer stream, cancelled or on a device that
// fails, has read no more of a long text than the blocks prepared ahead, and ends at once.
TEST(RunTextJob, AJobEndedEarlyReadsOnlyTheBlocksPreparedAhead) {
    std::string text;
    for (int line = 0; line < 20000; ++line) text += "Vi\xE1\xBB\x87t Nam\n";
    const std::vector<std::string> pieces = piecesOf(text, 1000);
    for (Preparation preparation : kPreparations)
        for (bool cancelled : {true, false}) {
            SCOPED_TRACE(std::string(cancelled ? "cancelled, " : "device failing, ") +
                         nameOf(preparation));
            FakeInput input(pieces);
            FakeDevice device;
            device.failAfter = cancelled ? SIZE_MAX : 0;
            RecordingLog log;
            JobOutcome outcome =
                runTextJob(preparedBy(preparation), input, device, log, [&] { return cancelled; });
            EXPECT_EQ(outcome.result, cancelled ? JobResult::Cancelled : JobResult::Failed);
            EXPECT_LE(input.reads, kBlocksAhead + 2);
        }
}

// The run state of the calling thread is the job's only while it runs; jobs on two threads
// print at once, each with its own format, as each prints alone.
TEST(RunTextJob, JobsOnTwoThreadsPrintAsEachPrintsAlone) {
    FakeRun run;
    settings.format = PrinterFormat::HpLaser;
    settings.outputDevice = "LPT1";
    const TextJob jobs[] = {kLqJob,
                            {.format = PrinterFormat::EpsonLx, .wide = true, .charset = "UTF-8"}};
    std::string alone[2];
    for (int i = 0; i < 2; ++i) {
        FakeInput input({sampleText()});
        alone[i] = print(jobs[i], input).bytes;
    }
    EXPECT_EQ(settings.format, PrinterFormat::HpLaser);
    EXPECT_EQ(settings.glyphs, GlyphSet::Dos);
    EXPECT_EQ(settings.outputDevice, "LPT1");
    EXPECT_EQ(platform().device, &run.device);

    std::string together[2];
    std::vector<std::thread> threads;
    for (int i = 0; i < 2; ++i) {
        threads.emplace_back([&, i] {
            for (int round = 0; round < 20; ++round) {
                FakeInput input(piecesOf(sampleText(), 500));
                together[i] = print(jobs[i], input).bytes;
                if (together[i] != alone[i]) return;
            }
        });
    }
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(together[0], alone[0]);
    EXPECT_EQ(together[1], alone[1]);
    EXPECT_NE(alone[0], alone[1]);
}

}  // namespace
}  // namespace glypho
