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
