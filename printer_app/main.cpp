// SPDX-License-Identifier: GPL-3.0-or-later
// glypho-printer-app: glypho's printers as driverless IPP Everywhere printers. A server (PAPPL)
// takes jobs from any IPP client and prints them on a dot-matrix or PCL printer: text through
// glypho's text preparation and printer formats, raster graphics through the driver's raster
// callbacks.
//
//   glypho-printer-app server -o server-port=8000 -o dns-sd=off ...
//   glypho-printer-app [add|delete|devices|drivers|jobs|printers|submit|shutdown|...] ...
#include <csignal>
#include <cstdio>
#include <string>

#include "printer_app/client_commands.h"
#include "printer_app/pappl_overrides.h"
#include "printer_app/printer_drivers.h"
#include "printer_app/server.h"

int main(int argc, char** argv) {
    // Without its versions of PAPPL's entry points the server would crash or hang under load.
    std::string error;
    if (!glypho::papplOverridesActive(error)) {
        std::fprintf(stderr, "glypho-printer-app: %s\n", error.c_str());
        return 1;
    }
    // A printer that goes away closes its connection: the write fails and ends the job.
    std::signal(SIGPIPE, SIG_IGN);
    // The web interface's footer; the server must have one.
    const char* footer = "glypho 1.2: Vietnamese text and graphics on dot-matrix and PCL printers";
    const std::string subcommand = glypho::subcommandOf(argc, argv);
    if (subcommand == "delete") return glypho::deletePrinterCommand(argc, argv);
    int status =
        papplMainloop(argc, argv, "1.2", footer, glypho::kPrinterDriverCount,
                      glypho::printerDrivers.data(), glypho::driverForDevice, glypho::setUpPrinterDriver,
                      nullptr, nullptr, glypho::createServer, nullptr, nullptr);
    if (status == 0 && subcommand == "options") status = glypho::listVendorOptions(argc, argv);
    return status;
}
