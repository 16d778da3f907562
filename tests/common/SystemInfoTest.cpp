// User, computer, system and adapter information of the run banner.
#include "common/SystemInfo.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

#include <ifaddrs.h>
#include <linux/if_packet.h>
#include <net/if.h>
#include <pwd.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// Sets or unsets an environment variable for the length of a test.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) {
            ::setenv(name, value, 1);
        } else {
            ::unsetenv(name);
        }
    }
    ~ScopedVariable() {
        if (old_) {
            ::setenv(name_, old_->c_str(), 1);
        } else {
            ::unsetenv(name_);
        }
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(SystemInfo, UserNameFromTheVariableElseTheLoginName) {
    {
        ScopedVariable v("USERNAME", "engineer1");
        EXPECT_EQ(Common::UserName(), "engineer1");
    }
    {
        ScopedVariable v("USERNAME", "");
        EXPECT_EQ(Common::UserName(), "");  // set but blank stays blank
    }
    ScopedVariable v("USERNAME", nullptr);
    const struct passwd* pw = ::getpwuid(::geteuid());
    ASSERT_NE(pw, nullptr);
    EXPECT_EQ(Common::UserName(), pw->pw_name);
}

TEST(SystemInfo, ComputerNameFromTheVariableElseTheHostName) {
    {
        ScopedVariable v("COMPUTERNAME", "RIG-07");
        EXPECT_EQ(Common::ComputerName(), "RIG-07");
    }
    ScopedVariable v("COMPUTERNAME", nullptr);
    char host[256] = {};
    ASSERT_EQ(::gethostname(host, sizeof(host) - 1), 0);
    EXPECT_EQ(Common::ComputerName(), host);
}

TEST(SystemInfo, SystemAndProcessorTexts) {
    const std::string os = GetWindowsName();
    EXPECT_EQ(os.rfind("Linux", 0), 0u) << os;
    const std::string cpu = GetProcessorText();
    const long n = ::sysconf(_SC_NPROCESSORS_ONLN);
    const std::string tail = ", " + std::to_string(n) + " cores";
    ASSERT_GT(cpu.size(), tail.size());
    EXPECT_EQ(cpu.substr(cpu.size() - tail.size()), tail);
}

TEST(SystemInfo, AdapterNumberByteOrder) {
    // Bytes a4, a3, a6, a5 from the most significant, top bit cleared.
    const unsigned char a[6] = {0x00, 0x1b, 0x21, 0x3c, 0x4d, 0x5e};
    EXPECT_EQ(Common::AdapterNumberFromAddress(a), 0x3c215e4d);
    const unsigned char b[6] = {0x00, 0x00, 0x01, 0xff, 0x02, 0x03};
    EXPECT_EQ(Common::AdapterNumberFromAddress(b), 0x7f010302);
    EXPECT_GE(GetAdapterNumber(), 0);
}

TEST(SystemInfo, AdapterNumberOfTheFirstHardwareAddressTheInterfaceListNames) {
    // The first adapter of the system's interface list that is no loopback
    // and has a six-byte address other than zero gives the number; 0 when
    // there is none.
    struct ifaddrs* list = nullptr;
    ASSERT_EQ(::getifaddrs(&list), 0);
    int expected = 0;
    for (struct ifaddrs* a = list; a != nullptr; a = a->ifa_next) {
        if (a->ifa_addr == nullptr || a->ifa_addr->sa_family != AF_PACKET || (a->ifa_flags & IFF_LOOPBACK) != 0)
            continue;
        const auto* ll = reinterpret_cast<const struct sockaddr_ll*>(a->ifa_addr);
        const unsigned char zero[6] = {};
        if (ll->sll_halen != 6 || std::memcmp(ll->sll_addr, zero, 6) == 0) continue;
        expected = Common::AdapterNumberFromAddress(ll->sll_addr);
        break;
    }
    ::freeifaddrs(list);
    EXPECT_EQ(GetAdapterNumber(), expected);
}

}  // namespace
