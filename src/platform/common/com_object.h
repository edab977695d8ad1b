// Platform-internal pieces shared by our COM-style objects: reference counting, interface
// identifier comparison and the scripted-failure check every call makes first.
#pragma once

#include <cstdint>
#include <cstring>

#include "platform/common/hook_point.h"
#include "platform/common/win_types.h"

namespace com_object {

inline bool sameGuid(const GUID& a, const GUID& b) {
    return std::memcmp(&a, &b, sizeof(GUID)) == 0;
}

// True, with the scripted result in `result`, when a test has made `call` fail now.
inline bool failNow(const char* call, HRESULT* result) {
    std::int64_t scripted = 0;
    if (!hook_points::shouldFail(call, &scripted)) {
        return false;
    }
    *result = static_cast<HRESULT>(scripted);
    return true;
}

// Implements an interface's AddRef and Release: born with one reference, deleted with its last.
template <class Interface>
class RefCounted : public Interface {
  public:
    ULONG AddRef() override { return ++references; }
    ULONG Release() override {
        ULONG left = --references;
        if (left == 0) {
            delete this;
        }
        return left;
    }

  protected:
    ~RefCounted() override = default;

  private:
    ULONG references = 1;
};

}  // namespace com_object
