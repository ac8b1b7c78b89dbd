// Libraries of the system the programs load keep a few blocks until the process ends: the
// session bus library (reached through the accessibility bridge and the desktop theme), the
// font configuration's caches and the ODBC drivers' per-connection blocks. They are not the
// programs', so the leak check of the sanitizer build leaves them out; a block the programs'
// own code loses still fails the run. Linked as an object into the programs of that build.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n"
           "leak:libfontconfig.so\n"
           "leak:libsqlite3odbc.so\n"
           "leak:psqlodbca.so\n";
}
