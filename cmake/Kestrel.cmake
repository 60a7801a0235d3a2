# Helpers that keep each folder's CMakeLists.txt to a few lines.
#
#   kestrel_library(<target> [SHARED|STATIC|MODULE] [PUBLIC <targets...>]
#                   [PRIVATE <targets...>] [SOURCES <extra...>])
#       Builds every *.cpp of the calling folder except the *_test.cpp files.
#       PUBLIC names the libraries the target's headers include, PRIVATE those
#       only its sources use: a library's users see no more than its headers
#       show, so Qt and SQLite stay inside the platform layers.
#   kestrel_tests(<target> [ONLY_SOURCES] [DEPS <targets...>] [SOURCES <extra...>])
#       Builds the folder's *_test.cpp files into <target>_tests and registers
#       each test case with CTest, headless; with ONLY_SOURCES, the SOURCES
#       alone.
#   kestrel_target_defaults(<target>)
#       What every target of the tree gets: includes from the repository
#       root, the warnings, and (KESTREL_PRECOMPILED_HEADERS) the standard
#       library headers most sources include, compiled once for a target of
#       several sources.
#   kestrel_qt_precompiled_headers(<target> <headers...>)
#       The same for the Qt headers a platform library's sources share.
#   kestrel_subdirs()
#       Adds every sub-folder that has a CMakeLists.txt.
#   kestrel_fuzz_target(<target> SOURCES <files...> [DEPS <targets...>]
#                       [SEEDS <folders...>])
#       A libFuzzer program (fuzz builds only) on the libraries in DEPS; the
#       files of the SEEDS folders start its corpus.
#   kestrel_fuzz_runs(<seconds>)
#       Called once, after every folder: see below.

# A source spends more time reading these than compiling its own code; a
# target of fewer sources than KESTREL_PRECOMPILED_FROM would spend more on making
# the precompiled header than it saves.
set(KESTREL_STD_HEADERS <algorithm> <array> <cstdint> <cstdio> <cstdlib> <cstring> <filesystem> <fstream>
    <functional> <map> <memory> <optional> <set> <span> <string> <string_view> <utility> <vector>)
set(KESTREL_PRECOMPILED_FROM 4)

function(kestrel_precompiles target out)
    set(${out} FALSE PARENT_SCOPE)
    if(NOT KESTREL_PRECOMPILED_HEADERS)
        return()
    endif()
    get_target_property(sources ${target} SOURCES)
    list(FILTER sources INCLUDE REGEX "\\.cpp$")
    list(LENGTH sources count)
    if(count GREATER_EQUAL KESTREL_PRECOMPILED_FROM)
        set(${out} TRUE PARENT_SCOPE)
    endif()
endfunction()

function(kestrel_qt_precompiled_headers target)
    kestrel_precompiles(${target} precompiles)
    if(precompiles)
        target_precompile_headers(${target} PRIVATE ${ARGN})
    endif()
endfunction()

function(kestrel_target_defaults target)
    target_include_directories(${target} PRIVATE "${PROJECT_SOURCE_DIR}")
    kestrel_precompiles(${target} precompiles)
    if(precompiles)
        list(TRANSFORM KESTREL_STD_HEADERS PREPEND "$<$<COMPILE_LANGUAGE:CXX>:" OUTPUT_VARIABLE headers)
        list(TRANSFORM headers APPEND ">")
        target_precompile_headers(${target} PRIVATE ${headers})
    endif()
    target_compile_options(${target} PRIVATE -Wall -Wextra)
    # GCC 12's optimiser reports false overlaps in std::string concatenation
    # (-Wrestrict inside char_traits), which no code here can avoid.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
        target_compile_options(${target} PRIVATE -Wno-restrict)
        # Through a precompiled header it takes the standard library's own
        # inlined string code for ours, and reports bounds it cannot see.
        if(precompiles)
            target_compile_options(${target} PRIVATE -Wno-array-bounds -Wno-stringop-overflow)
        endif()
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
    # ONLY_SOURCES: the SOURCES alone, not the folder's own tests too.
    cmake_parse_arguments(ARG "ONLY_SOURCES" "" "DEPS;SOURCES" ${ARGN})
    set(sources)
    if(NOT ARG_ONLY_SOURCES)
        file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp")
    endif()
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

function(kestrel_fuzz_target target)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;SEEDS" ${ARGN})
    add_executable(${target} ${ARG_SOURCES})
    kestrel_target_defaults(${target})
    target_link_options(${target} PRIVATE -fsanitize=fuzzer)
    target_link_libraries(${target} PRIVATE ${ARG_DEPS})
    set_property(TARGET ${target} PROPERTY KESTREL_FUZZ_SEEDS ${ARG_SEEDS})
endfunction()

# The executables of a folder and of all folders below it.
function(kestrel_executables_below dir out)
    set(found)
    get_property(targets DIRECTORY "${dir}" PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target ${targets})
        get_target_property(type ${target} TYPE)
        if(type STREQUAL "EXECUTABLE")
            list(APPEND found ${target})
        endif()
    endforeach()
    get_property(children DIRECTORY "${dir}" PROPERTY SUBDIRECTORIES)
    foreach(child ${children})
        kestrel_executables_below("${child}" below)
        list(APPEND found ${below})
    endforeach()
    set(${out} ${found} PARENT_SCOPE)
endfunction()

# A fuzz target is any executable linked with libFuzzer's main, however its
# folder made it, so that a new one joins the runs without a list to edit.
# Each becomes a test labelled "fuzz" that runs it for <seconds> on a fresh
# corpus (cmake/RunFuzzer.cmake), and the target "fuzz" builds them all
# with the resource packs the engine and the program read at run time.
function(kestrel_fuzz_runs seconds)
    add_custom_target(fuzz)
    foreach(pack EngRes KSWinRes)
        if(TARGET ${pack})
            add_dependencies(fuzz ${pack})
        endif()
    endforeach()
    kestrel_executables_below("${PROJECT_SOURCE_DIR}" executables)
    foreach(target ${executables})
        set(link)
        foreach(property LINK_OPTIONS LINK_LIBRARIES LINK_FLAGS)
            get_target_property(value ${target} ${property})
            if(value)
                list(APPEND link ${value})
            endif()
        endforeach()
        if(NOT link MATCHES "-fsanitize=([a-z,-]*,)?fuzzer(,|;|$)")
            continue()
        endif()
        add_dependencies(fuzz ${target})
        get_target_property(seeds ${target} KESTREL_FUZZ_SEEDS)
        if(NOT seeds)
            set(seeds "")
        endif()
        string(REPLACE ";" "|" seeds "${seeds}")
        add_test(NAME fuzz.${target}
            COMMAND "${CMAKE_COMMAND}" -DFUZZER=$<TARGET_FILE:${target}> -DSECONDS=${seconds}
                    "-DSEEDS=${seeds}" -DOUTPUT=${CMAKE_BINARY_DIR}/fuzz/${target}
                    -P "${PROJECT_SOURCE_DIR}/cmake/RunFuzzer.cmake"
            WORKING_DIRECTORY "${KESTREL_BIN_DIR}")
        math(EXPR limit "${seconds} * 2 + 120")
        set_tests_properties(fuzz.${target} PROPERTIES LABELS fuzz TIMEOUT ${limit})
    endforeach()
endfunction()
