// SPDX-License-Identifier: GPL-3.0-or-later
#include "printer_app/access.h"

#include <dlfcn.h>
#include <grp.h>
#include <pappl/pappl.h>
#include <pwd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>
#include <vector>

// The program's versions of PAPPL's functions, defined at the end of this file.
extern "C" {
http_status_t papplClientIsAuthorized(pappl_client_t* client);
bool _papplPrinterIsAuthorized(pappl_client_t* client);
}

namespace glypho {
namespace {

std::string adminGroup;
gid_t adminGid = static_cast<gid_t>(-1);

constexpr http_status_t kAllowed = HTTP_STATUS_CONTINUE;

// The user a request comes from, when it is proven: the peer of the local socket, or the user
// that HTTP Basic authentication names once PAM accepted the password. Unknown otherwise, with
// the answer that tells the client so (401: credentials wanted or wrong).
struct Requester {
    bool known = false;
    uid_t uid = 0;
    std::string name;
    http_status_t refusal = HTTP_STATUS_UNAUTHORIZED;
};

struct Account {
    uid_t uid;
    gid_t gid;
    std::string name;
};

bool accountOf(const passwd* entry, Account& account) {
    if (entry == nullptr) return false;
    account = {entry->pw_uid, entry->pw_gid, entry->pw_name};
    return true;
}

bool accountById(uid_t uid, Account& account) {
    passwd entry, *found = nullptr;
    std::vector<char> buffer(16384);
    return getpwuid_r(uid, &entry, buffer.data(), buffer.size(), &found) == 0 &&
           accountOf(found, account);
}

bool accountByName(const std::string& name, Account& account) {
    passwd entry, *found = nullptr;
    std::vector<char> buffer(16384);
    return getpwnam_r(name.c_str(), &entry, buffer.data(), buffer.size(), &found) == 0 &&
           accountOf(found, account);
}

Requester knownAs(const Account& account) {
    return {true, account.uid, account.name, kAllowed};
}

bool inAdministratorsGroup(const Account& account) {
    if (adminGid == static_cast<gid_t>(-1)) return false;
    if (account.gid == adminGid) return true;
    std::vector<gid_t> groups(64);
    int count = static_cast<int>(groups.size());
    if (getgrouplist(account.name.c_str(), account.gid, groups.data(), &count) < 0) {
        groups.resize(static_cast<std::size_t>(count));
        if (getgrouplist(account.name.c_str(), account.gid, groups.data(), &count) < 0)
            return false;
    }
    for (int i = 0; i < count; ++i)
        if (groups[static_cast<std::size_t>(i)] == adminGid) return true;
    return false;
}

bool isAdministrator(const Requester& who) {
    if (!who.known) return false;
    if (who.uid == 0 || who.uid == geteuid()) return true;
    Account account;
    return accountById(who.uid, account) && inAdministratorsGroup(account);
}

// The peer of a local socket connection, or false when the client came over the network.
bool fromLocalSocket(pappl_client_t* client, Requester& who) {
    http_t* http = papplClientGetHTTP(client);
    if (http == nullptr || httpAddrFamily(httpGetAddress(http)) != AF_LOCAL) return false;
    ucred peer;
    socklen_t size = sizeof peer;
    Account account;
    if (getsockopt(httpGetFd(http), SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 &&
        accountById(peer.uid, account))
        who = knownAs(account);
    else
        who.refusal = HTTP_STATUS_FORBIDDEN;
    return true;
}

// The user name of an HTTP Basic Authorization header; empty without one.
std::string basicUser(pappl_client_t* client) {
    const char* field = httpGetField(papplClientGetHTTP(client), HTTP_FIELD_AUTHORIZATION);
    if (field == nullptr || std::strncmp(field, "Basic ", 6) != 0) return {};
    char decoded[512];
    int size = sizeof decoded;
    httpDecode64_2(decoded, &size, field + 6);
    const char* colon = std::strchr(decoded, ':');
    return colon == nullptr ? std::string()
                            : std::string(decoded, static_cast<std::size_t>(colon - decoded));
}

// PAPPL's own check of HTTP Basic authentication against PAM, with no group asked for.
http_status_t authenticate(pappl_client_t* client) {
    using GroupCheck = http_status_t (*)(pappl_client_t*, bool, const char*, gid_t);
    static auto pappls =
        reinterpret_cast<GroupCheck>(dlsym(RTLD_NEXT, "_papplClientIsAuthorizedForGroup"));
    if (pappls == nullptr) return HTTP_STATUS_FORBIDDEN;
    return pappls(client, false, nullptr, static_cast<gid_t>(-1));
}

// Who the client is; a known user becomes the client's user name, which PAPPL gives the jobs it
// creates.
Requester requesterOf(pappl_client_t* client) {
    Requester who;
    if (!fromLocalSocket(client, who)) {
        std::string name = basicUser(client);
        Account account;
        if (name.empty()) return who;
        who.refusal = authenticate(client);
        if (who.refusal == kAllowed && accountByName(name, account))
            who = knownAs(account);
        else if (who.refusal == kAllowed)
            who.refusal = HTTP_STATUS_FORBIDDEN;
    }
    if (who.known) papplClientSetUsername(client, who.name.c_str());
    return who;
}

http_status_t administratorStatus(pappl_client_t* client) {
    Requester who = requesterOf(client);
    if (!who.known) return who.refusal;
    if (isAdministrator(who)) return kAllowed;
    papplLogClient(client, PAPPL_LOGLEVEL_WARN,
                   "Refused: \"%s\" is not an administrator (root or a member of the group %s)",
                   who.name.c_str(), adminGroup.c_str());
    return HTTP_STATUS_FORBIDDEN;
}

// A job's owner, from PAPPL's own accessor (the program's filters what web pages show).
const char* ownerOf(pappl_job_t* job) {
    using JobText = const char* (*)(pappl_job_t*);
    static auto pappls = reinterpret_cast<JobText>(dlsym(RTLD_NEXT, "papplJobGetUsername"));
    return pappls != nullptr ? pappls(job) : nullptr;
}

// Operations that change a job: its owner's or an administrator's.
bool changesJob(ipp_op_t operation) {
    return operation == IPP_OP_CANCEL_JOB || operation == IPP_OP_HOLD_JOB ||
           operation == IPP_OP_RELEASE_JOB || operation == IPP_OP_SEND_DOCUMENT ||
           operation == IPP_OP_SEND_URI || operation == IPP_OP_CLOSE_JOB;
}

// The name a request gives as its user's: the proven one, else its requesting-user-name.
std::string claimedUser(pappl_client_t* client) {
    const char* proven = papplClientGetUsername(client);
    if (proven != nullptr) return proven;
    ipp_attribute_t* user =
        ippFindAttribute(papplClientGetRequest(client), "requesting-user-name", IPP_TAG_NAME);
    const char* name = user != nullptr ? ippGetString(user, 0, nullptr) : nullptr;
    return name != nullptr ? name : "";
}

// Sending a job's documents finishes what its Create-Job began: a client that is not known
// may do it under the job's requesting-user-name, as it created the job.
bool completesSubmission(pappl_client_t* client, const char* owner) {
    ipp_op_t operation = papplClientGetOperation(client);
    return (operation == IPP_OP_SEND_DOCUMENT || operation == IPP_OP_SEND_URI ||
            operation == IPP_OP_CLOSE_JOB) &&
           claimedUser(client) == owner;
}

http_status_t printerStatus(pappl_client_t* client) {
    Requester who = requesterOf(client);
    pappl_job_t* job = papplClientGetJob(client);
    if (job == nullptr || !changesJob(papplClientGetOperation(client))) return kAllowed;
    const char* owner = ownerOf(job);
    if (owner == nullptr) owner = "";
    if (who.known ? who.name == owner : completesSubmission(client, owner)) return kAllowed;
    if (isAdministrator(who)) return kAllowed;
    if (!who.known) return who.refusal;
    papplLogClient(client, PAPPL_LOGLEVEL_WARN,
                   "Refused: job %d is \"%s\"'s, and \"%s\" is not an administrator",
                   papplJobGetID(job), owner, who.name.c_str());
    return HTTP_STATUS_FORBIDDEN;
}

// The attributes of a job that only its owner and the administrators see, as CUPS's
// JobPrivateValues.
bool isPrivate(const char* name) {
    for (const char* hidden : {"job-name", "job-originating-user-name", "job-originating-user-uri",
                               "job-originating-host-name", "document-name-supplied"})
        if (std::strcmp(name, hidden) == 0) return true;
    return false;
}

// Whether the client sees the private attributes of the job of one group of the response (a
// job, or an event of a job): an administrator (proven) sees all, a user the jobs of the name
// the request gives, as a CUPS server shows them.
bool maySee(pappl_client_t* client, const std::vector<ipp_attribute_t*>& group) {
    const char* proven = papplClientGetUsername(client);
    Requester who;
    Account account;
    if (proven != nullptr && accountByName(proven, account)) who = knownAs(account);
    if (isAdministrator(who)) return true;
    std::string user = claimedUser(client);
    for (ipp_attribute_t* attribute : group) {
        if (std::strcmp(ippGetName(attribute), "job-id") != 0 &&
            std::strcmp(ippGetName(attribute), "notify-job-id") != 0)
            continue;
        pappl_printer_t* printer = papplClientGetPrinter(client);
        pappl_job_t* job = printer != nullptr
                               ? papplPrinterFindJob(printer, ippGetInteger(attribute, 0))
                               : nullptr;
        const char* owner = job != nullptr ? ownerOf(job) : nullptr;
        return !user.empty() && owner != nullptr && user == owner;
    }
    return false;
}

// Blanks the private attributes of other users' jobs in a Get-Jobs, Get-Job-Attributes or
// Get-Notifications response (a job's events carry its name and user too); true when the
// response changed.
bool hideOthersJobs(pappl_client_t* client) {
    ipp_op_t operation = papplClientGetOperation(client);
    ipp_t* response = papplClientGetResponse(client);
    if (response == nullptr ||
        (operation != IPP_OP_GET_JOBS && operation != IPP_OP_GET_JOB_ATTRIBUTES &&
         operation != IPP_OP_GET_NOTIFICATIONS))
        return false;
    std::vector<std::vector<ipp_attribute_t*>> jobs;
    bool inJob = false;
    for (ipp_attribute_t* attribute = ippFirstAttribute(response); attribute != nullptr;
         attribute = ippNextAttribute(response)) {
        ipp_tag_t group = ippGetGroupTag(attribute);
        if (ippGetName(attribute) == nullptr ||
            (group != IPP_TAG_JOB && group != IPP_TAG_EVENT_NOTIFICATION)) {
            inJob = false;
            continue;
        }
        if (!inJob) jobs.emplace_back();
        inJob = true;
        jobs.back().push_back(attribute);
    }
    bool changed = false;
    for (const auto& group : jobs) {
        if (maySee(client, group)) continue;
        for (ipp_attribute_t* attribute : group) {
            if (!isPrivate(ippGetName(attribute))) continue;
            ippSetString(response, &attribute, 0, "");
            changed = true;
        }
    }
    return changed;
}

// The client whose printer web page this thread writes: from the page's header to the next
// response. The page lists the printer's jobs through papplJobGetName and papplJobGetUsername.
thread_local pappl_client_t* pageClient = nullptr;

// Whether the web page being written shows the name and user of job: to its owner and to
// administrators, known as the page's forms know them (the pages that need an administrator
// ask for a password; the others know no one, and show no names).
bool pageShows(pappl_job_t* job) {
    if (pageClient == nullptr) return true;
    const char* proven = papplClientGetUsername(pageClient);
    Account account;
    if (proven == nullptr || !accountByName(proven, account)) return false;
    const char* owner = ownerOf(job);
    return isAdministrator(knownAs(account)) || (owner != nullptr && account.name == owner);
}

using JobText = const char* (*)(pappl_job_t*);

const char* shownOnPage(pappl_job_t* job, const char* text) {
    return pageShows(job) ? text : "";
}

}  // namespace

void setAdministratorsGroup(const std::string& name) {
    adminGroup = name;
    struct group entry, *found = nullptr;
    std::vector<char> buffer(16384);
    if (getgrnam_r(name.c_str(), &entry, buffer.data(), buffer.size(), &found) == 0 &&
        found != nullptr)
        adminGid = found->gr_gid;
}

bool accessChecksActive(std::string& error) {
    const struct {
        const char* name;
        void* ours;
    } checks[] = {
        {"papplClientIsAuthorized", reinterpret_cast<void*>(&papplClientIsAuthorized)},
        {"_papplPrinterIsAuthorized", reinterpret_cast<void*>(&_papplPrinterIsAuthorized)},
        {"papplClientRespond", reinterpret_cast<void*>(&papplClientRespond)},
        {"papplClientHTMLPrinterHeader", reinterpret_cast<void*>(&papplClientHTMLPrinterHeader)},
        {"papplJobGetName", reinterpret_cast<void*>(&papplJobGetName)},
        {"papplJobGetUsername", reinterpret_cast<void*>(&papplJobGetUsername)},
        {"papplDeviceIsSupported", reinterpret_cast<void*>(&papplDeviceIsSupported)},
        {"papplClientRespondIPPUnsupported",
         reinterpret_cast<void*>(&papplClientRespondIPPUnsupported)},
        {"_papplClientIsAuthorizedForGroup", nullptr},
    };
    for (const auto& check : checks) {
        bool taken = check.ours == nullptr || dlsym(RTLD_DEFAULT, check.name) == check.ours;
        if (!taken || dlsym(RTLD_NEXT, check.name) == nullptr) {
            error = std::string("the library's ") + check.name + " cannot be taken over";
            return false;
        }
    }
    return true;
}

}  // namespace glypho

// Administration: adding, changing and deleting printers, the server's settings, its web forms.
extern "C" http_status_t papplClientIsAuthorized(pappl_client_t* client) {
    if (client == nullptr) return HTTP_STATUS_BAD_REQUEST;
    return glypho::administratorStatus(client);
}

// Printing and jobs: open to all, but a job is changed only by its owner or an administrator.
extern "C" bool _papplPrinterIsAuthorized(pappl_client_t* client) {
    http_status_t status = glypho::printerStatus(client);
    if (status == HTTP_STATUS_CONTINUE) return true;
    papplClientRespond(client, status, nullptr, nullptr, 0, 0);
    return false;
}

// Every response goes out here; the job lists have other users' job names blanked first, and
// the length of the response is that of the blanked one.
extern "C" bool papplClientRespond(pappl_client_t* client, http_status_t code,
                                   const char* contentCoding, const char* type, time_t lastModified,
                                   size_t length) {
    using Respond =
        bool (*)(pappl_client_t*, http_status_t, const char*, const char*, time_t, size_t);
    static auto pappls = reinterpret_cast<Respond>(dlsym(RTLD_NEXT, "papplClientRespond"));
    if (pappls == nullptr) return false;
    glypho::pageClient = nullptr;
    if (code == HTTP_STATUS_OK && type != nullptr && std::strcmp(type, "application/ipp") == 0 &&
        glypho::hideOthersJobs(client))
        length = ippLength(papplClientGetResponse(client));
    return pappls(client, code, contentCoding, type, lastModified, length);
}

// A printer's web pages begin here; from then on the jobs they list show names to their owners
// and administrators alone.
extern "C" void papplClientHTMLPrinterHeader(pappl_client_t* client, pappl_printer_t* printer,
                                             const char* title, int refresh, const char* label,
                                             const char* pathOrUrl) {
    using Header =
        void (*)(pappl_client_t*, pappl_printer_t*, const char*, int, const char*, const char*);
    static auto pappls = reinterpret_cast<Header>(dlsym(RTLD_NEXT, "papplClientHTMLPrinterHeader"));
    if (pappls != nullptr) pappls(client, printer, title, refresh, label, pathOrUrl);
    glypho::pageClient = client;
}

extern "C" const char* papplJobGetName(pappl_job_t* job) {
    static auto pappls = reinterpret_cast<glypho::JobText>(dlsym(RTLD_NEXT, "papplJobGetName"));
    return glypho::shownOnPage(job, pappls != nullptr ? pappls(job) : nullptr);
}

extern "C" const char* papplJobGetUsername(pappl_job_t* job) {
    return glypho::shownOnPage(job, glypho::ownerOf(job));
}
