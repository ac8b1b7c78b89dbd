# Helpers every folder uses to declare its libraries, tests and benchmarks.

set(KX_WARNINGS
    -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Woverloaded-virtual -Wformat=2
    -Wimplicit-fallthrough -Wsuggest-override -Werror)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # g++ 12 at -O3 reports overlapping copies inside std::string's own operator+ that cannot
    # happen (a known false positive of its restrict analysis), so that one check is off.
    list(APPEND KX_WARNINGS -Wlogical-op -Wduplicated-cond -Wno-restrict)
endif()

# Libraries below the windows and dialogs; none of them may reach Qt Widgets.
set_property(GLOBAL PROPERTY KX_CORE_LIBRARIES "")

function(kx_project_options target)
    target_compile_options(${target} PRIVATE ${KX_WARNINGS})
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
endfunction()

# kx_add_library(<name> [UI] SOURCES ... [DEPS ...])
# A library marked UI may use Qt Widgets; every other one is checked at the end of
# configuration and must not link a widget target, directly or through another library.
function(kx_add_library name)
    cmake_parse_arguments(ARG "UI" "" "SOURCES;DEPS" ${ARGN})
    add_library(${name} STATIC ${ARG_SOURCES})
    kx_project_options(${name})
    if(ARG_DEPS)
        target_link_libraries(${name} PUBLIC ${ARG_DEPS})
    endif()
    if(NOT ARG_UI)
        set_property(GLOBAL APPEND PROPERTY KX_CORE_LIBRARIES ${name})
    endif()
endfunction()

# kx_add_test(<name> SOURCES ... DEPS ...): one GoogleTest executable per library, run
# offscreen as one CTest test (its cases report through GoogleTest's own output). One process
# per library keeps the sanitizer start-up cost from multiplying by the number of cases.
function(kx_add_test name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    kx_project_options(${name})
    target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gtest_main)
    add_test(NAME ${name} COMMAND ${name} --gtest_brief=1)
    set_tests_properties(${name} PROPERTIES
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen;KX_TEST_FIXTURES=${PROJECT_SOURCE_DIR}/tests/fixtures"
        WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
endfunction()

function(kx_add_bench name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    kx_project_options(${name})
    target_link_libraries(${name} PRIVATE ${ARG_DEPS} benchmark::benchmark)
endfunction()

function(_kx_reaches_widgets target out)
    set(seen "")
    set(queue ${target})
    set(found FALSE)
    while(queue)
        list(POP_FRONT queue item)
        if(item IN_LIST seen)
            continue()
        endif()
        list(APPEND seen ${item})
        if(item MATCHES "^Qt6?::(Widgets|PrintSupport)$" OR item MATCHES "Qt6Widgets")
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

# Fails configuration when a library below the windows and dialogs reaches Qt Widgets.
function(kx_check_layers)
    get_property(core GLOBAL PROPERTY KX_CORE_LIBRARIES)
    foreach(lib IN LISTS core)
        _kx_reaches_widgets(${lib} reaches)
        if(reaches)
            message(FATAL_ERROR "${lib} sits below the windows and dialogs but links Qt Widgets")
        endif()
    endforeach()
endfunction()
