// SPDX-License-Identifier: GPL-3.0-or-later
#include "printer_app/server.h"

#include <gtest/gtest.h>

#include <vector>

#include "printer_app/access.h"

namespace glypho {
namespace {

// Passes option name and value pairs to readServerOptions and checks both outcomes: a full set
// must arrive in the matching ServerOptions fields, and each wrong value must give false with a
// reason. The read helper takes its vector by value, so the array it hands over lives only for
// that call, while the results stay in the caller's objects. The last test asks accessChecksActive
// about the running test program itself, so its result depends on how this program is linked.
bool read(std::vector<cups_option_t> options, ServerOptions& server, std::string& error) {
    return readServerOptions(static_cast<int>(options.size()), options.data(), server, error);
}

// Each value differs from the field's default (port 8631 against 8000, debug against info, off
// against true), so an option that was skipped fails its check below.
TEST(ServerOptions, EveryOptionIsRead) {
    ServerOptions server;
    std::string error;
    // The casts are needed because cups_option_t holds char pointers; the literals behind them
    // must not be written to.
    ASSERT_TRUE(read({{const_cast<char*>("server-name"), const_cast<char*>("Office")},
                      {const_cast<char*>("listen-hostname"), const_cast<char*>("127.0.0.1")},
                      {const_cast<char*>("server-port"), const_cast<char*>("8631")},
                      {const_cast<char*>("state-directory"), const_cast<char*>("/srv/glypho")},
                      {const_cast<char*>("log-file"), const_cast<char*>("/srv/glypho/log")},
                      {const_cast<char*>("log-level"), const_cast<char*>("debug")},
                      {const_cast<char*>("dns-sd"), const_cast<char*>("off")},
                      {const_cast<char*>("file-device-directory"), const_cast<char*>("/srv/out")},
                      {const_cast<char*>("admin-group"), const_cast<char*>("printing")},
                      {const_cast<char*>("auth-service"), const_cast<char*>("login")},
                      {const_cast<char*>("local-socket"), const_cast<char*>("/run/g/g.sock")}},
                     server, error))
        << error;
    EXPECT_EQ(server.name, "Office");
    EXPECT_EQ(server.listenHost, "127.0.0.1");
    EXPECT_EQ(server.port, 8631);
    EXPECT_EQ(server.stateFolder, "/srv/glypho");
    EXPECT_EQ(server.logFile, "/srv/glypho/log");
    EXPECT_EQ(server.logLevel, PAPPL_LOGLEVEL_DEBUG);
    EXPECT_FALSE(server.dnsSd);
    EXPECT_EQ(server.fileDeviceFolder, "/srv/out");
    EXPECT_EQ(server.adminGroup, "printing");
    EXPECT_EQ(server.authService, "login");
    EXPECT_EQ(server.localSocket, "/run/g/g.sock");
}

TEST(ServerOptions, WrongValuesAreRefused) {
    // Ports 0 and 65536 lie just outside 1 to 65535; 80x starts as a number, so stopping at the
    // first non-digit is not enough.
    const struct {
        const char* name;
        const char* value;
    } cases[] = {
        {"server-port", "0"},       {"server-port", "65536"},
        {"server-port", "80x"},     {"server-port", ""},
        {"log-level", "loud"},      {"dns-sd", "yes"},
        {"state-directory", "rel"}, {"file-device-directory", "out"},
        {"admin-group", ""},        {"auth-service", ""},
        {"local-socket", "g.sock"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + "=" + c.value);
        // Made anew for each case, so a reason left by an earlier one cannot satisfy the check for
        // a non-empty error.
        ServerOptions server;
        std::string error;
        EXPECT_FALSE(
            read({{const_cast<char*>(c.name), const_cast<char*>(c.value)}}, server, error));
        EXPECT_FALSE(error.empty());
    }
}

// A program linked as the server is (this test is one) takes over PAPPL's checks.
TEST(AccessChecks, AreActiveInAProgramLinkedAsTheServer) {
    std::string error;
    EXPECT_TRUE(accessChecksActive(error)) << error;
}

}  // namespace
}  // namespace glypho
