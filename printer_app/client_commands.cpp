// SPDX-License-Identifier: GPL-3.0-or-later
#include "printer_app/client_commands.h"

#include <pappl/pappl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "printer_app/printer_drivers.h"

namespace glypho {
namespace {

// Carries out the command-line subcommands that delete a printer and list its job options, as an
// IPP client of the running server. Both commands read -d and -h from the arguments, then let
// findPrinter() open the connection and turn the printer's name into its URI. They send their own
// request over that same connection, to the resource path taken from the URI. Connections and IPP
// messages are held in unique_ptrs, so early returns release them. Both commands return 0 on
// success, or 1 after a message on stderr.
struct ClientOptions {
    std::string printer;
    std::string host;
};

// -d NAME and -h HOST[:PORT], joined to their values or not; the other options are PAPPL's.
ClientOptions readClientOptions(int argc, char** argv) {
    // Reading starts at 2, past the program's name and the subcommand. When an option is repeated,
    // the last value wins.
    ClientOptions options;
    for (int i = 2; i < argc; ++i) {
        std::string* value = nullptr;
        if (std::strncmp(argv[i], "-d", 2) == 0) value = &options.printer;
        if (std::strncmp(argv[i], "-h", 2) == 0) value = &options.host;
        if (value == nullptr) continue;
        // "-dlabel" holds its value itself; "-d label" takes the next argument and steps over it,
        // so that the value is not read as an option in turn. A final "-d" without a value changes
        // nothing.
        if (argv[i][2] != '\0') {
            *value = argv[i] + 2;
        } else if (i + 1 < argc) {
            *value = argv[++i];
        }
    }
    return options;
}

struct HttpClose {
    void operator()(http_t* http) const { httpClose(http); }
};
using Connection = std::unique_ptr<http_t, HttpClose>;

struct IppDelete {
    void operator()(ipp_t* ipp) const { ippDelete(ipp); }
};
using Message = std::unique_ptr<ipp_t, IppDelete>;

// The server: HOST[:PORT] (port 8000 by default), or the local socket of the program's server,
// which PAPPL names by the program's name and, for others than root, the user.
Connection connectToServer(const std::string& host, const char* program) {
    if (!host.empty()) {
        std::string name = host;
        int port = 8000;
        const auto colon = name.rfind(':');
        // A colon before a closing bracket belongs to an IPv6 address: "[::1]" keeps port 8000,
        // while "[::1]:8631" splits into "[::1]" and 8631.
        if (colon != std::string::npos && name.find(']', colon) == std::string::npos) {
            port = std::atoi(name.c_str() + colon + 1);
            name.resize(colon);
        }
        return Connection(httpConnect2(name.c_str(), port, nullptr, AF_UNSPEC,
                                       HTTP_ENCRYPTION_IF_REQUESTED, 1, 30000, nullptr));
    }
    // Only the last part of the program's path counts: run as /usr/bin/labels, root looks for
    // /run/labels.sock, and user 1000 with /tmp as temporary directory for /tmp/labels1000.sock.
    // The client must therefore be started under the same file name as the server.
    const char* base = std::strrchr(program, '/');
    base = base != nullptr ? base + 1 : program;
    char socket[1024];
    if (getuid() == 0) {
        std::snprintf(socket, sizeof socket, "/run/%s.sock", base);
    } else {
        std::snprintf(socket, sizeof socket, "%s/%s%d.sock", papplGetTempDir(), base,
                      static_cast<int>(getuid()));
    }
    // CUPS takes a host that begins with a slash as the path of a local socket, so the port is
    // unused. The attempt gives up after 30 seconds.
    return Connection(
        httpConnect2(socket, 0, nullptr, AF_LOCAL, HTTP_ENCRYPTION_NEVER, 1, 30000, nullptr));
}

Message request(ipp_op_t operation, const char* targetName, const char* target) {
    Message message(ippNewRequest(operation));
    // IPP wants the target right after the charset and language that ippNewRequest puts first, so
    // other operation attributes may only be added after this call.
    ippAddString(message.get(), IPP_TAG_OPERATION, IPP_TAG_URI, targetName, nullptr, target);
    ippAddString(message.get(), IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr,
                 cupsUser());
    return message;
}

// The URI of the printer named name (whatever its case); "" when the server has none.
std::string printerUri(http_t* http, const std::string& name) {
    Message get = request(IPP_OP_GET_PRINTERS, "system-uri", "ipp://localhost/ipp/system");
    const char* wanted[] = {"printer-name", "printer-uri-supported"};
    ippAddStrings(get.get(), IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 2, nullptr,
                  wanted);
    // cupsDoRequest frees the request it is given; release() gives up ownership so that it is not
    // freed twice.
    Message answer(cupsDoRequest(http, get.release(), "/ipp/system"));
    std::string uri;
    std::string printer;
    // A failed request leaves no answer; the loop then has nothing to visit and the URI stays
    // empty.
    for (ipp_attribute_t* attribute = ippFirstAttribute(answer.get()); attribute != nullptr;
         attribute = ippNextAttribute(answer.get())) {
        const char* attributeName = ippGetName(attribute);
        // A nameless attribute separates two printers' groups. Forgetting the name here keeps one
        // printer's name from being matched with the next one's URI.
        if (attributeName == nullptr) {
            printer.clear();
        } else if (std::strcmp(attributeName, "printer-name") == 0) {
            printer = ippGetString(attribute, 0, nullptr);
        } else if (std::strcmp(attributeName, "printer-uri-supported") == 0 &&
                   strcasecmp(printer.c_str(), name.c_str()) == 0) {
            // The match relies on printer-name coming before printer-uri-supported within a
            // printer's group.
            uri = ippGetString(attribute, 0, nullptr);
        }
    }
    return uri;
}

// The resource of an ipp: URI (/ipp/print/NAME).
std::string resourceOf(const std::string& uri) {
    char scheme[32], user[256], host[256], resource[1024];
    int port;
    // Statuses below OK are errors; those above it are warnings, with which the resource is still
    // used.
    if (httpSeparateURI(HTTP_URI_CODING_ALL, uri.c_str(), scheme, sizeof scheme, user, sizeof user,
                        host, sizeof host, &port, resource, sizeof resource) < HTTP_URI_STATUS_OK)
        return {};
    return resource;
}

// The connection and the printer's URI, or a message and false.
bool findPrinter(char** argv, const ClientOptions& options, Connection& http, std::string& uri) {
    // Checked before connecting, so that a missing name is reported without needing a server.
    if (options.printer.empty()) {
        std::fprintf(stderr, "%s: Missing printer name (-d NAME).\n", argv[0]);
        return false;
    }
    http = connectToServer(options.host, argv[0]);
    if (http == nullptr) {
        std::fprintf(stderr, "%s: Unable to connect to the server: %s\n", argv[0],
                     cupsLastErrorString());
        return false;
    }
    uri = printerUri(http.get(), options.printer);
    if (uri.empty()) {
        std::fprintf(stderr, "%s: No printer named '%s'.\n", argv[0], options.printer.c_str());
        return false;
    }
    return true;
}

// Prints one line for each value the printer supports, in the form the -o option takes, and marks
// the default. An option without a "-supported" attribute prints nothing.
void printVendorOption(ipp_t* printer, const char* option) {
    const std::string name(option);
    ipp_attribute_t* supported =
        ippFindAttribute(printer, (name + "-supported").c_str(), IPP_TAG_ZERO);
    ipp_attribute_t* preset = ippFindAttribute(printer, (name + "-default").c_str(), IPP_TAG_ZERO);
    if (supported == nullptr) return;
    // Stays empty when the printer reports no default, so that neither "false" nor "true" is
    // marked below.
    char defaultValue[256] = "";
    if (preset != nullptr) ippAttributeString(preset, defaultValue, sizeof defaultValue);
    // Booleans have no strings for ippGetString to return, so both values are spelled out, in the
    // form ippAttributeString gives the default.
    if (ippGetValueTag(supported) == IPP_TAG_BOOLEAN) {
        for (const char* value : {"false", "true"})
            std::printf("  -o %s=%s%s\n", option, value,
                        std::strcmp(value, defaultValue) == 0 ? " (default)" : "");
        return;
    }
    for (int i = 0; i < ippGetCount(supported); ++i) {
        const char* value = ippGetString(supported, i, nullptr);
        std::printf("  -o %s=%s%s\n", option, value,
                    std::strcmp(value, defaultValue) == 0 ? " (default)" : "");
    }
}

}  // namespace

std::string subcommandOf(int argc, char** argv) {
    return argc > 1 ? argv[1] : "";
}

int deletePrinterCommand(int argc, char** argv) {
    const ClientOptions options = readClientOptions(argc, argv);
    Connection http;
    std::string uri;
    if (!findPrinter(argv, options, http, uri)) return 1;
    Message answer(cupsDoRequest(
        http.get(), request(IPP_OP_DELETE_PRINTER, "printer-uri", uri.c_str()).release(),
        resourceOf(uri).c_str()));
    // The successful statuses run up to OK_CONFLICTING. A request that never got through also
    // leaves an error status here, so the answer itself need not be looked at.
    if (cupsLastError() > IPP_STATUS_OK_CONFLICTING) {
        std::fprintf(stderr, "%s: Unable to delete the printer: %s\n", argv[0],
                     cupsLastErrorString());
        return 1;
    }
    return 0;
}

int listVendorOptions(int argc, char** argv) {
    Connection http;
    std::string uri;
    if (!findPrinter(argv, readClientOptions(argc, argv), http, uri)) return 1;
    Message get = request(IPP_OP_GET_PRINTER_ATTRIBUTES, "printer-uri", uri.c_str());
    // These must be the names printVendorOption() builds from the two constants below; an option
    // not asked for here may be missing from the answer and would then be silently skipped. The
    // count passed with the array must match it.
    const char* wanted[] = {"glypho-wide-supported", "glypho-wide-default",
                            "glypho-charset-supported", "glypho-charset-default"};
    ippAddStrings(get.get(), IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 4, nullptr,
                  wanted);
    Message printer(cupsDoRequest(http.get(), get.release(), resourceOf(uri).c_str()));
    if (printer == nullptr || cupsLastError() > IPP_STATUS_OK_CONFLICTING) {
        std::fprintf(stderr, "%s: Unable to get the printer's options: %s\n", argv[0],
                     cupsLastErrorString());
        return 1;
    }
    std::printf("\nglypho's job options:\n");
    for (const char* option : {kWideAttribute, kCharsetAttribute})
        printVendorOption(printer.get(), option);
    return 0;
}

}  // namespace glypho
