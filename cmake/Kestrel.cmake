# Helpers that keep each folder's CMakeLists.txt to a few lines.
#
#   kestrel_library(<target> [SHARED|STATIC|MODULE] [DEPS <targets...>] [SOURCES <extra...>])
#       Builds every *.cpp of the calling folder except the *_test.cpp files.
#   kestrel_tests(<target> [DEPS <targets...>])
#       Builds the folder's *_test.cpp files into <target>_tests and registers
#       each test case with CTest, headless.
#   kestrel_subdirs()
#       Adds every sub-folder that has a CMakeLists.txt.

function(kestrel_library target)
    cmake_parse_arguments(ARG "SHARED;STATIC;MODULE" "" "DEPS;PRIVATE_DEPS;SOURCES" ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
    list(FILTER sources EXCLUDE REGEX "_test\\.cpp$")
    set(kind SHARED)
    if(ARG_STATIC)
        set(kind STATIC)
    elseif(ARG_MODULE)
        set(kind MODULE)
    endif()
    add_library(${target} ${kind} ${sources} ${ARG_SOURCES})
    target_include_directories(${target} PUBLIC "${PROJECT_SOURCE_DIR}")
    target_link_libraries(${target} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
    if(kind STREQUAL "MODULE")
        set_target_properties(${target} PROPERTIES PREFIX "")
    endif()
endfunction()

function(kestrel_tests target)
    cmake_parse_arguments(ARG "" "" "DEPS;SOURCES" ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp")
    if(NOT sources AND NOT ARG_SOURCES)
        return()
    endif()
    add_executable(${target}_tests ${sources} ${ARG_SOURCES})
    target_link_libraries(${target}_tests PRIVATE ${ARG_DEPS} GTest::gmock GTest::gtest_main)
    gtest_discover_tests(${target}_tests
        DISCOVERY_MODE PRE_TEST
        WORKING_DIRECTORY "${KESTREL_BIN_DIR}"
        PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()

function(kestrel_subdirs)
    file(GLOB children LIST_DIRECTORIES true "${CMAKE_CURRENT_SOURCE_DIR}/*")
    foreach(child ${children})
        if(IS_DIRECTORY "${child}" AND EXISTS "${child}/CMakeLists.txt")
            add_subdirectory("${child}")
        endif()
    endforeach()
endfunction()
