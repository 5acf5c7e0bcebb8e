# The browser build's settings and libraries. C++ exceptions are off by default in emscripten;
# the code reports errors with them.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
# Paths under the clone are written relative to it, so two clones build the same files.
add_compile_options(-ffile-prefix-map=${PROJECT_SOURCE_DIR}/=)

# SDL2 and Bullet come from the wasm cache that scripts/web-deps.sh builds (given as
# CMAKE_FIND_ROOT_PATH), OpenGL ES 3.0 from emscripten (WebGL2), and the header-only Debian
# libraries through include folders of their own, since /usr/include also holds the host's C
# library, which must never reach this compiler.
find_package(PkgConfig REQUIRED)
find_package(SDL2 REQUIRED CONFIG)
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)
set_target_properties(PkgConfig::BULLET PROPERTIES INTERFACE_SYSTEM_INCLUDE_DIRECTORIES
                      "$<TARGET_PROPERTY:PkgConfig::BULLET,INTERFACE_INCLUDE_DIRECTORIES>")
if(NOT TARGET SDL2::SDL2)
    add_library(SDL2::SDL2 ALIAS SDL2::SDL2-static)
endif()

# A folder holding only a link to one library's headers, e.g. <dir>/glm -> /usr/include/glm.
function(web_header_library target name)
    set(dir ${CMAKE_BINARY_DIR}/host-headers/${name})
    file(MAKE_DIRECTORY ${dir})
    file(CREATE_LINK /usr/include/${name} ${dir}/${name} SYMBOLIC)
    add_library(${target} INTERFACE)
    target_include_directories(${target} SYSTEM INTERFACE ${dir})
endfunction()

web_header_library(project_glm glm)
target_compile_definitions(project_glm INTERFACE GLM_FORCE_LEFT_HANDED GLM_ENABLE_EXPERIMENTAL)
web_header_library(web_nlohmann_json nlohmann)
add_library(nlohmann_json::nlohmann_json ALIAS web_nlohmann_json)
# stb's own folder holds nothing else; Debian builds its code into a host library, so here it
# is compiled from the same headers.
set(web_stb_source ${CMAKE_BINARY_DIR}/web_stb.cpp)
# Written only when it changes, so a new configure rebuilds nothing.
file(CONFIGURE OUTPUT ${web_stb_source} CONTENT [[
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
]])
add_library(web_stb STATIC ${web_stb_source})
target_include_directories(web_stb SYSTEM PUBLIC /usr/include/stb)
add_library(PkgConfig::STB ALIAS web_stb)

add_library(project_gl INTERFACE)
target_link_options(project_gl INTERFACE -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2)
