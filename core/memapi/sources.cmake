list(APPEND CONSOLE_SOURCES
  memapi/LookupTables.cpp
  memapi/LookupUtility.cpp
  memapi/TalvoIMemAPI.cpp
  memapi/TalvoIMemAPIAddresses.cpp
  memapi/TalvoIMemAPIParams.cpp
  memapi/TalvoIMemAPIPorts.cpp
  memapi/TalvoMemAPIFactory.cpp
  memapi/TalvoMemAPITask.cpp
  memapi/TalvoIMemAPIQObject.h
  memapi/TalvoIMemAPIQObject.cpp)
