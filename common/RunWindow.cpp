/*
 * Creates no window: the call returns 1 unless the flag of SetRunWindowRegistrationFails or
 * SUITE_RUN_WINDOW_FAILS=1 makes it report a failed registration.
 */
#include "common/RunWindow.hpp"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {
bool registrationFails = false;

bool RegistrationFails() {
    if (registrationFails) return true;
    const char* v = std::getenv("SUITE_RUN_WINDOW_FAILS");
    // Only the exact text "1" counts, so "true" or "10" leave the call succeeding.
    return v != nullptr && std::strcmp(v, "1") == 0;
}
}  // namespace

int CreateRunWindow(void* /*instance*/) {
    if (RegistrationFails()) {
        // The warning box: caption, then its text.
        std::fputs("Tavrin: Window Registration Failed!\n", stderr);
        std::fflush(stderr);
        return 0;
    }
    return 1;
}

namespace Common {

void SetRunWindowRegistrationFails(bool fails) {
    registrationFails = fails;
}

}  // namespace Common
