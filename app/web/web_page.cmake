# The browser game in PROJECT_WEB_OUTPUT: index.html, powerhoop.js and .wasm, and powerhoop.data
# holding the assets and the fonts at the paths the program reads them from.
set(PROJECT_WEB_OUTPUT ${PROJECT_BINARY_DIR}/web CACHE PATH "Where the browser game is put")
set_target_properties(powerhoop PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${PROJECT_WEB_OUTPUT})
set(web_fonts /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
              /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf)
set(web_packed "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/assets@/assets")
foreach(font ${web_fonts})
    list(APPEND web_packed "SHELL:--preload-file ${font}@${font}")
endforeach()
target_link_options(powerhoop PRIVATE
    ${web_packed}
    # Emscripten's own SDL would stand in for anything missing from the real one.
    -sUSE_SDL=0
    # What SDL's audio calls in the page's JavaScript, which its port would otherwise add;
    # from a file, since a '$' does not pass through the build tool unharmed.
    -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_CURRENT_SOURCE_DIR}/web/sdl_js_functions.json
    -sALLOW_MEMORY_GROWTH=1
    # main's status becomes node's exit code; a page's frames keep the program alive.
    -sEXIT_RUNTIME=1)
file(GLOB_RECURSE web_assets CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/assets/*)
set_property(TARGET powerhoop APPEND PROPERTY LINK_DEPENDS ${web_assets} ${web_fonts})
configure_file(${CMAKE_CURRENT_SOURCE_DIR}/web/index.html ${PROJECT_WEB_OUTPUT}/index.html COPYONLY)
