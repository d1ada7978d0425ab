# Device description readers and the editor memory model.
list(APPEND CONSOLE_SOURCES
  description/CAsgnStyle.cpp
  description/CBlkAdrs.cpp
  description/CDispStyle.cpp
  description/CDispTable.cpp
  description/CEditorBlk.cpp
  description/CEditorBlkReader.cpp
  description/CHdr.cpp
  description/CinitLink.cpp
  description/CIniFileJob.cpp
  description/CIniFileJobCache.cpp
  description/CIniEntryTable.h
  description/CMem.cpp
  description/CMidiFormat.cpp
  description/CParamArena.cpp
  description/CPlugInBoardBlk.cpp
  description/CStrArray.cpp
  description/RemoteCtrlMode.cpp
  description/TextNumber.cpp)
