// SPDX-License-Identifier: GPL-3.0-or-later
#include "printer_app/dns_sd_guard.h"

#include <avahi-client/lookup.h>
#include <dlfcn.h>

#include <atomic>
#include <cstdio>

namespace glypho {
namespace {

// Atomic because the lookups that read it may run on other threads than the one that sets it.
// While it is null, messages go to standard error.
std::atomic<pappl_system_t*> logSystem{nullptr};

void noteNoDnsSd() {
    constexpr const char* kMessage =
        "DNS-SD is not available (no Avahi daemon): network printers are not looked for";
    // Loaded once, so that the pointer tested is also the one used, even if logDnsSdFailuresTo
    // changes it meanwhile.
    pappl_system_t* system = logSystem.load();
    if (system != nullptr)
        papplLog(system, PAPPL_LOGLEVEL_WARN, "%s", kMessage);
    else
        std::fprintf(stderr, "%s\n", kMessage);
}

// Avahi's own function of that name, found past the program's.
template <typename Function>
Function* avahis(const char* name) {
    // RTLD_NEXT searches the libraries loaded after the object this code is in. An ordinary lookup
    // could find the function defined below, which would then call itself without end. The result
    // is null when no later library has the name.
    return reinterpret_cast<Function*>(dlsym(RTLD_NEXT, name));
}

}  // namespace

void logDnsSdFailuresTo(pappl_system_t* system) {
    logSystem = system;
}

}  // namespace glypho

// The name, the C linkage and the parameters must stay those of Avahi's declaration, or calls from
// the library would no longer arrive here.
extern "C" AvahiServiceBrowser* avahi_service_browser_new(
    AvahiClient* client, AvahiIfIndex interface, AvahiProtocol protocol, const char* type,
    const char* domain, AvahiLookupFlags flags, AvahiServiceBrowserCallback callback,
    void* userdata) {
    // With C linkage __func__ is the very symbol to look up, and decltype gives the pointer this
    // function's own signature. Being static, the lookup runs once, at the first call, and its
    // result is kept, null included.
    static auto* avahi = glypho::avahis<decltype(avahi_service_browser_new)>(__func__);
    // A failed symbol lookup is treated like a missing client, so the null pointer is never
    // called.
    if (client == nullptr || avahi == nullptr) {
        glypho::noteNoDnsSd();
        return nullptr;
    }
    return avahi(client, interface, protocol, type, domain, flags, callback, userdata);
}

extern "C" AvahiServiceResolver* avahi_service_resolver_new(
    AvahiClient* client, AvahiIfIndex interface, AvahiProtocol protocol, const char* name,
    const char* type, const char* domain, AvahiProtocol addressProtocol, AvahiLookupFlags flags,
    AvahiServiceResolverCallback callback, void* userdata) {
    static auto* avahi = glypho::avahis<decltype(avahi_service_resolver_new)>(__func__);
    // The check comes before the forwarding because Avahi asserts that the client is not null; the
    // caller gets a null resolver instead.
    if (client == nullptr || avahi == nullptr) {
        glypho::noteNoDnsSd();
        return nullptr;
    }
    return avahi(client, interface, protocol, name, type, domain, addressProtocol, flags, callback,
                 userdata);
}

extern "C" AvahiRecordBrowser* avahi_record_browser_new(AvahiClient* client, AvahiIfIndex interface,
                                                        AvahiProtocol protocol, const char* name,
                                                        uint16_t recordClass, uint16_t type,
                                                        AvahiLookupFlags flags,
                                                        AvahiRecordBrowserCallback callback,
                                                        void* userdata) {
    static auto* avahi = glypho::avahis<decltype(avahi_record_browser_new)>(__func__);
    // Each refused call writes its own message, so repeated lookups without a daemon repeat it.
    if (client == nullptr || avahi == nullptr) {
        glypho::noteNoDnsSd();
        return nullptr;
    }
    return avahi(client, interface, protocol, name, recordClass, type, flags, callback, userdata);
}
