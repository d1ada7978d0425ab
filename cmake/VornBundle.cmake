# The build lays out the installed tree, so code and tests find their files
# exactly as the installed system does.
set(VORN_BUNDLE_NAME "VORN_VCEzixeditor.bundle")
set(VORN_BUNDLE_IDENTIFIER "com.veldra.VORN_VCEzixeditor")
set(VORN_BUNDLE_DIR "${CMAKE_BINARY_DIR}/bundle/${VORN_BUNDLE_NAME}")
set(VORN_CONTENTS_DIR "${VORN_BUNDLE_DIR}/Contents")
set(VORN_LIBRARY_DIR "${VORN_CONTENTS_DIR}/MacOS")
set(VORN_ADDON_DIR "${VORN_CONTENTS_DIR}/PlugIns")
set(VORN_RESOURCES_DIR "${VORN_CONTENTS_DIR}/Resources")
set(VORN_DESCRIPTION_DIR "${VORN_CONTENTS_DIR}/QNEDITOR/TALVO-VORN")

file(MAKE_DIRECTORY "${VORN_LIBRARY_DIR}" "${VORN_ADDON_DIR}" "${VORN_RESOURCES_DIR}" "${VORN_DESCRIPTION_DIR}")
configure_file("${CMAKE_CURRENT_LIST_DIR}/Info.plist.in" "${VORN_CONTENTS_DIR}/Info.plist" @ONLY)

# Every target that builds into the bundle, from the folder down.
function(vorn_bundle_targets folder out)
  set(found "")
  get_property(targets DIRECTORY "${folder}" PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "EXECUTABLE")
      get_target_property(output ${target} RUNTIME_OUTPUT_DIRECTORY)
    elseif(type MATCHES "^(SHARED|MODULE)_LIBRARY$")
      get_target_property(output ${target} LIBRARY_OUTPUT_DIRECTORY)
    else()
      continue()
    endif()
    if(output MATCHES "^${VORN_CONTENTS_DIR}")
      list(APPEND found ${target})
    endif()
  endforeach()
  get_property(subfolders DIRECTORY "${folder}" PROPERTY SUBDIRECTORIES)
  foreach(subfolder IN LISTS subfolders)
    vorn_bundle_targets("${subfolder}" more)
    list(APPEND found ${more})
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# vorn_bundle builds the bundle and nothing else, so a tree with the test
# suite switched on (for the demonstrations) starts the host as quickly as
# one without. Made once every target exists.
function(_vorn_add_bundle_target)
  vorn_bundle_targets("${CMAKE_SOURCE_DIR}" targets)
  # Files made by the build for the bundle, such as the manual.
  get_property(files GLOBAL PROPERTY VORN_BUNDLE_FILE_TARGETS)
  add_custom_target(vorn_bundle)
  add_dependencies(vorn_bundle ${targets} ${files})
endfunction()
cmake_language(DEFER DIRECTORY "${CMAKE_SOURCE_DIR}" CALL _vorn_add_bundle_target)
