# Voice memory, the preset voice store and the special parameter functions.
list(APPEND CONSOLE_SOURCES
  voicememory/CDizMem.cpp
  voicememory/CDizMemImage.cpp
  voicememory/CDizMemNames.cpp
  voicememory/CDizMemPreset.cpp
  voicememory/CSpecialPrmInfo.cpp)
