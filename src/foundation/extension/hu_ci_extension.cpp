// A loadable SQLite extension that gives another program (the sqlite3 shell,
// a database browser, a backup script) the books' collation HU_CI, so it can
// read the tables whose text indexes use it and write them without putting
// those indexes out of order. It registers the program's own comparison, in
// the same way the program does, and needs no Qt.

#include "foundation/hu_collation_core.h"

#include <sqlite3ext.h>
SQLITE_EXTENSION_INIT1

#if defined(_WIN32)
#define KALMIRA_EXTENSION_EXPORT __declspec(dllexport)
#else
#define KALMIRA_EXTENSION_EXPORT __attribute__((visibility("default")))
#endif

namespace {

int registerCollation(sqlite3 *db, char **errorMessage)
{
    const int rc = sqlite3_create_collation_v2(db, kalmira::kHuCollationName, SQLITE_UTF8, nullptr,
                                               kalmira::huCollate, nullptr);
    if (rc != SQLITE_OK && errorMessage)
        *errorMessage =
            sqlite3_mprintf("A HU_CI rendezés nem regisztrálható: %s", sqlite3_errstr(rc));
    return rc;
}

} // namespace

extern "C" {

// The entry point SQLite looks for in libkalmira_hu_ci.so (or
// kalmira_hu_ci.dll) when `.load` names no entry point.
KALMIRA_EXTENSION_EXPORT int sqlite3_kalmirahuci_init(sqlite3 *db, char **errorMessage,
                                                      const sqlite3_api_routines *api)
{
    SQLITE_EXTENSION_INIT2(api);
    return registerCollation(db, errorMessage);
}

// The generic name, for tools that ask for it.
KALMIRA_EXTENSION_EXPORT int sqlite3_extension_init(sqlite3 *db, char **errorMessage,
                                                    const sqlite3_api_routines *api)
{
    return sqlite3_kalmirahuci_init(db, errorMessage, api);
}

} // extern "C"
