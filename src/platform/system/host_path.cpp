// Path mapping between the game's Windows paths and the host's, with the case-insensitive
// lookup of each component that Windows file systems give.
#include "platform/system/host_path.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <vector>

#include "platform/system/sjis.h"

namespace {

bool exists(const std::string& path) {
    struct stat info;
    // lstat doesn't follow links, so a symbolic link whose target is gone still counts as present.
    return lstat(path.c_str(), &info) == 0;
}

char lowerAscii(char c) {
    // Bytes of multi-byte UTF-8 characters pass through unchanged, so only A to Z match without
    // regard to case.
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// The first name (in byte order, for a stable choice) in `folder` equal to `name` but for case.
std::string findIgnoringCase(const std::string& folder, const std::string& name) {
    // An empty folder is the start of a relative path, hence the current directory.
    DIR* dir = opendir(folder.empty() ? "." : folder.c_str());
    if (dir == nullptr) {
        return std::string();
    }
    std::vector<std::string> found;
    while (dirent* entry = readdir(dir)) {
        if (host_path::equalIgnoringCase(entry->d_name, name)) {
            found.emplace_back(entry->d_name);
        }
    }
    closedir(dir);
    if (found.empty()) {
        return std::string();
    }
    return *std::min_element(found.begin(), found.end());
}

}  // namespace

namespace host_path {

bool equalIgnoringCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (lowerAscii(a[i]) != lowerAscii(b[i])) {
            return false;
        }
    }
    return true;
}

std::string fromAnsi(const char* ansiPath) {
    // Converting comes first: a Shift-JIS two-byte character may end in the backslash's byte,
    // which the replacement would otherwise turn into a slash.
    std::string path = sjisToUtf8(ansiPath != nullptr ? ansiPath : "");
    std::replace(path.begin(), path.end(), '\\', '/');
    return resolve(path);
}

std::string resolve(const std::string& path) {
    if (path.empty()) {
        return path;
    }
    std::string result = path[0] == '/' ? "/" : "";
    bool resolving = true;
    std::size_t start = 0;
    // A trailing slash leaves start equal to the size, giving one last empty component that is
    // skipped like those of doubled slashes.
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string::npos) {
            end = path.size();
        }
        std::string component = path.substr(start, end - start);
        start = end + 1;
        if (component.empty()) {
            continue;
        }
        // Kept from before the separator is added, so it stays empty for a relative path's first
        // component.
        std::string folder = result;
        if (!result.empty() && result.back() != '/') {
            result += '/';
        }
        std::string candidate = result + component;
        // An exact spelling wins over any other case. With only "data" on disk, "Data/new/A.txt"
        // becomes "data/new/A.txt": "new" isn't found, so the rest is kept as given.
        if (resolving && component != "." && component != ".." && !exists(candidate)) {
            std::string stored = findIgnoringCase(folder, component);
            if (stored.empty()) {
                resolving = false;  // nothing below a missing folder can exist
            } else {
                candidate = result + stored;
            }
        }
        result = candidate;
    }
    // The loop drops the trailing slash, so it is put back here, except where the result is
    // already the root.
    if (path.size() > 1 && path.back() == '/' && result.back() != '/') {
        result += '/';
    }
    return result;
}

std::string toAnsi(const std::string& hostPath) {
    // No Shift-JIS trail byte equals '/', so replacing after the conversion changes only
    // separators.
    std::string path = utf8ToSjis(hostPath);
    std::replace(path.begin(), path.end(), '/', '\\');
    return path;
}

}  // namespace host_path
