#pragma once
// What the run banner and the date card tell about the machine and the user:
// user and computer name, operating system, processor and the network
// adapter number.
#include <string>

// Operating-system name and release, from uname (for instance
// "Linux 6.1.0-18-amd64").
std::string GetWindowsName();

// Machine type and processor count joined as type, ", ", count, " cores"
// (for instance "x86_64, 8 cores").
std::string GetProcessorText();

// Number made from the hardware address of the first network adapter that is
// not a loopback adapter (see Common::AdapterNumberFromAddress); 0 when there
// is none.
int GetAdapterNumber();

namespace Common {

// The environment variable USERNAME when it is set, else the login name of
// the user running the program (blank when neither is known).
std::string UserName();

// The environment variable COMPUTERNAME when it is set, else the host name.
std::string ComputerName();

// The 32-bit number whose bytes, from the most significant, are a4, a3, a6,
// a5 of the hardware address a1..a6, with the top bit cleared.
int AdapterNumberFromAddress(const unsigned char address[6]);

}  // namespace Common
