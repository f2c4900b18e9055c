# Every library comes from Debian's packages (scripts/setup installs them). The browser build
# has its own (scripts/web builds them from Debian's source packages).
if(EMSCRIPTEN)
  include(${CMAKE_CURRENT_LIST_DIR}/WebDependencies.cmake)
  return()
endif()
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)

find_package(Bullet REQUIRED)  # module mode: the package's config file is broken
add_library(rooftop_bullet INTERFACE)
target_include_directories(rooftop_bullet SYSTEM INTERFACE ${BULLET_INCLUDE_DIRS})
target_link_libraries(rooftop_bullet INTERFACE ${BULLET_LIBRARIES})

find_path(RECAST_INCLUDE_DIR Recast.h PATH_SUFFIXES recastnavigation REQUIRED)
add_library(rooftop_recast INTERFACE)
target_include_directories(rooftop_recast SYSTEM INTERFACE ${RECAST_INCLUDE_DIR})
foreach(component DetourTileCache DetourCrowd Detour Recast)
  find_library(RECAST_${component}_LIBRARY ${component} REQUIRED)
  target_link_libraries(rooftop_recast INTERFACE ${RECAST_${component}_LIBRARY})
endforeach()

find_package(SDL2 CONFIG REQUIRED)
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
add_library(rooftop_gl INTERFACE)  # the GL loader
target_link_libraries(rooftop_gl INTERFACE PkgConfig::EPOXY)
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)
pkg_check_modules(IMGUI REQUIRED IMPORTED_TARGET imgui)
find_package(nlohmann_json 3.11 CONFIG REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(CURL REQUIRED)
add_library(rooftop_http INTERFACE)  # HTTP transfers
target_link_libraries(rooftop_http INTERFACE CURL::libcurl)
find_package(glm CONFIG REQUIRED)

# Test and benchmark only.
find_package(GTest REQUIRED)
pkg_check_modules(HTTPLIB IMPORTED_TARGET cpp-httplib)
find_package(benchmark QUIET)
pkg_check_modules(SIGCPP IMPORTED_TARGET sigc++-3.0)
