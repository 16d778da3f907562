#include "common/SystemInfo.hpp"

#include <cstdlib>
#include <cstring>
#include <cstdint>
#include <string>

#include <ifaddrs.h>
#include <linux/if_packet.h>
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

int GetAdapterNumber() {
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

namespace Common {

namespace {

bool GetVariable(const char* name, std::string& value) {
    const char* v = std::getenv(name);
    if (v == nullptr) return false;
    value = v;
    return true;
}

}  // namespace

std::string UserName() {
    std::string name;
    if (GetVariable("USERNAME", name)) return name;
    if (const struct passwd* pw = ::getpwuid(::geteuid()); pw != nullptr && pw->pw_name != nullptr) {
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
