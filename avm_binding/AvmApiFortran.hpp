#pragma once
// The module AVMAPIFORTRAN as Fortran callers see it: five subroutines that
// list installed applications and their versions through the
// application-version manager.
//
// Calling convention (that of the callers' Fortran compiler): every argument
// by address, in the order of the argument list; the length of each
// CHARACTER(*) argument follows as a 64-bit integer by value after all other
// arguments, in the order of the text arguments; an ALLOCATABLE array is the
// address of its descriptor; an absent OPTIONAL argument is a null address;
// INTEGER is 32 bits.
//
// An application record is AVMAPIFORTRAN_RECORD_SIZE bytes whose layout is
// the manager's; a version text is CHARACTER(16).
#include "ArrayDescriptor.hpp"

#include <cstdint>

inline constexpr std::int64_t AVMAPIFORTRAN_RECORD_SIZE = 1136;
inline constexpr std::int64_t AVMAPIFORTRAN_VERSION_SIZE = 16;

extern "C" {

// GETAPPLICATION(TEXT1, TEXT2, TEXT3, APP): the manager's application for
// the three texts. APP is cleared first, so a failed query leaves it zero.
void AVMAPIFORTRAN_mp_GETAPPLICATION(const char* text1, const char* text2, const char* text3,
                                     void* application, std::int64_t length1,
                                     std::int64_t length2, std::int64_t length3);

// GETDEFAULTAPPLICATION(NAME, APP): the default application of NAME. APP is
// cleared first.
void AVMAPIFORTRAN_mp_GETDEFAULTAPPLICATION(const char* name, void* application,
                                            std::int64_t nameLength);

// FINDALLAPPLICATIONS(APPS, N): every installed application in APPS(1:N);
// APPS is deallocated first and left unallocated when N is below 1.
void AVMAPIFORTRAN_mp_FINDALLAPPLICATIONS(fortran_runtime::ArrayDescriptor1* applications,
                                          std::int32_t* count);

// GETAPPLICATIONVERSIONS(NAME, VERSIONS, N): the versions of NAME as
// blank-padded CHARACTER(16) texts in VERSIONS(1:N); VERSIONS is deallocated
// first and left unallocated when N is below 1.
void AVMAPIFORTRAN_mp_GETAPPLICATIONVERSIONS(const char* name,
                                             fortran_runtime::ArrayDescriptor1* versions,
                                             std::int32_t* count, std::int64_t nameLength);

// GETSTRINGFROMCHAR(SRC, DST, NMAX, LEN): DST := the characters of SRC before
// its first NUL, searched among the first min(NMAX, LEN(SRC)) characters (none
// when there is no NUL there), blank-padded; LEN, when present, := their
// count.
void AVMAPIFORTRAN_mp_GETSTRINGFROMCHAR(const char* source, char* target,
                                        const std::int32_t* maximum, std::int32_t* length,
                                        std::int64_t sourceLength, std::int64_t targetLength);

}  // extern "C"
