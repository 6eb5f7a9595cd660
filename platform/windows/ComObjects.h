#pragma once
// COM for the shell objects the backend uses: initialised for as long as a call needs it, and
// interface pointers released when they go out of scope.
#include <objbase.h>

namespace platform::win {

// COM for this thread for the scope's life; a thread that already has it keeps its own.
class ComScope {
public:
    ComScope() : initialized_(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) {}
    ~ComScope() {
        if (initialized_)
            CoUninitialize();
    }
    ComScope(const ComScope&) = delete;
    ComScope& operator=(const ComScope&) = delete;

private:
    bool initialized_;
};

template <typename T> struct Released {
    T* p = nullptr;
    Released() = default;
    Released(const Released&) = delete;
    Released& operator=(const Released&) = delete;
    ~Released() {
        if (p)
            p->Release();
    }
};

} // namespace platform::win
