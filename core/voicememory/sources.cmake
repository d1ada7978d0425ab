# Voice memory, the preset voice store, the special parameter functions and
# the voice banks and the voice library image.
list(APPEND CONSOLE_SOURCES
  voicememory/CDizMem.cpp
  voicememory/CDizMemImage.cpp
  voicememory/CDizMemNames.cpp
  voicememory/CDizMemPreset.cpp
  voicememory/CLibraryFile.cpp
  voicememory/CSpecialPrmInfo.cpp
  voicememory/CVoiceBanks.cpp)
