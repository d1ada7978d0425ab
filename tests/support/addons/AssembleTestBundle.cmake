# cmake -DSOURCE=<bundle> -DFOLDER=<folder> -DTEST_ADDON=<file> -DNO_FACTORY=<file>
#       -DNULL_FACTORY=<file> -DSTAMP=<file> -P AssembleTestBundle.cmake
# Lays FOLDER/<bundle name> as a copy of the bundle, adds the test add-on and
# the discovery fixtures to its PlugIns folder, and a library outside the
# bundle that a link inside points to.
set(mode OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
file(REMOVE_RECURSE "${FOLDER}")
file(MAKE_DIRECTORY "${FOLDER}/outside")
# Modes are set, not inherited: a group-writable add-on is refused by discovery.
file(COPY "${SOURCE}" DESTINATION "${FOLDER}" FILE_PERMISSIONS ${mode} DIRECTORY_PERMISSIONS ${mode})
get_filename_component(bundle "${SOURCE}" NAME)
set(plugins "${FOLDER}/${bundle}/Contents/PlugIns")

function(place file name)
  file(COPY_FILE "${file}" "${name}")
  file(CHMOD "${name}" PERMISSIONS ${mode} ${ARGN})
endfunction()

place("${TEST_ADDON}" "${plugins}/libvorn_test_addon.so")
place("${NO_FACTORY}" "${plugins}/libvorn_test_nofactory.so")
place("${NULL_FACTORY}" "${plugins}/libvorn_test_nullfactory.so")
# The suffix is compared without case, and only at the end of the name.
place("${NULL_FACTORY}" "${plugins}/libx.SO")
place("${NULL_FACTORY}" "${plugins}/x.so.bak")
# Working add-ons that discovery must refuse: group-writable, and reached
# through a link that leads outside the bundle.
place("${TEST_ADDON}" "${plugins}/libvorn_test_groupwritable.so" GROUP_WRITE)
place("${TEST_ADDON}" "${FOLDER}/outside/libvorn_test_outside.so")
file(CREATE_LINK "${FOLDER}/outside/libvorn_test_outside.so" "${plugins}/libvorn_test_outside.so" SYMBOLIC)
file(TOUCH "${STAMP}")
