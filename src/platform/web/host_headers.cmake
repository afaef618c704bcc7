# The browser build compiles against Emscripten's own system headers, so the
# header-only libraries it uses from Debian (nlohmann-json3-dev, libstb-dev) are
# reached through a folder of links to just them, never through /usr/include itself.
set(TANGLE_HOST_HEADERS ${CMAKE_BINARY_DIR}/host_headers)
file(MAKE_DIRECTORY ${TANGLE_HOST_HEADERS})
foreach(dir nlohmann stb)
  if(NOT EXISTS /usr/include/${dir})
    message(FATAL_ERROR "/usr/include/${dir} is missing: run scripts/web.sh, which installs it")
  endif()
  file(CREATE_LINK /usr/include/${dir} ${TANGLE_HOST_HEADERS}/${dir} SYMBOLIC)
endforeach()

add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE ${TANGLE_HOST_HEADERS})
add_library(tangle_stb INTERFACE)
target_include_directories(tangle_stb SYSTEM INTERFACE ${TANGLE_HOST_HEADERS}/stb)
# One thread in the browser: the engine's thread use stays on the main thread.
add_library(Threads::Threads INTERFACE IMPORTED)

# Exceptions are caught in the game (bad JSON, bad numbers); Emscripten's default
# would abort instead.
add_compile_options(-fexceptions)
# The float forms of std::to_chars / std::from_chars this C++ library lacks.
add_compile_options("SHELL:-include ${CMAKE_SOURCE_DIR}/src/platform/web/charconv_floats.h")
add_link_options(-fexceptions)
