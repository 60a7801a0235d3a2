# Helpers that keep each folder's CMakeLists.txt to a few lines.
#
#   kestrel_library(<target> [SHARED|STATIC|MODULE] [PUBLIC <targets...>]
#                   [PRIVATE <targets...>] [SOURCES <extra...>])
#       Builds every *.cpp of the calling folder except the *_test.cpp files.
#       PUBLIC names the libraries the target's headers include, PRIVATE those
#       only its sources use: a library's users see no more than its headers
#       show, so Qt and SQLite stay inside the platform layers.
#   kestrel_tests(<target> [DEPS <targets...>] [SOURCES <extra...>])
#       Builds the folder's *_test.cpp files into <target>_tests and registers
#       each test case with CTest, headless.
#   kestrel_target_defaults(<target>)
#       What every target of the tree gets: includes from the repository
#       root, and the warnings.
#   kestrel_subdirs()
#       Adds every sub-folder that has a CMakeLists.txt.

function(kestrel_target_defaults target)
    target_include_directories(${target} PRIVATE "${PROJECT_SOURCE_DIR}")
    target_compile_options(${target} PRIVATE -Wall -Wextra)
    # GCC 12's optimiser reports false overlaps in std::string concatenation
    # (-Wrestrict inside char_traits), which no code here can avoid.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
        target_compile_options(${target} PRIVATE -Wno-restrict)
    endif()
    if(KESTREL_WERROR)
        target_compile_options(${target} PRIVATE -Werror)
    endif()
endfunction()

function(kestrel_library target)
    cmake_parse_arguments(ARG "SHARED;STATIC;MODULE" "" "PUBLIC;PRIVATE;SOURCES" ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
    list(FILTER sources EXCLUDE REGEX "_test\\.cpp$")
    set(kind SHARED)
    if(ARG_STATIC)
        set(kind STATIC)
    elseif(ARG_MODULE)
        set(kind MODULE)
    endif()
    add_library(${target} ${kind} ${sources} ${ARG_SOURCES})
    kestrel_target_defaults(${target})
    target_link_libraries(${target} PUBLIC ${ARG_PUBLIC} PRIVATE ${ARG_PRIVATE})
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
    kestrel_target_defaults(${target}_tests)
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
