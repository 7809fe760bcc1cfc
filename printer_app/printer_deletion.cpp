// SPDX-License-Identifier: GPL-3.0-or-later
#include "printer_app/printer_deletion.h"

namespace glypho {

bool handleOtherOperation(pappl_client_t* client, void*) {
    pappl_printer_t* printer = papplClientGetPrinter(client);
    if (papplClientGetOperation(client) != IPP_OP_DELETE_PRINTER || printer == nullptr)
        return false;
    const http_status_t authorization = papplClientIsAuthorized(client);
    if (authorization != HTTP_STATUS_CONTINUE) {
        papplClientRespond(client, authorization, nullptr, nullptr, 0, 0);
        return true;
    }
    if (papplPrinterGetNumberOfActiveJobs(printer) > 0) {
        papplClientRespondIPP(client, IPP_STATUS_ERROR_NOT_POSSIBLE,
                              "The printer has jobs to print; cancel them first.");
        return true;
    }
    // As the web interface's own Delete Printer does: the request's printer, from the client's
    // thread, which uses it no more once the answer is made.
    papplClientRespondIPP(client, IPP_STATUS_OK, nullptr);
    papplPrinterDelete(printer);
    return true;
}

}  // namespace glypho
