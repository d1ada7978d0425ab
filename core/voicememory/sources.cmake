# Voice memory, the preset voice store, the special parameter functions, the
# voice banks, the voice library image and the converter of older voice files.
list(APPEND CONSOLE_SOURCES
  voicememory/CDizMem.cpp
  voicememory/CDizMemImage.cpp
  voicememory/CDizMemNames.cpp
  voicememory/CDizMemPreset.cpp
  voicememory/CDizMemReader.cpp
  voicememory/CKBXToVXRConverter.cpp
  voicememory/CKBXToVXRConverterVoiceConv.cpp
  voicememory/CLibFileVSFC.cpp
  voicememory/CLibraryFile.cpp
  voicememory/CLibraryPlaces.cpp
  voicememory/CSpecialPrmInfo.cpp
  voicememory/CTalvoFileConverter.cpp
  voicememory/CVoiceBanks.cpp
  voicememory/CVoiceValueRanges.cpp
  voicememory/CWaitCursor.cpp
  voicememory/KbxConversionTables.cpp)
