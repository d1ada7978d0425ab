list(APPEND CONSOLE_SOURCES
  memapi/LookupTables.cpp
  memapi/LookupUtility.cpp
  memapi/TalvoIMemAPI.cpp
  memapi/TalvoIMemAPIAddresses.cpp
  memapi/TalvoIMemAPIParams.cpp
  memapi/TalvoIMemAPIPorts.cpp
<<<<<<< HEAD
  memapi/TalvoIMemAPIRecall.cpp
=======
  memapi/TalvoIMemAPIStateStream.cpp
>>>>>>> host
  memapi/TalvoMemAPIFactory.cpp
  memapi/TalvoMemAPITask.cpp
  memapi/NativeParamsHelper.cpp
  memapi/TalvoIMemAPIQObject.h
  memapi/TalvoIMemAPIQObject.cpp
  memapi/TalvoIMemAPIQObjectBoards.cpp
  memapi/TalvoIMemAPIQObjectBulk.cpp
  memapi/TalvoIMemAPIQObjectCompare.cpp
  memapi/TalvoIMemAPIQObjectFiles.cpp
  memapi/TalvoIMemAPIQObjectTransfers.cpp
  memapi/TalvoIMemAPIQObjectVoices.cpp)
