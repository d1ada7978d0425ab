# One function per kind of target. Each sets visibility, the export macro,
# the output folder inside the bundle and the RPATH, so a library's own
# CMakeLists.txt is little more than its list of sources.

# vorn_add_library(NAME <target> EXPORT <PREFIX> [DEPENDS ...] SOURCES ...)
# Builds lib<target>.so into the bundle's MacOS folder. <PREFIX>_BUILD is
# defined while the library itself compiles; its <prefix>_global.h turns it
# into <PREFIX>_EXPORT.
function(vorn_add_library)
  cmake_parse_arguments(ARG "" "NAME;EXPORT" "DEPENDS;SOURCES" ${ARGN})
  add_library(${ARG_NAME} SHARED ${ARG_SOURCES})
  _vorn_setup_module(${ARG_NAME} "${ARG_EXPORT}" "${ARG_DEPENDS}" "${VORN_LIBRARY_DIR}" "$ORIGIN")
endfunction()

# vorn_add_addon(NAME <target> EXPORT <PREFIX> [DEPENDS ...] SOURCES ...)
# Add-ons are found at run time by searching the bundle, never linked.
function(vorn_add_addon)
  cmake_parse_arguments(ARG "" "NAME;EXPORT" "DEPENDS;SOURCES" ${ARGN})
  add_library(${ARG_NAME} MODULE ${ARG_SOURCES})
  set_target_properties(${ARG_NAME} PROPERTIES PREFIX "lib")
  _vorn_setup_module(${ARG_NAME} "${ARG_EXPORT}" "${ARG_DEPENDS}" "${VORN_ADDON_DIR}" "$ORIGIN/../MacOS")
endfunction()

function(_vorn_setup_module target export depends outdir rpath)
  target_include_directories(${target} PUBLIC "${CMAKE_SOURCE_DIR}" "${CMAKE_CURRENT_SOURCE_DIR}")
  if(export)
    target_compile_definitions(${target} PRIVATE ${export}_BUILD)
  endif()
  target_link_libraries(${target} PUBLIC ${depends})
  set_target_properties(${target} PROPERTIES
    LIBRARY_OUTPUT_DIRECTORY "${outdir}"
    BUILD_RPATH "${rpath}"
    INSTALL_RPATH "${rpath}"
    BUILD_WITH_INSTALL_RPATH ON)
endfunction()

# vorn_add_test(NAME <target> [DEPENDS ...] SOURCES ...)
# Every test runs with the offscreen platform and its own settings folder.
function(vorn_add_test)
  cmake_parse_arguments(ARG "" "NAME" "DEPENDS;SOURCES" ${ARGN})
  add_executable(${ARG_NAME} ${ARG_SOURCES})
  target_link_libraries(${ARG_NAME} PRIVATE vorn_test_support ${ARG_DEPENDS})
  set_target_properties(${ARG_NAME} PROPERTIES
    RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/tests/bin"
    BUILD_RPATH "${VORN_LIBRARY_DIR}")
  gtest_discover_tests(${ARG_NAME}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    # One variable only: test discovery splits a list-valued property at its
    # semicolons. The offscreen platform is set by the test main.
    PROPERTIES ENVIRONMENT "VORN_TEST_FIXTURES=${CMAKE_CURRENT_SOURCE_DIR}/fixtures"
               TIMEOUT 300)
endfunction()
