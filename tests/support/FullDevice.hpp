#pragma once
// Turns an open output unit of the runtime into a file on /dev/full: every
// write that reaches the device from then on fails as on a full disk. The
// runtime truncates a file at its first write, which the device refuses, so
// a test writes one record first and then redirects the unit's descriptor.
#include <fem.hpp>

#include <cstdio>
#include <fcntl.h>
#include <stdexcept>
#include <unistd.h>

namespace testsupport {

inline void RedirectUnitToFullDevice(fem::common& cmn, int unit) {
    fem::io_unit* u = cmn.io.unit_ptr(unit, false);
    if (u == nullptr || u->stream.ptr == nullptr) throw std::runtime_error("unit not open");
    const int full = ::open("/dev/full", O_WRONLY);
    if (full < 0) throw std::runtime_error("no /dev/full");
    const int fd = ::fileno(u->stream.ptr);
    if (::dup2(full, fd) < 0) throw std::runtime_error("dup2 failed");
    ::close(full);
}

}  // namespace testsupport
