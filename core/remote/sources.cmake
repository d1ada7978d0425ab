# The control-surface remote control (switched off in this system).
list(APPEND CONSOLE_SOURCES
  remote/CRemoteCtrlMng.cpp
  remote/CRemoteDescription.cpp
  remote/CRemoteEncoders.cpp
  remote/CRemoteFaders.cpp
  remote/CRemoteKeys.cpp
  remote/CRemoteLcd.cpp
  remote/CRemotePages.cpp
  remote/CRemoteParams.cpp
  remote/CRemoteShownValue.cpp
  remote/CRemoteWindows.cpp
  remote/DescriptionErrors.cpp
  remote/MessageBox.cpp)
