# Helpers every folder uses to declare its libraries, tests and benchmarks.

set(KX_WARNINGS
    -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Woverloaded-virtual -Wformat=2
    -Wimplicit-fallthrough -Wsuggest-override -Werror)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # g++ 12 at -O3 reports overlapping copies inside std::string's own operator+ that cannot
    # happen (a known false positive of its restrict analysis), so that one check is off.
    list(APPEND KX_WARNINGS -Wlogical-op -Wduplicated-cond -Wno-restrict)
    # The same inlining in optimised builds makes its size and bounds analyses see a copy of
    # more than half the address space in `"[" + std::string(...)`, in some twenty files, and
    # a read of 23 bytes from 16 in `std::string(tag) + "\n"` once sources are compiled in
    # groups; the debug build, where sanitizers watch every copy, keeps all three checks.
    list(APPEND KX_WARNINGS $<$<NOT:$<CONFIG:Debug>>:-Wno-stringop-overflow>
         $<$<NOT:$<CONFIG:Debug>>:-Wno-stringop-overread>
         $<$<NOT:$<CONFIG:Debug>>:-Wno-array-bounds>)
endif()

# Libraries below the windows and dialogs; none of them may reach Qt Widgets.
set_property(GLOBAL PROPERTY KX_CORE_LIBRARIES "")
# The model core's libraries; none of them may reach Qt at all.
set_property(GLOBAL PROPERTY KX_MODEL_LIBRARIES "")
# The project's libraries, tests and benchmarks, which share precompiled headers.
set_property(GLOBAL PROPERTY KX_PCH_TARGETS "")
set_property(GLOBAL PROPERTY KX_PCH_TEST_TARGETS "")

function(kx_project_options target)
    target_compile_options(${target} PRIVATE ${KX_WARNINGS})
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
endfunction()

# Most of a translation unit's compile time goes on the standard library's, Qt's and
# GoogleTest's headers, and above the IDEF3 model on the model's own. Each target of the project
# takes them from one of eight precompiled headers, built once per build folder
# (kx_precompile_headers below).
option(KX_PRECOMPILE_HEADERS
    "Share precompiled standard, Qt, GoogleTest and IDEF3 model headers" ON)
if(KX_PRECOMPILE_HEADERS)
    # A precompiled header serves only code compiled with the same -fpic setting.
    set(CMAKE_POSITION_INDEPENDENT_CODE ON)
endif()
set(KX_PCH_STANDARD
    <algorithm> <array> <cstddef> <cstdint> <cstdlib> <cstring> <filesystem> <fstream>
    <functional> <map> <memory> <optional> <set> <sstream> <string> <string_view> <utility>
    <vector>)
set(KX_PCH_QT
    <QAction> <QApplication> <QDialog> <QFontMetrics> <QImage> <QMdiSubWindow> <QMenu>
    <QPainter> <QWidget>)
# The project, its components and the visitor over their kinds: what nearly every source that
# works on an IDEF3 model includes. Given only to targets that link the IDEF3 library, so no
# source sees headers of a layer above its own.
set(KX_PCH_IDEF3 "model/Qx_Project.h" "idef3/Qx3_Project.h" "idef3/Qx3_Element_Visitor.h")

# kx_add_library(<name> [UI | MODEL] SOURCES ... [DEPS ...])
# A library marked UI may use Qt Widgets; every other one is checked at the end of
# configuration and must not link a widget target, directly or through another library. A
# library marked MODEL belongs to the model core and must not link any Qt target.
#
# Its .cpp sources compile in groups of KX_LIBRARY_UNITY_SIZE, each group as one translation
# unit in which the sources follow each other (cmake/kx_unity.py --plain); a source listed
# under ALONE compiles by itself.
function(kx_add_library name)
    cmake_parse_arguments(ARG "UI;MODEL" "" "SOURCES;DEPS;ALONE" ${ARGN})
    set(sources ${ARG_SOURCES})
    if(KX_LIBRARY_UNITY_SIZE GREATER 1)
        _kx_unity_groups(${name} "\\.cpp$" ${KX_LIBRARY_UNITY_SIZE} --plain "${ARG_SOURCES}"
            sources)
    endif()
    list(APPEND sources ${ARG_ALONE})
    add_library(${name} STATIC ${sources})
    kx_project_options(${name})
    if(ARG_DEPS)
        target_link_libraries(${name} PUBLIC ${ARG_DEPS})
    endif()
    if(NOT ARG_UI)
        set_property(GLOBAL APPEND PROPERTY KX_CORE_LIBRARIES ${name})
    endif()
    if(ARG_MODEL)
        set_property(GLOBAL APPEND PROPERTY KX_MODEL_LIBRARIES ${name})
    endif()
    set_property(GLOBAL APPEND PROPERTY KX_PCH_TARGETS ${name})
endfunction()

# kx_add_test(<name> SOURCES ... DEPS ...): one GoogleTest executable per library, run
# offscreen as one CTest test (its cases report through GoogleTest's own output). One process
# per library keeps the sanitizer start-up cost from multiplying by the number of cases.
#
# Its *_test.cpp sources compile in groups of KX_TEST_UNITY_SIZE, each group as one translation
# unit (cmake/kx_unity.py says how each source keeps its own names); a source listed under
# ALONE, and every other source, compiles by itself.
function(kx_add_test name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;ALONE" ${ARGN})
    set(sources ${ARG_SOURCES})
    if(KX_TEST_UNITY_SIZE GREATER 1)
        _kx_unity_groups(${name} "_test\\.cpp$" ${KX_TEST_UNITY_SIZE} "" "${ARG_SOURCES}"
            sources)
    endif()
    list(APPEND sources ${ARG_ALONE})
    add_executable(${name} ${sources})
    kx_project_options(${name})
    target_link_libraries(${name} PRIVATE ${ARG_DEPS} kx_test_close_check GTest::gtest
        GTest::gtest_main)
    add_test(NAME ${name} COMMAND ${name} --gtest_brief=1)
    set_tests_properties(${name} PROPERTIES
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen;KX_TEST_FIXTURES=${PROJECT_SOURCE_DIR}/tests/fixtures"
        WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
    set_property(GLOBAL APPEND PROPERTY KX_PCH_TEST_TARGETS ${name})
endfunction()

set(KX_TEST_UNITY_SIZE 32 CACHE STRING
    "How many test sources compile as one translation unit (1: each alone)")
set(KX_LIBRARY_UNITY_SIZE 16 CACHE STRING
    "How many sources of a library compile as one translation unit (1: each alone)")
set(KX_UNITY_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/kx_unity.py)
# Which group each grouped source went into, for scripts/check-tidy, which checks a source with
# its group's compile command.
set(KX_UNITY_MAP ${CMAKE_BINARY_DIR}/kx_unity_map.txt)
file(WRITE ${KX_UNITY_MAP} "")

# Replaces the sources of target name that match pattern by generated group sources of up to
# size members each, in out; mode is passed to cmake/kx_unity.py ("" or --plain).
function(_kx_unity_groups name pattern size mode sources out)
    set(members "")
    foreach(source IN LISTS sources)
        if(source MATCHES "${pattern}")
            get_filename_component(path ${source} ABSOLUTE)
            list(APPEND members ${path})
        endif()
    endforeach()
    list(LENGTH members count)
    if(count LESS 2)
        # A group of one would only put a generated file in front of the source.
        set(${out} ${sources} PARENT_SCOPE)
        return()
    endif()
    set_source_files_properties(${members} PROPERTIES HEADER_FILE_ONLY ON)
    set(groups "")
    set(index 0)
    while(count GREATER 0)
        math(EXPR index "${index} + 1")
        list(SUBLIST members 0 ${size} group)
        list(LENGTH group taken)
        if(taken LESS count)
            list(SUBLIST members ${taken} -1 members)
        else()
            set(members "")
        endif()
        list(LENGTH members count)
        set(output ${CMAKE_CURRENT_BINARY_DIR}/unity/${name}_${index}.cpp)
        add_custom_command(OUTPUT ${output}
            COMMAND python3 ${KX_UNITY_SCRIPT} ${mode} ${output} ${group}
            DEPENDS ${KX_UNITY_SCRIPT} ${group}
            COMMENT "Grouping sources into ${name}_${index}.cpp" VERBATIM)
        list(APPEND groups ${output})
        foreach(member IN LISTS group)
            file(RELATIVE_PATH relative ${PROJECT_SOURCE_DIR} ${member})
            file(APPEND ${KX_UNITY_MAP} "${relative}\t${output}\n")
        endforeach()
    endwhile()
    file(MAKE_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/unity)
    set(${out} ${groups} ${sources} PARENT_SCOPE)
endfunction()

function(kx_add_bench name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    kx_project_options(${name})
    target_link_libraries(${name} PRIVATE ${ARG_DEPS} benchmark::benchmark fmt::fmt)
    set_property(GLOBAL APPEND PROPERTY KX_PCH_TARGETS ${name})
endfunction()

# Whether target links, directly or through other libraries, an item matching pattern.
function(_kx_reaches target pattern out)
    set(seen "")
    set(queue ${target})
    set(found FALSE)
    while(queue)
        list(POP_FRONT queue item)
        if(item IN_LIST seen)
            continue()
        endif()
        list(APPEND seen ${item})
        if(item MATCHES "${pattern}")
            set(found TRUE)
            break()
        endif()
        if(TARGET ${item})
            get_target_property(aliased ${item} ALIASED_TARGET)
            if(aliased)
                list(APPEND queue ${aliased})
            endif()
            get_target_property(libs ${item} INTERFACE_LINK_LIBRARIES)
            if(libs)
                list(APPEND queue ${libs})
            endif()
            get_target_property(type ${item} TYPE)
            if(NOT type STREQUAL "INTERFACE_LIBRARY")
                get_target_property(libs ${item} LINK_LIBRARIES)
                if(libs)
                    list(APPEND queue ${libs})
                endif()
            endif()
        endif()
    endwhile()
    set(${out} ${found} PARENT_SCOPE)
endfunction()

function(_kx_reaches_widgets target out)
    _kx_reaches(${target} "^Qt6?::(Widgets|PrintSupport)$|Qt6Widgets" found)
    set(${out} ${found} PARENT_SCOPE)
endfunction()

# Fails configuration when a library below the windows and dialogs reaches Qt Widgets, or a
# library of the model core reaches any Qt library (Core, Gui and the rest).
function(kx_check_layers)
    get_property(core GLOBAL PROPERTY KX_CORE_LIBRARIES)
    foreach(lib IN LISTS core)
        _kx_reaches_widgets(${lib} reaches)
        if(reaches)
            message(FATAL_ERROR "${lib} sits below the windows and dialogs but links Qt Widgets")
        endif()
    endforeach()
    get_property(model GLOBAL PROPERTY KX_MODEL_LIBRARIES)
    foreach(lib IN LISTS model)
        _kx_reaches(${lib} "(^|[^A-Za-z0-9_])Qt6?::|Qt6[A-Z]" reaches)
        if(reaches)
            message(FATAL_ERROR "${lib} is part of the model core but links Qt")
        endif()
    endforeach()
endfunction()

# A target that does nothing but build a precompiled header of the given headers for others.
function(_kx_pch_host name)
    cmake_parse_arguments(ARG "" "" "HEADERS;DEPS" ${ARGN})
    set(source ${CMAKE_BINARY_DIR}/pch/${name}.cpp)
    file(CONFIGURE OUTPUT ${source} CONTENT "// Compiles the precompiled header.\n")
    add_library(${name} STATIC ${source})
    # The same options as the targets that use it (-Wpedantic changes what is predefined).
    kx_project_options(${name})
    target_link_libraries(${name} PRIVATE ${ARG_DEPS})
    target_precompile_headers(${name} PRIVATE ${ARG_HEADERS})
endfunction()

# Gives every library, benchmark and test of the project its precompiled header: the standard
# headers below the windows, Qt Widgets' beside them above; GoogleTest's too in tests; the IDEF3
# model's in what links it. Called once all targets exist, since which one a target takes
# depends on what it links.
function(kx_precompile_headers)
    if(NOT KX_PRECOMPILE_HEADERS)
        return()
    endif()
    get_property(targets GLOBAL PROPERTY KX_PCH_TARGETS)
    get_property(tests GLOBAL PROPERTY KX_PCH_TEST_TARGETS)
    set(made "")
    foreach(target IN LISTS targets tests)
        # The host's name and headers by what the target is and links.
        set(host kx_pch)
        set(headers ${KX_PCH_STANDARD})
        set(deps "")
        if(target IN_LIST tests)
            string(APPEND host _test)
            list(APPEND headers <gtest/gtest.h>)
            list(APPEND deps GTest::gtest)
        endif()
        _kx_reaches(${target} "^kx_idef3$" idef3)
        if(idef3)
            string(APPEND host _idef3)
            list(APPEND headers ${KX_PCH_IDEF3})
        endif()
        _kx_reaches_widgets(${target} widgets)
        if(widgets)
            string(APPEND host _ui)
            list(APPEND headers ${KX_PCH_QT})
            list(APPEND deps Qt6::Widgets)
        elseif(NOT target IN_LIST tests AND NOT idef3)
            string(APPEND host _core)
        endif()
        if(NOT host IN_LIST made)
            _kx_pch_host(${host} HEADERS ${headers} DEPS ${deps})
            list(APPEND made ${host})
        endif()
        target_precompile_headers(${target} REUSE_FROM ${host})
        # An executable compiles as -fPIE, the header's host library as -fPIC; g++ takes a
        # precompiled header only with the same setting. (Qt gives its users -fPIC already.)
        get_target_property(type ${target} TYPE)
        if(type STREQUAL "EXECUTABLE")
            target_compile_options(${target} PRIVATE -fPIC)
        endif()
    endforeach()
endfunction()
