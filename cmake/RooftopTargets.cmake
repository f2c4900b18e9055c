# One static library per top-level source folder; sources are found by glob so that
# adding a file to a subsystem folder needs no edit here.
set(ROOFTOP_WARNINGS -Wall -Wextra)

function(rooftop_library name folder)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
       ${PROJECT_SOURCE_DIR}/${folder}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_compile_options(${name} PRIVATE ${ROOFTOP_WARNINGS})
  # Coverage feedback for the fuzz targets, in the libraries only (clang 14 cannot instrument
  # the coroutines of some tests: "cannot represent a difference across sections").
  if(ROOFTOP_FUZZ)
    target_compile_options(${name} PRIVATE -fsanitize=fuzzer-no-link)
  endif()
  target_compile_definitions(${name} PUBLIC ROOFTOP_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  # Remaining arguments: the libraries below this one; those without sources yet are skipped.
  foreach(dep ${ARGN})
    if(TARGET ${dep})
      target_link_libraries(${name} PUBLIC ${dep})
    endif()
  endforeach()
endfunction()

# The libraries every test and benchmark links: the deepest one that exists.
function(rooftop_link_all target)
  foreach(lib rooftop_game rooftop_graphics rooftop_gui rooftop_common rooftop_engine)
    if(TARGET ${lib})
      target_link_libraries(${target} PRIVATE ${lib})
    endif()
  endforeach()
endfunction()
