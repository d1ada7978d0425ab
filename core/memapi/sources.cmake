list(APPEND CONSOLE_SOURCES memapi/LookupTables.cpp)
