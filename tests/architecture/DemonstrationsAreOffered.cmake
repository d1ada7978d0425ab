# cmake -DROOT=<tree> -P DemonstrationsAreOffered.cmake
# Every scripts/demo-*.sh is a demonstration that the README offers with its
# folder argument, so any of them runs alone; the helpers the demonstrations
# share are named otherwise.
file(READ "${ROOT}/README.md" readme)
file(GLOB demos RELATIVE "${ROOT}" "${ROOT}/scripts/demo-*.sh")
if(NOT demos)
  message(FATAL_ERROR "no scripts/demo-*.sh in ${ROOT}")
endif()
set(unoffered "")
foreach(demo IN LISTS demos)
  string(FIND "${readme}" "`${demo} [folder]`" at)
  if(at EQUAL -1)
    list(APPEND unoffered "${demo}")
  endif()
endforeach()
if(unoffered)
  list(JOIN unoffered ", " unoffered)
  message(FATAL_ERROR "not a demonstration the README offers: ${unoffered}")
endif()
