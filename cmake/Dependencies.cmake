# Every library comes from Debian's packages (scripts/setup installs them).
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
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)
pkg_check_modules(IMGUI REQUIRED IMPORTED_TARGET imgui)
find_package(nlohmann_json 3.11 CONFIG REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(CURL REQUIRED)
find_package(glm CONFIG REQUIRED)

add_library(rooftop_thirdparty INTERFACE)
add_library(rooftop::thirdparty ALIAS rooftop_thirdparty)
target_link_libraries(rooftop_thirdparty INTERFACE
  rooftop_bullet rooftop_recast SDL2::SDL2 PkgConfig::EPOXY PkgConfig::STB PkgConfig::IMGUI
  nlohmann_json::nlohmann_json SQLite::SQLite3 CURL::libcurl glm::glm Threads::Threads ${CMAKE_DL_LIBS})
target_compile_definitions(rooftop_thirdparty INTERFACE GLM_ENABLE_EXPERIMENTAL GLM_FORCE_CTOR_INIT)

# Test and benchmark only.
find_package(GTest REQUIRED)
pkg_check_modules(HTTPLIB IMPORTED_TARGET cpp-httplib)
find_package(benchmark QUIET)
pkg_check_modules(SIGCPP IMPORTED_TARGET sigc++-3.0)
