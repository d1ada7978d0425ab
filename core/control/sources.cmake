# Parameter control hub: bulk lists, copy descriptions.
list(APPEND CONSOLE_SOURCES
  control/CBulk.cpp
  control/CCopyBlkInfo.cpp
  control/CCopyPrmInfo.cpp
  control/ControlLog.cpp)
