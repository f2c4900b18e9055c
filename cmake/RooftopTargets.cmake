# Libraries per source folder. Each library sees the headers of its own folder and of the
# libraries it links, and no others: its include directory is a folder of the build tree holding
# only a link to its sources (<build>/include/<target>/<folder>), so an include of a module that
# is not linked fails to compile. Sources are found by glob: adding a file needs no edit here.
set(ROOFTOP_WARNINGS -Wall -Wextra)
if(ROOFTOP_WERROR)
  list(APPEND ROOFTOP_WARNINGS -Werror)
endif()
set(ROOFTOP_INCLUDE_ROOT ${PROJECT_BINARY_DIR}/include)

# Sets `out` to an include directory through which `folder` (relative to the source tree) is
# reachable as "<folder>/...", and nothing else is.
function(rooftop_include_dir out name folder)
  set(dir ${ROOFTOP_INCLUDE_ROOT}/${name})
  get_filename_component(parent ${dir}/${folder} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  if(NOT EXISTS ${dir}/${folder})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${folder} ${dir}/${folder} SYMBOLIC)
  endif()
  set(${out} ${dir} PARENT_SCOPE)
endfunction()

# Sets `out` to the sources of this build's platform: a file under a `web/` folder is the
# browser's version of the file of the same name one folder up, and replaces it there.
function(rooftop_platform_sources out)
  set(kept "")
  foreach(src ${ARGN})
    get_filename_component(dir ${src} DIRECTORY)
    get_filename_component(name ${src} NAME)
    if(dir MATCHES "/web$")
      if(EMSCRIPTEN)
        list(APPEND kept ${src})
      endif()
    elseif(NOT (EMSCRIPTEN AND EXISTS ${dir}/web/${name}))
      list(APPEND kept ${src})
    endif()
  endforeach()
  set(${out} ${kept} PARENT_SCOPE)
endfunction()

# rooftop_library(<name> <folder> [<library below>...] [PUBLIC_LIBS ...] [PRIVATE_LIBS ...])
# A static library of the .cpp files under <folder>. The libraries below are linked PUBLIC (those
# without sources yet are skipped); PUBLIC_LIBS are third-party libraries its headers expose,
# PRIVATE_LIBS those only its sources use (its tests link them too: they may test internals).
function(rooftop_library name folder)
  cmake_parse_arguments(ARG "" "" "PUBLIC_LIBS;PRIVATE_LIBS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${folder}/*.cpp)
  rooftop_platform_sources(sources ${sources})
  if(NOT sources)
    return()
  endif()
  add_library(${name} STATIC ${sources})
  rooftop_include_dir(include_dir ${name} ${folder})
  target_include_directories(${name} PUBLIC ${include_dir})
  target_compile_options(${name} PRIVATE ${ROOFTOP_WARNINGS})
  # Coverage feedback for the fuzz targets, in the engine's libraries only: the targets fuzz the
  # engine's readers, and clang 14 cannot instrument the coroutines of the layers above and of
  # the tests ("cannot represent a difference across sections").
  if(ROOFTOP_FUZZ AND name MATCHES "^rooftop_engine_")
    target_compile_options(${name} PRIVATE -fsanitize=fuzzer-no-link)
  endif()
  foreach(dep ${ARG_UNPARSED_ARGUMENTS})
    if(TARGET ${dep})
      target_link_libraries(${name} PUBLIC ${dep})
    endif()
  endforeach()
  target_link_libraries(${name} PUBLIC ${ARG_PUBLIC_LIBS} PRIVATE ${ARG_PRIVATE_LIBS})
  set_property(TARGET ${name} PROPERTY ROOFTOP_PRIVATE_LIBS ${ARG_PRIVATE_LIBS})
endfunction()

# One engine module: engine/<module> -> rooftop_engine_<module>, linking the modules it uses.
function(rooftop_engine_module module)
  cmake_parse_arguments(ARG "" "" "USES;PUBLIC_LIBS;PRIVATE_LIBS" ${ARGN})
  set(deps "")
  foreach(used ${ARG_USES})
    list(APPEND deps rooftop_engine_${used})
  endforeach()
  rooftop_library(rooftop_engine_${module} engine/${module} ${deps}
                  PUBLIC_LIBS ${ARG_PUBLIC_LIBS} PRIVATE_LIBS ${ARG_PRIVATE_LIBS})
  set_property(GLOBAL APPEND PROPERTY ROOFTOP_ENGINE_MODULES rooftop_engine_${module})
endfunction()

# The libraries every benchmark, the app and the game and app tests link: the deepest that exist.
function(rooftop_link_all target)
  foreach(lib rooftop_game rooftop_graphics rooftop_gui rooftop_common rooftop_engine)
    if(TARGET ${lib})
      target_link_libraries(${target} PRIVATE ${lib})
    endif()
  endforeach()
endfunction()

# The library a test folder (relative to tests/) tests: engine/audio -> rooftop_engine_audio,
# game/combat -> rooftop_game_combat, common/log -> rooftop_common, gui -> rooftop_gui; app
# folders, and folders without a library of their own, link everything.
function(rooftop_link_tested target test_folder)
  string(REPLACE "/" ";" parts ${test_folder})
  list(GET parts 0 top)
  set(lib "")
  if(top STREQUAL "engine" OR top STREQUAL "game")
    list(LENGTH parts depth)
    if(depth GREATER 1)
      list(GET parts 1 module)
      if(TARGET rooftop_${top}_${module})
        set(lib rooftop_${top}_${module})
      endif()
    endif()
  elseif(NOT top STREQUAL "app" AND TARGET rooftop_${top})
    set(lib rooftop_${top})
  endif()
  if(lib)
    get_property(private_libs TARGET ${lib} PROPERTY ROOFTOP_PRIVATE_LIBS)
    target_link_libraries(${target} PRIVATE ${lib} ${private_libs})
  else()
    rooftop_link_all(${target})
  endif()
endfunction()
