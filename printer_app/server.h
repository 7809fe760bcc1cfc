// SPDX-License-Identifier: GPL-3.0-or-later
// The printer application's server: its options (-o NAME=VALUE on the command line) and the
// system that papplMainloop runs.
#pragma once

#include <pappl/pappl.h>

#include <string>

namespace glypho {

struct ServerOptions {
    std::string name = "glypho printer application";
    /// The host name or address to listen on; empty: every address of the machine.
    std::string listenHost;
    int port = 8000;
    /// The folder of the state file and the spooled jobs.
    std::string stateFolder;
    /// The log file; "-" is standard error, "syslog" the system log.
    std::string logFile = "-";
    pappl_loglevel_t logLevel = PAPPL_LOGLEVEL_INFO;
    /// Advertising the printers with DNS-SD (mDNS).
    bool dnsSd = true;
    /// The folder that file: devices must lie in; empty: no file devices.
    std::string fileDeviceFolder;
    /// The group whose members administer the server, as root and the server's own user do.
    std::string adminGroup = "lpadmin";
    /// The PAM service that checks the passwords of clients over the network.
    std::string authService = "glypho-printer-app";
    /// A local socket to listen on besides PAPPL's own (an absolute path); empty: none.
    std::string localSocket;
};

/// Reads the server options: server-name, listen-hostname, server-port, state-directory,
/// log-file, log-level (debug, info, warn, error), dns-sd (on, off), file-device-directory,
/// admin-group, auth-service, local-socket. False with the reason for a value that is wrong.
bool readServerOptions(int count, cups_option_t* options, ServerOptions& result,
                       std::string& error);

/// The system callback of papplMainloop: the server, its drivers and filters, its saved state.
pappl_system_t* createServer(int count, cups_option_t* options, void* context);

}  // namespace glypho
