# Voice memory: categories, voice images and the preset voice store.
list(APPEND CONSOLE_SOURCES
  voicememory/CDizMem.cpp
  voicememory/CDizMemImage.cpp
  voicememory/CDizMemPreset.cpp)
