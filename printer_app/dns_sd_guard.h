// SPDX-License-Identifier: GPL-3.0-or-later
// Looking for printers with DNS-SD when no Avahi daemon answers. PAPPL 1.3.1 hands Avahi the
// client it failed to make, and Avahi's assertion ends the program: the add-printer page, the
// devices sub-command and IPP's find-devices each killed the server. glypho's program defines
// the three Avahi calls PAPPL makes with that client, so PAPPL's calls come here: without a
// client they fail, as PAPPL expects a failed lookup to, with a line in the log; with one they
// are Avahi's own.
#pragma once

#include <pappl/pappl.h>

namespace glypho {

/// The server whose log says that DNS-SD is not there; without one (a sub-command), standard
/// error does.
void logDnsSdFailuresTo(pappl_system_t* system);

}  // namespace glypho
