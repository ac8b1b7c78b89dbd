# Writes "Handle Order" of the example, then checks the first line and that a flow that does
# not exist is refused.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
execute_process(COMMAND ${KX_WCL} ${TEXT_IN} "Handle Order" ${WORK}/HANDLE.WCL 2
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "kx_wcl failed with ${status}")
endif()
file(STRINGS ${WORK}/HANDLE.WCL first LIMIT_COUNT 1)
if(NOT first STREQUAL "!WITNESS MODEL:Handle_O")
    message(FATAL_ERROR "unexpected first line: ${first}")
endif()
file(READ ${WORK}/HANDLE.WCL text)
string(FIND "${text}" "\r" carriage)
if(NOT carriage EQUAL -1)
    message(FATAL_ERROR "a line ends in CR")
endif()
execute_process(COMMAND ${KX_WCL} ${TEXT_IN} "No Such Flow" ${WORK}/NONE.WCL
                RESULT_VARIABLE status ERROR_QUIET)
if(NOT status EQUAL 66)
    message(FATAL_ERROR "a missing flow gave ${status}")
endif()
