# Writes a model as the modelling tool writes its neutral text today (kx_text), reads that text
# into a new interim database (fw_convert read-text) and fails on any message, any failure, or
# when the pool tables do not hold one row per item header of the text (counted here, in the
# text, and there by sqlite3).
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

execute_process(COMMAND ${KX_TEXT} ${MODEL} ${WORK}/model.txt
    RESULT_VARIABLE status ERROR_VARIABLE messages)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "kx_text ${MODEL}: status ${status}\n${messages}")
endif()
execute_process(COMMAND ${FW_CONVERT} read-text ${WORK}/model.txt ${WORK}/interim.mdb 1
    RESULT_VARIABLE status ERROR_VARIABLE messages)
if(NOT status EQUAL 0 OR NOT messages STREQUAL "")
    message(FATAL_ERROR "fw_convert read-text: status ${status}\n${messages}")
endif()

file(STRINGS ${WORK}/model.txt lines)
foreach(kind IN ITEMS Process Object Fact)
    set(headers_${kind} 0)
endforeach()
set(pool "")
foreach(line IN LISTS lines)
    string(REGEX REPLACE "\r$" "" line "${line}")
    if(line MATCHES "^(Process|Object|Fact) Pool$")
        set(pool ${CMAKE_MATCH_1})
    elseif(line MATCHES "^End  (Process|Object|Fact) Pool$")
        set(pool "")
    elseif(NOT pool STREQUAL "" AND line MATCHES "^${pool}  [0-9]+$")
        math(EXPR headers_${pool} "${headers_${pool}} + 1")
    endif()
endforeach()

execute_process(COMMAND ${SQLITE3} ${WORK}/interim.mdb
    "SELECT (SELECT count(*) FROM Activity_Pool) || ' ' || (SELECT count(*) FROM Object_Pool) || ' ' || (SELECT count(*) FROM Fact_Pool) || ' ' || (SELECT count(*) FROM Misc) || ' ' || (SELECT count(*) FROM MSP_PROJECTS)"
    OUTPUT_VARIABLE rows OUTPUT_STRIP_TRAILING_WHITESPACE)
set(expected "${headers_Process} ${headers_Object} ${headers_Fact} 1 1")
if(NOT rows STREQUAL expected)
    message(FATAL_ERROR "rows (processes, objects, facts, Misc, projects): ${rows}, "
                        "expected ${expected}")
endif()
if(headers_Process EQUAL 0)
    message(FATAL_ERROR "the text of ${MODEL} holds no process")
endif()
