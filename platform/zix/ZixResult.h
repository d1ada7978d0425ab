#pragma once

#include <cstdint>

// 32-bit COM-style result codes; negative means failure.
using HRESULT = int32_t;
using ULONG = uint32_t;
using LPVOID = void*;

constexpr HRESULT S_OK = 0;
constexpr HRESULT S_FALSE = 1; // success with a reservation
constexpr HRESULT E_NOTIMPL = static_cast<HRESULT>(0x80000001u);
constexpr HRESULT E_OUTOFMEMORY = static_cast<HRESULT>(0x80000002u);
constexpr HRESULT E_INVALIDARG = static_cast<HRESULT>(0x80000003u);
constexpr HRESULT E_NOINTERFACE = static_cast<HRESULT>(0x80000004u);
constexpr HRESULT E_ABORT = static_cast<HRESULT>(0x80000007u);
constexpr HRESULT E_FAIL = static_cast<HRESULT>(0x80000008u);
constexpr HRESULT E_UNEXPECTED = static_cast<HRESULT>(0x8000FFFFu);
constexpr HRESULT ERROR_TIMEOUT = 1460;   // reported to the host's progress handler
constexpr HRESULT ERROR_CANCELLED = 1223; // counts as cancelled, like E_ABORT

constexpr bool SUCCEEDED(HRESULT hr)
{
    return hr >= 0;
}
constexpr bool FAILED(HRESULT hr)
{
    return hr < 0;
}
