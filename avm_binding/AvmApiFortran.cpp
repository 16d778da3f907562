// The subroutines of the module AVMAPIFORTRAN: Fortran arguments (blank-padded
// texts with hidden lengths, allocatable arrays) translated to the
// application-version manager's C functions (NUL-terminated texts, plain
// buffers) and back.
#include "AvmApiFortran.hpp"

#include "ApplicationVersionManager.h"
#include "RuntimeRoutines.hpp"

#include <algorithm>
#include <cstring>
#include <vector>

#define AVMAPIFORTRAN_EXPORT __attribute__((visibility("default")))

namespace {

using fortran_runtime::ArrayDescriptor1;

static_assert(AVMAPIFORTRAN_RECORD_SIZE == AVM_APPLICATION_RECORD_SIZE);
static_assert(AVMAPIFORTRAN_VERSION_SIZE == AVM_VERSION_TEXT_SIZE);

// Room behind the 16 bytes of a version text. The manager promises to write
// no more than those 16 bytes; should one write a longer text anyway, it
// lands here instead of in the memory next to the buffer. Only the first 16
// bytes are ever read.
constexpr std::size_t kVersionSlack = 240;

// The two buffers shared by all calls (the library is not for several
// threads at once).
alignas(16) unsigned char applicationBuffer[AVMAPIFORTRAN_RECORD_SIZE];
char versionBuffer[AVMAPIFORTRAN_VERSION_SIZE + kVersionSlack];

// The caller's whole text (trailing blanks included) followed by one NUL.
std::vector<char> NulTerminated(const char* text, std::int64_t length) {
    static const char nul = '\0';
    length = std::max<std::int64_t>(length, 0);
    std::vector<char> copy(static_cast<std::size_t>(length) + 1);
    const for_text_piece pieces[2] = {{text, length}, {&nul, 1}};
    for_concat(pieces, 2, copy.data(), length + 1);
    return copy;
}

// NULPOS: the number of elements before the first NUL among the first n
// elements (stride bytes apart) starting at `first`; 0 when n is at most 0 or
// there is no NUL among them.
std::int32_t NULPOS(const char* first, std::int64_t stride, std::int64_t n) {
    for (std::int64_t i = 0; i < n; ++i) {
        if (first[i * stride] == '\0') return static_cast<std::int32_t>(i);
    }
    return 0;
}

void DeallocateIfAllocated(ArrayDescriptor1* array) {
    if (!fortran_runtime::IsAllocated(*array)) return;
    for_deallocate(array->base, 0);
    array->base = nullptr;
    array->flags &= ~fortran_runtime::kAllocatedBit;
}

// ALLOCATE(array(1:count)) with elements of `elementLength` bytes; count is
// at least 1.
void AllocateArray(ArrayDescriptor1* array, std::int32_t count, std::int64_t elementLength) {
    const std::int64_t extent = std::max<std::int32_t>(count, 0);
    array->length = elementLength;
    array->offset = 0;
    array->rank = 1;
    array->extent = extent;
    array->stride = elementLength;
    array->lower = 1;
    std::uint64_t size = 0;
    const std::int32_t overflow = for_check_mult_overflow64(
        &size, 2, static_cast<std::uint64_t>(extent), static_cast<std::uint64_t>(elementLength));
    for_alloc_allocatable(size, &array->base, overflow);
    array->flags = fortran_runtime::kAllocatedFlags | (array->flags & fortran_runtime::kKeptBit);
}

char* Element(const ArrayDescriptor1& array, std::int64_t index0) {
    return static_cast<char*>(array.base) + index0 * array.stride;
}

}  // namespace

extern "C" {

AVMAPIFORTRAN_EXPORT void AVMAPIFORTRAN_mp_GETAPPLICATION(const char* text1, const char* text2,
                                                          const char* text3, void* application,
                                                          std::int64_t length1,
                                                          std::int64_t length2,
                                                          std::int64_t length3) {
    if (application == nullptr) return;
    // Cleared first: a query the manager cannot answer must not leave what
    // an earlier query put there.
    std::memset(application, 0, AVMAPIFORTRAN_RECORD_SIZE);
    const auto c1 = NulTerminated(text1, length1);
    const auto c2 = NulTerminated(text2, length2);
    const auto c3 = NulTerminated(text3, length3);
    GetApplication(c1.data(), c2.data(), c3.data(), static_cast<AvmApplication*>(application));
}

AVMAPIFORTRAN_EXPORT void AVMAPIFORTRAN_mp_GETDEFAULTAPPLICATION(const char* name,
                                                                 void* application,
                                                                 std::int64_t nameLength) {
    if (application == nullptr) return;
    std::memset(application, 0, AVMAPIFORTRAN_RECORD_SIZE);
    const auto c = NulTerminated(name, nameLength);
    GetDefaultApplication(c.data(), static_cast<AvmApplication*>(application));
}

AVMAPIFORTRAN_EXPORT void AVMAPIFORTRAN_mp_FINDALLAPPLICATIONS(ArrayDescriptor1* applications,
                                                               std::int32_t* count) {
    if (applications == nullptr || count == nullptr) return;
    DeallocateIfAllocated(applications);
    int found = 0;
    GetNumberOfApplications(&found);
    *count = found;
    if (found < 1) return;
    AllocateArray(applications, found, AVMAPIFORTRAN_RECORD_SIZE);
    for (int i = 0; i < found; ++i) {
        std::memset(applicationBuffer, 0, sizeof applicationBuffer);
        GetApplicationOnIndex(i, reinterpret_cast<AvmApplication*>(applicationBuffer));
        std::memcpy(Element(*applications, i), applicationBuffer, AVMAPIFORTRAN_RECORD_SIZE);
    }
}

AVMAPIFORTRAN_EXPORT void AVMAPIFORTRAN_mp_GETAPPLICATIONVERSIONS(const char* name,
                                                                  ArrayDescriptor1* versions,
                                                                  std::int32_t* count,
                                                                  std::int64_t nameLength) {
    if (versions == nullptr || count == nullptr) return;
    DeallocateIfAllocated(versions);
    int found = 0;
    GetNumberOfVersions(NulTerminated(name, nameLength).data(), &found);
    *count = found;
    if (found < 1) return;
    AllocateArray(versions, found, AVMAPIFORTRAN_VERSION_SIZE);
    for (int i = 0; i < found; ++i) {
        const auto c = NulTerminated(name, nameLength);
        std::memset(versionBuffer, 0, sizeof versionBuffer);
        GetVersionOnIndex(c.data(), i, versionBuffer);
        const std::int32_t k = NULPOS(versionBuffer, 1, AVMAPIFORTRAN_VERSION_SIZE);
        for_cpystr(Element(*versions, i), AVMAPIFORTRAN_VERSION_SIZE, versionBuffer, k, 0);
    }
}

AVMAPIFORTRAN_EXPORT void AVMAPIFORTRAN_mp_GETSTRINGFROMCHAR(const char* source, char* target,
                                                             const std::int32_t* maximum,
                                                             std::int32_t* length,
                                                             std::int64_t sourceLength,
                                                             std::int64_t targetLength) {
    // The search stays within the caller's text: at most the shorter of
    // NMAX and the length of SRC.
    const std::int64_t limit = maximum == nullptr ? 0 : *maximum;
    const std::int64_t searched = source == nullptr ? 0 : std::min(limit, sourceLength);
    const std::int32_t k = NULPOS(source, 1, searched);
    if (target != nullptr) for_cpystr(target, targetLength, source, k, 0);
    if (length != nullptr) *length = k;
}

}  // extern "C"
