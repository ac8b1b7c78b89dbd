# Runs the compiler over Discarded_Results_check.cpp once per case. Case 0 must compile (so
# the check cannot pass on a broken include or flag); every other case must fail, and for the
# reason meant: a discarded [[nodiscard]] result.
#
# Expects COMPILER, FLAGS ("|"-separated), SOURCE_DIR and SNIPPET.
string(REPLACE "|" ";" flags "${FLAGS}")
set(last_case 7)
foreach(case RANGE 0 ${last_case})
    execute_process(
        COMMAND ${COMPILER} -std=c++20 ${flags} -I${SOURCE_DIR} -DKX_CASE=${case}
                -fsyntax-only -x c++ ${SNIPPET}
        RESULT_VARIABLE result
        OUTPUT_VARIABLE output
        ERROR_VARIABLE output)
    if(case EQUAL 0)
        if(NOT result EQUAL 0)
            message(FATAL_ERROR "case 0 (every result used) does not compile:\n${output}")
        endif()
    elseif(result EQUAL 0)
        message(FATAL_ERROR "case ${case} drops a result and still compiles")
    elseif(NOT output MATCHES "nodiscard")
        message(FATAL_ERROR "case ${case} fails for another reason than the dropped result:\n"
                            "${output}")
    endif()
endforeach()
message(STATUS "every dropped status, choice and reference is rejected")
