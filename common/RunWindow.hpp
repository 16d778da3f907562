#pragma once
// The run window of the three programs. There is no window system here: the
// window is not created and the call succeeds, unless a test asks for the
// registration to fail.

// Returns 1 on success. When the window class cannot be registered it shows
// the warning "Window Registration Failed!" (captioned "Tavrin") on the
// standard error stream and returns 0; the caller then ends with exit code 1.
int CreateRunWindow(void* instance);

namespace Common {

// Makes the next calls of CreateRunWindow fail (true) or succeed (false).
// The environment variable SUITE_RUN_WINDOW_FAILS=1 has the same effect for
// a program started by a test.
void SetRunWindowRegistrationFails(bool fails);

}  // namespace Common
