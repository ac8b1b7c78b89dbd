# Outside libraries, found once for every folder.
find_package(PkgConfig REQUIRED)
find_package(SQLite3 REQUIRED)
pkg_check_modules(GSF REQUIRED IMPORTED_TARGET libgsf-1)
find_package(Qt6 REQUIRED COMPONENTS Core Gui Widgets Svg PrintSupport)
find_package(JPEG REQUIRED)
# The window library stamps a handed-over focus request with the X server's time.
pkg_check_modules(XCB REQUIRED IMPORTED_TARGET xcb)
pkg_check_modules(HUNSPELL IMPORTED_TARGET hunspell)
pkg_check_modules(ODBC IMPORTED_TARGET odbc)
pkg_check_modules(ODBCINST IMPORTED_TARGET odbcinst)
if(KX_BUILD_TESTS)
    find_package(GTest REQUIRED)
endif()
if(KX_BUILD_BENCH)
    find_package(benchmark REQUIRED)
    # The floor the writers are measured against: the same bytes formatted by {fmt}.
    find_package(fmt REQUIRED)
endif()
