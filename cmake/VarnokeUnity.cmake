# Unity builds: each target's sources are compiled in batches, one translation unit per batch, so
# that the headers are parsed, and their inline functions and templates compiled, once a batch
# instead of once a file. Names local to a file (anonymous namespaces, statics) must therefore be
# unique within the target.
option(VARNOKE_UNITY "Compile each target's sources in batches (unity build)" ON)
set(VARNOKE_UNITY_BATCH 8 CACHE STRING "Source files in one batch of a unity build")
if(VARNOKE_UNITY)
  set(CMAKE_UNITY_BUILD ON)
  set(CMAKE_UNITY_BUILD_BATCH_SIZE ${VARNOKE_UNITY_BATCH})
endif()

# The X11 headers define names (Bool, None, Status, Font, BOOL...) that clash with the program's,
# so a file that includes them, directly or through the one header of ours that does, is compiled
# on its own. Called once the targets of the tree are made.
function(varnoke_unity_keep_x11_apart)
  if(NOT VARNOKE_UNITY)
    return()
  endif()
  set(folders ${PROJECT_SOURCE_DIR})
  while(folders)
    list(POP_FRONT folders folder)
    get_property(subfolders DIRECTORY ${folder} PROPERTY SUBDIRECTORIES)
    list(APPEND folders ${subfolders})
    get_property(targets DIRECTORY ${folder} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target IN LISTS targets)
      get_target_property(type ${target} TYPE)
      if(type STREQUAL "INTERFACE_LIBRARY" OR type STREQUAL "UTILITY")
        continue()
      endif()
      get_target_property(sources ${target} SOURCES)
      get_target_property(source_dir ${target} SOURCE_DIR)
      foreach(source IN LISTS sources)
        if(NOT source MATCHES "\\.cpp$")
          continue()
        endif()
        cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${source_dir})
        file(STRINGS ${source} x11 REGEX "^#include [<\"](X11/|platform/QuietXConnection\\.h)")
        if(x11)
          set_source_files_properties(${source} TARGET_DIRECTORY ${target} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
        endif()
      endforeach()
    endforeach()
  endwhile()
endfunction()
