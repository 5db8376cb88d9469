/*
 * Carries names between UTF-8 and the system's UTF-16 and turns its error codes into errno values.
 * Systempfad checks a name, widens it with Breit and builds the long form from the full path;
 * where a system call fails it reports through LetzterFehler, which feeds GetLastError into
 * Systemfehler. The output strings are meant for use only after a return of true.
 */
#include "breit.h"

#include <cerrno>

#include <windows.h>

namespace varlo::os {

// Two passes: the first asks for the length, the second fills the buffer. The byte count is passed
// explicitly, so no terminator is counted: the two bytes of "ä" give one wchar_t.
bool Breit(std::string_view utf8, std::wstring& aus) {
    aus.clear();
    // The system call refuses a length of 0, so empty text would otherwise count as invalid.
    if (utf8.empty()) return true;
    const int n = ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(),
                                        static_cast<int>(utf8.size()), nullptr, 0);
    if (n <= 0) return false;
    aus.resize(static_cast<std::size_t>(n));
    return ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(),
                                 static_cast<int>(utf8.size()), aus.data(), n) == n;
}

// Without the strict flag an unpaired surrogate becomes a replacement character, so such a name
// does not convert back to itself. A failed conversion gives an empty string.
std::string Schmal(std::wstring_view utf16) {
    if (utf16.empty()) return {};
    const int n = ::WideCharToMultiByte(CP_UTF8, 0, utf16.data(), static_cast<int>(utf16.size()),
                                        nullptr, 0, nullptr, nullptr);
    std::string s(static_cast<std::size_t>(n > 0 ? n : 0), '\0');
    if (n > 0)
        ::WideCharToMultiByte(CP_UTF8, 0, utf16.data(), static_cast<int>(utf16.size()), s.data(), n,
                              nullptr, nullptr);
    return s;
}

bool Systempfad(const std::string& pfad, std::wstring& aus, std::error_code& fehler) {
    fehler.clear();
    std::wstring w;
    // c_str() ends at the first NUL, so a name holding one would reach the system cut short and
    // mean another file.
    if (pfad.empty() || pfad.find('\0') != std::string::npos) {
        fehler.assign(EINVAL, std::generic_category());
        return false;
    }
    if (!Breit(pfad, w)) {
        fehler.assign(EILSEQ, std::generic_category());
        return false;
    }
    // Needed before the prefix tests below, and because Windows takes / literally after \\?\.
    for (wchar_t& c : w)
        if (c == L'/') c = L'\\';
    if (w.rfind(L"\\\\?\\", 0) == 0) {
        aus = w;
        return true;
    }
    // The full path first (the long form takes no "." or ".." and no
    // relative names), then the prefix that lifts the 260-character limit.
    DWORD n = ::GetFullPathNameW(w.c_str(), 0, nullptr, nullptr);
    if (n == 0) {
        fehler = LetzterFehler();
        return false;
    }
    // The first call's count includes the terminator, the second's does not: C:\a gives 5, then 4.
    // The resize below drops the spare place.
    std::wstring voll(n, L'\0');
    n = ::GetFullPathNameW(w.c_str(), n, voll.data(), nullptr);
    if (n == 0 || n >= voll.size()) {
        fehler = LetzterFehler();
        return false;
    }
    voll.resize(n);
    // Devices are tested before network paths, as both start with two backslashes.
    // \\server\share\f becomes \\?\UNC\server\share\f, C:\a becomes \\?\C:\a.
    if (voll.rfind(L"\\\\.\\", 0) == 0) // a device (CON, NUL, a pipe): as it is
        aus = voll;
    else if (voll.rfind(L"\\\\", 0) == 0)
        aus = L"\\\\?\\UNC\\" + voll.substr(2);
    else
        aus = L"\\\\?\\" + voll;
    return true;
}

std::error_code Systemfehler(unsigned long fehler) {
    // Codes not listed below stay EIO.
    int e = EIO;
    switch (fehler) {
    case ERROR_SUCCESS:
        return {};
    case ERROR_FILE_NOT_FOUND:
        e = ENOENT;
        break;
    // A missing folder is kept apart from a missing file (ENOENT).
    case ERROR_PATH_NOT_FOUND:
    case ERROR_DIRECTORY:
        e = ENOTDIR;
        break;
    case ERROR_ACCESS_DENIED:
    case ERROR_PRIVILEGE_NOT_HELD:
    case ERROR_CANNOT_MAKE:
        e = EACCES;
        break;
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_USER_MAPPED_FILE:
    case ERROR_UNABLE_TO_REMOVE_REPLACED:
    case ERROR_UNABLE_TO_MOVE_REPLACEMENT:
    case ERROR_UNABLE_TO_MOVE_REPLACEMENT_2:
        e = EBUSY;
        break;
    case ERROR_WRITE_PROTECT:
        e = EROFS;
        break;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
    case ERROR_FILE_TOO_LARGE:
        e = ENOSPC;
        break;
    case ERROR_FILENAME_EXCED_RANGE:
    case ERROR_BUFFER_OVERFLOW:
        e = ENAMETOOLONG;
        break;
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
    case ERROR_INVALID_PARAMETER:
        e = EINVAL;
        break;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
        e = EEXIST;
        break;
    case ERROR_DIR_NOT_EMPTY:
        e = ENOTEMPTY;
        break;
    case ERROR_TOO_MANY_OPEN_FILES:
        e = EMFILE;
        break;
    case ERROR_NOT_SAME_DEVICE:
        e = EXDEV;
        break;
    case ERROR_NOT_READY:
        e = EAGAIN;
        break;
    case ERROR_BAD_UNIT:
    case ERROR_BAD_NETPATH:
    case ERROR_DEV_NOT_EXIST:
    case ERROR_INVALID_DRIVE:
        e = ENODEV;
        break;
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY:
        e = ENOMEM;
        break;
    case ERROR_CANT_RESOLVE_FILENAME:
        e = ELOOP;
        break;
    default:
        break;
    }
    return {e, std::generic_category()};
}

// Call it straight after the failed call; another system call in between may overwrite the
// thread's error.
std::error_code LetzterFehler() {
    return Systemfehler(::GetLastError());
}

} // namespace varlo::os
