# The control-surface remote control (switched off in this system).
list(APPEND CONSOLE_SOURCES
  remote/CRemoteCtrlMng.cpp
  remote/CRemoteCtrlMngDescription.cpp
  remote/CRemoteCtrlMngEncoders.cpp
  remote/CRemoteCtrlMngFaders.cpp
  remote/CRemoteCtrlMngKeys.cpp
  remote/CRemoteCtrlMngLcd.cpp
  remote/CRemoteCtrlMngPages.cpp
  remote/CRemoteCtrlMngParams.cpp
  remote/CRemoteCtrlMngShownValue.cpp
  remote/CRemoteCtrlMngWindows.cpp
  remote/DescriptionErrors.cpp
  remote/MessageBox.cpp)
