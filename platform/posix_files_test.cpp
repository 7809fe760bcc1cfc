// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/posix_files.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <vector>

#include "platform/posix_system.h"
#include "platform/posix_test_dir.h"

namespace glypho {
namespace {

// Exercises PosixFileSystem on real entries in a scratch folder: searches, buffered reading,
// replacing a file, changing its mode and making folders. Files are mostly named in DOS style,
// with a backslash and upper case, while the results are checked through host paths, so name
// resolution is tested along the way. Several cases depend on the user: root passes permission
// checks, so one test gives up root in a child process and another block runs only as root.
std::vector<std::string> allMatches(FileSystem& files, const std::string& mask) {
    std::vector<std::string> names;
    auto search = files.findFiles(mask);
    std::string name;
    while (search->next(name)) names.push_back(name);
    return names;
}

// The byte is kept as an int until the end test: 0xFF arrives as 255 and is content, while only a
// negative value ends the loop.
std::string readAll(ByteReader& reader) {
    std::string content;
    for (int c = reader.get(); c >= 0; c = reader.get()) content += static_cast<char>(c);
    return content;
}

TEST(PosixFindFilesTest, YieldsMatchingRegularFilesInListingOrder) {
    ScratchDirectory dir;
    ASSERT_FALSE(dir.path().empty());
    dir.write("a.txt", "");
    dir.write("Notes.TXT", "");
    dir.write("my.letter.txt", "");
    dir.write("readme", "");
    // Matches *.TXT by its ending, but next() skips a leading dot before it looks at the pattern.
    dir.write(".hidden.txt", "");
    chmod(dir.write("locked.txt", "").c_str(), 0444);
    // The name matches, so only the check for a regular file keeps this folder out. The same
    // check, made on what a link leads to, admits link.txt and drops dirlink.txt.
    std::filesystem::create_directory(dir / "folder.txt");
    std::filesystem::create_symlink(dir / "a.txt", dir / "link.txt");
    std::filesystem::create_symlink(dir / "folder.txt", dir / "dirlink.txt");
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::string socketPath = dir / "sock.txt";
    // Strictly less, because strcpy also writes the terminating zero.
    ASSERT_LT(socketPath.size(), sizeof(address.sun_path));
    std::strcpy(address.sun_path, socketPath.c_str());
    int sock = socket(AF_UNIX, SOCK_STREAM, 0);
    // Binding creates the socket's entry in the folder, another matching name that is no regular
    // file.
    ASSERT_EQ(bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);

    // The expected order is the host's own listing order.
    std::vector<std::string> expected;
    // The search reads the folder through the same class, so both see the same order as long as
    // nothing is added in between.
    DirectoryListing listing(dir.path());
    const std::set<std::string> txtFiles = {"a.txt", "Notes.TXT", "my.letter.txt", "locked.txt",
                                            "link.txt"};
    for (std::string name; listing.next(name);) {
        if (txtFiles.count(name) != 0) expected.push_back(name);
    }

    PosixFileSystem files;
    EXPECT_EQ(allMatches(files, dir.path() + "\\*.TXT"), expected);
    // A mask without a dot finds only the name without an extension; it is not a wildcard for
    // everything.
    EXPECT_EQ(allMatches(files, dir.path() + "/*"), std::vector<std::string>{"readme"});
    EXPECT_EQ(allMatches(files, dir.path() + "\\NOTES.TXT"), std::vector<std::string>{"Notes.TXT"});
    EXPECT_TRUE(allMatches(files, dir.path() + "\\*.DOC").empty());
    // A folder that does not exist gives a search without results, not a null pointer, which
    // allMatches would dereference.
    EXPECT_TRUE(allMatches(files, dir.path() + "\\MISSING\\*.*").empty());
    close(sock);
}

TEST(PosixFindFilesTest, ResolvesTheMaskDirectoryWithoutRegardToCase) {
    ScratchDirectory dir;
    std::filesystem::create_directory(dir / "letters");
    dir.write("letters/one.txt", "");
    PosixFileSystem files;
    // Only the folder part goes through resolveDosName, and the names come back without it.
    EXPECT_EQ(allMatches(files, dir.path() + "\\LETTERS\\*.TXT"),
              std::vector<std::string>{"one.txt"});
}

TEST(PosixOpenForReadingTest, ReadsBytesThroughTheBuffer) {
    ScratchDirectory dir;
    // Longer than one buffer, so that the reader has to refill.
    std::string content(kReadBufferSize + 10, 'x');
    content[0] = '\x0D';
    content[1] = '\xFF';
    // Index 65536 is the first byte past a full buffer, so it comes from a later refill; 0x1A
    // there must read as an ordinary byte and not as the end.
    content[kReadBufferSize] = '\x1A';
    dir.write("doc.txt", content);
    PosixFileSystem files;
    auto reader = files.openForReading(dir.path() + "\\DOC.TXT", Links::Follow);
    ASSERT_NE(reader, nullptr);
    EXPECT_EQ(reader->peek(), 0x0D);
    EXPECT_EQ(reader->get(), 0x0D);
    EXPECT_EQ(reader->peek(), 0xFF);
    EXPECT_EQ(readAll(*reader), content.substr(1));
    EXPECT_EQ(reader->peek(), -1);
    // Asking again at the end gives -1 again, as the reader stays ended after its first failed
    // refill.
    EXPECT_EQ(reader->get(), -1);
}

TEST(PosixOpenForReadingTest, RefusesWhatIsNoDocument) {
    ScratchDirectory dir;
    std::filesystem::create_directory(dir / "sub");
    PosixFileSystem files;
    // A folder can be opened read-only, so it is the check of the descriptor's kind that refuses
    // it.
    EXPECT_EQ(files.openForReading(dir.path() + "\\SUB", Links::Follow), nullptr);
    EXPECT_EQ(files.openForReading(dir.path() + "\\NONE\\A.TXT", Links::Follow), nullptr);
    EXPECT_EQ(files.openForReading(dir.path() + "\\A.TXT", Links::Follow), nullptr);
    // Devices and FIFOs are no documents; a FIFO without a writer must not hold the run.
    EXPECT_EQ(files.openForReading("NUL", Links::Follow), nullptr);
    // Opening a FIFO for reading with O_NONBLOCK returns at once even without a writer; the kind
    // check then turns it away.
    ASSERT_EQ(mkfifo((dir / "PIPE").c_str(), 0644), 0);
    EXPECT_EQ(files.openForReading(dir.path() + "\\PIPE", Links::Follow), nullptr);
}

// The names in the scratch folder, sorted.
std::vector<std::string> entriesOf(const ScratchDirectory& dir) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
        names.push_back(entry.path().filename().string());
    // directory_iterator promises no order, so the names are sorted to compare with a fixed list.
    std::sort(names.begin(), names.end());
    return names;
}

TEST(PosixCreateFileTest, ReplacesTheFileWholeOnCloseAndLeavesNoOtherFile) {
    ScratchDirectory dir;
    PosixFileSystem files;
    std::string dosName = dir.path() + "\\GLYPHO.DAT";
    auto writer = files.createFile(dosName);
    ASSERT_NE(writer, nullptr);
    EXPECT_TRUE(writer->write("V\x03N"));
    EXPECT_FALSE(std::filesystem::exists(dir / "GLYPHO.DAT"));  // nothing in place before close
    EXPECT_TRUE(writer->close());
    EXPECT_EQ(dir.read("GLYPHO.DAT"), "V\x03N");  // created as written

    // A writer dropped before close leaves the old file; a read-only file is replaced.
    files.createFile(dosName)->write("half");
    EXPECT_EQ(dir.read("GLYPHO.DAT"), "V\x03N");
    // Renaming over a file needs write permission on its folder, not on the file itself.
    chmod((dir / "GLYPHO.DAT").c_str(), 0444);
    writer = files.createFile(dosName);
    ASSERT_NE(writer, nullptr);
    EXPECT_TRUE(writer->write("V\x04N"));
    EXPECT_TRUE(writer->close());
    EXPECT_EQ(dir.read("GLYPHO.DAT"), "V\x04N");
    // A temporary left by the finished writers or the dropped one would show up here with its .new
    // ending.
    EXPECT_EQ(entriesOf(dir), std::vector<std::string>{"GLYPHO.DAT"});

    // ENOENT ends the search for a temporary name at the first try, and rewriting in place needs
    // an existing regular file.
    EXPECT_EQ(files.createFile(dir.path() + "\\NODIR\\GLYPHO.DAT"), nullptr);
}

TEST(PosixCreateFileTest, RewritesTheFileInPlaceInAFolderTheUserMayNotWriteInto) {
    ScratchDirectory dir;
    dir.write("GLYPHO.DAT", "V\x03N");
    chmod((dir / "GLYPHO.DAT").c_str(), 0666);
    // Without write permission on the folder the temporary cannot be created, which leads
    // createFile to its in-place branch; the file's own 0666 lets any user rewrite it.
    chmod(dir.path().c_str(), 0555);
    // Root writes into any folder, so the writer runs as nobody there.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The group goes first: once the user id is given up, the process may no longer change its
        // group. Status 2 means that root could not be dropped, 1 that the writer failed.
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(2);
        PosixFileSystem files;
        auto writer = files.createFile(dir.path() + "\\GLYPHO.DAT");
        // _exit runs no destructors or exit handlers, so the child does not tear down the scratch
        // folder or the test state it shares by copy with the parent.
        _exit(writer != nullptr && writer->write("V\x04N") && writer->close() ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // Gives the owner write access again, without which entries could not be removed from the
    // folder.
    chmod(dir.path().c_str(), 0700);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(dir.read("GLYPHO.DAT"), "V\x04N");
    EXPECT_EQ(entriesOf(dir), std::vector<std::string>{"GLYPHO.DAT"});
}

TEST(PosixCreateFileTest, NeverWritesThroughALinkOrIntoAFifoOrChangesTheirModes) {
    ScratchDirectory dir;
    PosixFileSystem files;
    dir.write("elsewhere", "keep");
    // Starts read-only, so that a mode change made through the link would be visible below.
    chmod((dir / "elsewhere").c_str(), 0444);
    std::filesystem::create_symlink(dir / "elsewhere", dir / "LINK.DAT");
    ASSERT_EQ(mkfifo((dir / "FIFO.DAT").c_str(), 0644), 0);
    for (const char* name : {"\\LINK.DAT", "\\FIFO.DAT"}) {
        EXPECT_EQ(files.createFile(dir.path() + name), nullptr) << name;
        EXPECT_FALSE(files.setArchiveOnly(dir.path() + name)) << name;
        // Refuse adds O_NOFOLLOW, which fails the open on the link; the FIFO does open and is
        // refused by its kind.
        EXPECT_EQ(files.openForReading(dir.path() + name, Links::Refuse), nullptr) << name;
    }
    EXPECT_EQ(dir.read("elsewhere"), "keep");
    EXPECT_EQ(std::filesystem::status(dir / "elsewhere").permissions() &
                  std::filesystem::perms::owner_write,
              std::filesystem::perms::none);
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "LINK.DAT"));
    EXPECT_TRUE(std::filesystem::is_fifo(dir / "FIFO.DAT"));
    // A document may be a link.
    EXPECT_NE(files.openForReading(dir.path() + "\\LINK.DAT", Links::Follow), nullptr);

    // The user's own read-only settings file is made writable.
    dir.write("GLYPHO.DAT", "");
    chmod((dir / "GLYPHO.DAT").c_str(), 0444);
    EXPECT_TRUE(files.setArchiveOnly(dir.path() + "\\GLYPHO.DAT"));
    EXPECT_NE(std::filesystem::status(dir / "GLYPHO.DAT").permissions() &
                  std::filesystem::perms::owner_write,
              std::filesystem::perms::none);
    EXPECT_FALSE(files.setArchiveOnly(dir.path() + "\\MISSING.DAT"));

    // Another user's file keeps its mode (only root can make one to try).
    if (geteuid() == 0) {
        dir.write("OTHER.DAT", "");
        chmod((dir / "OTHER.DAT").c_str(), 0444);
        ASSERT_EQ(chown((dir / "OTHER.DAT").c_str(), 65534, 65534), 0);
        // Root could change the mode, so the refusal has to come from the ownership and not from
        // the system's permission check.
        EXPECT_FALSE(files.setArchiveOnly(dir.path() + "\\OTHER.DAT"));
        EXPECT_EQ(std::filesystem::status(dir / "OTHER.DAT").permissions() &
                      std::filesystem::perms::owner_write,
                  std::filesystem::perms::none);
    }
}

TEST(PosixCreateFolderTest, MakesTheMissingFoldersForOneUserAndKeepsExistingOnes) {
    ScratchDirectory dir;
    PosixFileSystem files;
    // The path is walked one slash at a time, so .config is made before .config/glypho.
    EXPECT_TRUE(files.createFolder(dir / ".config/glypho"));
    for (const char* made : {".config", ".config/glypho"}) {
        auto status = std::filesystem::status(dir / made);
        EXPECT_EQ(status.type(), std::filesystem::file_type::directory) << made;
        // Mode 0700 has no group or other bits and a umask only takes bits away, so this holds
        // under any umask.
        EXPECT_EQ(status.permissions() &
                      (std::filesystem::perms::group_all | std::filesystem::perms::others_all),
                  std::filesystem::perms::none)
            << made;
    }
    EXPECT_TRUE(files.createFolder(dir / ".config/glypho"));

    dir.write("plain", "");
    // Making the folder fails with EEXIST, which the loop tolerates; the final check that the path
    // is a folder gives the false.
    EXPECT_FALSE(files.createFolder(dir / "plain"));
    // Here plain passes the loop in the same way, and the next step fails with ENOTDIR, which ends
    // it.
    EXPECT_FALSE(files.createFolder(dir / "plain/glypho"));
}

}  // namespace
}  // namespace glypho
