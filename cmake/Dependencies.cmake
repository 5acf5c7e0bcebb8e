# Every library comes from a Debian package that scripts/install-deps.sh installs.
find_package(PkgConfig REQUIRED)
find_package(SDL2 REQUIRED)
find_package(glm REQUIRED)
find_package(nlohmann_json REQUIRED)
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)
find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)

# Third-party headers are system headers, so our warnings-as-errors never fire inside them.
foreach(dep PkgConfig::BULLET PkgConfig::EPOXY PkgConfig::STB)
    get_target_property(dirs ${dep} INTERFACE_INCLUDE_DIRECTORIES)
    if(dirs)
        set_target_properties(${dep} PROPERTIES INTERFACE_SYSTEM_INCLUDE_DIRECTORIES "${dirs}")
    endif()
endforeach()

add_library(project_glm INTERFACE)
target_link_libraries(project_glm INTERFACE glm::glm)
target_compile_definitions(project_glm INTERFACE GLM_FORCE_LEFT_HANDED GLM_ENABLE_EXPERIMENTAL)

# The OpenGL the renderer draws with.
add_library(project_gl INTERFACE)
target_link_libraries(project_gl INTERFACE PkgConfig::EPOXY)
