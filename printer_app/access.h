// SPDX-License-Identifier: GPL-3.0-or-later
// Who may do what on the printer application's server, as a CUPS server allows it: anyone who
// reaches the server may print and see the state of jobs; only administrators (root, the
// server's own user and the members of the administrators' group, lpadmin by default) add,
// change and delete printers, change the server's settings and use the web forms that do; only
// a job's owner or an administrator cancels, holds or releases it; the names of other users'
// jobs, and the users, are hidden.
//
// A client of the local socket is known by the socket's peer credentials; a client over the
// network, by HTTP Basic authentication that PAM checks (the server's auth-service). PAPPL
// 1.3.1 lets every client of its local socket administer, and every client of the loopback
// address too when no auth service is set; it has no hook for an access policy. glypho's program
// therefore defines PAPPL's two checks (papplClientIsAuthorized for administration,
// _papplPrinterIsAuthorized for printing and jobs) and the function that sends each response,
// and the library, which reaches them through the dynamic linker, calls glypho's.
#pragma once

#include <string>

namespace glypho {

/// The administrators' group (a group name; a group that does not exist leaves root and the
/// server's own user). Called once, before the server starts.
void setAdministratorsGroup(const std::string& group);

/// True when PAPPL calls the program's checks of who may do what and of file devices, and the
/// program finds PAPPL's own functions behind them; otherwise false with the first that is
/// missing (another PAPPL than 1.3's, a program linked so that its functions are not seen). A
/// server without them would let anyone administer: it must not start.
bool accessChecksActive(std::string& error);

}  // namespace glypho
