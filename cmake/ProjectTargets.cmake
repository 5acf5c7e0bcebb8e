# Helpers that give every target of ours the same standard, warnings and layout.

function(project_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Werror)
endfunction()

# An engine or game module: every .cpp in its folder, linked to the listed targets.
function(project_module name dir)
    file(GLOB sources CONFIGURE_DEPENDS ${dir}/*.cpp)
    if(sources)
        add_library(${name} STATIC ${sources})
        target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
        project_warnings(${name})
        target_link_libraries(${name} PUBLIC ${ARGN})
    else()
        add_library(${name} INTERFACE)
        target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
        target_link_libraries(${name} INTERFACE ${ARGN})
    endif()
endfunction()

# A GoogleTest program of the given sources, registered with CTest.
function(project_test_program name sources)
    add_executable(${name} ${sources})
    project_warnings(${name})
    target_link_libraries(${name} PRIVATE ${ARGN} GTest::gtest GTest::gmock GTest::gtest_main)
    add_test(NAME ${name} COMMAND ${name} --gtest_brief=1)
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy")
endfunction()

# A test program of every .cpp in a tests folder.
function(project_tests name dir)
    file(GLOB sources CONFIGURE_DEPENDS ${dir}/*.cpp)
    if(sources)
        project_test_program(${name} "${sources}" ${ARGN})
    endif()
endfunction()

# A test program of every .cpp below a tests folder.
function(project_tests_recursive name dir)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${dir}/*.cpp)
    if(sources)
        project_test_program(${name} "${sources}" ${ARGN})
    endif()
endfunction()
