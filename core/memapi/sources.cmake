list(APPEND CONSOLE_SOURCES
  memapi/LookupTables.cpp
  memapi/TalvoIMemAPIQObject.h
  memapi/TalvoIMemAPIQObject.cpp)
