# Parameter control hub: the hub, message forming, bulk lists, copy descriptions.
list(APPEND CONSOLE_SOURCES
  control/CBulk.cpp
  control/CBulkLists.cpp
  control/CBulkReceiver.cpp
  control/CBulkSender.cpp
  control/CCopyBlkInfo.cpp
  control/CCopyPrmInfo.cpp
  control/CEditorChangeQueue.cpp
  control/CMidiCtrl.cpp
  control/CParamOutput.cpp
  control/CPrmCtrl.cpp
  control/CPrmCtrlBoards.cpp
  control/CPrmCtrlPartStatus.cpp
  control/CPrmCtrlTriggers.cpp
  control/CPrmCtrlVoices.cpp
  control/CSynthMemory.cpp
  control/CSynthMemoryBanks.cpp
  control/CSynthMemoryBulk.cpp
  control/CSynthMemoryCache.cpp
  control/CSynthMemoryFiles.cpp
  control/CSynthMemoryTexts.cpp
  control/CSynthMemoryVoices.cpp
  control/RecallFeatures.cpp
  control/RecallLogic.cpp)
