# The host program from end to end: a file embedded into an RTF document
# and read back out is the same file, and its frame is drawn into a PNG.
# cmake -DHOST=<ksobjhost> -DWORK=<folder> -P RoundTrip.cmake
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
string(RANDOM LENGTH 4000 ALPHABET "0123456789abcdef{}\\;" content)
file(WRITE "${WORK}/data.txt" "${content}")
foreach(step "embed;${WORK}/data.txt;${WORK}/doc.rtf" "extract;${WORK}/doc.rtf;${WORK}/back.txt"
             "draw;${WORK}/doc.rtf;${WORK}/frame.png")
    execute_process(COMMAND "${HOST}" ${step} RESULT_VARIABLE result ERROR_VARIABLE error)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "ksobjhost ${step} failed (${result}): ${error}")
    endif()
endforeach()
execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${WORK}/data.txt" "${WORK}/back.txt"
                RESULT_VARIABLE differ)
if(NOT differ EQUAL 0)
    message(FATAL_ERROR "the object read back differs from the file embedded")
endif()
file(SIZE "${WORK}/frame.png" picture)
if(picture LESS 100)
    message(FATAL_ERROR "the frame's picture is empty")
endif()
