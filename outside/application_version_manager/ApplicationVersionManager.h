#ifndef APPLICATION_VERSION_MANAGER_H
#define APPLICATION_VERSION_MANAGER_H
/* C interface of the application-version manager: which applications are
 * installed, in which versions, and which of them is the default one.
 *
 * Texts are NUL-terminated. Every function returns 0 when it found what was
 * asked for, AVM_NOT_FOUND when not (the outputs are then left as they were),
 * AVM_BAD_ARGUMENT for a null address. */

#ifdef __cplusplus
#include <cstddef>
extern "C" {
#else
#include <stddef.h>
#endif

#define AVM_NOT_FOUND 1
#define AVM_BAD_ARGUMENT 2

/* Size of an application record, and of the buffer a version text is
 * delivered in. */
#define AVM_APPLICATION_RECORD_SIZE 1136
#define AVM_VERSION_TEXT_SIZE 16

/* One installed application. Every field is a NUL-terminated text; a text
 * longer than its field is cut to the field's size less one. */
typedef struct AvmApplication {
    char name[256];
    char version[16];
    char platform[16];
    char executable[424]; /* path of the executable */
    char directory[424];  /* directory holding the executable */
} AvmApplication;

/* *count := number of installed applications (each version counts). */
int GetNumberOfApplications(int* count);
/* Fills *application with installed application `index` (from 0). */
int GetApplicationOnIndex(int index, AvmApplication* application);
/* *count := number of installed versions of the application `name`. */
int GetNumberOfVersions(const char* name, int* count);
/* Writes version `index` (from 0) of the application `name` into the
 * AVM_VERSION_TEXT_SIZE bytes at `version`: the text followed by NULs when it
 * is shorter, its first AVM_VERSION_TEXT_SIZE characters without a NUL
 * otherwise. Never writes more than AVM_VERSION_TEXT_SIZE bytes. */
int GetVersionOnIndex(const char* name, int index, char* version);
/* Fills *application with the default version of the application `name`. */
int GetDefaultApplication(const char* name, AvmApplication* application);
/* Fills *application with the application `name` in `version` (an empty
 * version selects the default one) for `platform` (an empty platform matches
 * any). */
int GetApplication(const char* name, const char* version, const char* platform,
                   AvmApplication* application);

/* For tests of callers: text argument `which` (0, 1, 2) of the last call that
 * took texts, exactly as it arrived (trailing blanks included); "" when there
 * is none. */
const char* AvmStandInLastText(int which);

#ifdef __cplusplus
}
static_assert(sizeof(AvmApplication) == AVM_APPLICATION_RECORD_SIZE, "record size");
#endif

#endif
