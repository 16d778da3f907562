// A library to preload into a program under test: the program ends at once
// (exit code 99, nothing flushed or closed) just before the rename of a file
// to the name in the environment variable STOP_BEFORE_RENAME_TO (compared
// without its directory), as a run stopped at that instant would. Without
// the variable every rename is done as usual.
#include <dlfcn.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

namespace {

bool StopsAt(const char* to) {
    const char* name = std::getenv("STOP_BEFORE_RENAME_TO");
    if (name == nullptr || *name == '\0' || to == nullptr) return false;
    const char* base = std::strrchr(to, '/');
    return std::strcmp(base != nullptr ? base + 1 : to, name) == 0;
}

}  // namespace

extern "C" int rename(const char* from, const char* to) {
    if (StopsAt(to)) _exit(99);
    using Rename = int (*)(const char*, const char*);
    static const Rename real = reinterpret_cast<Rename>(dlsym(RTLD_NEXT, "rename"));
    return real(from, to);
}

extern "C" int renameat(int fromDir, const char* from, int toDir, const char* to) {
    if (StopsAt(to)) _exit(99);
    using Renameat = int (*)(int, const char*, int, const char*);
    static const Renameat real = reinterpret_cast<Renameat>(dlsym(RTLD_NEXT, "renameat"));
    return real(fromDir, from, toDir, to);
}
