// The Win32 subset the game calls (user32, kernel32, winmm), implemented on SDL2 and POSIX.
// Texts and paths are Shift-JIS (code page 932); paths may use backslashes.
#pragma once

#include <cstdint>

#include "platform/common/win_types.h"

using ATOM = WORD;
using WCHAR = char16_t;
using LPWSTR = WCHAR*;
using LPCWSTR = const WCHAR*;
using HBRUSH = void*;
using HICON = void*;
using HCURSOR = void*;
using HMENU = void*;
using HMODULE = HINSTANCE;
using MMRESULT = UINT;
using LONG_PTR = std::intptr_t;
using INT_PTR = std::intptr_t;

constexpr WORD LOWORD(std::uintptr_t value) {
    return static_cast<WORD>(value & 0xFFFF);
}
constexpr WORD HIWORD(std::uintptr_t value) {
    return static_cast<WORD>((value >> 16) & 0xFFFF);
}
constexpr WPARAM MAKEWPARAM(WORD low, WORD high) {
    return static_cast<WPARAM>(low) | (static_cast<WPARAM>(high) << 16);
}
// A resource named by number, as resource calls take it.
inline LPCSTR MAKEINTRESOURCEA(WORD id) {
    return reinterpret_cast<LPCSTR>(static_cast<std::uintptr_t>(id));
}

constexpr UINT MAX_PATH = 260;
// The longest path the host takes, terminator included (Linux's PATH_MAX). Buffers that receive a
// host path (the program's path, the working directory) are this big, never MAX_PATH.
constexpr UINT HOST_PATH_MAX = 4096;

// The program's entry, defined by the program; main() calls it.
int WinMain(HINSTANCE instance, HINSTANCE previousInstance, LPSTR commandLine, int showCommand);

// ---- Windows and messages (user32) ------------------------------------------------------------

using WNDPROC = LRESULT (*)(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

struct WNDCLASSA {
    UINT style;
    WNDPROC lpfnWndProc;
    int cbClsExtra;
    int cbWndExtra;
    HINSTANCE hInstance;
    HICON hIcon;
    HCURSOR hCursor;
    HBRUSH hbrBackground;
    LPCSTR lpszMenuName;
    LPCSTR lpszClassName;
};

struct MSG {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    DWORD time;  // timeGetTime() when the message was queued
    POINT pt;
};

// One accelerator: fVirt flags, virtual key, command sent as WM_COMMAND.
struct ACCEL {
    BYTE fVirt;
    WORD key;
    WORD cmd;
};

constexpr UINT WM_NULL = 0x0000;
constexpr UINT WM_CREATE = 0x0001;
constexpr UINT WM_DESTROY = 0x0002;
constexpr UINT WM_SIZE = 0x0005;
constexpr UINT WM_ACTIVATE = 0x0006;
constexpr UINT WM_SETFOCUS = 0x0007;
constexpr UINT WM_KILLFOCUS = 0x0008;
constexpr UINT WM_PAINT = 0x000F;
constexpr UINT WM_CLOSE = 0x0010;
constexpr UINT WM_QUIT = 0x0012;
constexpr UINT WM_SHOWWINDOW = 0x0018;
constexpr UINT WM_ACTIVATEAPP = 0x001C;  // wParam TRUE when the program becomes active
constexpr UINT WM_KEYDOWN = 0x0100;
constexpr UINT WM_KEYUP = 0x0101;
constexpr UINT WM_CHAR = 0x0102;
constexpr UINT WM_SYSKEYDOWN = 0x0104;  // key pressed with Alt held, or F10 / Alt itself
constexpr UINT WM_SYSKEYUP = 0x0105;
constexpr UINT WM_COMMAND = 0x0111;  // LOWORD(wParam) the command, HIWORD 1 from an accelerator
constexpr UINT WM_SYSCOMMAND = 0x0112;
constexpr UINT WM_USER = 0x0400;
constexpr UINT WM_APP = 0x8000;

// Key message lParam bits.
constexpr LPARAM KF_ALTDOWN_BIT = LPARAM(1) << 29;
constexpr LPARAM KF_REPEAT_BIT = LPARAM(1) << 30;

constexpr UINT CS_VREDRAW = 0x0001;
constexpr UINT CS_HREDRAW = 0x0002;
constexpr int COLOR_WINDOW = 5;

constexpr DWORD WS_OVERLAPPED = 0x00000000;
constexpr DWORD WS_POPUP = 0x80000000;  // full screen: the desktop, the 800x600 frame letterboxed
constexpr DWORD WS_VISIBLE = 0x10000000;
constexpr DWORD WS_CAPTION = 0x00C00000;
constexpr DWORD WS_BORDER = 0x00800000;
constexpr DWORD WS_DLGFRAME = 0x00400000;
constexpr DWORD WS_SYSMENU = 0x00080000;
constexpr DWORD WS_THICKFRAME = 0x00040000;
constexpr DWORD WS_MINIMIZEBOX = 0x00020000;
constexpr DWORD WS_MAXIMIZEBOX = 0x00010000;
constexpr DWORD WS_OVERLAPPEDWINDOW = 0x00CF0000;

constexpr int CW_USEDEFAULT = static_cast<int>(0x80000000u);

constexpr int SW_HIDE = 0;
constexpr int SW_SHOWNORMAL = 1;
constexpr int SW_SHOW = 5;
constexpr int SW_SHOWDEFAULT = 10;

constexpr int GWL_STYLE = -16;
constexpr int GWL_EXSTYLE = -20;

inline const HWND HWND_TOP = nullptr;
inline const HWND HWND_TOPMOST = reinterpret_cast<HWND>(static_cast<std::intptr_t>(-1));
inline const HWND HWND_NOTOPMOST = reinterpret_cast<HWND>(static_cast<std::intptr_t>(-2));
constexpr UINT SWP_NOSIZE = 0x0001;
constexpr UINT SWP_NOMOVE = 0x0002;
constexpr UINT SWP_NOZORDER = 0x0004;
constexpr UINT SWP_NOACTIVATE = 0x0010;
constexpr UINT SWP_SHOWWINDOW = 0x0040;
constexpr UINT SWP_HIDEWINDOW = 0x0080;

constexpr UINT PM_NOREMOVE = 0x0000;
constexpr UINT PM_REMOVE = 0x0001;

constexpr BYTE FVIRTKEY = 0x01;
constexpr BYTE FNOINVERT = 0x02;
constexpr BYTE FSHIFT = 0x04;
constexpr BYTE FCONTROL = 0x08;
constexpr BYTE FALT = 0x10;

constexpr UINT MB_OK = 0x00;
constexpr UINT MB_OKCANCEL = 0x01;
constexpr UINT MB_YESNO = 0x04;
constexpr UINT MB_ICONERROR = 0x10;
constexpr UINT MB_ICONQUESTION = 0x20;
constexpr UINT MB_ICONWARNING = 0x30;
constexpr UINT MB_ICONINFORMATION = 0x40;
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

// Virtual-key codes; letters and digits are their upper-case ASCII codes.
constexpr UINT VK_BACK = 0x08;
constexpr UINT VK_TAB = 0x09;
constexpr UINT VK_RETURN = 0x0D;
constexpr UINT VK_SHIFT = 0x10;
constexpr UINT VK_CONTROL = 0x11;
constexpr UINT VK_MENU = 0x12;  // Alt
constexpr UINT VK_PAUSE = 0x13;
constexpr UINT VK_ESCAPE = 0x1B;
constexpr UINT VK_SPACE = 0x20;
constexpr UINT VK_PRIOR = 0x21;
constexpr UINT VK_NEXT = 0x22;
constexpr UINT VK_END = 0x23;
constexpr UINT VK_HOME = 0x24;
constexpr UINT VK_LEFT = 0x25;
constexpr UINT VK_UP = 0x26;
constexpr UINT VK_RIGHT = 0x27;
constexpr UINT VK_DOWN = 0x28;
constexpr UINT VK_INSERT = 0x2D;
constexpr UINT VK_DELETE = 0x2E;
constexpr UINT VK_NUMPAD0 = 0x60;
constexpr UINT VK_MULTIPLY = 0x6A;
constexpr UINT VK_ADD = 0x6B;
constexpr UINT VK_SUBTRACT = 0x6D;
constexpr UINT VK_DECIMAL = 0x6E;
constexpr UINT VK_DIVIDE = 0x6F;
constexpr UINT VK_F1 = 0x70;
constexpr UINT VK_F4 = 0x73;
constexpr UINT VK_F10 = 0x79;
constexpr UINT VK_F12 = 0x7B;

// The class record is copied; the result is 0 when the class exists already or lacks a name.
ATOM RegisterClassA(const WNDCLASSA* windowClass);
// One top-level window of a registered class (its procedure receives WM_CREATE before this
// returns); x, y, width and height are the outer frame, CW_USEDEFAULT places it. nullptr on
// failure.
HWND CreateWindowExA(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y,
                     int width, int height, HWND parent, HMENU menu, HINSTANCE instance,
                     LPVOID parameter);
// Sends WM_DESTROY to the window's procedure, then closes the window. FALSE for an unknown one.
BOOL DestroyWindow(HWND window);
BOOL ShowWindow(HWND window, int command);
BOOL UpdateWindow(HWND window);
// Default answers: WM_CLOSE destroys the window, Alt+F4 closes it, everything else gives 0.
LRESULT DefWindowProcA(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT SendMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
BOOL PostMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
void PostQuitMessage(int exitCode);

// Takes the next message (window events, key presses, posted messages) without waiting; WM_QUIT
// comes once the queue is otherwise empty. TRUE when a message was taken.
BOOL PeekMessageA(MSG* message, HWND window, UINT filterMin, UINT filterMax, UINT removeFlags);
// Waits for the next message; 0 for WM_QUIT, -1 on a bad argument, otherwise non-zero.
BOOL GetMessageA(MSG* message, HWND window, UINT filterMin, UINT filterMax);
// Key messages only are translated; no WM_CHAR is made (the game reads no characters).
BOOL TranslateMessage(const MSG* message);
// Calls the procedure of the message's window; 0 for messages without a window.
LRESULT DispatchMessageA(const MSG* message);

// An accelerator table the program's resources define (see RegisterAcceleratorResource).
HACCEL LoadAcceleratorsA(HINSTANCE instance, LPCSTR tableName);
// Key-down (or sys-key-down, not auto-repeated) messages that match an entry send WM_COMMAND
// (LOWORD the command, HIWORD 1) to `window`; non-zero when the message was taken.
int TranslateAcceleratorA(HWND window, HACCEL table, MSG* message);
// Resources: an accelerator table defined by the program under a number, for LoadAcceleratorsA.
void RegisterAcceleratorResource(HINSTANCE instance, WORD id, const ACCEL* entries, int count);

// A modal box with the text, title, buttons (MB_OK, MB_OKCANCEL, MB_YESNO) and icon of `type`;
// the pressed button's id. Headless: written to stderr, recorded, answered at once.
int MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type);

// Display counter: the cursor is shown while it is 0 or more; the counter after the change.
int ShowCursor(BOOL show);

// Grows a client rectangle to the outer frame of a window of `style` (caption and border).
BOOL AdjustWindowRect(RECT* rect, DWORD style, BOOL hasMenu);
// GWL_STYLE: WS_POPUP switches the window to desktop full screen, a captioned style back to a
// framed window. The previous value.
LONG SetWindowLongA(HWND window, int index, LONG value);
LONG GetWindowLongA(HWND window, int index);
// Moves (outer frame position) and sizes (outer frame size) a framed window; a WS_POPUP window
// keeps the desktop. SWP_SHOWWINDOW shows it.
BOOL SetWindowPos(HWND window, HWND insertAfter, int x, int y, int width, int height, UINT flags);
BOOL GetClientRect(HWND window, RECT* rect);

// ---- Module, folders and files (kernel32) -----------------------------------------------------

HMODULE GetModuleHandleA(LPCSTR moduleName);
// The program's full path with backslashes (for example "\usr\games\zur\ZUR"); copies at most
// size - 1 bytes and a terminator; the length copied (size when cut short).
DWORD GetModuleFileNameA(HMODULE module, LPSTR buffer, DWORD size);
// Length without the terminator when it fits, else the size needed with it (buffer untouched).
DWORD GetCurrentDirectoryA(DWORD size, LPSTR buffer);
BOOL SetCurrentDirectoryA(LPCSTR path);

constexpr DWORD GENERIC_READ = 0x80000000;
constexpr DWORD GENERIC_WRITE = 0x40000000;
constexpr DWORD FILE_SHARE_READ = 0x00000001;  // sharing flags are accepted and not enforced
constexpr DWORD FILE_SHARE_WRITE = 0x00000002;
constexpr DWORD CREATE_NEW = 1;
constexpr DWORD CREATE_ALWAYS = 2;
constexpr DWORD OPEN_EXISTING = 3;
constexpr DWORD OPEN_ALWAYS = 4;
constexpr DWORD TRUNCATE_EXISTING = 5;
constexpr DWORD FILE_ATTRIBUTE_READONLY = 0x01;
constexpr DWORD FILE_ATTRIBUTE_DIRECTORY = 0x10;
constexpr DWORD FILE_ATTRIBUTE_NORMAL = 0x80;
constexpr DWORD FILE_BEGIN = 0;
constexpr DWORD FILE_CURRENT = 1;
constexpr DWORD FILE_END = 2;
constexpr DWORD INVALID_FILE_SIZE = 0xFFFFFFFF;
constexpr DWORD INVALID_SET_FILE_POINTER = 0xFFFFFFFF;
constexpr DWORD MOVEFILE_REPLACE_EXISTING = 0x01;
constexpr DWORD MOVEFILE_WRITE_THROUGH = 0x08;  // the folder is flushed too once renamed
inline const HANDLE INVALID_HANDLE_VALUE = reinterpret_cast<HANDLE>(static_cast<std::intptr_t>(-1));

union LARGE_INTEGER {
    std::int64_t QuadPart;
    struct {
        DWORD LowPart;
        LONG HighPart;
    } u;
};

// Opens or creates a file; a path component that does not exist under its exact name is looked
// up without regard to case, as Windows would find it. With CREATE_NEW, CREATE_ALWAYS and
// TRUNCATE_EXISTING the file takes the permission bits of `templateFile` when one is given.
// INVALID_HANDLE_VALUE on failure.
HANDLE CreateFileA(LPCSTR path, DWORD access, DWORD shareMode, LPVOID security, DWORD disposition,
                   DWORD flags, HANDLE templateFile);
// Reads at most `size` bytes; *bytesRead is the number read (0 at the end of the file).
BOOL ReadFile(HANDLE file, LPVOID buffer, DWORD size, DWORD* bytesRead, LPVOID overlapped);
BOOL WriteFile(HANDLE file, LPCVOID data, DWORD size, DWORD* bytesWritten, LPVOID overlapped);
// Forces the file's data to the disk (fsync).
BOOL FlushFileBuffers(HANDLE file);
BOOL CloseHandle(HANDLE handle);
// Low 32 bits of the length, the high ones in *high when given; INVALID_FILE_SIZE on failure.
DWORD GetFileSize(HANDLE file, DWORD* high);
BOOL GetFileSizeEx(HANDLE file, LARGE_INTEGER* size);
DWORD SetFilePointer(HANDLE file, LONG distance, LONG* distanceHigh, DWORD method);
BOOL SetFilePointerEx(HANDLE file, LARGE_INTEGER distance, LARGE_INTEGER* newPosition,
                      DWORD method);
// The full path (backslashes) of the file that `file` is open on, with every symbolic link on the
// way resolved. Length without the terminator when it fits, else the size needed with it; 0 on
// failure. Only flags 0 (a normalised path) are supported.
DWORD GetFinalPathNameByHandleA(HANDLE file, LPSTR buffer, DWORD size, DWORD flags);
// Renames a file, replacing the target atomically with MOVEFILE_REPLACE_EXISTING.
BOOL MoveFileExA(LPCSTR from, LPCSTR to, DWORD flags);
BOOL DeleteFileA(LPCSTR path);

struct FILETIME {
    DWORD dwLowDateTime;
    DWORD dwHighDateTime;
};

struct WIN32_FIND_DATAA {
    DWORD dwFileAttributes;
    FILETIME ftCreationTime;
    FILETIME ftLastAccessTime;
    FILETIME ftLastWriteTime;
    DWORD nFileSizeHigh;
    DWORD nFileSizeLow;
    DWORD dwReserved0;
    DWORD dwReserved1;
    char cFileName[MAX_PATH];  // the stored name, Shift-JIS
    char cAlternateFileName[14];
};

// Searches the folder of `pattern` for names matching its last component ('*' and '?', case
// ignored), in name order; "." and ".." are not listed. INVALID_HANDLE_VALUE when nothing matches.
HANDLE FindFirstFileA(LPCSTR pattern, WIN32_FIND_DATAA* found);
BOOL FindNextFileA(HANDLE search, WIN32_FIND_DATAA* found);
BOOL FindClose(HANDLE search);

constexpr UINT CP_ACP = 0;  // the ANSI code page is 932 (Shift-JIS)
constexpr UINT CP_UTF8 = 65001;
// Text of `code page` to UTF-16. sourceLength -1: up to and with the terminator. With
// destinationSize 0 the number of characters needed; 0 when the destination is too small.
int MultiByteToWideChar(UINT codePage, DWORD flags, LPCSTR source, int sourceLength,
                        LPWSTR destination, int destinationSize);

// Waits at least `milliseconds`.
void Sleep(DWORD milliseconds);

// ---- Multimedia timer (winmm) -----------------------------------------------------------------

struct TIMECAPS {
    UINT wPeriodMin;
    UINT wPeriodMax;
};
constexpr MMRESULT TIMERR_NOERROR = 0;
constexpr MMRESULT TIMERR_NOCANDO = 97;

// Milliseconds of a steady clock (wraps after 49.7 days).
DWORD timeGetTime();
MMRESULT timeGetDevCaps(TIMECAPS* caps, UINT size);
MMRESULT timeBeginPeriod(UINT period);
