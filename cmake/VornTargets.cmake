# One function per kind of target. Each refuses arguments it does not know,
# compiles with the Qt guards, and sets what its kind needs (export macro,
# alias, output folder inside the bundle, RPATH), so a library's own
# CMakeLists.txt is little more than its list of sources.
#
# vorn_add_library(NAME <target> EXPORT <PREFIX>
#                  [PUBLIC_DEPENDS ...] [DEPENDS ...] SOURCES ...)
# Builds lib<target>.so into the bundle's MacOS folder, with the alias
# Vorn::<name> (the target name without its vorn_zar21_ or vorn_ prefix).
# <PREFIX>_LIBRARY is defined while the library itself compiles, so its
# <prefix>_global.h makes <PREFIX>_EXPORT export the library's symbols there
# and import them everywhere else. PUBLIC_DEPENDS are the dependencies whose
# headers the library's public headers include; DEPENDS stay private. The
# library links with --no-undefined and may not depend on a higher layer
# (cmake/layers.txt).
#
# vorn_add_addon(...) takes the same arguments; add-ons are found at run time
# by searching the bundle, never linked.
#
# vorn_add_shared_sources(NAME <target> [PUBLIC_DEPENDS ...] [DEPENDS ...]
#                         SOURCES ...)
# Sources several add-ons compile: a static archive of position-independent,
# hidden-visibility objects with the alias Vorn::<name>. Each add-on (or test)
# that lists it in DEPENDS gets its own private copy of the objects it uses,
# so the copies in two loaded add-ons never collide.
#
# vorn_add_editor_addon(NAME <target> EXPORT <PREFIX> [PUBLIC_DEPENDS ...]
#                       [DEPENDS ...] FACTORY <file> SOURCES ...)
# An add-on with editor windows, in its own folder addons/<short>/: every
# source but the factory becomes the shared sources vorn_addons_<short>
# (alias Vorn::addons_<short>), which tests and benchmarks link as well, and
# the factory alone the add-on <target> (vorn_add_addon) linked to them.
# PUBLIC_DEPENDS and DEPENDS are those of the shared sources.
#
# vorn_add_program(NAME <target> [DEPENDS ...] SOURCES ...)
# A program of the system, built into the bundle's MacOS folder beside the
# libraries it loads (RPATH $ORIGIN), held to the layers like a library.
#
# vorn_add_test(NAME <target> [DEPENDS ...] SOURCES ...)
# vorn_add_bench(NAME <target> [DEPENDS ...] SOURCES ...)
# vorn_add_fuzzer(NAME <target> [DEPENDS ...] SOURCES ...)

file(STRINGS "${CMAKE_CURRENT_LIST_DIR}/layers.txt" VORN_LAYERS REGEX "^[a-z]")

# Stops the configure when a call has words the function does not know or
# lacks a required keyword. A misspelt keyword after a list keyword lands in
# that list, so upper-case words inside lists count as unknown too.
function(_vorn_check_arguments function required)
  set(unknown ${ARG_UNPARSED_ARGUMENTS})
  foreach(keyword IN ITEMS PUBLIC_DEPENDS DEPENDS SOURCES)
    foreach(word IN LISTS ARG_${keyword})
      if(word MATCHES "^[A-Z][A-Z_]+$")
        list(APPEND unknown ${word})
      endif()
    endforeach()
  endforeach()
  set(missing "")
  foreach(keyword IN LISTS required)
    if(NOT ARG_${keyword})
      list(APPEND missing ${keyword})
    endif()
  endforeach()
  if(NOT unknown AND NOT missing)
    return()
  endif()
  set(target "${ARG_NAME}")
  if(NOT target)
    set(target "<no NAME>")
  endif()
  # Indented lines keep CMake from wrapping the words apart.
  set(text "${function}(${target}) refused:")
  if(unknown)
    list(JOIN unknown " " unknown)
    string(APPEND text "\n  unknown arguments: ${unknown}")
  endif()
  if(missing)
    list(JOIN missing " " missing)
    string(APPEND text "\n  missing: ${missing}")
  endif()
  message(FATAL_ERROR "${text}")
endfunction()

# Index of the layer a source folder belongs to, -1 outside the layers. The
# longest layer path that holds the folder wins (core/control over core).
function(_vorn_layer_of folder out)
  file(RELATIVE_PATH relative "${CMAKE_SOURCE_DIR}" "${folder}")
  set(index -1)
  set(longest 0)
  foreach(layer IN LISTS VORN_LAYERS)
    string(LENGTH "${layer}" length)
    if((relative STREQUAL layer OR relative MATCHES "^${layer}/") AND length GREATER longest)
      list(FIND VORN_LAYERS "${layer}" index)
      set(longest ${length})
    endif()
  endforeach()
  set(${out} ${index} PARENT_SCOPE)
endfunction()

# Runs once every target exists, since a higher layer is defined later.
function(_vorn_refuse_upward_dependencies target)
  get_target_property(folder ${target} SOURCE_DIR)
  _vorn_layer_of("${folder}" own)
  if(own LESS 0)
    return()
  endif()
  get_target_property(dependencies ${target} LINK_LIBRARIES)
  foreach(dependency IN LISTS dependencies)
    if(NOT TARGET ${dependency})
      continue()
    endif()
    get_target_property(real ${dependency} ALIASED_TARGET)
    if(NOT real)
      set(real ${dependency})
    endif()
    get_target_property(imported ${real} IMPORTED)
    if(imported)
      continue()
    endif()
    get_target_property(folder ${real} SOURCE_DIR)
    _vorn_layer_of("${folder}" theirs)
    if(theirs GREATER own)
      message(FATAL_ERROR "${target} may not depend on ${dependency}: it belongs to a higher layer")
    endif()
  endforeach()
endfunction()

# Latin-1 and UTF-8 mix-ups and Qt's foreach copies fail the build.
function(_vorn_add_qt_guards target)
  target_compile_definitions(${target} PRIVATE QT_NO_CAST_TO_ASCII QT_RESTRICTED_CAST_FROM_ASCII QT_NO_FOREACH)
endfunction()

# The Qt and standard headers that nearly every source includes are parsed
# once for the product and once for the tests (with GoogleTest), and the
# targets of each kind reuse the result. The compiler takes a precompiled
# header only where the macros it was made with are defined alike, Qt's
# module macros among them: so the product's is reused by the targets that see
# Qt Widgets, and QtTest's headers, which read a per-folder macro, stay out.
# -Winvalid-pch names any refusal.
set(VORN_PCH_HEADERS
  <QApplication> <QByteArray> <QComboBox> <QCoreApplication> <QDataStream> <QDialog> <QDir> <QFile> <QHash>
  <QLabel> <QList> <QLoggingCategory> <QMutex> <QObject> <QPainter> <QPixmap> <QPointer> <QPushButton> <QString>
  <QStringList> <QTimer> <QUuid> <QWidget>
  <algorithm> <array> <atomic> <cstdint> <cstring> <functional> <map> <memory> <optional> <utility> <vector>)

# vorn_pch_product and vorn_pch_tests: object libraries that only carry a
# precompiled header.
function(_vorn_add_pch_holder name)
  set(source "${CMAKE_BINARY_DIR}/${name}.cpp")
  file(CONFIGURE OUTPUT "${source}" CONTENT "// Carries a precompiled header.\n")
  add_library(${name} OBJECT "${source}")
  _vorn_add_qt_guards(${name})
  target_link_libraries(${name} PRIVATE ${ARGN})
  target_precompile_headers(${name} PRIVATE ${VORN_PCH_HEADERS})
endfunction()
_vorn_add_pch_holder(vorn_pch_product Qt6::Widgets)

# Whether the target's compile sees Qt Widgets, through its own links or the
# public links of what it links.
function(_vorn_sees_widgets target out)
  get_target_property(links ${target} LINK_LIBRARIES)
  set(seen "")
  while(links)
    list(POP_FRONT links link)
    if(link STREQUAL "Qt6::Widgets")
      set(${out} TRUE PARENT_SCOPE)
      return()
    endif()
    if(NOT TARGET ${link} OR link IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${link})
    get_target_property(real ${link} ALIASED_TARGET)
    if(real)
      set(link ${real})
    endif()
    get_target_property(more ${link} INTERFACE_LINK_LIBRARIES)
    if(more)
      list(FILTER more EXCLUDE REGEX "^\\$<LINK_ONLY:")
      list(APPEND links ${more})
    endif()
  endwhile()
  set(${out} FALSE PARENT_SCOPE)
endfunction()

# Runs once every target exists, since a library's links are complete then.
function(_vorn_reuse_product_pch target)
  _vorn_sees_widgets(${target} sees)
  if(sees)
    target_precompile_headers(${target} REUSE_FROM vorn_pch_product)
  endif()
endfunction()

function(_vorn_use_product_pch target)
  cmake_language(EVAL CODE
    "cmake_language(DEFER DIRECTORY [[${CMAKE_SOURCE_DIR}]] CALL _vorn_reuse_product_pch [[${target}]])")
endfunction()

function(_vorn_setup_module target outdir rpath)
  string(REGEX REPLACE "^vorn_(zar21_)?" "" alias "${target}")
  add_library(Vorn::${alias} ALIAS ${target})
  # A deferred call reads its variables late: pass the name already expanded.
  cmake_language(EVAL CODE
    "cmake_language(DEFER DIRECTORY [[${CMAKE_SOURCE_DIR}]] CALL _vorn_refuse_upward_dependencies [[${target}]])")
  # Every include is written from the source root.
  target_include_directories(${target} PUBLIC "${CMAKE_SOURCE_DIR}")
  target_compile_definitions(${target} PRIVATE ${ARG_EXPORT}_LIBRARY)
  _vorn_add_qt_guards(${target})
  _vorn_use_product_pch(${target})
  # A missing symbol fails the link, not the user loading the library.
  target_link_options(${target} PRIVATE "LINKER:--no-undefined")
  target_link_libraries(${target} PUBLIC ${ARG_PUBLIC_DEPENDS} PRIVATE ${ARG_DEPENDS})
  set_target_properties(${target} PROPERTIES
    LIBRARY_OUTPUT_DIRECTORY "${outdir}"
    BUILD_RPATH "${rpath}"
    INSTALL_RPATH "${rpath}"
    BUILD_WITH_INSTALL_RPATH ON)
endfunction()

function(vorn_add_library)
  cmake_parse_arguments(ARG "" "NAME;EXPORT" "PUBLIC_DEPENDS;DEPENDS;SOURCES" ${ARGN})
  _vorn_check_arguments(vorn_add_library "NAME;EXPORT;SOURCES")
  add_library(${ARG_NAME} SHARED ${ARG_SOURCES})
  _vorn_setup_module(${ARG_NAME} "${VORN_LIBRARY_DIR}" "$ORIGIN")
endfunction()

function(vorn_add_addon)
  cmake_parse_arguments(ARG "" "NAME;EXPORT" "PUBLIC_DEPENDS;DEPENDS;SOURCES" ${ARGN})
  _vorn_check_arguments(vorn_add_addon "NAME;EXPORT;SOURCES")
  add_library(${ARG_NAME} MODULE ${ARG_SOURCES})
  set_target_properties(${ARG_NAME} PROPERTIES PREFIX "lib")
  _vorn_setup_module(${ARG_NAME} "${VORN_ADDON_DIR}" "$ORIGIN/../MacOS")
endfunction()

function(vorn_add_shared_sources)
  cmake_parse_arguments(ARG "" "NAME" "PUBLIC_DEPENDS;DEPENDS;SOURCES" ${ARGN})
  _vorn_check_arguments(vorn_add_shared_sources "NAME;SOURCES")
  add_library(${ARG_NAME} STATIC ${ARG_SOURCES})
  string(REGEX REPLACE "^vorn_(zar21_)?" "" alias "${ARG_NAME}")
  add_library(Vorn::${alias} ALIAS ${ARG_NAME})
  cmake_language(EVAL CODE
    "cmake_language(DEFER DIRECTORY [[${CMAKE_SOURCE_DIR}]] CALL _vorn_refuse_upward_dependencies [[${ARG_NAME}]])")
  target_include_directories(${ARG_NAME} PUBLIC "${CMAKE_SOURCE_DIR}")
  _vorn_add_qt_guards(${ARG_NAME})
  _vorn_use_product_pch(${ARG_NAME})
  target_link_libraries(${ARG_NAME} PUBLIC ${ARG_PUBLIC_DEPENDS} PRIVATE ${ARG_DEPENDS})
  set_target_properties(${ARG_NAME} PROPERTIES POSITION_INDEPENDENT_CODE ON)
endfunction()

function(vorn_add_editor_addon)
  cmake_parse_arguments(ARG "" "NAME;EXPORT;FACTORY" "PUBLIC_DEPENDS;DEPENDS;SOURCES" ${ARGN})
  _vorn_check_arguments(vorn_add_editor_addon "NAME;EXPORT;FACTORY;SOURCES")
  get_filename_component(short "${CMAKE_CURRENT_SOURCE_DIR}" NAME)
  vorn_add_shared_sources(NAME vorn_addons_${short}
    PUBLIC_DEPENDS ${ARG_PUBLIC_DEPENDS}
    DEPENDS ${ARG_DEPENDS}
    SOURCES ${ARG_SOURCES})
  vorn_add_addon(NAME ${ARG_NAME} EXPORT ${ARG_EXPORT}
    DEPENDS vorn_addons_${short}
    SOURCES ${ARG_FACTORY})
endfunction()

function(vorn_add_program)
  cmake_parse_arguments(ARG "" "NAME" "DEPENDS;SOURCES" ${ARGN})
  _vorn_check_arguments(vorn_add_program "NAME;SOURCES")
  add_executable(${ARG_NAME} ${ARG_SOURCES})
  _vorn_add_qt_guards(${ARG_NAME})
  _vorn_use_product_pch(${ARG_NAME})
  target_link_libraries(${ARG_NAME} PRIVATE ${ARG_DEPENDS})
  set_target_properties(${ARG_NAME} PROPERTIES
    RUNTIME_OUTPUT_DIRECTORY "${VORN_LIBRARY_DIR}"
    BUILD_RPATH "$ORIGIN"
    INSTALL_RPATH "$ORIGIN"
    BUILD_WITH_INSTALL_RPATH ON)
  cmake_language(EVAL CODE
    "cmake_language(DEFER DIRECTORY [[${CMAKE_SOURCE_DIR}]] CALL _vorn_refuse_upward_dependencies [[${ARG_NAME}]])")
endfunction()

# Every test runs with the offscreen platform and its own settings folder.
function(vorn_add_test)
  cmake_parse_arguments(ARG "" "NAME" "DEPENDS;SOURCES" ${ARGN})
  _vorn_check_arguments(vorn_add_test "NAME;SOURCES")
  add_executable(${ARG_NAME} ${ARG_SOURCES})
  _vorn_add_qt_guards(${ARG_NAME})
  target_precompile_headers(${ARG_NAME} REUSE_FROM vorn_pch_tests)
  target_link_libraries(${ARG_NAME} PRIVATE vorn_test_support ${ARG_DEPENDS})
  set_target_properties(${ARG_NAME} PROPERTIES
    RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/tests/bin"
    BUILD_RPATH "${VORN_LIBRARY_DIR}")
  gtest_discover_tests(${ARG_NAME}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    # One variable only: test discovery splits a list-valued property at its
    # semicolons. The offscreen platform is set by the test main. The limit
    # only ends a hang: a host demonstration that takes 85 s on an idle
    # machine took 210 s under a parallel build and sixteen tests at once.
    PROPERTIES ENVIRONMENT "VORN_TEST_FIXTURES=${CMAKE_CURRENT_SOURCE_DIR}/fixtures"
               TIMEOUT 900)
endfunction()

# Benchmarks are Release programs of their own, never part of the test run.
function(vorn_add_bench)
  cmake_parse_arguments(ARG "" "NAME" "DEPENDS;SOURCES" ${ARGN})
  _vorn_check_arguments(vorn_add_bench "NAME;SOURCES")
  add_executable(${ARG_NAME} ${ARG_SOURCES})
  _vorn_add_qt_guards(${ARG_NAME})
  target_link_libraries(${ARG_NAME} PRIVATE benchmark::benchmark ${ARG_DEPENDS})
  set_target_properties(${ARG_NAME} PROPERTIES
    RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/bench/bin"
    BUILD_RPATH "${VORN_LIBRARY_DIR}")
endfunction()

# A libFuzzer program; the sanitizers make a fault a finding. VORN_FUZZ builds
# the libraries it links with the same sanitizers and with coverage.
function(vorn_add_fuzzer)
  cmake_parse_arguments(ARG "" "NAME" "DEPENDS;SOURCES" ${ARGN})
  _vorn_check_arguments(vorn_add_fuzzer "NAME;SOURCES")
  add_executable(${ARG_NAME} ${ARG_SOURCES})
  _vorn_add_qt_guards(${ARG_NAME})
  target_compile_options(${ARG_NAME} PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_options(${ARG_NAME} PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_libraries(${ARG_NAME} PRIVATE ${ARG_DEPENDS})
  set_target_properties(${ARG_NAME} PROPERTIES
    RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/fuzz/bin"
    BUILD_RPATH "${VORN_LIBRARY_DIR};${VORN_SANITIZER_RUNTIME_DIR}")
endfunction()
