// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/dos_names.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>

namespace glypho {
namespace {

// Checks the wildcard matcher, the mask splitter and the name resolver with tables of inputs and
// expected results. Most resolver cases run on TreeLookup, which compares names exactly, so any
// tolerance of case must come from the resolver itself. The last test uses a temporary folder to
// cover the real file system behind the default lookup.
TEST(DosPatternTest, FollowsTheMsDosWildcardRules) {
    struct Case {
        const char* pattern;
        const char* name;
        bool matches;
    };
    // Each name is cut at its last dot before matching: MY.LETTER.TXT becomes MY.LETTER and TXT,
    // so *.TXT fits while MY.* compares MY with MY.LETTER and fails. A lone * has an empty
    // extension and therefore rejects LETTER.TXT.
    const Case cases[] = {
        {"*.*", "README", true},
        {"*.*", "LETTER.TXT", true},
        {"*.*", "MY.LETTER.TXT", true},
        {"*.TXT", "MY.LETTER.TXT", true},
        {"*.TXT", "LETTER.DOC", false},
        {"*", "README", true},
        {"*", "LETTER.TXT", false},
        {"*.", "README", true},
        {"*.", "LETTER.TXT", false},
        {"*", "README.", true},  // a trailing dot leaves an empty extension
        {"LETTER?.TXT", "LETTER.TXT", true},
        {"LETTER?.TXT", "LETTER1.TXT", true},
        {"LETTER?.TXT", "LETTER12.TXT", false},
        {"?", "", true},
        {"A?B", "AB", false},  // ? only matches nothing at the end of the name's part
        {"A?B", "AXB", true},
        {"A*Z.TXT", "ABC.TXT", true},  // what follows * in a part is ignored
        {"*Z", "ABC", true},
        {"LETTER.T*X", "LETTER.TXT", true},
        {"LETTER.TX?", "LETTER.TX", true},
        {"LETTER.TX?", "LETTER.TXTS", false},
        {"MY.*", "MY.LETTER.TXT", false},  // the name part is MY.LETTER
        {"MY.LETTER.*", "MY.LETTER.TXT", true},
        {"LONGFILENAME.TEXT", "longfilename.text", true},  // compared whole, any ASCII case
        {"LONGFILEN.TEX", "LONGFILENAME.TEXT", false},
        {"\xC3\x80.TXT", "\xC3\x80.TXT", true},
        {"\xC3\x80.TXT", "\xC3\xA0.TXT", false},  // bytes 80h and above compare exactly
        {"", "A", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(matchesDosPattern(c.pattern, c.name), c.matches)
            << "pattern " << c.pattern << " name " << c.name;
    }
}

TEST(SplitMaskTest, CutsAfterTheLastSeparatorOrDriveColon) {
    struct Case {
        const char* mask;
        const char* directory;
        const char* pattern;
    };
    // In each case directory and pattern joined together give the mask again, with the separator
    // or colon kept on the directory side. A mask that ends in a separator has an empty pattern.
    const Case cases[] = {
        {"*.TXT", "", "*.TXT"},
        {"LETTERS\\*.TXT", "LETTERS\\", "*.TXT"},
        {"C:\\LETTERS\\A?.TXT", "C:\\LETTERS\\", "A?.TXT"},
        {"A:*.DOC", "A:", "*.DOC"},
        {"a/b/*.txt", "a/b/", "*.txt"},
        {"DIR\\", "DIR\\", ""},
    };
    for (const Case& c : cases) {
        MaskParts parts = splitMask(c.mask);
        EXPECT_EQ(parts.directory, c.directory) << c.mask;
        EXPECT_EQ(parts.pattern, c.pattern) << c.mask;
    }
}

// A made-up tree: directory path -> entries in listing order.
class TreeLookup : public HostLookup {
public:
    explicit TreeLookup(std::map<std::string, std::vector<std::string>> tree)
        : tree_(std::move(tree)) {}
    // The slash stays on the directory, so Letters/a.txt is looked up as a.txt under the key
    // "Letters/", and /home as home under "/". A path without a slash belongs to ".". Keys of the
    // tree must be written in this form or their entries are not found.
    bool exists(const std::string& path) const override {
        if (extra.count(path) != 0) return true;
        std::size_t slash = path.rfind('/');
        std::string directory = slash == std::string::npos ? "." : path.substr(0, slash + 1);
        std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
        auto found = tree_.find(directory);
        if (found == tree_.end()) return false;
        for (const auto& entry : found->second) {
            if (entry == name) return true;
        }
        return false;
    }
    // The resolver passes "." or a path ending in a slash, which are the same keys that exists()
    // uses. An unknown directory gives an empty list, as an unreadable one does on the host.
    std::vector<std::string> entries(const std::string& directory) const override {
        auto found = tree_.find(directory);
        return found == tree_.end() ? std::vector<std::string>{} : found->second;
    }
    // Paths that exist without being listed by entries(), which is enough for device files because
    // the resolver only asks whether they exist.
    std::set<std::string> extra;

private:
    std::map<std::string, std::vector<std::string>> tree_;
};

TEST(ResolveDosNameTest, MapsDeviceNamesWholeInAnyCase) {
    TreeLookup noUsb({});
    TreeLookup usb({});
    // Port 1 is left out on purpose of the set: LPT2 must fall back to /dev/lp1 while its
    // neighbours use USB, so each port is decided by itself.
    usb.extra = {"/dev/usb/lp0", "/dev/usb/lp2"};
    struct Case {
        const char* name;
        const char* withoutUsb;
        const char* withUsb;
    };
    const Case cases[] = {
        {"NUL", "/dev/null", "/dev/null"},     {"nul:", "/dev/null", "/dev/null"},
        {"PRN", "/dev/lp0", "/dev/usb/lp0"},   {"LPT1:", "/dev/lp0", "/dev/usb/lp0"},
        {"LPT2", "/dev/lp1", "/dev/lp1"},      {"Lpt3", "/dev/lp2", "/dev/usb/lp2"},
        {"AUX", "/dev/ttyS0", "/dev/ttyS0"},   {"COM1", "/dev/ttyS0", "/dev/ttyS0"},
        {"COM4:", "/dev/ttyS3", "/dev/ttyS3"}, {"CON", "/dev/tty", "/dev/tty"},
    };
    for (const Case& c : cases) {
        HostName plain = resolveDosName(c.name, noUsb);
        EXPECT_TRUE(plain.isDevice) << c.name;
        EXPECT_EQ(plain.path, c.withoutUsb) << c.name;
        EXPECT_EQ(resolveDosName(c.name, usb).path, c.withUsb) << c.name;
    }
    // A device name counts only when it is the whole name with at most one colon after it. An
    // extension, a second colon, a drive prefix or a longer word makes it an ordinary file name.
    for (const char* notDevice : {"PRN.TXT", "LPT4", "COM5", "NUL::", "C:NUL", "PRINTER"}) {
        EXPECT_FALSE(resolveDosName(notDevice, noUsb).isDevice) << notDevice;
    }
}

TEST(ResolveDosNameTest, FindsComponentsWithoutRegardToCase) {
    // Letters is found neither as LETTERS nor as letters, so it takes the search through the
    // entries. The spelling found then becomes part of the next key, "Letters/", which is how the
    // deeper levels are reached.
    TreeLookup tree({
        {".", {"Letters", "notes.txt", "NOTES.TXT.BAK", "Mixed.Txt", "mixed.txt"}},
        {"Letters/", {"Old", "a.txt"}},
        {"Letters/Old/", {"B.TXT"}},
        {"/", {"home"}},
        {"/home/", {"Ann"}},
    });
    struct Case {
        const char* name;
        const char* path;
    };
    const Case cases[] = {
        {"NOTES.TXT", "notes.txt"},
        {"MIXED.TXT", "mixed.txt"},  // the lower-case spelling wins over an earlier entry
        {"Mixed.Txt", "Mixed.Txt"},  // an exact spelling wins over both
        {"LETTERS\\A.TXT", "Letters/a.txt"},
        {"LETTERS/OLD/B.TXT", "Letters/Old/B.TXT"},
        {"C:LETTERS\\A.TXT", "Letters/a.txt"},
        {"C:\\HOME\\ANN", "/home/Ann"},
        {"\\HOME\\ANN", "/home/Ann"},
        {"NEW.TXT", "NEW.TXT"},                        // a new file is created as written
        {"LETTERS\\NEW\\X.TXT", "Letters/NEW/X.TXT"},  // nothing exists below a missing part
        {"LETTERS\\\\A.TXT", "Letters/a.txt"},
        {"LETTERS\\", "Letters"},
        {"C:", "."},
        {"C:\\", "/"},
        {"", "."},
    };
    for (const Case& c : cases) {
        HostName resolved = resolveDosName(c.name, tree);
        EXPECT_EQ(resolved.path, c.path) << c.name;
        EXPECT_FALSE(resolved.isDevice) << c.name;
    }
}

TEST(ResolveDosNameTest, LooksUpTheRealFileSystem) {
    std::filesystem::path root = std::filesystem::temp_directory_path() / "glypho-names-XXXXXX";
    std::string pattern = root.string();
    // mkdtemp replaces the six X characters in place, so it needs a writable string, and the real
    // folder name can be copied only after this call.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    std::string base = pattern;
    std::filesystem::create_directory(base + "/Letters");
    // The three drafts differ only in case, so they are separate files only where the file system
    // respects case. Each temporary stream closes at the end of its statement, before the lookups
    // start.
    std::ofstream(base + "/Letters/Draft.txt") << "x";
    std::ofstream(base + "/Letters/draft.TXT") << "x";
    std::ofstream(base + "/Letters/draft.txt") << "x";
    std::ofstream(base + "/Letters/Final.Txt") << "x";

    // The lower-case spelling is tried before the directory is listed, so the result does not
    // depend on the host's listing order. Final.Txt does need the listing, but only one entry can
    // match it.
    EXPECT_EQ(resolveDosName(base + "\\LETTERS\\DRAFT.TXT").path, base + "/Letters/draft.txt");
    EXPECT_EQ(resolveDosName(base + "\\LETTERS\\FINAL.TXT").path, base + "/Letters/Final.Txt");
    EXPECT_EQ(resolveDosName(base + "\\LETTERS\\NEW.DAT").path, base + "/Letters/NEW.DAT");
    // The checks above use EXPECT, which carries on after a failure, so the folder is removed even
    // then.
    std::filesystem::remove_all(base);
}

}  // namespace
}  // namespace glypho
