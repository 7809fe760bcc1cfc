// SPDX-License-Identifier: GPL-3.0-or-later
#include "printer_app/file_device.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <limits.h>
#include <pappl/pappl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

// PAPPL's own device schemes. PAPPL adds them, its own file: scheme first, the first time it
// looks a scheme up, unless a scheme was added before; of two schemes of one name the first
// added is kept. So glypho's file: scheme is added first and PAPPL's others after it.
extern "C" void _papplDeviceAddNetworkSchemes(void);
extern "C" void _papplDeviceAddUSBScheme(void);

namespace glypho {
namespace {

// Lets a printer write its output into a file, through callbacks that the server calls for the
// file scheme. addFileDeviceScheme stores the one allowed folder and registers the callbacks.
// Opening checks the URI's path against that folder with isInsideFolder, then attaches a
// FileDevice with the descriptor to the device; writing uses it and closing frees it. The folder
// has no lock, so it must be set before devices are opened on other threads.
std::string allowedFolder;

// Why the last file device this thread checked for a new printer was refused.
thread_local std::string refusedDevice;

// The name in the folder that a file: URI names, or empty with the reason.
std::string fileNameOfUri(const char* uri, std::string& reason) {
    char scheme[32], userpass[256], host[256], resource[1024];
    int port = 0;
    if (httpSeparateURI(HTTP_URI_CODING_ALL, uri, scheme, sizeof scheme, userpass, sizeof userpass,
                        host, sizeof host, &port, resource, sizeof resource) < HTTP_URI_STATUS_OK) {
        reason = std::string("Bad file device URI \"") + uri + "\"";
        return {};
    }
    return fileNameInFolder(resource, allowedFolder, reason);
}

// The folder of file devices, opened to look up names in it: the descriptor, or -1 with the
// reason.
int openAllowedFolder(std::string& reason) {
    int folder = ::open(allowedFolder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0)
        reason = std::string("Unable to open the folder of file devices: ") + std::strerror(errno);
    return folder;
}

// The reason a file found in the folder cannot be a printer's device; empty when it can.
std::string refusalOf(const struct stat& file, const std::string& name) {
    if (S_ISLNK(file.st_mode)) return "The file device \"" + name + "\" is a link";
    if (!S_ISREG(file.st_mode)) return "The file device \"" + name + "\" is not a regular file";
    if (file.st_nlink > 1) return "The file device \"" + name + "\" has other names (hard links)";
    return {};
}

// The reason the file device of uri is refused; empty when a job may print into it. A file that
// does not exist yet is made by the first job.
std::string checkFileDevice(const char* uri) {
    std::string reason;
    std::string name = fileNameOfUri(uri, reason);
    if (name.empty()) return reason;
    int folder = openAllowedFolder(reason);
    if (folder < 0) return reason;
    struct stat file;
    if (::fstatat(folder, name.c_str(), &file, AT_SYMLINK_NOFOLLOW) == 0)
        reason = refusalOf(file, name);
    else if (errno != ENOENT)
        reason = "Unable to look at the file device \"" + name + "\": " + std::strerror(errno);
    ::close(folder);
    return reason;
}

// Opens the file device for appending, following no link: the descriptor, or -1 with the reason.
// O_NONBLOCK keeps a FIFO from holding the job until a reader comes.
int openDeviceFile(const char* uri, std::string& reason) {
    std::string name = fileNameOfUri(uri, reason);
    if (name.empty()) return -1;
    int folder = openAllowedFolder(reason);
    if (folder < 0) return -1;
    int fd = ::openat(
        folder, name.c_str(),
        O_WRONLY | O_CREAT | O_APPEND | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0600);
    int failure = errno;
    ::close(folder);
    if (fd < 0) {
        reason = failure == ELOOP
                     ? "The file device \"" + name + "\" is a link"
                     : "Unable to open the file device \"" + name + "\": " + std::strerror(failure);
        return -1;
    }
    struct stat file;
    reason = ::fstat(fd, &file) == 0
                 ? refusalOf(file, name)
                 : "Unable to look at the file device \"" + name + "\": " + std::strerror(errno);
    if (!reason.empty()) {
        ::close(fd);
        return -1;
    }
    ::fcntl(fd, F_SETFL, O_APPEND);  // writes block again
    return fd;
}

struct FileDevice {
    int fd;
};

// Each job is appended to the file, as a printer takes one job after the other.
bool openFileDevice(pappl_device_t* device, const char* uri, const char*) {
    std::string reason;
    int fd = openDeviceFile(uri, reason);
    if (fd < 0) {
        papplDeviceError(device, "%s", reason.c_str());
        return false;
    }
    papplDeviceSetData(device, new FileDevice{fd});
    return true;
}

void closeFileDevice(pappl_device_t* device) {
    auto* file = static_cast<FileDevice*>(papplDeviceGetData(device));
    if (file == nullptr) return;
    ::close(file->fd);
    delete file;
    papplDeviceSetData(device, nullptr);
}

ssize_t readFileDevice(pappl_device_t*, void*, std::size_t) {
    return 0;
}

ssize_t writeFileDevice(pappl_device_t* device, const void* buffer, std::size_t count) {
    auto* file = static_cast<FileDevice*>(papplDeviceGetData(device));
    const char* bytes = static_cast<const char*>(buffer);
    std::size_t written = 0;
    // A write may take only part of the block, so the loop goes on from the first byte not yet
    // taken.
    while (written < count) {
        ssize_t n = ::write(file->fd, bytes + written, count - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // Reporting the error may change errno, so it is saved and put back:
            // PapplDeviceStream::write reads errno to tell why a block failed.
            int failure = errno;
            papplDeviceError(device, "Unable to write to the file device: %s",
                             std::strerror(failure));
            errno = failure;
            return -1;
        }
        written += static_cast<std::size_t>(n);
    }
    return static_cast<ssize_t>(written);
}

// Files are not found by looking: a printer names its own.
bool listFileDevices(pappl_device_cb_t, void*, pappl_deverror_cb_t, void*) {
    return false;
}

pappl_preason_t fileDeviceStatus(pappl_device_t*) {
    return PAPPL_PREASON_NONE;
}

bool isFileUri(const char* uri) {
    return uri != nullptr && strncasecmp(uri, "file:", 5) == 0;
}

}  // namespace

std::string fileNameInFolder(const std::string& path, const std::string& folder,
                             std::string& reason) {
    if (folder.empty() || folder[0] != '/') {
        reason = "File devices are off: the server has no file-device-directory";
        return {};
    }
    std::string base = folder.back() == '/' ? folder : folder + "/";
    std::string name = path.compare(0, base.size(), base) == 0 ? path.substr(base.size()) : "";
    if (name.empty() || name.find('/') != std::string::npos || name == "." || name == "..") {
        reason = "The file device \"" + path + "\" is not directly in the folder of file devices";
        return {};
    }
    if (name.size() > NAME_MAX) {
        reason = "The file device's name is too long";
        return {};
    }
    return name;
}

void addFileDeviceScheme(const std::string& folder) {
    allowedFolder = folder;
    papplDeviceAddScheme("file", PAPPL_DEVTYPE_FILE, listFileDevices, openFileDevice,
                         closeFileDevice, readFileDevice, writeFileDevice, fileDeviceStatus,
                         nullptr);
    _papplDeviceAddNetworkSchemes();
    _papplDeviceAddUSBScheme();
}

}  // namespace glypho

// PAPPL 1.3.1 asks papplDeviceIsSupported whether a new printer's device may be used, and for a
// file: URI answers by the file's write permission alone, never asking the scheme. glypho's
// program defines the function, so the server's call comes here (the library reaches its own
// public functions through the dynamic linker): a file: URI gets glypho's check, every other URI
// PAPPL's.
extern "C" bool papplDeviceIsSupported(const char* uri) {
    if (glypho::isFileUri(uri)) {
        glypho::refusedDevice = glypho::checkFileDevice(uri);
        return glypho::refusedDevice.empty();
    }
    using IsSupported = bool (*)(const char*);
    static auto pappls = reinterpret_cast<IsSupported>(dlsym(RTLD_NEXT, "papplDeviceIsSupported"));
    return pappls != nullptr && pappls(uri);
}

// Create-Printer answers a refused device "Unsupported smi55357-device-uri uri value."; the
// client gets the reason instead, which the server's log shows too.
extern "C" void papplClientRespondIPPUnsupported(pappl_client_t* client, ipp_attribute_t* attr) {
    using RespondUnsupported = void (*)(pappl_client_t*, ipp_attribute_t*);
    static auto pappls =
        reinterpret_cast<RespondUnsupported>(dlsym(RTLD_NEXT, "papplClientRespondIPPUnsupported"));
    if (pappls != nullptr) pappls(client, attr);
    const char* name = attr != nullptr ? ippGetName(attr) : nullptr;
    if (!glypho::refusedDevice.empty() && name != nullptr &&
        std::strcmp(name, "smi55357-device-uri") == 0)
        papplClientRespondIPP(client, IPP_STATUS_ERROR_ATTRIBUTES_OR_VALUES, "%s",
                              glypho::refusedDevice.c_str());
    glypho::refusedDevice.clear();
}
