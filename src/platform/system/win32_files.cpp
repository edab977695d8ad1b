// The kernel32 file calls on POSIX descriptors: opening with Windows' dispositions, bounded
// reads and writes, flushing, atomic renames, the final path behind links, and the FindFirstFileA
// family over folders.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include "platform/common/hook_point.h"
#include "platform/common/unsupported.h"
#include "platform/system/host_path.h"
#include "platform/system/sjis.h"
#include "platform/win32/win32.h"
#include "platform/win32/win32_internal.h"

namespace {

// Tag stored in every handle object, by which fileOf and searchOf tell the two kinds behind an
// untyped HANDLE apart.
enum class HandleKind : std::uint32_t { File = 0x46494C45, Search = 0x46494E44 };

// Owns its descriptor from CreateFileA until CloseHandle. `kind` has to stay the first member here
// and in SearchHandle, because it is read before the real type is known.
struct FileHandle {
    HandleKind kind = HandleKind::File;
    int descriptor = -1;
};

// A search is a finished snapshot: FindFirstFileA fills `results` completely, and `next` is the
// index of the entry FindNextFileA hands out next.
struct SearchHandle {
    HandleKind kind = HandleKind::Search;
    std::vector<WIN32_FIND_DATAA> results;
    std::size_t next = 0;
};

// True when the named call must fail now (a test scripted it).
bool scriptedFailure(const char* call) {
    // Noted before the failure is decided, so calls that are made to fail are reported as well.
    // Callers test this function first in their conditions, which reports calls with bad arguments
    // too.
    win32_internal::noteFileCall(call);
    std::int64_t ignored = 0;
    return hook_points::shouldFail(call, &ignored);
}

// Returns nullptr for a null or invalid handle and for a search handle, so callers need one test
// only. The pointer is read to get its tag, so a handle that was already closed must not be
// passed.
FileHandle* fileOf(HANDLE handle) {
    if (handle == nullptr || handle == INVALID_HANDLE_VALUE) {
        return nullptr;
    }
    auto* file = static_cast<FileHandle*>(handle);
    return file->kind == HandleKind::File ? file : nullptr;
}

SearchHandle* searchOf(HANDLE handle) {
    if (handle == nullptr || handle == INVALID_HANDLE_VALUE) {
        return nullptr;
    }
    auto* search = static_cast<SearchHandle*>(handle);
    return search->kind == HandleKind::Search ? search : nullptr;
}

// The host path of a file that may not exist yet: its folder resolved, and the name of an
// existing entry that differs only in case taken over.
std::string targetPath(const char* ansiPath) {
    return host_path::fromAnsi(ansiPath);
}

char lower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// Windows wildcards without case: '*' any run, '?' one character (or none before a dot or
// the end), and a trailing ".*" also matches names without a dot.
bool wildcardMatch(const char* pattern, const char* name) {
    if (*pattern == '\0') {
        return *name == '\0';
    }
    // Tries the rest of the pattern at every position of the name, the end included, so '*' can
    // also stand for nothing. For "*.dat" and "a.b.dat" the attempt at ".b.dat" fails and the one
    // at ".dat" succeeds.
    if (*pattern == '*') {
        if (std::strcmp(pattern, "*.*") == 0 || std::strcmp(pattern, "*") == 0) {
            return true;
        }
        for (const char* rest = name;; ++rest) {
            if (wildcardMatch(pattern + 1, rest)) {
                return true;
            }
            if (*rest == '\0') {
                return false;
            }
        }
    }
    // Reached when the name is used up and only ".*" is left: "save.*" thereby matches "save".
    if (*pattern == '.' && std::strcmp(pattern, ".*") == 0 && *name == '\0') {
        return true;
    }
    // At a dot or the end '?' consumes nothing, so "a?.txt" matches both "ab.txt" and "a.txt".
    if (*pattern == '?') {
        if (*name == '\0' || *name == '.') {
            return wildcardMatch(pattern + 1, name);
        }
        return wildcardMatch(pattern + 1, name + 1);
    }
    // The pattern is not at its end here, so a name that has ended compares unequal and the
    // recursion never steps past its terminator.
    return lower(*pattern) == lower(*name) && wildcardMatch(pattern + 1, name + 1);
}

// Unix time starts 11644473600 seconds after 1601. Second 0 gives 116444736000000000 ticks, split
// into high 0x019DB1DE and low 0xD53E8000.
FILETIME fileTimeOf(time_t seconds) {
    // 100-nanosecond steps since 1601-01-01.
    std::uint64_t ticks = (static_cast<std::uint64_t>(seconds) + 11644473600ull) * 10000000ull;
    return FILETIME{static_cast<DWORD>(ticks & 0xFFFFFFFFu), static_cast<DWORD>(ticks >> 32)};
}

// Returns false, leaving `out` untouched, when the entry cannot be examined or its name does not
// fit. stat follows symbolic links, so a link is described by its target and a dangling one is
// dropped from the search.
bool fillFindData(const std::string& hostPath, const std::string& name, WIN32_FIND_DATAA& out) {
    struct stat info;
    if (stat(hostPath.c_str(), &info) != 0) {
        return false;
    }
    std::string ansiName = utf8ToSjis(name);
    // cFileName has MAX_PATH bytes with the terminator, so the longest name accepted is 259 bytes,
    // measured in Shift-JIS and not in UTF-8.
    if (ansiName.size() >= MAX_PATH) {
        return false;
    }
    out = WIN32_FIND_DATAA{};
    out.dwFileAttributes = S_ISDIR(info.st_mode) ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_NORMAL;
    std::uint64_t size = S_ISDIR(info.st_mode) ? 0 : static_cast<std::uint64_t>(info.st_size);
    out.nFileSizeHigh = static_cast<DWORD>(size >> 32);
    out.nFileSizeLow = static_cast<DWORD>(size & 0xFFFFFFFFu);
    out.ftCreationTime = fileTimeOf(info.st_ctime);
    out.ftLastAccessTime = fileTimeOf(info.st_atime);
    out.ftLastWriteTime = fileTimeOf(info.st_mtime);
    std::memcpy(out.cFileName, ansiName.c_str(), ansiName.size() + 1);
    return true;
}

// A rename changes the folder, not the file, so it is the folder that must reach the disk.
// "save/a.dat" syncs "save", "a.dat" syncs ".", and "/a.dat" leaves an empty folder that becomes
// "/".
bool syncFolderOf(const std::string& hostPath) {
    std::size_t slash = hostPath.rfind('/');
    std::string folder = slash == std::string::npos ? "." : hostPath.substr(0, slash);
    if (folder.empty()) {
        folder = "/";
    }
    int descriptor = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) {
        return false;
    }
    bool synced = fsync(descriptor) == 0;
    close(descriptor);
    return synced;
}

}  // namespace

HANDLE CreateFileA(LPCSTR path, DWORD access, DWORD shareMode, LPVOID security, DWORD disposition,
                   DWORD flags, HANDLE templateFile) {
    (void)shareMode;
    (void)security;
    (void)flags;
    if (scriptedFailure("CreateFileA") || path == nullptr || path[0] == '\0') {
        return INVALID_HANDLE_VALUE;
    }
    int openFlags = O_CLOEXEC;
    bool reads = (access & GENERIC_READ) != 0;
    bool writes = (access & GENERIC_WRITE) != 0;
    // Access with neither the read nor the write bit opens the file read-only.
    openFlags |= reads && writes ? O_RDWR : (writes ? O_WRONLY : O_RDONLY);
    switch (disposition) {
        case CREATE_NEW:
            // O_EXCL makes open itself fail when the file exists, so there is no gap between a
            // check and the creation.
            openFlags |= O_CREAT | O_EXCL;
            break;
        case CREATE_ALWAYS:
            openFlags |= O_CREAT | O_TRUNC;
            break;
        case OPEN_EXISTING:
            break;
        case OPEN_ALWAYS:
            openFlags |= O_CREAT;
            break;
        case TRUNCATE_EXISTING:
            openFlags |= O_TRUNC;
            break;
        // An unknown disposition is refused before any file is touched.
        default:
            return INVALID_HANDLE_VALUE;
    }
    std::string hostPath = targetPath(path);
    int descriptor = open(hostPath.c_str(), openFlags, 0666);
    if (descriptor < 0) {
        return INVALID_HANDLE_VALUE;
    }
    struct stat info;
    // POSIX lets a folder be opened for reading, so folders have to be turned away here; the
    // descriptor is closed because no handle will own it.
    if (fstat(descriptor, &info) != 0 || S_ISDIR(info.st_mode)) {
        close(descriptor);
        return INVALID_HANDLE_VALUE;
    }
    const FileHandle* model = fileOf(templateFile);
    struct stat modelInfo;
    // Only the dispositions that start a file afresh take over the permissions; OPEN_EXISTING and
    // OPEN_ALWAYS may have opened a file whose own bits must stay. A null template gives no model
    // and skips this.
    if (model != nullptr && disposition != OPEN_EXISTING && disposition != OPEN_ALWAYS &&
        fstat(model->descriptor, &modelInfo) == 0) {
        // Unlike the creation mode, this is not narrowed by the umask.
        fchmod(descriptor, modelInfo.st_mode & 07777);
    }
    // The caller owns this object and gives it back through CloseHandle, which closes the
    // descriptor too.
    auto* file = new FileHandle;
    file->descriptor = descriptor;
    return file;
}

BOOL ReadFile(HANDLE handle, LPVOID buffer, DWORD size, DWORD* bytesRead, LPVOID overlapped) {
    if (overlapped != nullptr) {
        PLATFORM_UNSUPPORTED("ReadFile with overlapped input");
    }
    if (bytesRead != nullptr) {
        *bytesRead = 0;
    }
    FileHandle* file = fileOf(handle);
    if (scriptedFailure("ReadFile") || file == nullptr || (buffer == nullptr && size > 0)) {
        return FALSE;
    }
    DWORD total = 0;
    // read may deliver less than asked, so it is repeated until `size` bytes are in or the file
    // ends. Asking for 100 bytes with 40 left reads 40, then 0, and returns TRUE with a count of
    // 40.
    while (total < size) {
        ssize_t n = read(file->descriptor, static_cast<char*>(buffer) + total, size - total);
        // A signal interrupted the call before any byte was transferred; the same request is
        // simply repeated.
        if (n < 0 && errno == EINTR) {
            continue;
        }
        // The bytes that arrived before the error are still reported, although the call fails.
        if (n < 0) {
            if (bytesRead != nullptr) {
                *bytesRead = total;
            }
            return FALSE;
        }
        if (n == 0) {
            break;
        }
        total += static_cast<DWORD>(n);
    }
    if (bytesRead != nullptr) {
        *bytesRead = total;
    }
    return TRUE;
}

BOOL WriteFile(HANDLE handle, LPCVOID data, DWORD size, DWORD* bytesWritten, LPVOID overlapped) {
    if (overlapped != nullptr) {
        PLATFORM_UNSUPPORTED("WriteFile with overlapped output");
    }
    if (bytesWritten != nullptr) {
        *bytesWritten = 0;
    }
    FileHandle* file = fileOf(handle);
    if (scriptedFailure("WriteFile") || file == nullptr || (data == nullptr && size > 0)) {
        return FALSE;
    }
    DWORD total = 0;
    // write may accept only part of the data, so the remainder is offered again from `total`
    // onwards.
    while (total < size) {
        ssize_t n = write(file->descriptor, static_cast<const char*>(data) + total, size - total);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        // Unlike in ReadFile, 0 counts as a failure: no progress was made, and repeating the call
        // could loop forever.
        if (n <= 0) {
            if (bytesWritten != nullptr) {
                *bytesWritten = total;
            }
            return FALSE;
        }
        total += static_cast<DWORD>(n);
    }
    if (bytesWritten != nullptr) {
        *bytesWritten = total;
    }
    return TRUE;
}

BOOL FlushFileBuffers(HANDLE handle) {
    FileHandle* file = fileOf(handle);
    if (scriptedFailure("FlushFileBuffers") || file == nullptr) {
        return FALSE;
    }
    return fsync(file->descriptor) == 0 ? TRUE : FALSE;
}

BOOL CloseHandle(HANDLE handle) {
    // A failing close (a scripted one too) still releases the handle, as close(2) does.
    bool failed = scriptedFailure("CloseHandle");
    // One function closes both kinds: each lookup accepts only its own tag, so at most one branch
    // runs. A null or invalid handle falls through to FALSE.
    if (FileHandle* file = fileOf(handle)) {
        int result = close(file->descriptor);
        delete file;
        return result == 0 && !failed ? TRUE : FALSE;
    }
    if (SearchHandle* search = searchOf(handle)) {
        delete search;
        return failed ? FALSE : TRUE;
    }
    return FALSE;
}

// Relies on GetFileSizeEx for checks and call noting, so one call is noted once. A file of 5 GiB
// (0x140000000 bytes) gives *high = 1 and returns 0x40000000.
DWORD GetFileSize(HANDLE handle, DWORD* high) {
    LARGE_INTEGER size;
    if (!GetFileSizeEx(handle, &size)) {
        return INVALID_FILE_SIZE;
    }
    if (high != nullptr) {
        *high = static_cast<DWORD>(static_cast<std::uint64_t>(size.QuadPart) >> 32);
    }
    return static_cast<DWORD>(size.QuadPart & 0xFFFFFFFF);
}

BOOL GetFileSizeEx(HANDLE handle, LARGE_INTEGER* size) {
    FileHandle* file = fileOf(handle);
    struct stat info;
    // Both size calls go by the name "GetFileSize" here, so a scripted failure of that name hits
    // either one.
    if (scriptedFailure("GetFileSize") || file == nullptr || size == nullptr ||
        fstat(file->descriptor, &info) != 0) {
        return FALSE;
    }
    size->QuadPart = static_cast<std::int64_t>(info.st_size);
    return TRUE;
}

BOOL SetFilePointerEx(HANDLE handle, LARGE_INTEGER distance, LARGE_INTEGER* newPosition,
                      DWORD method) {
    FileHandle* file = fileOf(handle);
    // `method` is unsigned and the three valid values run from 0 to FILE_END, so this single
    // comparison rejects all others.
    if (scriptedFailure("SetFilePointer") || file == nullptr || method > FILE_END) {
        return FALSE;
    }
    int whence = method == FILE_BEGIN ? SEEK_SET : (method == FILE_CURRENT ? SEEK_CUR : SEEK_END);
    // lseek accepts a position beyond the end without changing the file's length; a position
    // before the start fails and leaves the offset as it was.
    off_t position = lseek(file->descriptor, static_cast<off_t>(distance.QuadPart), whence);
    if (position < 0) {
        return FALSE;
    }
    if (newPosition != nullptr) {
        newPosition->QuadPart = static_cast<std::int64_t>(position);
    }
    return TRUE;
}

DWORD SetFilePointer(HANDLE handle, LONG distance, LONG* distanceHigh, DWORD method) {
    LARGE_INTEGER move;
    // With a high half, the low half is taken as unsigned, so that its sign does not spill
    // upwards: high 0 and low -1 move by 4294967295. Without one, `distance` is an ordinary signed
    // number and -10 moves back 10 bytes.
    move.QuadPart =
        distanceHigh != nullptr
            ? static_cast<std::int64_t>(
                  (static_cast<std::uint64_t>(static_cast<std::uint32_t>(*distanceHigh)) << 32) |
                  static_cast<std::uint32_t>(distance))
            : distance;
    LARGE_INTEGER position;
    if (!SetFilePointerEx(handle, move, &position, method)) {
        return INVALID_SET_FILE_POINTER;
    }
    // *distanceHigh is input and output: it held the upper half of the distance and now receives
    // that of the new position.
    if (distanceHigh != nullptr) {
        *distanceHigh = static_cast<LONG>(position.QuadPart >> 32);
    }
    return static_cast<DWORD>(position.QuadPart & 0xFFFFFFFF);
}

DWORD GetFinalPathNameByHandleA(HANDLE handle, LPSTR buffer, DWORD size, DWORD flags) {
    if (flags != 0) {
        PLATFORM_UNSUPPORTED("GetFinalPathNameByHandleA with flags");
    }
    FileHandle* file = fileOf(handle);
    if (scriptedFailure("GetFinalPathNameByHandleA") || file == nullptr) {
        return 0;
    }
    char target[PATH_MAX];
    // Linux keeps a link for each open descriptor here, and reading it gives the resolved path of
    // the open file.
    std::string link = "/proc/self/fd/" + std::to_string(file->descriptor);
    ssize_t length = readlink(link.c_str(), target, sizeof(target) - 1);
    if (length <= 0) {
        return 0;
    }
    // readlink writes no terminator, so the string is built from the returned length.
    std::string path = host_path::toAnsi(std::string(target, static_cast<std::size_t>(length)));
    // The two kinds of result differ by the terminator: a 10-byte path returns 11 when `size` is
    // 10 and 10 when `size` is 11.
    if (buffer == nullptr || path.size() + 1 > size) {
        return static_cast<DWORD>(path.size() + 1);
    }
    std::memcpy(buffer, path.c_str(), path.size() + 1);
    return static_cast<DWORD>(path.size());
}

BOOL MoveFileExA(LPCSTR from, LPCSTR to, DWORD flags) {
    if (scriptedFailure("MoveFileExA") || from == nullptr || to == nullptr) {
        return FALSE;
    }
    std::string source = host_path::fromAnsi(from);
    std::string target = targetPath(to);
    struct stat info;
    // lstat looks at the entry itself, so even a symbolic link that points nowhere counts as an
    // existing target.
    if ((flags & MOVEFILE_REPLACE_EXISTING) == 0 && lstat(target.c_str(), &info) == 0) {
        return FALSE;
    }
    if (rename(source.c_str(), target.c_str()) != 0) {
        return FALSE;
    }
    // The rename has already happened at this point; FALSE from here means that the folder could
    // not be flushed, not that the file kept its old name.
    if (flags & MOVEFILE_WRITE_THROUGH) {
        return syncFolderOf(target) ? TRUE : FALSE;
    }
    return TRUE;
}

BOOL DeleteFileA(LPCSTR path) {
    if (scriptedFailure("DeleteFileA") || path == nullptr) {
        return FALSE;
    }
    std::string hostPath = host_path::fromAnsi(path);
    struct stat info;
    // A symbolic link is judged as itself, even one to a folder, and unlink then removes the link
    // and not what it points to.
    if (lstat(hostPath.c_str(), &info) != 0 || S_ISDIR(info.st_mode)) {
        return FALSE;
    }
    return unlink(hostPath.c_str()) == 0 ? TRUE : FALSE;
}

HANDLE FindFirstFileA(LPCSTR pattern, WIN32_FIND_DATAA* found) {
    if (scriptedFailure("FindFirstFileA") || pattern == nullptr || found == nullptr) {
        return INVALID_HANDLE_VALUE;
    }
    // Decoding must come before the slashes are replaced: in Shift-JIS the byte 0x5C can also be
    // the second half of a character (0x95 0x5C, for example), which a replacement would tear
    // apart.
    std::string hostPattern = sjisToUtf8(pattern);
    std::replace(hostPattern.begin(), hostPattern.end(), '\\', '/');
    std::size_t slash = hostPattern.rfind('/');
    // The slash stays with the folder, so a pattern directly under the root keeps "/" and is not
    // taken for a relative one. "save\*.dat" splits into "save/" and "*.dat".
    std::string folderPart = slash == std::string::npos ? "" : hostPattern.substr(0, slash + 1);
    std::string namePattern =
        slash == std::string::npos ? hostPattern : hostPattern.substr(slash + 1);
    if (namePattern.empty()) {
        return INVALID_HANDLE_VALUE;
    }
    std::string folder = folderPart.empty() ? "" : host_path::resolve(folderPart);
    // File names are appended directly to `folder` below, so it has to end in a slash.
    if (!folder.empty() && folder.back() != '/') {
        folder += '/';
    }

    std::vector<std::string> names;
    DIR* dir = opendir(folder.empty() ? "." : folder.c_str());
    if (dir == nullptr) {
        return INVALID_HANDLE_VALUE;
    }
    while (dirent* entry = readdir(dir)) {
        std::string name = entry->d_name;
        if (name != "." && name != ".." && wildcardMatch(namePattern.c_str(), name.c_str())) {
            names.push_back(name);
        }
    }
    closedir(dir);
    // readdir returns entries in no defined order; sorting makes the search repeatable.
    std::sort(names.begin(), names.end());
    // A plain name that exists as written is that file, not one of its case variants.
    bool plainName = namePattern.find_first_of("*?") == std::string::npos;
    // Matching ignores case, so "save.dat" may have collected "SAVE.DAT" as well. If the exact
    // spelling is among them it alone is kept; otherwise the variants stay.
    if (plainName && std::find(names.begin(), names.end(), namePattern) != names.end()) {
        names.assign(1, namePattern);
    }

    auto* search = new SearchHandle;
    for (const std::string& name : names) {
        WIN32_FIND_DATAA data;
        // Entries that cannot be described are left out, so the search can come up empty although
        // names matched.
        if (fillFindData(folder + name, name, data)) {
            search->results.push_back(data);
        }
    }
    if (search->results.empty()) {
        delete search;
        return INVALID_HANDLE_VALUE;
    }
    *found = search->results[0];
    // Entry 0 has just been delivered, so FindNextFileA continues with entry 1.
    search->next = 1;
    return search;
}

// At the end of the results it returns FALSE and leaves `found` unchanged; the search stays
// allocated until it is closed.
BOOL FindNextFileA(HANDLE handle, WIN32_FIND_DATAA* found) {
    SearchHandle* search = searchOf(handle);
    if (search == nullptr || found == nullptr || search->next >= search->results.size()) {
        return FALSE;
    }
    *found = search->results[search->next++];
    return TRUE;
}

// Accepts search handles only; a file handle gives FALSE and stays open.
BOOL FindClose(HANDLE handle) {
    SearchHandle* search = searchOf(handle);
    if (search == nullptr) {
        return FALSE;
    }
    delete search;
    return TRUE;
}

void win32_internal::noteFileCall(const char* call) {
    if (systemHooks.noteFileCall != nullptr) {
        systemHooks.noteFileCall(call);
    }
}
