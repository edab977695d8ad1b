// Scripted failures of named platform calls.
#include "platform/common/test_hooks.h"

#include <map>

#include "platform/common/hook_point.h"

namespace platform_hooks {
namespace {

struct ScriptedFailure {
    std::int64_t result;
    int remaining;  // -1: until cleared
};

std::map<std::string, ScriptedFailure>& failures() {
    static std::map<std::string, ScriptedFailure> table;
    return table;
}

}  // namespace

void failCall(const std::string& call, std::int64_t result, int count) {
    failures()[call] = ScriptedFailure{result, count};
}

void clearFailures() {
    failures().clear();
}

bool shouldFail(const char* call, std::int64_t* result) {
    auto& table = failures();
    if (table.empty()) {
        return false;
    }
    auto it = table.find(call);
    if (it == table.end() || it->second.remaining == 0) {
        return false;
    }
    if (result != nullptr) {
        *result = it->second.result;
    }
    if (it->second.remaining > 0) {
        --it->second.remaining;
    }
    return true;
}

}  // namespace platform_hooks

namespace {

// Every platform call checks the scripted failures from the start of the tests on.
struct Installer {
    Installer() { hook_points::failureCheck = platform_hooks::shouldFail; }
} installer;

}  // namespace
