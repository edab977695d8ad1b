// Windows paths of the game (Shift-JIS, backslashes) to paths of the host file system (UTF-8,
// slashes) and back; platform-internal.
#pragma once

#include <string>

namespace host_path {

// The host path of `ansiPath`; each component that does not exist under its exact name is
// replaced by an existing entry of the same name in another case, as Windows would find it.
std::string fromAnsi(const char* ansiPath);

// The same resolution for a host path (UTF-8, slashes).
std::string resolve(const std::string& hostPath);

// A host path as the game sees paths: Shift-JIS with backslashes.
std::string toAnsi(const std::string& hostPath);

// ASCII letters compared without case; other bytes exactly.
bool equalIgnoringCase(const std::string& a, const std::string& b);

}  // namespace host_path
