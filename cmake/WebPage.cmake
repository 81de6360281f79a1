# The browser game: build/web/site/ holds the page (index.html), its script and the WebAssembly,
# and nothing else, so that folder is what a web server serves.

set(WEB_PAGE ${CMAKE_SOURCE_DIR}/src/app/web/Web.html)
add_executable(redoubt src/app/web/Web.cpp)
target_link_libraries(redoubt PRIVATE redoubt_screen)
set_target_properties(redoubt PROPERTIES
    OUTPUT_NAME index
    SUFFIX ".html"
    RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/site
    LINK_DEPENDS ${WEB_PAGE})
target_link_options(redoubt PRIVATE
    "SHELL:--shell-file ${WEB_PAGE}"
    -sENVIRONMENT=web
    -sMIN_WEBGL_VERSION=2
    -sMAX_WEBGL_VERSION=2
    -sALLOW_MEMORY_GROWTH=1
    -sINITIAL_MEMORY=64MB
    # The packaged HTML minifier fails; the page is small anyway.
    -sMINIFY_HTML=0
    "SHELL:-sEXPORTED_RUNTIME_METHODS=cwrap,FS,addRunDependency,removeRunDependency")
