# Each library shows the code that links it only its own headers. Sources include headers by
# their path from the top of the tree ("runtime/picture/decode_picture.h"); so that these
# paths keep working without the whole tree on the include path, every library gets a folder
# of its own in the build tree holding links to just the folders (or files) it owns:
#   plakora_expose_headers(plakora_runtime runtime)
# gives build/<preset>/include/plakora_runtime/runtime -> <source>/runtime.
function(plakora_expose_headers target)
  set(root "${PROJECT_BINARY_DIR}/include/${target}")
  foreach(path IN LISTS ARGN)
    cmake_path(GET path PARENT_PATH parent)
    file(MAKE_DIRECTORY "${root}/${parent}")
    file(CREATE_LINK "${PROJECT_SOURCE_DIR}/${path}" "${root}/${path}" SYMBOLIC)
  endforeach()
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${target} INTERFACE "${root}")
  else()
    target_include_directories(${target} PUBLIC "${root}")
  endif()
endfunction()
