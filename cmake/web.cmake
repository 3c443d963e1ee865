# The page folder of the browser build, build/web/site: the HTML page and its scripts, the game as
# a wasm module with its JS glue and its content packed for the module's file system, the content
# again as plain files for the browser to draw and play (sprites, sounds), and the game's fonts.
set(STORY_WEB_SITE ${CMAKE_BINARY_DIR}/site)
set(STORY_WEB_FONT_DIR "/usr/share/fonts/truetype/dejavu" CACHE PATH "Where the DejaVu font files are (fonts-dejavu-core)")
set(story_web_fonts DejaVuSans.ttf DejaVuSans-Bold.ttf DejaVuSans-Oblique.ttf DejaVuSans-BoldOblique.ttf)

file(GLOB story_web_srcs CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/app/web/*.cpp)
file(GLOB_RECURSE story_web_content CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/content/*)
add_executable(story_web ${story_web_srcs})
target_link_libraries(story_web PRIVATE content)
set_target_properties(story_web PROPERTIES OUTPUT_NAME story RUNTIME_OUTPUT_DIRECTORY ${STORY_WEB_SITE}
                                           LINK_DEPENDS "${story_web_content}")
target_link_options(story_web PRIVATE
  -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1 -sFORCE_FILESYSTEM=1 -sEXIT_RUNTIME=0 -lidbfs.js
  "-sEXPORTED_FUNCTIONS=_main,_malloc,_free"
  "-sEXPORTED_RUNTIME_METHODS=FS,ccall,addRunDependency,removeRunDependency,UTF8ToString"
  "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/content@/content")

# The page's own files and the plain copies, refreshed on every build (they are small).
set(story_web_font_files)
foreach(f IN LISTS story_web_fonts)
  list(APPEND story_web_font_files ${STORY_WEB_FONT_DIR}/${f})
endforeach()
add_custom_target(story_web_page ALL
  COMMAND ${CMAKE_COMMAND} -E make_directory ${STORY_WEB_SITE}/fonts
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${PROJECT_SOURCE_DIR}/web/page ${STORY_WEB_SITE}
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${PROJECT_SOURCE_DIR}/content/sprites ${STORY_WEB_SITE}/content/sprites
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${PROJECT_SOURCE_DIR}/content/audio ${STORY_WEB_SITE}/content/audio
  COMMAND ${CMAKE_COMMAND} -E copy ${story_web_font_files} ${STORY_WEB_SITE}/fonts
  COMMENT "Page files into ${STORY_WEB_SITE}"
  VERBATIM)
add_dependencies(story_web story_web_page)
