// A library to preload into a program under test: it counts the program's
// file operations that change what stands in its working directory and
// makes one of them fail, or stops the program there.
//
// Counted, for relative names only (the files of the working directory):
// an open for writing (fopen, fopen64, open, open64, openat, openat64), the
// first write or flush (write, fflush) of each file so opened (a full disk
// fails the later ones alike), its close (fclose, close), and every rename, link and removal (rename,
// renameat, renameat2, link, linkat, unlink, unlinkat, remove).
//
// The environment:
//   FILE_FAULT_COUNT  a file that receives the number of operations counted
//                     when the program ends by itself;
//   FILE_FAULT_TRACE  a file (an absolute name) that receives one line per
//                     counted operation: its number, its kind ("open",
//                     "write", "close", "rename", "link", "remove") and the
//                     name it works on (a rename or link: the new name, then
//                     the old one; "-" for a write or close, which have no
//                     name);
//   FILE_FAULT_AT     the number (from 1) of the operation to fault;
//   FILE_FAULT_KIND   "stop": the program ends at once, before the
//                     operation (exit code 99, nothing flushed or closed);
//                     "fail": the operation fails as on a full disk (an
//                     open, a write, a flush or a close: ENOSPC; what a
//                     flush or a close had to write is lost, and a close
//                     closes the file all the same) or as a rename, link or
//                     removal that is refused (EIO), and does nothing else.
// Without FILE_FAULT_AT every operation is done as usual.
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <stdio_ext.h>

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

enum class Fault { None, Stop, Fail };

long g_count = 0;
constexpr int kMaxFds = 1024;
// Per descriptor: 0 not ours, 1 opened for writing, 2 written to.
unsigned char g_fd[kMaxFds];

bool Relative(const char* path) { return path != nullptr && path[0] != '/' && path[0] != '\0'; }

long FaultAt() {
    static const long at = [] {
        const char* v = std::getenv("FILE_FAULT_AT");
        return v != nullptr ? std::atol(v) : 0L;
    }();
    return at;
}

bool FailKind() {
    static const bool fail = [] {
        const char* v = std::getenv("FILE_FAULT_KIND");
        return v != nullptr && std::strcmp(v, "fail") == 0;
    }();
    return fail;
}

// The trace line of operation `g_count`, when a trace is asked for.
void Trace(const char* kind, const char* path, const char* from) {
    static const int fd = [] {
        const char* file = std::getenv("FILE_FAULT_TRACE");
        if (file == nullptr) return -1;
        using Open = int (*)(const char*, int, ...);
        const Open real = reinterpret_cast<Open>(dlsym(RTLD_NEXT, "open"));
        return real(file, O_WRONLY | O_CREAT | O_TRUNC | O_APPEND | O_CLOEXEC, 0644);
    }();
    if (fd < 0) return;
    char line[512];
    const int n = from != nullptr
                      ? std::snprintf(line, sizeof line, "%ld %s %s %s\n", g_count, kind, path, from)
                      : std::snprintf(line, sizeof line, "%ld %s %s\n", g_count, kind, path != nullptr ? path : "-");
    if (n <= 0) return;
    using Write = ssize_t (*)(int, const void*, size_t);
    static const Write write = reinterpret_cast<Write>(dlsym(RTLD_NEXT, "write"));
    const size_t size = static_cast<size_t>(n) < sizeof line ? static_cast<size_t>(n) : sizeof line - 1;
    if (write(fd, line, size) < 0) {
        // Nothing to report to: the test finds the trace short.
    }
}

// One counted operation: what to do with it.
Fault Count(const char* kind, const char* path = nullptr, const char* from = nullptr) {
    ++g_count;
    Trace(kind, path, from);
    if (FaultAt() != g_count) return Fault::None;
    if (!FailKind()) _exit(99);
    return Fault::Fail;
}

template <typename F>
F Real(const char* name) {
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

bool WritingMode(const char* mode) {
    return mode != nullptr && (std::strchr(mode, 'w') != nullptr || std::strchr(mode, 'a') != nullptr ||
                               std::strchr(mode, '+') != nullptr);
}

bool WritingFlags(int flags) { return (flags & (O_WRONLY | O_RDWR | O_CREAT | O_TRUNC | O_APPEND)) != 0; }

void Track(int fd) {
    if (fd >= 0 && fd < kMaxFds) g_fd[fd] = 1;
}

bool Tracked(int fd) { return fd >= 0 && fd < kMaxFds && g_fd[fd] != 0; }

bool TrackedStream(std::FILE* f) { return f != nullptr && Tracked(fileno(f)); }

struct CountOnExit {
    ~CountOnExit() {
        const char* file = std::getenv("FILE_FAULT_COUNT");
        if (file == nullptr) return;
        using Open = int (*)(const char*, int, ...);
        static const Open real = Real<Open>("open");
        const int fd = real(file, O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd < 0) return;
        char text[32];
        const int n = std::snprintf(text, sizeof text, "%ld\n", g_count);
        using Write = ssize_t (*)(int, const void*, size_t);
        static const Write write = Real<Write>("write");
        if (write(fd, text, static_cast<size_t>(n)) != n) {
            // Nothing to report to: the test finds the count missing.
        }
        using Close = int (*)(int);
        Real<Close>("close")(fd);
    }
} g_countOnExit;

std::FILE* OpenStream(const char* name, const char* path, const char* mode) {
    using Fopen = std::FILE* (*)(const char*, const char*);
    const Fopen real = Real<Fopen>(name);
    if (!Relative(path) || !WritingMode(mode)) return real(path, mode);
    if (Count("open", path) == Fault::Fail) {
        errno = ENOSPC;
        return nullptr;
    }
    std::FILE* f = real(path, mode);
    if (f != nullptr) Track(fileno(f));
    return f;
}

int OpenFile(const char* name, int dir, const char* path, int flags, mode_t mode, bool at) {
    int fd = -1;
    const bool ours = Relative(path) && WritingFlags(flags);
    if (ours && Count("open", path) == Fault::Fail) {
        errno = ENOSPC;
        return -1;
    }
    if (at) {
        using Openat = int (*)(int, const char*, int, ...);
        fd = Real<Openat>(name)(dir, path, flags, mode);
    } else {
        using Open = int (*)(const char*, int, ...);
        fd = Real<Open>(name)(path, flags, mode);
    }
    if (ours) Track(fd);
    return fd;
}

mode_t ModeOf(int flags, va_list args) {
    return (flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE ? static_cast<mode_t>(va_arg(args, int)) : 0;
}

// A rename, link or removal on relative names: counted; false when it is to fail.
bool Proceeds(const char* kind, const char* path, const char* from = nullptr) {
    if (!Relative(path)) return true;
    if (Count(kind, path, from) != Fault::Fail) return true;
    errno = EIO;
    return false;
}

}  // namespace

extern "C" {

std::FILE* fopen(const char* path, const char* mode) { return OpenStream("fopen", path, mode); }
std::FILE* fopen64(const char* path, const char* mode) { return OpenStream("fopen64", path, mode); }

// The opens take their mode, when they have one, from the variable arguments.
#define FILE_FAULTS_OPEN(name)                                    \
    int name(const char* path, int flags, ...) {                  \
        va_list args;                                             \
        va_start(args, flags);                                    \
        const mode_t mode = ModeOf(flags, args);                  \
        va_end(args);                                             \
        return OpenFile(#name, 0, path, flags, mode, false);      \
    }
#define FILE_FAULTS_OPENAT(name)                                  \
    int name(int dir, const char* path, int flags, ...) {         \
        va_list args;                                             \
        va_start(args, flags);                                    \
        const mode_t mode = ModeOf(flags, args);                  \
        va_end(args);                                             \
        return OpenFile(#name, dir, path, flags, mode, true);     \
    }
FILE_FAULTS_OPEN(open)
FILE_FAULTS_OPEN(open64)
FILE_FAULTS_OPENAT(openat)
FILE_FAULTS_OPENAT(openat64)

ssize_t write(int fd, const void* data, size_t size) {
    using Write = ssize_t (*)(int, const void*, size_t);
    static const Write real = Real<Write>("write");
    if (fd >= 0 && fd < kMaxFds && g_fd[fd] == 1) {
        g_fd[fd] = 2;
        if (Count("write") == Fault::Fail) {
            errno = ENOSPC;
            return -1;
        }
    }
    return real(fd, data, size);
}

int fflush(std::FILE* f) {
    using Fflush = int (*)(std::FILE*);
    static const Fflush real = Real<Fflush>("fflush");
    if (TrackedStream(f) && g_fd[fileno(f)] == 1) {
        g_fd[fileno(f)] = 2;
        if (Count("write") == Fault::Fail) {
            __fpurge(f);
            errno = ENOSPC;
            return EOF;
        }
    }
    return real(f);
}

int fclose(std::FILE* f) {
    using Fclose = int (*)(std::FILE*);
    static const Fclose real = Real<Fclose>("fclose");
    if (!TrackedStream(f)) return real(f);
    const int fd = fileno(f);
    const bool fail = Count("close") == Fault::Fail;
    g_fd[fd] = 0;
    if (fail) __fpurge(f);
    const int result = real(f);
    if (!fail) return result;
    errno = ENOSPC;
    return EOF;
}

int close(int fd) {
    using Close = int (*)(int);
    static const Close real = Real<Close>("close");
    if (!Tracked(fd)) return real(fd);
    const bool fail = Count("close") == Fault::Fail;
    g_fd[fd] = 0;
    const int result = real(fd);
    if (!fail) return result;
    errno = ENOSPC;
    return -1;
}

int rename(const char* from, const char* to) {
    using Rename = int (*)(const char*, const char*);
    static const Rename real = Real<Rename>("rename");
    return Proceeds("rename", to, from) ? real(from, to) : -1;
}
int renameat(int fromDir, const char* from, int toDir, const char* to) {
    using Renameat = int (*)(int, const char*, int, const char*);
    static const Renameat real = Real<Renameat>("renameat");
    return Proceeds("rename", to, from) ? real(fromDir, from, toDir, to) : -1;
}
int renameat2(int fromDir, const char* from, int toDir, const char* to, unsigned flags) {
    using Renameat2 = int (*)(int, const char*, int, const char*, unsigned);
    static const Renameat2 real = Real<Renameat2>("renameat2");
    return Proceeds("rename", to, from) ? real(fromDir, from, toDir, to, flags) : -1;
}
int link(const char* from, const char* to) {
    using Link = int (*)(const char*, const char*);
    static const Link real = Real<Link>("link");
    return Proceeds("link", to, from) ? real(from, to) : -1;
}
int linkat(int fromDir, const char* from, int toDir, const char* to, int flags) {
    using Linkat = int (*)(int, const char*, int, const char*, int);
    static const Linkat real = Real<Linkat>("linkat");
    return Proceeds("link", to, from) ? real(fromDir, from, toDir, to, flags) : -1;
}
int unlink(const char* path) {
    using Unlink = int (*)(const char*);
    static const Unlink real = Real<Unlink>("unlink");
    return Proceeds("remove", path) ? real(path) : -1;
}
int unlinkat(int dir, const char* path, int flags) {
    using Unlinkat = int (*)(int, const char*, int);
    static const Unlinkat real = Real<Unlinkat>("unlinkat");
    return Proceeds("remove", path) ? real(dir, path, flags) : -1;
}
int remove(const char* path) {
    using Remove = int (*)(const char*);
    static const Remove real = Real<Remove>("remove");
    return Proceeds("remove", path) ? real(path) : -1;
}

}  // extern "C"
