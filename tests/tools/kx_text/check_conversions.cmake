# Runs kx_text on the example project and on a neutral text; fails on any unexpected status or
# when the text written from the project differs from the text written from its copy (apart
# from the stamps of the last save).
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

function(run_kx_text expected_status)
    execute_process(COMMAND ${KX_TEXT} ${ARGN} RESULT_VARIABLE status ERROR_VARIABLE messages)
    if(NOT status EQUAL expected_status)
        message(FATAL_ERROR "kx_text ${ARGN}: status ${status}, expected ${expected_status}\n"
                            "${messages}")
    endif()
endfunction()

run_kx_text(0 ${PROJECT_IN} ${WORK}/direct.txt)
run_kx_text(0 ${PROJECT_IN} ${WORK}/copy.tlm)
run_kx_text(0 ${WORK}/copy.tlm ${WORK}/from_copy.txt)
run_kx_text(0 ${TEXT_IN} ${WORK}/from_text.txt)
run_kx_text(0 ${TEXT_IN} ${WORK}/from_text.tlm)
run_kx_text(0 ${WORK}/from_text.tlm ${WORK}/from_text_project.txt)
run_kx_text(64 ${PROJECT_IN})
run_kx_text(3 ${WORK}/missing.TLM ${WORK}/never.txt)

# The text without the header line and the project's own "Last Modified" line, the two places
# that carry the time of the last save.
function(text_without_save_time path out)
    file(READ ${path} text)
    string(FIND "${text}" "\n" header_end)
    math(EXPR header_end "${header_end} + 1")
    string(SUBSTRING "${text}" ${header_end} -1 text)
    string(FIND "${text}" "  Last Modified:  " stamp_at)
    string(SUBSTRING "${text}" 0 ${stamp_at} before)
    string(SUBSTRING "${text}" ${stamp_at} -1 rest)
    string(FIND "${rest}" "\n" stamp_end)
    math(EXPR stamp_end "${stamp_end} + 1")
    string(SUBSTRING "${rest}" ${stamp_end} -1 after)
    set(${out} "${before}${after}" PARENT_SCOPE)
endfunction()

text_without_save_time(${WORK}/direct.txt direct)
text_without_save_time(${WORK}/from_copy.txt from_copy)
if(NOT direct STREQUAL from_copy)
    message(FATAL_ERROR "the text of the copied project differs from the original's")
endif()
# A text read into a new project and written again names the same things.
foreach(written IN ITEMS from_text from_text_project)
    file(READ ${WORK}/${written}.txt text)
    foreach(name IN ITEMS "Assemble parts" "Check parts" "Pallet" "Budget note" "Assemble detail")
        string(FIND "${text}" "${name}" at)
        if(at EQUAL -1)
            message(FATAL_ERROR "${written}.txt lost \"${name}\"")
        endif()
    endforeach()
endforeach()
if(EXISTS ${WORK}/never.txt)
    message(FATAL_ERROR "a refused conversion left an output file")
endif()
