# Checks that the tree's includes follow its layers; run by the build
# (cmake -DSOURCE_DIR=<tree> -P CheckLayers.cmake) and failing it on the
# first breach of these rules:
#  1. No file outside platform/ includes a Qt or SQLite header: the
#     system's code reaches them only through the platform layers.
#  2. A room's code includes only its own folder and the folders of lower
#     layers (the table below, from the ground up). Folders of one layer do
#     not include one another. A folder of no layer is an error, so that a
#     new room is given its place.
#  3. A room's sub-folders are its own: code outside a folder with a layer
#     reaches only that folder's files, never those of its sub-folders (the
#     engine's public headers, not its layers).
#  4. Tests are their own layer on top: test code (*_test.cpp, the test
#     helpers *Testing.h and *Fixture.h, platform/testkit, and the fuzz and
#     benchmark programs) may use any
#     room, and may use the test code of another folder only where that
#     makes no circle; a room's code never includes test code. Test code
#     includes its own folder's files also where the folder has no layer
#     (the fuzz and benchmark programs' folders).

cmake_policy(VERSION 3.25)

# Layers from the ground up; a layer is a list of folders separated by ",".
set(layers
    "platform/ksutil"
    "platform/kstskglb"
    "platform/kssel"
    "platform/kssclutl"
    "platform/win,platform/secret,platform/dbtables"
    "platform/ksdbeng"
    "platform/ksdbeng/values"
    "platform/ksdbeng/store"
    "platform/ksdbeng/access"
    "platform/ksdbeng/formula"
    "platform/ksdbeng/query"
    "platform/ksdbeng/programs,platform/ksdbeng/language"
    "platform/ksdbeng/operations"
    "tools/sampledb,platform/ksimpexp"
    "dbfilters/filterkit"
    "dbfilters/IMPTEXT,dbfilters/EXPTEXT,dbfilters/IMPDBF,dbfilters/EXPDBF,dbfilters/IMPWKS,dbfilters/EXPWKS,tools/impexp"
    "platform/ksscl"
    "platform/wordproc"
    "wpfilters/frame,merge"
    "wpfilters/PCX,wpfilters/TIFF,wpfilters/PICT,wpfilters/WPG,wpfilters/HPGL,wpfilters/PIC,wpfilters/ASCII,wpfilters/RTF,wpfilters/TXCONV,tools/wpconvert"
    "mergelibs"
    "platform/ole1,platform/mapi"
    "ole,mail"
    "tools/objhost"
    "framework/ksscladv"
    "core"
    "engine"
    "controls"
    "documents"
    "layout"
    "printing"
    "records"
    "structure"
    "query"
    "exchange"
    "reports"
    "labels"
    "app,tools/labeltypes"
    "app/main"
    "tools/rescomp,resources,dbfilters/EngRes"
    "platform/testkit")

set(rank 0)
foreach(layer IN LISTS layers)
    string(REPLACE "," ";" folders "${layer}")
    foreach(folder IN LISTS folders)
        set("rank_${folder}" ${rank})
    endforeach()
    math(EXPR rank "${rank} + 1")
endforeach()

function(is_test_code path out)
    if(path MATCHES "(_test\\.cpp|Testing\\.h|Fixture\\.h)$" OR path MATCHES "^platform/testkit/|/(fuzz|benchmark)/")
        set(${out} TRUE PARENT_SCOPE)
    else()
        set(${out} FALSE PARENT_SCOPE)
    endif()
endfunction()

# The nearest folder with a layer that holds the given one, or nothing.
function(owning_folder folder out)
    set(${out} "" PARENT_SCOPE)
    get_filename_component(parent "${folder}" DIRECTORY)
    while(parent)
        if(DEFINED "rank_${parent}")
            set(${out} "${parent}" PARENT_SCOPE)
            return()
        endif()
        get_filename_component(parent "${parent}" DIRECTORY)
    endwhile()
endfunction()

file(GLOB_RECURSE sources RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/*.h" "${SOURCE_DIR}/*.cpp")
list(FILTER sources EXCLUDE REGEX "^(build[^/]*|\\.[^/]*)/")

set(breaches "")
set(test_edges "")
foreach(source IN LISTS sources)
    get_filename_component(folder "${source}" DIRECTORY)
    is_test_code("${source}" source_is_test)
    file(STRINGS "${SOURCE_DIR}/${source}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
    foreach(line IN LISTS includes)
        string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]*)[>\"].*$" "\\1" header "${line}")
        if(NOT source MATCHES "^platform/" AND header MATCHES "^(Q[A-Za-z]|qt|sqlite3)")
            list(APPEND breaches "${source}: includes <${header}>, which only platform/ may")
            continue()
        endif()
        if(NOT line MATCHES "\"" OR NOT header MATCHES "/")
            continue()
        endif()
        get_filename_component(target "${header}" DIRECTORY)
        if(source_is_test AND target STREQUAL folder)
            continue()
        endif()
        if(NOT DEFINED "rank_${target}")
            if(EXISTS "${SOURCE_DIR}/${header}")
                list(APPEND breaches "${source}: includes ${header}, whose folder has no layer")
            endif()
            continue()
        endif()
        owning_folder("${target}" owner)
        if(owner AND NOT folder STREQUAL owner AND NOT folder MATCHES "^${owner}/")
            list(APPEND breaches "${source}: includes ${header}, inside ${owner}, which shows only its own files")
            continue()
        endif()
        is_test_code("${header}" header_is_test)
        if(header_is_test AND NOT source_is_test)
            list(APPEND breaches "${source}: includes the test code ${header}")
        elseif(header_is_test AND NOT target STREQUAL folder)
            list(APPEND test_edges "${folder}>${target}")
        elseif(NOT source_is_test AND NOT target STREQUAL folder)
            if(NOT DEFINED "rank_${folder}")
                list(APPEND breaches "${source}: its folder has no layer")
            elseif(NOT rank_${target} LESS rank_${folder})
                list(APPEND breaches "${source}: includes ${header} from ${target}, which is not below ${folder}")
            endif()
        endif()
    endforeach()
endforeach()

# Circles among the folders' test code: a walk from every folder that
# comes back to it.
list(REMOVE_DUPLICATES test_edges)
foreach(edge IN LISTS test_edges)
    string(REPLACE ">" ";" ends "${edge}")
    list(GET ends 0 from)
    list(GET ends 1 to)
    list(APPEND "tests_from_${from}" "${to}")
    list(APPEND test_folders "${from}")
endforeach()
if(test_folders)
    list(REMOVE_DUPLICATES test_folders)
endif()
foreach(start IN LISTS test_folders)
    set(seen "")
    set(pending ${tests_from_${start}})
    while(pending)
        list(POP_FRONT pending next)
        if(next STREQUAL start)
            list(APPEND breaches "the test code of ${start} reaches back to itself through the test code it includes")
            break()
        endif()
        if(NOT next IN_LIST seen)
            list(APPEND seen "${next}")
            list(APPEND pending ${tests_from_${next}})
        endif()
    endwhile()
endforeach()

if(breaches)
    list(JOIN breaches "\n  " text)
    message(FATAL_ERROR "The includes break the tree's layers:\n  ${text}")
endif()
