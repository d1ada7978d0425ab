# The control-surface remote control (inactive in this system).
list(APPEND CONSOLE_SOURCES remote/CRemoteCtrlMng.cpp)
