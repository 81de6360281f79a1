# The browser build's libraries, included by CMakeLists.txt under emscripten.
#
# GLM, nlohmann-json and stb are header-only: their Debian packages' headers are linked into the
# build tree one folder each, so the compiler sees them and nothing else of the host's
# /usr/include. OpenAL, WebGL 2 and the html5 API come with emscripten.

set(REDOUBT_HOST_INCLUDE "/usr/include" CACHE PATH "Where the header-only libraries are installed")
set(web_headers ${CMAKE_BINARY_DIR}/host-include)
file(MAKE_DIRECTORY ${web_headers})
foreach(dir glm nlohmann stb)
    if(NOT IS_DIRECTORY ${REDOUBT_HOST_INCLUDE}/${dir})
        message(FATAL_ERROR "${REDOUBT_HOST_INCLUDE}/${dir} is missing: run scripts/setup")
    endif()
    file(CREATE_LINK ${REDOUBT_HOST_INCLUDE}/${dir} ${web_headers}/${dir} SYMBOLIC)
endforeach()

add_library(glm::glm INTERFACE IMPORTED)
set_target_properties(glm::glm PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${web_headers})
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES ${web_headers})
add_library(OpenAL::OpenAL INTERFACE IMPORTED)
set_target_properties(OpenAL::OpenAL PROPERTIES INTERFACE_LINK_OPTIONS "-lopenal")

# The toolchain's library has only <experimental/coroutine>, which clang 14 warns about.
add_compile_options(-Wno-deprecated-experimental-coroutine)

# Exceptions as WebAssembly instructions: smaller and faster than emscripten's JavaScript ones.
add_compile_options(-fwasm-exceptions)
add_link_options(-fwasm-exceptions)

# Debian's emscripten runs its JavaScript optimiser with node, which finds the packaged modules
# (acorn) only through NODE_PATH.
set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)
