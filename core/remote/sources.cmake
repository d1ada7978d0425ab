# The control-surface remote control (switched off in this system).
list(APPEND CONSOLE_SOURCES
  remote/CRemoteCtrlMng.cpp
  remote/CRemoteCtrlMngDescription.cpp
  remote/CRemoteCtrlMngLcd.cpp
  remote/CRemoteCtrlMngParams.cpp
  remote/CRemoteCtrlMngStubs.cpp
  remote/CRemoteCtrlMngWindows.cpp
  remote/DescriptionErrors.cpp
  remote/MessageBox.cpp
  remote/RemoteLog.cpp)
