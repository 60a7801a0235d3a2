# kestrel_resource_pack(<target> SOURCES <script>... [INCLUDE_DIRS <dir>...])
#
# Compiles resource scripts into <build>/bin/<target>.res, which
# cResourceLibrary opens by the library name <target>.dll. The pack is
# rebuilt when a script, a file it includes or the compiler changes; a
# script error fails the build with its file and line.
function(kestrel_resource_pack target)
    cmake_parse_arguments(ARG "" "" "SOURCES;INCLUDE_DIRS" ${ARGN})
    set(pack "${KESTREL_BIN_DIR}/${target}.res")
    set(depfile "${CMAKE_CURRENT_BINARY_DIR}/${target}.res.d")
    set(includes "")
    foreach(dir ${ARG_INCLUDE_DIRS})
        list(APPEND includes -I "${dir}")
    endforeach()
    add_custom_command(
        OUTPUT "${pack}"
        COMMAND rescomp -o "${pack}" -d "${depfile}" ${includes} ${ARG_SOURCES}
        DEPENDS rescomp ${ARG_SOURCES}
        DEPFILE "${depfile}"
        COMMENT "Compiling resource pack ${target}.res"
        VERBATIM)
    add_custom_target(${target} ALL DEPENDS "${pack}")
endfunction()
