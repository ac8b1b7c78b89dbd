// The SQLite ODBC driver keeps a few blocks from each connection until the process ends;
// they are the driver's, not ours, so the leak check of the sanitizer build leaves them out.
// Linked as an object into every test and benchmark program that connects through ODBC.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libsqlite3odbc.so\n"
           "leak:psqlodbca.so\n";
}
