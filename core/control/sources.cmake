# Parameter control hub: copy descriptions.
list(APPEND CONSOLE_SOURCES
  control/CCopyBlkInfo.cpp
  control/CCopyPrmInfo.cpp
  control/ControlLog.cpp)
