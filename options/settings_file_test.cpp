// SPDX-License-Identifier: GPL-3.0-or-later
#include "options/settings_file.h"

#include <gtest/gtest.h>

#include "base/run_settings.h"
#include "options/command_line.h"
#include "testing/fakes.h"
#include "testing/test_names.h"

namespace glypho {
namespace {

// Checks how the settings path is derived and how the record fares over one or several runs, with
// an in-memory table standing for the disk. A test plants or erases the file's bytes, calls
// startUp or loadSettings and saveSettings directly, then compares the stored bytes, the global
// settings and the create attempts. Between start-ups nextRun keeps the files but renews the
// settings, so what a later run knows must come from the record. Expected records read as V,
// format code, TEXT flag, device length and device text: V\x03N\x04LPT2 is code 3, flag N, four
// characters, LPT2.
const std::string kPath = "C:\\TOOLS\\GLYPHO.DAT";

class SettingsFileTest : public ::testing::Test {
protected:
    // With this program path settingsFilePath gives kPath, as long as the settings lie beside the
    // program. A test that moves them to the configuration folder has to look under its own path
    // instead of using stored.
    SettingsFileTest() { platform().programPath = "C:\\TOOLS\\GLYPHO.EXE"; }

    // One options start-up with these arguments; gives the exit status, or kRunWentOn when it
    // returned.
    int startUp(std::vector<std::string> arguments) {
        platform().arguments = std::move(arguments);
        return endStatusOf(initializeOptions);
    }
    // Starts a fresh run that keeps the files of the previous one.
    void nextRun() {
        auto files = run.files.files;
        // Drops the format, the device, the record image and the dirty flag, so the next start-up
        // cannot pass by leaning on values the previous one left in memory.
        settings = RunSettings{};
        // Without this, written would still report the attempts of the run before.
        run.files.createAttempts.clear();
        run.files.files = files;
    }
    // Counts attempts, not successes: a create that is refused is listed too, so false means that
    // saveSettings stopped before createFile.
    bool written() const { return !run.files.createAttempts.empty(); }
    // Indexing adds an empty entry when the file is missing, so an unwritten record compares as an
    // empty string and then exists for later runs.
    const std::string& stored() { return run.files.files[kPath]; }

    FakeRun run;
};

// The name is cut at its first dot and then to eight characters: printviscii.v2 becomes
// printviscii, then printvis. With no program path there is neither directory nor name, which
// leaves the bare extension.
TEST(SettingsFilePath, ReplacesTheExtensionAndKeepsAtMostEightNameCharacters) {
    FakeRun run;
    struct {
        std::string program;
        std::string path;
    } cases[] = {
        {"C:\\TOOLS\\GLYPHO.EXE", "C:\\TOOLS\\GLYPHO.DAT"},
        {"/opt/glypho/bin/glypho", "/opt/glypho/bin/glypho.DAT"},
        {"/usr/local/bin/printviscii.v2", "/usr/local/bin/printvis.DAT"},
        {"", ".DAT"},
    };
    for (const auto& c : cases) {
        platform().programPath = c.program;
        EXPECT_EQ(settingsFilePath(), c.path) << c.program;
    }
}

TEST(SettingsFilePath, OfAnInstalledProgramIsInTheConfigFolderUnderTheSameName) {
    FakeRun run;
    platform().settingsPlace = SettingsPlace::ConfigFolder;
    platform().programPath = "/usr/bin/glypho";
    platform().configFolder = "/home/an/.config/glypho";
    EXPECT_EQ(settingsFilePath(), "/home/an/.config/glypho/glypho.DAT");
    // No folder must give an empty path, not "/glypho.DAT": the empty string is what tells
    // loadSettings and saveSettings that there is no file.
    platform().configFolder = "";
    EXPECT_EQ(settingsFilePath(), "");
}

TEST_F(SettingsFileTest, InTheConfigFolderTheFolderIsMadeBeforeTheRecordIsWritten) {
    platform().settingsPlace = SettingsPlace::ConfigFolder;
    platform().configFolder = "/home/an/.config/glypho";
    const std::string path = "/home/an/.config/glypho/GLYPHO.DAT";
    EXPECT_EQ(startUp({"-PEPSONLX", "-OLPT2", "FILE"}), kRunWentOn);
    EXPECT_EQ(run.files.createdFolders, std::vector<std::string>{platform().configFolder});
    EXPECT_EQ(run.files.createAttempts, std::vector<std::string>{path});
    EXPECT_EQ(run.files.files[path], std::string("V\x03N\x04LPT2"));
    nextRun();
    EXPECT_EQ(startUp({"FILE"}), kRunWentOn);
    EXPECT_EQ(settings.outputDevice, "LPT2");
    // The second run finds code 3, flag N and LPT2 just as it would store them, so nothing marks
    // the settings dirty.
    EXPECT_FALSE(written());
}

TEST_F(SettingsFileTest, WithoutAConfigFolderNothingIsReadOrWritten) {
    platform().settingsPlace = SettingsPlace::ConfigFolder;
    platform().configFolder = "";
    run.files.files[""] = std::string("V\x02N\x03COM1");  // standard input is never read
    EXPECT_EQ(startUp({"-PEPSONLX", "FILE"}), kRunWentOn);
    EXPECT_EQ(settings.outputDevice, "PRN");
    // The planted entry under the empty name could be opened, so the empty list shows that
    // loadSettings returned before trying it.
    EXPECT_TRUE(run.files.openedForReading.empty());
    EXPECT_TRUE(run.files.createAttempts.empty());
    EXPECT_TRUE(run.files.createdFolders.empty());
    EXPECT_EQ(run.console.text, "");
}

TEST_F(SettingsFileTest, FirstRunsWriteTheRecordOfFormatAndPort) {
    EXPECT_EQ(startUp({"-PHPLASER", "FILE"}), kRunWentOn);
    EXPECT_EQ(stored(), std::string("V\x02N\x03PRN"));
    // Makes the next start-up a first run again; otherwise it would test a change to an existing
    // record.
    run.files.files.erase(kPath);
    nextRun();
    EXPECT_EQ(startUp({"-PEPSONLX", "-OLPT2", "FILE"}), kRunWentOn);
    EXPECT_EQ(stored(), std::string("V\x03N\x04LPT2"));
}

TEST_F(SettingsFileTest, FileNamesAreNotRememberedAndAnUnchangedRunWritesNothing) {
    EXPECT_EQ(startUp({"-PEPSONLX", "-OOUT.TXT", "FILE"}), kRunWentOn);
    // OUT.TXT does not begin with COM, LPT or PRN, so the default port stays in the image and is
    // stored with its length 3.
    EXPECT_EQ(stored(), std::string("V\x03N\x03PRN"));
    nextRun();
    EXPECT_EQ(startUp({"-PEPSONLX", "-Oout.txt", "FILE"}), kRunWentOn);
    EXPECT_FALSE(written());
    nextRun();
    EXPECT_EQ(startUp({"FILE"}), kRunWentOn);
    EXPECT_FALSE(written());
    EXPECT_EQ(settings.format, PrinterFormat::EpsonLx);
    EXPECT_EQ(settings.outputDevice, "PRN");
}

TEST_F(SettingsFileTest, PortNamesAreRememberedOnlyWhenTheyReadBackWhole) {
    // The prefix LPT1_ has 5 characters, and 31 more make 36. With the four bytes in front of the
    // device text that fills the 40-character line exactly.
    const std::string longest = "LPT1_" + std::string(31, 'X');  // 36: the record's line holds it
    EXPECT_EQ(startUp({"-PEPSONLX", "-O" + longest, "FILE"}), kRunWentOn);
    nextRun();
    EXPECT_EQ(startUp({"FILE"}), kRunWentOn);
    EXPECT_EQ(settings.outputDevice, longest);
    EXPECT_FALSE(written());
    nextRun();
    // One character more makes 37, which would read back cut. The run still prints there, but the
    // stored port and format are unchanged, so no write is due.
    EXPECT_EQ(startUp({"-O" + longest + "Y", "FILE"}), kRunWentOn);
    EXPECT_FALSE(written());
    nextRun();
    EXPECT_EQ(startUp({"-OCOM2" + std::string(60, 'Z'), "FILE"}), kRunWentOn);
    EXPECT_FALSE(written());
    nextRun();
    EXPECT_EQ(startUp({"FILE"}), kRunWentOn);
    // Shows that neither of the two overlong names replaced the stored port.
    EXPECT_EQ(settings.outputDevice, longest);
}

TEST_F(SettingsFileTest, StoredFormatAndPortAreUsedAndChangesRewriteTheFile) {
    // Lower-case letters are accepted because the line is upper-cased before it is checked. The
    // comparison in saveSettings uses that upper-cased image, so the file is not rewritten merely
    // to change its case.
    run.files.files[kPath] = std::string("v\x03n\x04lpt2");
    EXPECT_EQ(startUp({"FILE"}), kRunWentOn);
    EXPECT_EQ(settings.format, PrinterFormat::EpsonLx);
    EXPECT_EQ(settings.outputDevice, "LPT2");
    EXPECT_FALSE(written());
    nextRun();
    EXPECT_EQ(startUp({"-PEPSONLQ", "FILE"}), kRunWentOn);
    EXPECT_EQ(stored(), std::string("V\x04N\x04LPT2"));
    nextRun();
    EXPECT_EQ(startUp({"-olpt1:", "FILE"}), kRunWentOn);
    // The colon belongs to the device text and is counted, hence length 5. The format code 4 comes
    // from the record the previous run wrote.
    EXPECT_EQ(stored(), std::string("V\x04N\x05LPT1:"));
}

TEST_F(SettingsFileTest, TextFlagIsClearedByALaterCommandLineRun) {
    run.files.files[kPath] = std::string("V\x03Y\x03PRN");
    EXPECT_EQ(startUp({"FILE"}), kRunWentOn);
    // The code is the same before and after; the stored Y alone makes the settings dirty, since a
    // format other than TEXT stores N.
    EXPECT_EQ(stored(), std::string("V\x03N\x03PRN"));
}

TEST_F(SettingsFileTest, TextKeepsTheStoredCodeAndSetsTheFlag) {
    run.files.files[kPath] = std::string("V\x03N\x03PRN");
    loadSettings();
    settings.format = PrinterFormat::Text;
    saveSettings();
    // TEXT has no code of its own in the record: code 3 is kept, and the change of flag from N to
    // Y causes the write.
    EXPECT_EQ(stored(), std::string("V\x03Y\x03PRN"));
}

// Without a file the image holds the default record, and TEXT keeps its code 1. That lies below
// the valid range of 2 to 5, so the next load rejects the record and leaves the format at None.
// This path does not restore the default image, which is why the flag Y can still be seen there.
TEST_F(SettingsFileTest, TextOnAFirstRunStoresCodeOneWhichIsReadBackAsInvalid) {
    run.files.files.erase(kPath);
    loadSettings();
    settings.format = PrinterFormat::Text;
    saveSettings();
    EXPECT_EQ(stored(), std::string("V\x01Y\x03PRN"));
    nextRun();
    loadSettings();
    EXPECT_TRUE(settings.settingsDirty);
    EXPECT_EQ(settings.format, PrinterFormat::None);
    EXPECT_EQ(settings.settingsImage[2], 'Y');
}

// One file content and the settings expected after loading it. The text in what also becomes the
// test's name, so it must differ from case to case. The file is a std::string so that it can hold
// a zero byte.
struct ReadCase {
    const char* what;
    std::string file;
    PrinterFormat format;
    std::string device;
    bool dirty;
};

class SettingsRecords : public SettingsFileTest, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(SettingsRecords, AreReadByTheFirstLineRule) {
    run.files.files[kPath] = GetParam().file;
    loadSettings();
    EXPECT_EQ(settings.format, GetParam().format) << GetParam().what;
    EXPECT_EQ(settings.outputDevice, GetParam().device) << GetParam().what;
    EXPECT_EQ(settings.settingsDirty, GetParam().dirty) << GetParam().what;
}

// The length byte decides the close cases: PRN2 has 4 characters against a stored 3, and 40 p's
// are cut to 36 by the line limit against a stored 28 hex, which is 40. The "no device" case
// passes its size 4, or the string would end at the zero byte. The literal before COM2 is split
// because C is a hex digit and would join the \x04 escape.
INSTANTIATE_TEST_SUITE_P(
    Reading, SettingsRecords,
    ::testing::Values(
        ReadCase{"empty", "", PrinterFormat::None, "PRN", true},
        ReadCase{"garbage", "hello world\r\n", PrinterFormat::None, "PRN", true},
        ReadCase{"one character", "V", PrinterFormat::None, "PRN", true},
        ReadCase{"code 6", "V\x06N\x03PRN", PrinterFormat::None, "PRN", true},
        // A record whose length byte does not count the device text after it is damaged:
        // cut short, or mixed from two runs' records.
        ReadCase{"two characters", "V\x05", PrinterFormat::None, "PRN", true},
        ReadCase{"no length byte", "V\x05N", PrinterFormat::None, "PRN", true},
        ReadCase{"no device", std::string("V\x05N\x00", 4), PrinterFormat::None, "PRN", true},
        ReadCase{"mixed records", "V\x02N\x03PRN2", PrinterFormat::None, "PRN", true},
        ReadCase{"device cut short", "V\x02N\x04LPT", PrinterFormat::None, "PRN", true},
        ReadCase{"the length byte counts the device",
                 "V\x02N\x04"
                 "COM2\r\nmore",
                 PrinterFormat::HpLaser, "COM2", false},
        ReadCase{"later lines ignored",
                 "V\x02N\x04LPT3\x1A"
                 "V\x03",
                 PrinterFormat::HpLaser, "LPT3", false},
        ReadCase{"device cut by the 40-character line",
                 std::string("V\x02N\x28") + std::string(40, 'p'), PrinterFormat::None, "PRN",
                 true},
        ReadCase{"length byte 0D", std::string("V\x03N\x0D") + "LPT1XXXXXXXXX",
                 PrinterFormat::EpsonLx, "LPT1XXXXXXXXX", false},
        ReadCase{"length byte 1A", std::string("V\x03N\x1A") + std::string(26, 'C'),
                 PrinterFormat::EpsonLx, std::string(26, 'C'), false}),
    [](const ::testing::TestParamInfo<ReadCase>& info) { return camelCaseName(info.param.what); });

TEST_F(SettingsFileTest, InvalidRecordIsRewrittenWithTheDefaultPortWhenNoPortIsGiven) {
    // The mixed record's device text PRN2 is no port to keep: it would print into a file.
    for (const std::string& content :
         {std::string(""), std::string("garbage\x00\xFF", 9), std::string("V\x02N\x03PRN2")}) {
        // The three contents reach the default port by different ways. The empty and the garbage
        // image hold no port once the first four characters are erased, so saveSettings puts PRN
        // in; the mixed record was already replaced by the default record on loading.
        run.files.files[kPath] = content;
        EXPECT_EQ(startUp({"-PEPSONLQ", "-OOUT.PRN", "F"}), kRunWentOn);
        EXPECT_EQ(stored(), std::string("V\x04N\x03PRN"));
        nextRun();
    }
}

TEST_F(SettingsFileTest, ReadOnlyFileIsMadeWritableAndRewritten) {
    run.files.readOnly.insert(kPath);
    EXPECT_EQ(startUp({"-PEPSONLX", "F"}), kRunWentOn);
    EXPECT_EQ(run.files.archiveOnlyCalls, std::vector<std::string>{kPath});
    // The first attempt is refused, setArchiveOnly changes the file's attributes, and the second
    // attempt succeeds.
    EXPECT_EQ(run.files.createAttempts.size(), 2u);
    EXPECT_EQ(stored(), std::string("V\x03N\x03PRN"));
}

TEST_F(SettingsFileTest, FailuresAreSilentAndNeverEndTheRun) {
    run.files.uncreatable.insert(kPath);
    EXPECT_EQ(startUp({"-PEPSONLX", "F"}), kRunWentOn);
    // saveSettings tries once more after changing the attributes and then gives up without a
    // message.
    EXPECT_EQ(run.files.createAttempts.size(), 2u);
    run.files.uncreatable.clear();
    // Now the file can be created but the write fails, a result that saveSettings does not look
    // at.
    run.files.failingWrites.insert(kPath);
    nextRun();
    EXPECT_EQ(startUp({"-PEPSONLX", "F"}), kRunWentOn);
    EXPECT_EQ(run.console.text, "");
}

TEST_F(SettingsFileTest, WrongCommandLineLeavesTheFileUntouched) {
    // Status 1 ends the start-up before any attempt to create the settings file.
    EXPECT_EQ(startUp({"-PBAD", "F"}), 1);
    EXPECT_FALSE(written());
}

}  // namespace
}  // namespace glypho
