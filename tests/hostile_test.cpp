// SPDX-License-Identifier: GPL-3.0-or-later
// End-to-end tests of the real binary under hostile input and surroundings: documents that
// never end, settings files that are no plain file or are written by two runs at once, names
// longer than DOS allowed, and a printer stream that is also one of the documents.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <set>
#include <thread>

#include "testing/usage_text.h"
#include "tests/run_glypho.h"

namespace glypho::e2e {
namespace {

TEST(Hostile, CtrlCEndsARunAtOnceWhileAnEndlessLineIsReadAndNothingIsSent) {
    // A pipe of zero bytes is one line that never ends: it is read up to 255 characters and the rest is
    // skipped, forever, without a line end and so without a byte for the printer.
    for (bool quiet : {false, true}) {
        Sandbox box;
        box.signalAfterMs = 300;
        box.secondsAllowed = 10;
        std::vector<std::string> arguments = {"-PEPSONLX", "-OOUT.PRN"};
        if (quiet) arguments.push_back("-Q");
        Result result = box.run(arguments, Input::Zeros);
        ASSERT_FALSE(result.timedOut) << "quiet " << quiet;
        EXPECT_EQ(result.status, 255) << "quiet " << quiet;
        EXPECT_LT(result.secondsAfterSignal, 2.0) << "quiet " << quiet;
        EXPECT_EQ(result.stderrBytes, (quiet ? "" : "  Processing \"\"" + CR) + "^C" + CRLF)
            << "quiet " << quiet;
        EXPECT_EQ(box.readFile("OUT.PRN"), LX_INIT);
    }
}

// A settings file in each of its two places: beside the program, and in the configuration
// folder of an installed glypho.
const Program kBothPlaces[] = {Program::Built, Program::Installed};

TEST(Hostile, SettingsFileThatIsAFifoIsPassedOverWithoutWaiting) {
    for (Program program : kBothPlaces) {
        Sandbox box(program);
        box.secondsAllowed = 10;
        box.writeFile("doc.txt", "A\r\n");
        std::filesystem::create_directories(
            std::filesystem::path(box.path(box.settingsFile)).parent_path());
        ASSERT_EQ(mkfifo(box.path(box.settingsFile).c_str(), 0644), 0);
        Result result = box.run({"-PHPLASER", "doc.txt", "-OOUT.PRN"});
        ASSERT_FALSE(result.timedOut) << box.settingsFile;
        EXPECT_EQ(result.status, 0) << box.settingsFile;
        EXPECT_NE(box.readFile("OUT.PRN").find("A" + CRLF + FF), std::string::npos);
        EXPECT_TRUE(std::filesystem::is_fifo(box.path(box.settingsFile))) << box.settingsFile;
    }
}

TEST(Hostile, SettingsFileThatIsALinkIsNeitherReadNorWrittenThrough) {
    for (Program program : kBothPlaces) {
        Sandbox box(program);
        box.writeFile("doc.txt", "A\r\n");
        const std::string record(
            "V\x05N\x04"
            "COM1");
        box.writeFile("elsewhere/record", record);
        chmod(box.path("elsewhere/record").c_str(), 0444);
        std::filesystem::create_directories(
            std::filesystem::path(box.path(box.settingsFile)).parent_path());
        std::filesystem::create_symlink(box.path("elsewhere/record"), box.path(box.settingsFile));

        // The record behind the link would name the format; it is not read.
        Result unread = box.run({"doc.txt", "-OOUT.PRN"});
        EXPECT_EQ(unread.status, 1) << box.settingsFile;
        EXPECT_EQ(unread.stderrBytes.substr(0, 40), "Error: Printer format must be specified" + CR)
            << box.settingsFile;
        Result printed = box.run({"-PEPSONLQ", "doc.txt", "-OOUT.PRN"});
        EXPECT_EQ(printed.status, 0) << box.settingsFile;

        EXPECT_EQ(box.readFile("elsewhere/record"), record) << box.settingsFile;
        struct stat target {};
        ASSERT_EQ(stat(box.path("elsewhere/record").c_str(), &target), 0);
        EXPECT_EQ(target.st_mode & 0777, 0444u) << box.settingsFile;
        EXPECT_TRUE(std::filesystem::is_symlink(box.path(box.settingsFile))) << box.settingsFile;
    }
}

// Waits for a child for at most ten seconds; its exit status, or -1 when it had to be killed.
int waitBounded(pid_t child) {
    int status = 0;
    for (int waited = 0; waited < 5000; ++waited) {
        if (waitpid(child, &status, WNOHANG) == child)
            return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        usleep(2000);
    }
    kill(child, SIGKILL);
    waitpid(child, &status, 0);
    return -1;
}

TEST(Hostile, TwoRunsAtOnceLeaveOneWholeRecord) {
    Sandbox box;
    box.writeFile("doc.txt", "A\r\n");
    // Records of different lengths: written over each other, they would mix.
    const std::set<std::string> whole = {std::string("V\x03N\x04LPT2"),
                                         std::string("V\x02N\x03PRN")};
    for (int pair = 0; pair < 300; ++pair) {
        pid_t first = box.startQuietly({"-PEPSONLX", "-OLPT2", "-Q"}, "doc.txt");
        pid_t second = box.startQuietly({"-PHPLASER", "-OPRN", "-Q"}, "doc.txt");
        ASSERT_EQ(waitBounded(first), 0);
        ASSERT_EQ(waitBounded(second), 0);
        std::string record = box.readFile(box.settingsFile);
        ASSERT_EQ(whole.count(record), 1u) << "pair " << pair << ": " << record;
    }
    // No run left a file of its own behind.
    for (const auto& entry : std::filesystem::directory_iterator(box.dir())) {
        std::string name = entry.path().filename().string();
        EXPECT_TRUE(name == "glypho" || name == "glypho.DAT" || name == "doc.txt" ||
                    name == "config")
            << name;
    }
}

TEST(Hostile, DamagedRecordIsRepairedAndNeverNamesTheDevice) {
    Sandbox box;
    box.writeFile("doc.txt", "A\r\n");
    // Two records mixed: the length byte says 3, four device characters follow.
    box.writeFile(box.settingsFile, std::string("V\x02N\x03PRN2"));
    Result unread = box.run({"doc.txt"});
    EXPECT_EQ(unread.status, 1);
    EXPECT_FALSE(box.exists("PRN2"));
    Result repaired = box.run({"-PEPSONLX", "doc.txt", "-OOUT.PRN"});
    EXPECT_EQ(repaired.status, 0);
    EXPECT_EQ(box.readFile(box.settingsFile), std::string("V\x03N\x03PRN"));
    EXPECT_FALSE(box.exists("PRN2"));
}

TEST(Hostile, LongDeviceNamesAndMasksAreKeptWhole) {
    Sandbox box;
    box.writeFile("doc.txt", "A\r\n");
    // An existing file of the name cut to 80 characters must stay as it is.
    const std::string device = std::string(96, 'o') + ".prn";
    const std::string cut = std::string(80, 'O');
    box.writeFile(cut, "keep");
    Result result = box.run({"-PHPLASER", "doc.txt", "-O" + device});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(box.readFile(cut), "keep");
    std::string printed = box.readFile(std::string(96, 'O') + ".PRN");
    ASSERT_GE(printed.size(), 4u);
    EXPECT_EQ(printed.substr(printed.size() - 4), "A" + CRLF + FF);

    // A mask of more than 255 characters: three folders of 100 characters.
    const std::string folder(100, 'd');
    const std::string name = folder + "/" + folder + "/" + folder + "/deep.txt";
    box.writeFile(name, "B\r\n");
    Result deep = box.run({"-PHPLASER", name, "-ODEEP.PRN"});
    EXPECT_EQ(deep.status, 0) << deep.stderrBytes;
    std::string out = box.readFile("DEEP.PRN");
    ASSERT_GE(out.size(), 4u);
    EXPECT_EQ(out.substr(out.size() - 4), "B" + CRLF + FF);
}

TEST(Hostile, ThePrinterStreamsOwnFileIsNeverReadAsADocument) {
    struct {
        const char* what;
        std::vector<std::string> arguments;
        std::string stdoutName;  // empty: standard output stays a terminal
        std::string ownName;
    } cases[] = {
        {"named with -O", {"-PEPSONLX", "*.TXT", "-OZZ.TXT"}, "", "zz.txt"},
        {"standard output", {"-PEPSONLX", "*.TXT"}, "ALL.TXT", "ALL.TXT"},
    };
    for (const auto& c : cases) {
        Sandbox box;
        // Should the file be read after all, it stops growing at 1 MiB.
        box.fileSizeLimit = 1 << 20;
        box.secondsAllowed = 20;
        box.writeFile("a.txt", "A\r\n");
        box.writeFile("zz.txt", "Z\r\n");
        Result result;
        if (c.stdoutName.empty()) {
            result = box.run(c.arguments);
        } else {
            box.stdoutName = c.stdoutName;
            box.writeFile(c.stdoutName, "");
            result = box.run(c.arguments, Input::Terminal, "", Output::File);
        }
        ASSERT_FALSE(result.timedOut) << c.what;
        std::string refused = "Unable to open data file: " + c.ownName + CRLF;
        ASSERT_GE(result.stderrBytes.size(), refused.size()) << c.what;
        EXPECT_EQ(result.stderrBytes.substr(result.stderrBytes.size() - refused.size()), refused)
            << c.what << ": " << result.stderrBytes;
        EXPECT_EQ(result.status, 2) << c.what;
        EXPECT_LT(box.readFile(c.ownName).size(), 4096u) << c.what;
    }
}

}  // namespace
}  // namespace glypho::e2e
