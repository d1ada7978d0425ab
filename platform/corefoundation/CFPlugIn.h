#pragma once

#include "platform/corefoundation/CFUUID.h"

// A factory creates an instance of the type it is asked for, or answers null.
// The instance is a COM-style object (IUnknown*).
using CFPlugInFactoryFunction = void* (*)(CFAllocatorRef allocator, CFUUIDRef typeUUID);

// Factories are found by their identifier; whoever loads a plug-in library
// registers its factory functions here.
COREFOUNDATION_EXPORT Boolean CFPlugInRegisterFactoryFunction(CFUUIDRef factoryUUID, CFPlugInFactoryFunction function);
COREFOUNDATION_EXPORT Boolean CFPlugInUnregisterFactory(CFUUIDRef factoryUUID);

// Null when no factory has that identifier or the factory refuses the type.
COREFOUNDATION_EXPORT void* CFPlugInInstanceCreate(CFAllocatorRef allocator, CFUUIDRef factoryUUID, CFUUIDRef typeUUID);

// Every live instance is counted against its factory, so the loader knows
// when a plug-in library is no longer in use.
COREFOUNDATION_EXPORT void CFPlugInAddInstanceForFactory(CFUUIDRef factoryUUID);
COREFOUNDATION_EXPORT void CFPlugInRemoveInstanceForFactory(CFUUIDRef factoryUUID);
COREFOUNDATION_EXPORT CFIndex CFPlugInGetInstanceCountForFactory(CFUUIDRef factoryUUID);
