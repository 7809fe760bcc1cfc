// SPDX-License-Identifier: GPL-3.0-or-later
// Delete-Printer sent to a printer's own URI, which `glypho-printer-app delete` sends: PAPPL
// 1.3.1 deletes printers only by their id (a system operation), and a printer added while the
// server runs reports its id as 0, so PAPPL's own `delete` cannot find it.
#pragma once

#include <pappl/pappl.h>

namespace glypho {

/// The server's operation callback, for the operations PAPPL does not handle itself: deletes
/// the request's printer for Delete-Printer (an administrator's request; not while the printer
/// has a job). False for any other operation.
bool handleOtherOperation(pappl_client_t* client, void* context);

}  // namespace glypho
