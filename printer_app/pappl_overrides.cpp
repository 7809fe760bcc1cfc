// SPDX-License-Identifier: GPL-3.0-or-later
#include "printer_app/pappl_overrides.h"

#include <dlfcn.h>
#include <pappl/pappl.h>

#include <mutex>
#include <shared_mutex>
#include <string>

#include "printer_app/job_gate.h"
#include "printer_app/printer_answer.h"
#include "printer_app/raster_bounds.h"
#include "printer_app/request_bounds.h"

extern "C" {
void* _papplJobProcess(pappl_job_t* job);
void _papplJobProcessRaster(pappl_job_t* job, pappl_client_t* client);
void _papplJobCopyDocumentData(pappl_client_t* client, pappl_job_t* job);
void _papplPrinterProcessIPP(pappl_client_t* client);
void _papplJobProcessIPP(pappl_client_t* client);
void _papplSystemProcessIPP(pappl_client_t* client);
void _papplLogAttributes(pappl_client_t* client, const char* title, ipp_t* ipp, bool response);
}

namespace glypho {
namespace {

// PAPPL's own definition of a name the program defines too.
template <typename Function>
Function papplsOwn(const char* name) {
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

using JobProcess = void* (*)(pappl_job_t*);
using RasterProcess = void (*)(pappl_job_t*, pappl_client_t*);
using DocumentCopy = void (*)(pappl_client_t*, pappl_job_t*);
using RequestProcess = void (*)(pappl_client_t*);
using ReadHeader = unsigned (*)(cups_raster_t*, cups_page_header2_t*);
using HttpRead = ssize_t (*)(http_t*, char*, std::size_t);
using LogAttributes = void (*)(pappl_client_t*, const char*, ipp_t*, bool);
using IppRead = ipp_state_t (*)(http_t*, ipp_t*);

const JobProcess papplJobProcess = papplsOwn<JobProcess>("_papplJobProcess");
const RasterProcess papplJobProcessRaster = papplsOwn<RasterProcess>("_papplJobProcessRaster");
const DocumentCopy papplJobCopyDocumentData = papplsOwn<DocumentCopy>("_papplJobCopyDocumentData");
const RequestProcess papplPrinterProcessIpp = papplsOwn<RequestProcess>("_papplPrinterProcessIPP");
const RequestProcess papplJobProcessIpp = papplsOwn<RequestProcess>("_papplJobProcessIPP");
const RequestProcess papplSystemProcessIpp = papplsOwn<RequestProcess>("_papplSystemProcessIPP");
const ReadHeader cupsReadHeader = papplsOwn<ReadHeader>("cupsRasterReadHeader2");
const HttpRead cupsHttpRead = papplsOwn<HttpRead>("httpRead2");
const LogAttributes papplLogAttributes = papplsOwn<LogAttributes>("_papplLogAttributes");
const IppRead cupsIppRead = papplsOwn<IppRead>("ippRead");

// The raster job this thread reads from its client, and the printer's page for it.
struct RasterStream {
    pappl_job_t* job = nullptr;
    PrinterPage printer;
};
thread_local RasterStream rasterStream;

// The request whose attributes this thread reads from a client, and how many bytes of them.
struct RequestRead {
    http_t* http = nullptr;
    ipp_t* request = nullptr;
    long bytes = 0;
};
thread_local RequestRead requestRead;

PrinterPage printerPageOf(pappl_job_t* job) {
    PrinterPage page;
    pappl_pr_options_t* options = papplJobCreatePrintOptions(job, 0, false);
    if (options != nullptr) {
        page.width = options->header.cupsWidth;
        page.height = options->header.cupsHeight;
        page.xDpi = options->header.HWResolution[0];
        page.yDpi = options->header.HWResolution[1];
        papplJobDeletePrintOptions(options);
    }
    return page;
}

// Reads and drops what the client still sends of a job that is not printed.
void dropDocumentData(pappl_client_t* client) {
    http_t* http = papplClientGetHTTP(client);
    char buffer[8192];
    if (httpGetState(http) == HTTP_STATE_POST_RECV)
        while (httpRead2(http, buffer, sizeof buffer) > 0) {
        }
}

// True when the request is past the bounds: it is answered with the reason and not processed.
bool refused(pappl_client_t* client) {
    std::string reason = refusedRequest(papplClientGetRequest(client));
    if (reason.empty()) return false;
    papplLogClient(client, PAPPL_LOGLEVEL_ERROR, "%s.", reason.c_str());
    papplClientRespondIPP(client, IPP_STATUS_ERROR_REQUEST_ENTITY, "%s.", reason.c_str());
    return true;
}

}  // namespace

bool papplOverridesActive(std::string& error) {
    const struct {
        const char* name;
        void* ours;
        bool found;
    } overrides[] = {
        {"_papplJobProcess", reinterpret_cast<void*>(&_papplJobProcess),
         papplJobProcess != nullptr},
        {"_papplJobProcessRaster", reinterpret_cast<void*>(&_papplJobProcessRaster),
         papplJobProcessRaster != nullptr},
        {"_papplJobCopyDocumentData", reinterpret_cast<void*>(&_papplJobCopyDocumentData),
         papplJobCopyDocumentData != nullptr},
        {"_papplPrinterProcessIPP", reinterpret_cast<void*>(&_papplPrinterProcessIPP),
         papplPrinterProcessIpp != nullptr},
        {"_papplJobProcessIPP", reinterpret_cast<void*>(&_papplJobProcessIPP),
         papplJobProcessIpp != nullptr},
        {"_papplSystemProcessIPP", reinterpret_cast<void*>(&_papplSystemProcessIPP),
         papplSystemProcessIpp != nullptr},
        {"cupsRasterReadHeader2", reinterpret_cast<void*>(&cupsRasterReadHeader2),
         cupsReadHeader != nullptr},
        {"httpRead2", reinterpret_cast<void*>(&httpRead2), cupsHttpRead != nullptr},
        {"_papplLogAttributes", reinterpret_cast<void*>(&_papplLogAttributes),
         papplLogAttributes != nullptr},
        {"ippRead", reinterpret_cast<void*>(&ippRead), cupsIppRead != nullptr},
    };
    for (const auto& entry : overrides) {
        if (!entry.found || dlsym(RTLD_DEFAULT, entry.name) != entry.ours) {
            error = std::string("the library's ") + entry.name + " cannot be taken over";
            return false;
        }
    }
    return true;
}

}  // namespace glypho

using glypho::jobGate;

extern "C" void* _papplJobProcess(pappl_job_t* job) {
    // A job without a spool file is streamed by its client's thread, or has ended already.
    if (papplJobGetFilename(job) == nullptr) return nullptr;
    pappl_printer_t* printer = papplJobGetPrinter(job);
    if (!jobGate().claim(printer, papplJobGetID(job))) return nullptr;
    std::lock_guard lock(jobGate().printerLock(printer));
    // Cancelled while it waited for the printer: PAPPL has ended it.
    if (papplJobGetState(job) != IPP_JSTATE_PENDING) return nullptr;
    return glypho::papplJobProcess(job);
}

extern "C" void _papplJobCopyDocumentData(pappl_client_t* client, pappl_job_t* job) {
    const std::string format = papplJobGetFormat(job) != nullptr ? papplJobGetFormat(job) : "";
    std::unique_lock<std::mutex> printer;
    if (format == "image/pwg-raster" || format == "image/urf")
        printer = std::unique_lock(jobGate().printerLock(papplJobGetPrinter(job)));
    std::shared_lock document(jobGate().documents());
    glypho::papplJobCopyDocumentData(client, job);
}

// Called with the printer's lock held (_papplJobCopyDocumentData).
extern "C" void _papplJobProcessRaster(pappl_job_t* job, pappl_client_t* client) {
    if (papplJobGetState(job) != IPP_JSTATE_PENDING) {
        glypho::dropDocumentData(client);
        return;
    }
    glypho::rasterStream = {job, glypho::printerPageOf(job)};
    glypho::papplJobProcessRaster(job, client);
    glypho::rasterStream = {};
}

extern "C" unsigned cupsRasterReadHeader2(cups_raster_t* raster, cups_page_header2_t* header) {
    unsigned read = glypho::cupsReadHeader(raster, header);
    pappl_job_t* job = glypho::rasterStream.job;
    if (read == 0 || job == nullptr) return read;
    std::string reason = glypho::refusedRasterPage(*header, glypho::rasterStream.printer);
    if (reason.empty()) return read;
    // The server ends the job there: aborted at its first page, at a later one through the end
    // of the raster job, which sees the reason.
    papplLogJob(job, PAPPL_LOGLEVEL_ERROR, "Raster job aborted: %s", reason.c_str());
    papplJobSetMessage(job, "Raster job aborted: %s", reason.c_str());
    papplJobSetReasons(job, PAPPL_JREASON_DOCUMENT_FORMAT_ERROR, PAPPL_JREASON_NONE);
    return 0;
}

extern "C" void _papplPrinterProcessIPP(pappl_client_t* client) {
    if (glypho::refused(client)) return;
    glypho::papplPrinterProcessIpp(client);
    glypho::mendPrinterAnswer(papplClientGetResponse(client));
}

extern "C" void _papplJobProcessIPP(pappl_client_t* client) {
    if (!glypho::refused(client)) glypho::papplJobProcessIpp(client);
}

extern "C" void _papplSystemProcessIPP(pappl_client_t* client) {
    if (!glypho::refused(client)) glypho::papplSystemProcessIpp(client);
}

// A client's request past kMostRequestBytes of attributes: its reading fails, and the server
// answers 400 Bad Request. Also a cancelled raster job stops reading its client at once: PAPPL
// would read the rest of the stream first, however long the client takes to send it.
extern "C" ssize_t httpRead2(http_t* http, char* buffer, std::size_t length) {
    pappl_job_t* job = glypho::rasterStream.job;
    if (job != nullptr && papplJobIsCanceled(job)) return -1;
    glypho::RequestRead& request = glypho::requestRead;
    if (http != request.http) return glypho::cupsHttpRead(http, buffer, length);
    if (request.bytes > glypho::kMostRequestBytes) return -1;
    ssize_t read = glypho::cupsHttpRead(http, buffer, length);
    if (read > 0) request.bytes += read;
    return read;
}

// PAPPL reads a request's attributes with ippRead, a call or more per request; a server's
// connection is then receiving the request (a client of the same program reads answers).
extern "C" ipp_state_t ippRead(http_t* http, ipp_t* ipp) {
    glypho::RequestRead& request = glypho::requestRead;
    if (httpGetState(http) != HTTP_STATE_POST_RECV) return glypho::cupsIppRead(http, ipp);
    if (ipp != request.request) request = {nullptr, ipp, 0};
    request.http = http;
    ipp_state_t state = glypho::cupsIppRead(http, ipp);
    request.http = nullptr;
    return state;
}

// The debug log shows each request's attributes; one past the bounds would fill it (and rotate
// away everything before it) with a line per attribute.
extern "C" void _papplLogAttributes(pappl_client_t* client, const char* title, ipp_t* ipp,
                                    bool response) {
    if (!response && !glypho::refusedRequest(ipp).empty()) {
        papplLogClient(client, PAPPL_LOGLEVEL_DEBUG, "%s: too many attributes to show", title);
        return;
    }
    glypho::papplLogAttributes(client, title, ipp, response);
}
