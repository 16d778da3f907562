#include "common/SystemInfo.hpp"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <cstdint>
#include <string>
#include <string_view>

#include <fcntl.h>
#include <ifaddrs.h>
#include <linux/if_packet.h>
#include <linux/netlink.h>
#include <linux/rtnetlink.h>
#include <net/if.h>
#include <pwd.h>
#include <sys/socket.h>
#include <sys/utsname.h>
#include <unistd.h>

std::string GetWindowsName() {
    struct utsname u {};
    if (::uname(&u) != 0) return std::string();
    std::string name = u.sysname;
    if (u.release[0] != '\0') name += std::string(" ") + u.release;
    return name;
}

std::string GetProcessorText() {
    struct utsname u {};
    std::string type = ::uname(&u) == 0 ? std::string(u.machine) : std::string();
    long count = ::sysconf(_SC_NPROCESSORS_ONLN);
    if (count < 1) count = 1;
    return type + ", " + std::to_string(count) + " cores";
}

namespace {

// The adapter number of the first adapter with a hardware address that the
// system's interface list (getifaddrs) names.
int AdapterNumberFromInterfaceList() {
    struct ifaddrs* list = nullptr;
    if (::getifaddrs(&list) != 0) return 0;
    int number = 0;
    for (struct ifaddrs* a = list; a != nullptr; a = a->ifa_next) {
        if (a->ifa_addr == nullptr || a->ifa_addr->sa_family != AF_PACKET) continue;
        if ((a->ifa_flags & IFF_LOOPBACK) != 0) continue;
        const auto* ll = reinterpret_cast<const struct sockaddr_ll*>(a->ifa_addr);
        if (ll->sll_halen != 6) continue;
        bool allZero = true;
        for (int i = 0; i < 6; ++i) allZero = allZero && ll->sll_addr[i] == 0;
        if (allZero) continue;
        number = Common::AdapterNumberFromAddress(ll->sll_addr);
        break;
    }
    ::freeifaddrs(list);
    return number;
}

// The adapter number from one listing of the network links by the kernel's
// routing socket, without their statistics: the links come in the order the
// interface list has them, each with its flags and hardware address. False
// when the listing cannot be had (the caller asks the interface list then).
bool AdapterNumberFromLinks(int& number) {
    const int fd = ::socket(AF_NETLINK, SOCK_RAW | SOCK_CLOEXEC, NETLINK_ROUTE);
    if (fd < 0) return false;
    struct {
        struct nlmsghdr header;
        struct ifinfomsg link;
        struct rtattr attribute;
        std::uint32_t mask;
    } request{};
    request.header.nlmsg_len = sizeof request;
    request.header.nlmsg_type = RTM_GETLINK;
    request.header.nlmsg_flags = NLM_F_REQUEST | NLM_F_DUMP;
    request.header.nlmsg_seq = 1;
    request.link.ifi_family = AF_UNSPEC;
    request.attribute.rta_type = IFLA_EXT_MASK;
    request.attribute.rta_len = RTA_LENGTH(sizeof request.mask);
    request.mask = RTEXT_FILTER_SKIP_STATS;
    struct sockaddr_nl kernel {};
    kernel.nl_family = AF_NETLINK;
    bool listed = ::sendto(fd, &request, sizeof request, 0, reinterpret_cast<const struct sockaddr*>(&kernel),
                           sizeof kernel) == static_cast<ssize_t>(sizeof request);
    bool found = false;
    bool done = false;
    alignas(struct nlmsghdr) char buffer[32768];
    while (listed && !done) {
        struct iovec part {buffer, sizeof buffer};
        struct msghdr message {};
        message.msg_iov = &part;
        message.msg_iovlen = 1;
        const ssize_t received = ::recvmsg(fd, &message, 0);
        if (received < 0 && errno == EINTR) continue;
        if (received <= 0 || (message.msg_flags & MSG_TRUNC) != 0) {
            listed = false;
            break;
        }
        int left = static_cast<int>(received);
        for (auto* h = reinterpret_cast<struct nlmsghdr*>(buffer); NLMSG_OK(h, left); h = NLMSG_NEXT(h, left)) {
            if (h->nlmsg_seq != request.header.nlmsg_seq) continue;
            if (h->nlmsg_type == NLMSG_DONE) {
                done = true;
                break;
            }
            if (h->nlmsg_type == NLMSG_ERROR) {
                listed = false;
                break;
            }
            if (h->nlmsg_type != RTM_NEWLINK || found) continue;
            const auto* link = static_cast<const struct ifinfomsg*>(NLMSG_DATA(h));
            if ((link->ifi_flags & IFF_LOOPBACK) != 0) continue;
            int attributes = static_cast<int>(IFLA_PAYLOAD(h));
            for (const struct rtattr* a = IFLA_RTA(link); RTA_OK(a, attributes); a = RTA_NEXT(a, attributes)) {
                if (a->rta_type != IFLA_ADDRESS || RTA_PAYLOAD(a) != 6) continue;
                const auto* address = static_cast<const unsigned char*>(RTA_DATA(a));
                bool allZero = true;
                for (int i = 0; i < 6; ++i) allZero = allZero && address[i] == 0;
                if (allZero) continue;
                number = Common::AdapterNumberFromAddress(address);
                found = true;
            }
        }
    }
    ::close(fd);
    if (listed && !found) number = 0;
    return listed;
}

}  // namespace

int GetAdapterNumber() {
    int number = 0;
    if (AdapterNumberFromLinks(number)) return number;
    return AdapterNumberFromInterfaceList();
}

namespace Common {

namespace {

bool GetVariable(const char* name, std::string& value) {
    const char* v = std::getenv(name);
    if (v == nullptr) return false;
    value = v;
    return true;
}

// The whole of a small system file; false when it cannot be read.
bool ReadSmallFile(const char* path, std::string& text) {
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    char block[4096];
    bool read = true;
    while (true) {
        const ssize_t n = ::read(fd, block, sizeof block);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 || text.size() > (1u << 24)) read = false;
        if (n <= 0 || !read) break;
        text.append(block, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return read;
}

// The lines of `text`, each passed to `take` until it returns true.
template <typename Take>
void ForEachTextLine(std::string_view text, Take take) {
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        if (take(text.substr(0, end))) return;
        if (end == std::string_view::npos) return;
        text.remove_prefix(end + 1);
    }
}

// True when the system looks a user up in the local user list first: the
// first source of the "passwd:" line of /etc/nsswitch.conf is "files".
bool UsersFromFilesFirst() {
    std::string text;
    if (!ReadSmallFile("/etc/nsswitch.conf", text)) return false;
    bool first = false;
    ForEachTextLine(text, [&](std::string_view line) {
        const std::size_t from = line.find_first_not_of(" \t");
        if (from == std::string_view::npos || line.compare(from, 7, "passwd:") != 0) return false;
        line.remove_prefix(from + 7);
        const std::size_t source = line.find_first_not_of(" \t");
        if (source == std::string_view::npos) return true;
        line.remove_prefix(source);
        const std::size_t end = line.find_first_of(" \t[#\r");
        first = line.substr(0, end) == "files";
        return true;
    });
    return first;
}

// The login name of user `uid` in the local user list (/etc/passwd): the
// name of the first entry of that user number. False when the list cannot
// be read, has no such entry or has lines that the system's lookup would
// read in its own way (entries that include other lists).
bool LocalLoginName(uid_t uid, std::string& name) {
    std::string text;
    if (!ReadSmallFile("/etc/passwd", text)) return false;
    const std::string number = std::to_string(uid);
    bool found = false;
    bool plain = true;
    ForEachTextLine(text, [&](std::string_view line) {
        if (line.empty() || line[0] == '#') return false;
        const std::size_t nameEnd = line.find(':');
        const std::size_t passwordEnd = nameEnd == std::string_view::npos ? nameEnd : line.find(':', nameEnd + 1);
        const std::size_t uidEnd = passwordEnd == std::string_view::npos ? passwordEnd : line.find(':', passwordEnd + 1);
        const std::string_view user =
            uidEnd == std::string_view::npos ? std::string_view() : line.substr(passwordEnd + 1, uidEnd - passwordEnd - 1);
        // Only entries of the plain form: a name, and a user number of
        // digits without leading zeros.
        const bool digits = !user.empty() && user.find_first_not_of("0123456789") == std::string_view::npos &&
                            (user.size() == 1 || user[0] != '0');
        if (nameEnd == 0 || !digits || line[0] == '+' || line[0] == '-' || line[0] == ' ' || line[0] == '\t') {
            plain = false;
            return true;
        }
        if (user != number) return false;
        name.assign(line.substr(0, nameEnd));
        found = true;
        return true;
    });
    return plain && found;
}

}  // namespace

std::string UserName() {
    std::string name;
    if (GetVariable("USERNAME", name)) return name;
    // Where the system reads the local user list first, a user found there
    // is the one its lookup gives; only another user needs the lookup.
    const uid_t uid = ::geteuid();
    if (UsersFromFilesFirst() && LocalLoginName(uid, name)) return name;
    if (const struct passwd* pw = ::getpwuid(uid); pw != nullptr && pw->pw_name != nullptr) {
        return pw->pw_name;
    }
    if (GetVariable("LOGNAME", name) || GetVariable("USER", name)) return name;
    return std::string();
}

std::string ComputerName() {
    std::string name;
    if (GetVariable("COMPUTERNAME", name)) return name;
    char host[256] = {};
    if (::gethostname(host, sizeof(host) - 1) == 0) return host;
    return std::string();
}

int AdapterNumberFromAddress(const unsigned char address[6]) {
    const std::uint32_t n = (static_cast<std::uint32_t>(address[3]) << 24) |
                            (static_cast<std::uint32_t>(address[2]) << 16) |
                            (static_cast<std::uint32_t>(address[5]) << 8) |
                            static_cast<std::uint32_t>(address[4]);
    return static_cast<int>(n & 0x7fffffffU);
}

}  // namespace Common
