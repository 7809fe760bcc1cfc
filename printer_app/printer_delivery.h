// SPDX-License-Identifier: GPL-3.0-or-later
// Whether the printer took a job's bytes. A network printer's connection takes a job's bytes
// into the server's own buffers (megabytes on the loopback) long before the printer has them;
// PAPPL 1.3.1 then ends the job completed even when the printer resets the connection without
// reading a byte. A job's last step waits for the printer to acknowledge every byte instead.
#pragma once

#include <pappl/pappl.h>

#include <string>

namespace glypho {

/// Sends what the device still buffers and, on a network printer (socket:, dnssd:, snmp:),
/// waits until the printer has acknowledged every byte of the connection, for as long as it
/// stays connected. True when it has, on any other device at once, and when the job is
/// cancelled meanwhile (the server ends it cancelled); false with the reason when the printer
/// reset or closed the connection first.
bool printerTookJob(pappl_job_t* job, pappl_device_t* device, std::string& reason);

}  // namespace glypho
