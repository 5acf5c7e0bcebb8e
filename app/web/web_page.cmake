# The browser game in PROJECT_WEB_OUTPUT (app/web/finish_page.py puts it together): the page
# with its manifest, icons and service worker, powerhoop.js and .wasm, and powerhoop.data
# holding the assets, the licences and the fonts at the paths the program reads them from, each file beside
# its gzip twin. The fonts carry only the glyphs of the game's texts (app/web/game_text.py).
set(PROJECT_WEB_OUTPUT ${PROJECT_BINARY_DIR}/web CACHE PATH "Where the browser game is put")
set(web_link ${CMAKE_CURRENT_BINARY_DIR}/web-link)
set(web_fonts_dir ${CMAKE_CURRENT_BINARY_DIR}/web-fonts)
set(web_page_dir ${CMAKE_CURRENT_SOURCE_DIR}/web)
set_target_properties(powerhoop PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${web_link})

# Debian's python, which has the font tools; the subsetter and the icon renderer beside it.
find_program(web_python python3 PATHS /usr/bin NO_DEFAULT_PATH REQUIRED)
find_program(web_pyftsubset pyftsubset REQUIRED)
find_program(web_rsvg_convert rsvg-convert REQUIRED)

file(GLOB_RECURSE web_text_sources CONFIGURE_DEPENDS
     ${PROJECT_SOURCE_DIR}/app/*.cpp ${PROJECT_SOURCE_DIR}/app/*.h
     ${PROJECT_SOURCE_DIR}/game/*.cpp ${PROJECT_SOURCE_DIR}/game/*.h
     ${PROJECT_SOURCE_DIR}/engine/*.cpp ${PROJECT_SOURCE_DIR}/engine/*.h)
# Listed one by one (GLOB sorts them), so every clone packs them in the same order.
file(GLOB_RECURSE web_assets CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/assets/*)
file(MAKE_DIRECTORY ${web_fonts_dir})
set(web_glyphs ${web_fonts_dir}/glyphs.txt)
add_custom_command(
    OUTPUT ${web_glyphs}
    COMMAND ${web_python} ${web_page_dir}/game_text.py ${PROJECT_SOURCE_DIR} ${web_glyphs}
            ${PROJECT_LICENCE_FILES}
    DEPENDS ${web_page_dir}/game_text.py ${web_text_sources} ${web_assets} ${PROJECT_LICENCE_FILES}
    COMMENT "Collecting the characters of the game's texts"
    VERBATIM)

set(web_packed)
foreach(asset ${web_assets})
    file(RELATIVE_PATH packed_name ${PROJECT_SOURCE_DIR} ${asset})
    list(APPEND web_packed "SHELL:--preload-file ${asset}@/${packed_name}")
endforeach()
# The licences the build copied from the Debian packages, at /licences as the program reads them.
foreach(licence ${PROJECT_LICENCE_FILES})
    get_filename_component(licence_name ${licence} NAME)
    list(APPEND web_packed "SHELL:--preload-file ${licence}@/licences/${licence_name}")
endforeach()
set(web_subset_fonts)
foreach(font DejaVuSans DejaVuSans-Bold)
    set(font_path /usr/share/fonts/truetype/dejavu/${font}.ttf)
    set(subset ${web_fonts_dir}/${font}.ttf)
    # Hinting, math and substitutions are of no use to the game's rasterizer; kerning stays.
    add_custom_command(
        OUTPUT ${subset}
        COMMAND ${web_pyftsubset} ${font_path} --text-file=${web_glyphs} --no-hinting
                --drop-tables+=MATH,GSUB,FFTM --output-file=${subset}
        DEPENDS ${web_glyphs} ${font_path}
        COMMENT "Taking the game's glyphs from ${font}"
        VERBATIM)
    list(APPEND web_subset_fonts ${subset})
    list(APPEND web_packed "SHELL:--preload-file ${subset}@${font_path}")
endforeach()
add_custom_target(web_fonts DEPENDS ${web_subset_fonts})
add_dependencies(powerhoop web_fonts)

target_link_options(powerhoop PRIVATE
    ${web_packed}
    # Emscripten's own SDL would stand in for anything missing from the real one.
    -sUSE_SDL=0
    # What SDL's audio calls in the page's JavaScript, which its port would otherwise add;
    # from a file, since a '$' does not pass through the build tool unharmed.
    -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${web_page_dir}/sdl_js_functions.json
    -sALLOW_MEMORY_GROWTH=1
    # main's status becomes node's exit code; a page's frames keep the program alive.
    -sEXIT_RUNTIME=1)
set_property(TARGET powerhoop APPEND PROPERTY LINK_DEPENDS ${web_assets} ${web_subset_fonts}
                                                           ${PROJECT_LICENCE_FILES})

set(web_page_sources ${web_page_dir}/finish_page.py ${web_page_dir}/index.html
    ${web_page_dir}/manifest.webmanifest ${web_page_dir}/service_worker.js
    ${CMAKE_CURRENT_SOURCE_DIR}/desktop/powerhoop.svg ${PROJECT_SOURCE_DIR}/assets/themes.json)
add_custom_command(
    OUTPUT ${PROJECT_WEB_OUTPUT}/service_worker.js
    COMMAND ${web_python} ${web_page_dir}/finish_page.py ${web_link} ${web_page_dir}
            ${CMAKE_CURRENT_SOURCE_DIR}/desktop/powerhoop.svg ${PROJECT_SOURCE_DIR}/assets/themes.json
            ${PROJECT_WEB_OUTPUT}
    DEPENDS powerhoop ${web_page_sources}
    COMMENT "Putting the browser game together in ${PROJECT_WEB_OUTPUT}"
    VERBATIM)
add_custom_target(web_page ALL DEPENDS ${PROJECT_WEB_OUTPUT}/service_worker.js)
