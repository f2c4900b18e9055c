# The browser build's libraries, under the same target names as the native ones. SDL2, Bullet,
# Recast/Detour, SQLite and ImGui are built for the browser by scripts/web, which passes their
# install prefixes in ROOFTOP_WEB_PREFIXES; the header-only libraries come from Debian's
# packages through a folder of links to them alone (the whole of /usr/include would bring the
# host's C library headers into the browser build).
set(ROOFTOP_WEB_PREFIXES "" CACHE STRING "Install prefixes of the libraries built for the browser")

set(web_headers ${PROJECT_BINARY_DIR}/web-headers)
file(MAKE_DIRECTORY ${web_headers})
foreach(dir nlohmann glm stb tweeny)
  if(NOT EXISTS ${web_headers}/${dir})
    file(CREATE_LINK /usr/include/${dir} ${web_headers}/${dir} SYMBOLIC)
  endif()
endforeach()

# web_library(<target> <header> <header suffix> <libraries...>): an imported interface target.
function(web_library target header suffix)
  string(MAKE_C_IDENTIFIER ${target} id)
  find_path(${id}_INCLUDE ${header} HINTS ${ROOFTOP_WEB_PREFIXES} PATH_SUFFIXES include/${suffix}
            NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  target_include_directories(${target} SYSTEM INTERFACE ${${id}_INCLUDE})
  foreach(name ${ARGN})
    find_library(${id}_${name} ${name} HINTS ${ROOFTOP_WEB_PREFIXES} PATH_SUFFIXES lib
                 NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)
    target_link_libraries(${target} INTERFACE ${${id}_${name}})
  endforeach()
endfunction()

web_library(SDL2::SDL2 SDL.h SDL2 SDL2)
web_library(rooftop_bullet btBulletDynamicsCommon.h bullet BulletSoftBody BulletDynamics BulletCollision LinearMath)
web_library(rooftop_recast Recast.h recastnavigation DetourTileCache DetourCrowd Detour Recast)
web_library(SQLite::SQLite3 sqlite3.h "" sqlite3)
web_library(PkgConfig::IMGUI imgui.h imgui imgui)
target_link_libraries(PkgConfig::IMGUI INTERFACE SDL2::SDL2)

add_library(web_headers INTERFACE)
target_include_directories(web_headers SYSTEM INTERFACE ${web_headers})
add_library(glm::glm ALIAS web_headers)
add_library(nlohmann_json::nlohmann_json ALIAS web_headers)
# Debian's libstb is the headers' implementations compiled once: so is the browser's.
file(WRITE ${PROJECT_BINARY_DIR}/web-stb.c
  "#define STB_IMAGE_IMPLEMENTATION\n#include <stb_image.h>\n"
  "#define STB_IMAGE_WRITE_IMPLEMENTATION\n#include <stb_image_write.h>\n"
  "#define STB_TRUETYPE_IMPLEMENTATION\n#include <stb_truetype.h>\n")
add_library(web_stb STATIC ${PROJECT_BINARY_DIR}/web-stb.c)
target_include_directories(web_stb SYSTEM PUBLIC ${web_headers}/stb)
add_library(PkgConfig::STB INTERFACE IMPORTED GLOBAL)
target_link_libraries(PkgConfig::STB INTERFACE web_stb)
add_library(Threads::Threads INTERFACE IMPORTED GLOBAL)  # one thread: the browser's main thread

# GL is WebGL 2 through emscripten's GLES 3 headers; HTTP is the page's fetch() (no library).
add_library(rooftop_gl INTERFACE)
target_link_options(rooftop_gl INTERFACE -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2)
add_library(rooftop_http INTERFACE)
