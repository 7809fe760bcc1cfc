// SPDX-License-Identifier: GPL-3.0-or-later
#include "printer_app/printer_delivery.h"

#include <linux/sockios.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <strings.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <string_view>

namespace glypho {
namespace {

// How often the wait looks again; a reset or close wakes it at once.
constexpr int kLookMilliseconds = 50;

bool isNetworkUri(const char* uri) {
    for (std::string_view scheme : {"socket:", "dnssd:", "snmp:"})
        if (strncasecmp(uri, scheme.data(), scheme.size()) == 0) return true;
    return false;
}

// The connection of a network printer's device, or -1 for any other device. PAPPL 1.3.1's
// network devices keep the connection's descriptor first in their data.
int connectionOf(pappl_job_t* job, pappl_device_t* device) {
    const char* uri = papplPrinterGetDeviceURI(papplJobGetPrinter(job));
    if (uri == nullptr || !isNetworkUri(uri)) return -1;
    const int* data = static_cast<const int*>(papplDeviceGetData(device));
    struct stat file;
    if (data == nullptr || ::fstat(*data, &file) != 0 || !S_ISSOCK(file.st_mode)) return -1;
    return *data;
}

// Empty while the connection is open (the printer may have closed its side after reading
// all); why it is not otherwise.
std::string brokenConnection(int fd) {
    int error = 0;
    socklen_t size = sizeof error;
    if (::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size) == 0 && error != 0)
        return std::strerror(error);
    tcp_info info{};
    size = sizeof info;
    if (::getsockopt(fd, IPPROTO_TCP, TCP_INFO, &info, &size) != 0) return std::strerror(errno);
    if (info.tcpi_state != TCP_ESTABLISHED && info.tcpi_state != TCP_CLOSE_WAIT)
        return "the connection was closed";
    return {};
}

}  // namespace

bool printerTookJob(pappl_job_t* job, pappl_device_t* device, std::string& reason) {
    papplDeviceFlush(device);
    const int fd = connectionOf(job, device);
    if (fd < 0) return true;
    while (!papplJobIsCanceled(job)) {
        // The bytes first: a reset empties the queue, and is seen by the look that follows.
        int unacknowledged = 0;
        const bool counted = ::ioctl(fd, SIOCOUTQ, &unacknowledged) == 0;
        std::string broken = brokenConnection(fd);
        if (!broken.empty()) {
            reason = "the printer went away before it took the whole job (" + broken + ")";
            return false;
        }
        if (!counted || unacknowledged == 0) return true;
        pollfd connection{fd, 0, 0};
        ::poll(&connection, 1, kLookMilliseconds);
    }
    return true;
}

}  // namespace glypho
