# The licences of what the game ships, taken at configure time from the copyright files of the
# installed Debian packages (found with dpkg-query) into <build>/licences/<package>.txt, and
# app/build_info.h, generated beside them, which names each with its package's file and holds
# the project's version. The program shows them on its about screen; install and the browser
# build ship the folder.
set(PROJECT_LICENCES
    "SDL2|libsdl2-dev"
    "Bullet Physics|libbullet-dev"
    "DejaVu fonts|fonts-dejavu-core"
    "GLM|libglm-dev"
    "nlohmann/json|nlohmann-json3-dev"
    "stb|libstb-dev")
set(PROJECT_LICENCES_DIR ${PROJECT_BINARY_DIR}/licences)
set(PROJECT_GENERATED_DIR ${PROJECT_BINARY_DIR}/generated)

set(licence_entries "")
set(PROJECT_LICENCE_FILES "")
foreach(entry ${PROJECT_LICENCES})
    string(REPLACE "|" ";" parts "${entry}")
    list(GET parts 0 name)
    list(GET parts 1 package)
    execute_process(COMMAND dpkg-query -L ${package} OUTPUT_VARIABLE owned
                    RESULT_VARIABLE status ERROR_QUIET)
    string(REGEX MATCH "/usr/share/doc/[^\n]*/copyright" copyright "${owned}")
    if(NOT status EQUAL 0 OR NOT copyright OR NOT EXISTS ${copyright})
        message(FATAL_ERROR "No copyright file of the Debian package ${package} for the licence "
                            "of ${name}; run scripts/install-deps.sh")
    endif()
    configure_file(${copyright} ${PROJECT_LICENCES_DIR}/${package}.txt COPYONLY)
    list(APPEND PROJECT_LICENCE_FILES ${PROJECT_LICENCES_DIR}/${package}.txt)
    string(APPEND licence_entries "    {\"${name}\", \"${package}.txt\"},\n")
endforeach()
configure_file(${CMAKE_CURRENT_LIST_DIR}/build_info.h.in ${PROJECT_GENERATED_DIR}/app/build_info.h
               @ONLY)
