// SPDX-License-Identifier: GPL-3.0-or-later
#include "printer_app/server.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "base/charset_names.h"
#include "base/format_names.h"
#include "printer_app/access.h"
#include "printer_app/dns_sd_guard.h"
#include "printer_app/document_type.h"
#include "printer_app/file_device.h"
#include "printer_app/job_gate.h"
#include "printer_app/pdf_job.h"
#include "printer_app/png_job.h"
#include "printer_app/printer_deletion.h"
#include "printer_app/printer_drivers.h"
#include "printer_app/text_filter.h"
#include "printer_app/translations.h"

namespace glypho {
namespace {

constexpr const char* kProgramName = "glypho-printer-app";
constexpr int kLastSaveWaitSeconds = 5;

// The state folder when none is given: the system's for root, the user's own otherwise.
std::string defaultStateFolder() {
    if (getuid() == 0) return std::string("/var/lib/") + kProgramName;
    const char* stateHome = std::getenv("XDG_STATE_HOME");
    // A relative path would depend on the folder the server was started from, so such a value is
    // passed over and HOME is tried next.
    if (stateHome != nullptr && stateHome[0] == '/')
        return std::string(stateHome) + "/" + kProgramName;
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] == '/')
        return std::string(home) + "/.local/state/" + kProgramName;
    // With neither variable usable the folder stays empty, and readServerOptions refuses that
    // unless state-directory gives one.
    return {};
}

// Makes the folder and those above it that are missing, for the server's user only.
bool makeFolder(const std::string& path) {
    // Each pass that ends at a slash or at the end of the path makes one level: "/srv/x" makes
    // "/srv" at 4 and "/srv/x" at 6. Starting at 1 keeps the leading slash from giving an empty
    // name.
    for (std::size_t at = 1; at <= path.size(); ++at) {
        if (at < path.size() && path[at] != '/') continue;
        std::string part = path.substr(0, at);
        // A level that exists already is accepted, so a second start with the same folders works.
        if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return false;
    }
    // EEXIST is also what mkdir gives for a plain file of that name, so the last level is checked
    // to be a folder.
    struct stat status;
    return ::stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

// The state file's name, kept for the save callback as long as the server runs.
std::string stateFile;

// Where the state is written before it takes the state file's name.
std::string nextStateFile() {
    return stateFile + ".new";
}

// Flushes a file or folder to the disk.
bool syncToDisk(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

// PAPPL writes the state file in place, so a server stopped in the middle of a save would leave
// it short or empty and start the next time without its printers. The state is written to a
// file of its own, flushed to the disk, and then takes the state file's name in one step: the
// state file is always a whole one, the last or the one before.
bool writeState(pappl_system_t* system) {
    const std::string next = nextStateFile();
    if (!papplSystemSaveState(system, next.c_str())) return false;
    if (!syncToDisk(next) || ::rename(next.c_str(), stateFile.c_str()) != 0) {
        papplLog(system, PAPPL_LOGLEVEL_ERROR, "Unable to save the state to '%s': %s",
                 stateFile.c_str(), std::strerror(errno));
        ::unlink(next.c_str());
        return false;
    }
    const std::size_t slash = stateFile.rfind('/');
    syncToDisk(stateFile.substr(0, slash == 0 ? 1 : slash));
    return true;
}

// Set when a save met a document coming in; the save timer saves then.
std::atomic<bool> savePending{false};

// The save callback. A save never waits for a document coming in (job_gate.h): while one comes
// in, the state is saved at the next tick of the save timer without one; the last save, at the
// server's end, waits a few seconds for the documents.
bool saveState(pappl_system_t* system, void*) {
    std::unique_lock gate(jobGate().documents(), std::defer_lock);
    bool locked = papplSystemIsRunning(system)
                      ? gate.try_lock()
                      : gate.try_lock_for(std::chrono::seconds(kLastSaveWaitSeconds));
    if (!locked) {
        savePending = true;
        return true;
    }
    savePending = false;
    return writeState(system);
}

bool saveIfPending(pappl_system_t* system, void*) {
    if (savePending) saveState(system, nullptr);
    return true;
}

// Loads the state a server saved before. A save that was cut short left only its own file,
// which is dropped; a state file the server cannot read is kept beside for the administrator,
// rather than overwritten by the next save.
void loadState(pappl_system_t* system) {
    ::unlink(nextStateFile().c_str());
    struct stat status;
    if (::stat(stateFile.c_str(), &status) != 0) return;
    if (!papplSystemLoadState(system, stateFile.c_str())) {
        const std::string kept = stateFile + ".unreadable";
        std::fprintf(stderr, "%s: The state file %s cannot be read; it is kept as %s\n",
                     kProgramName, stateFile.c_str(), kept.c_str());
        ::rename(stateFile.c_str(), kept.c_str());
    }
}

// Set from the dns-sd option in createServer; the callback for new printers reads it there.
bool dnsSdOff = false;

// A printer of a server without DNS-SD advertises nothing.
void stopAdvertising(pappl_printer_t* printer, void*) {
    papplPrinterSetDNSSDName(printer, nullptr);
}

// The names the web interface shows for glypho's job options and their values; made once, as
// the server keeps the text.
const char* englishStrings() {
    static const std::string strings = [] {
        std::string made =
            "\"glypho-wide\" = \"Wide mode (90 dpi)\";\n"
            "\"glypho-charset\" = \"Character set of text\";\n";
        for (const OfferedCharset& charset : kOfferedCharsets)
            made += "\"glypho-charset." + std::string(charset.keyword) + "\" = \"" +
                    std::string(charset.label) + "\";\n";
        return made;
    }();
    return strings.c_str();
}

void addFilters(pappl_system_t* system) {
    for (PrinterFormat format : kPrinterFormats) {
        papplSystemAddMIMEFilter(system, "text/plain", documentFormatOf(format), filterTextJob,
                                 nullptr);
        papplSystemAddMIMEFilter(system, kVisciiType, documentFormatOf(format), filterTextJob,
                                 nullptr);
        // What the server cannot type by its contents (PDF, JPEG, PNG and raster it can) is
        // text, as "submit" sends a file without a known extension.
        papplSystemAddMIMEFilter(system, "application/octet-stream", documentFormatOf(format),
                                 filterTextJob, nullptr);
        for (const std::string& type : textTypesWithCharset())
            papplSystemAddMIMEFilter(system, type.c_str(), documentFormatOf(format), filterTextJob,
                                     nullptr);
        papplSystemAddMIMEFilter(system, kPdfType, documentFormatOf(format), printPdfJob, nullptr);
        // Found before PAPPL's own filter of PNG images to raster (png_job.h).
        papplSystemAddMIMEFilter(system, "image/png", documentFormatOf(format), filterPngJob,
                                 nullptr);
    }
}

}  // namespace

bool readServerOptions(int count, cups_option_t* options, ServerOptions& result,
                       std::string& error) {
    result.stateFolder = defaultStateFolder();
    for (int i = 0; i < count; ++i) {
        std::string name = options[i].name;
        std::string value = options[i].value;
        if (name == "server-name") {
            result.name = value;
        } else if (name == "listen-hostname") {
            result.listenHost = value;
        } else if (name == "server-port") {
            char* end = nullptr;
            long port = std::strtol(value.c_str(), &end, 10);
            if (value.empty() || *end != '\0' || port < 1 || port > 65535) {
                error = "Bad server-port \"" + value + "\": a port number from 1 to 65535";
                return false;
            }
            result.port = static_cast<int>(port);
        } else if (name == "state-directory") {
            result.stateFolder = value;
        } else if (name == "log-file") {
            result.logFile = value;
        } else if (name == "log-level") {
            const struct {
                const char* name;
                pappl_loglevel_t level;
            } levels[] = {{"debug", PAPPL_LOGLEVEL_DEBUG},
                          {"info", PAPPL_LOGLEVEL_INFO},
                          {"warn", PAPPL_LOGLEVEL_WARN},
                          {"error", PAPPL_LOGLEVEL_ERROR}};
            bool known = false;
            for (const auto& level : levels) {
                if (value == level.name) {
                    result.logLevel = level.level;
                    known = true;
                }
            }
            if (!known) {
                error = "Bad log-level \"" + value + "\": debug, info, warn or error";
                return false;
            }
        } else if (name == "dns-sd") {
            if (value != "on" && value != "off") {
                error = "Bad dns-sd \"" + value + "\": on or off";
                return false;
            }
            result.dnsSd = value == "on";
        } else if (name == "file-device-directory") {
            if (value.empty() || value[0] != '/') {
                error = "The file-device-directory must be an absolute path";
                return false;
            }
            result.fileDeviceFolder = value;
        } else if (name == "local-socket") {
            if (value.empty() || value[0] != '/') {
                error = "The local-socket must be an absolute path";
                return false;
            }
            result.localSocket = value;
        } else if (name == "admin-group" || name == "auth-service") {
            if (value.empty()) {
                error = "The " + name + " must not be empty";
                return false;
            }
            (name == "admin-group" ? result.adminGroup : result.authService) = value;
        }
    }
    if (result.stateFolder.empty() || result.stateFolder[0] != '/') {
        error = "The state-directory must be an absolute path";
        return false;
    }
    return true;
}

pappl_system_t* createServer(int count, cups_option_t* options, void*) {
    ServerOptions server;
    std::string error;
    if (!readServerOptions(count, options, server, error)) {
        std::fprintf(stderr, "%s: %s\n", kProgramName, error.c_str());
        return nullptr;
    }
    std::string spool = server.stateFolder + "/spool";
    if (!makeFolder(spool)) {
        std::fprintf(stderr, "%s: Unable to make the folder %s: %s\n", kProgramName, spool.c_str(),
                     std::strerror(errno));
        return nullptr;
    }
    stateFile = server.stateFolder + "/" + kProgramName + ".state";
    dnsSdOff = !server.dnsSd;
    if (!accessChecksActive(error)) {
        std::fprintf(stderr, "%s: %s\n", kProgramName, error.c_str());
        return nullptr;
    }
    addFileDeviceScheme(server.fileDeviceFolder);
    setAdministratorsGroup(server.adminGroup);

    pappl_soptions_t soptions = PAPPL_SOPTIONS_MULTI_QUEUE | PAPPL_SOPTIONS_WEB_INTERFACE |
                                PAPPL_SOPTIONS_WEB_LOG | PAPPL_SOPTIONS_WEB_SECURITY;
    pappl_system_t* system = papplSystemCreate(
        soptions, server.name.c_str(), server.port, server.dnsSd ? "_print,_universal" : nullptr,
        spool.c_str(), server.logFile.c_str(), server.logLevel, server.authService.c_str(), false);
    if (system == nullptr) {
        std::fprintf(stderr, "%s: Unable to create the server\n", kProgramName);
        return nullptr;
    }
    if (!papplSystemAddListeners(system,
                                 server.listenHost.empty() ? nullptr : server.listenHost.c_str())) {
        std::fprintf(stderr, "%s: Unable to listen on %s port %d\n", kProgramName,
                     server.listenHost.empty() ? "every address" : server.listenHost.c_str(),
                     server.port);
        papplSystemDelete(system);
        return nullptr;
    }
    if (!server.localSocket.empty() &&
        !papplSystemAddListeners(system, server.localSocket.c_str())) {
        std::fprintf(stderr, "%s: Unable to listen on %s\n", kProgramName,
                     server.localSocket.c_str());
        papplSystemDelete(system);
        return nullptr;
    }
    logDnsSdFailuresTo(system);
    papplSystemSetPrinterDrivers(
        system, kPrinterDriverCount, printerDrivers.data(), driverForDevice,
        [](pappl_printer_t* printer, void*) {
            setUpPrinterSupplies(printer);
            if (dnsSdOff) stopAdvertising(printer, nullptr);
        },
        setUpPrinterDriver, nullptr);
    addFilters(system);
    papplSystemSetMIMECallback(system, typeOfDocument, nullptr);
    papplSystemAddStringsData(system, "/en.strings", "en", englishStrings());
    papplSystemAddStringsData(system, "/vi.strings", "vi", vietnameseStrings());
    papplSystemSetSaveCallback(system, saveState, nullptr);
    papplSystemSetOperationCallback(system, handleOtherOperation, nullptr);
    papplSystemAddTimerCallback(system, 0, 1, saveIfPending, nullptr);
    loadState(system);
    if (dnsSdOff) {
        papplSystemSetDNSSDName(system, nullptr);
        papplSystemIteratePrinters(system, stopAdvertising, nullptr);
    }
    return system;
}

}  // namespace glypho
