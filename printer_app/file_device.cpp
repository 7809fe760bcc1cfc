// SPDX-License-Identifier: GPL-3.0-or-later
#include "printer_app/file_device.h"

#include <fcntl.h>
#include <pappl/pappl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace glypho {
namespace {

// Lets a printer write its output into a file, through callbacks that the server calls for the
// file scheme. addFileDeviceScheme stores the one allowed folder and registers the callbacks.
// Opening checks the URI's path against that folder with isInsideFolder, then attaches a
// FileDevice with the descriptor to the device; writing uses it and closing frees it. The folder
// has no lock, so it must be set before devices are opened on other threads.
std::string allowedFolder;

struct FileDevice {
    int fd;
};

// The file is appended to, as a printer takes one job after the other.
bool openFileDevice(pappl_device_t* device, const char* uri, const char*) {
    char scheme[32], userpass[256], host[256], resource[1024];
    int port = 0;
    if (httpSeparateURI(HTTP_URI_CODING_ALL, uri, scheme, sizeof scheme, userpass, sizeof userpass,
                        host, sizeof host, &port, resource, sizeof resource) < HTTP_URI_STATUS_OK) {
        papplDeviceError(device, "Bad file device URI \"%s\"", uri);
        return false;
    }
    if (!isInsideFolder(resource, allowedFolder)) {
        papplDeviceError(device, "The file device \"%s\" is not inside the folder of file devices",
                         resource);
        return false;
    }
    int fd = ::open(resource, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd < 0) {
        papplDeviceError(device, "Unable to open \"%s\": %s", resource, std::strerror(errno));
        return false;
    }
    // The device now holds the only pointer to this object; closeFileDevice closes the descriptor
    // and frees it.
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

}  // namespace

bool isInsideFolder(const std::string& path, const std::string& folder) {
    if (folder.empty() || folder[0] != '/' || path.size() <= folder.size() + 1) return false;
    // The closing slash makes the prefix end at a component: "/srv/outside/lq.prn" does not start
    // with "/srv/out/".
    std::string base = folder.back() == '/' ? folder : folder + "/";
    if (path.compare(0, base.size(), base) != 0) return false;
    std::size_t start = base.size();
    // The bound includes path.size() so that a trailing slash is seen as an empty last component:
    // for "/srv/out/a/" start reaches 11, the path's length, and the path is refused.
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        std::string_view part(path.data() + start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        start = end + 1;
    }
    return true;
}

void addFileDeviceScheme(const std::string& folder) {
    allowedFolder = folder;
    // The server sets up its own schemes (socket, usb, ...) when it first looks one up, but not
    // once another scheme was added: looking one up first keeps them.
    papplDeviceIsSupported("socket://localhost:9100");
    papplDeviceAddScheme("file", PAPPL_DEVTYPE_FILE, listFileDevices, openFileDevice,
                         closeFileDevice, readFileDevice, writeFileDevice, fileDeviceStatus,
                         nullptr);
}

}  // namespace glypho
