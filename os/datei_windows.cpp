/*
 * Reads, replaces, protects, lists and deletes files through the Win32 wide-character API, with
 * each UTF-8 path first passed through Systempfad. A replacement checks its target, writes a
 * temporary file in the same folder and renames it over the old one; when the folder refuses a new
 * file, an existing target is overwritten in place. NurFuerBenutzer and Privat carry privacy
 * across that swap: the first tells whether the old file was the user's alone, the second supplies
 * the access list for the new one. Failures come back as std::error_code, and the thread's last
 * error has to be read before another system call can change it.
 */
#include "breit.h"
#include "datei.h"
#include "intern.h"

#include <cerrno>
#include <vector>

#include <windows.h>

#include <aclapi.h>
#include <sddl.h>

namespace varlo::os {

namespace {

// For outcomes this code decides on itself, expressed as errno values; errors Windows reports go
// through LetzterFehler or Systemfehler instead.
std::error_code Sys(int e) {
    return {e, std::generic_category()};
}

// Closes a handle on every road out.
struct Griff {
    // Not copyable, since two copies would close the same handle twice. Null counts as closed as
    // well as INVALID_HANDLE_VALUE, which is what CreateFileW returns on failure.
    HANDLE h = INVALID_HANDLE_VALUE;
    Griff() = default;
    explicit Griff(HANDLE g) : h(g) {}
    Griff(const Griff&) = delete;
    Griff& operator=(const Griff&) = delete;
    ~Griff() {
        if (offen()) ::CloseHandle(h);
    }
    bool offen() const { return h != INVALID_HANDLE_VALUE && h != nullptr; }
    // Closes early so that the caller learns whether closing worked, which the destructor cannot
    // tell. The handle must be open; it is reset even on failure, so the destructor does not close
    // it again.
    bool schliessen() {
        const bool ok = ::CloseHandle(h) != 0;
        h = INVALID_HANDLE_VALUE;
        return ok;
    }
};

// For handles that only look or read: other programs keep reading, writing, renaming and deleting
// the file meanwhile.
constexpr DWORD Alle = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// The user's SID, as the security descriptors below name it.
std::wstring BenutzerSid() {
    HANDLE token = nullptr;
    if (!::OpenProcessToken(::GetCurrentProcess(), TOKEN_QUERY, &token)) return {};
    // The first query has no buffer and is meant to fail; it only puts the size needed into n. The
    // second one fills the buffer.
    DWORD n = 0;
    ::GetTokenInformation(token, TokenUser, nullptr, 0, &n);
    std::vector<char> puffer(n ? n : 1);
    std::wstring ergebnis;
    if (::GetTokenInformation(token, TokenUser, puffer.data(), n, &n)) {
        LPWSTR text = nullptr;
        if (::ConvertSidToStringSidW(reinterpret_cast<TOKEN_USER*>(puffer.data())->User.Sid,
                                     &text)) {
            ergebnis = text;
            ::LocalFree(text);
        }
    }
    ::CloseHandle(token);
    // Empty when any step failed; Privat then falls back to naming the file's owner.
    return ergebnis;
}

// A security descriptor that lets the user alone at the file, inheriting
// nothing from the folder.
struct Privat {
    // Allocated by the system, freed by the destructor. `sa` and the list from dacl() both point
    // into it, so neither may outlive this object, and a copy would free it twice.
    PSECURITY_DESCRIPTOR sd = nullptr;
    SECURITY_ATTRIBUTES sa{};
    Privat() {
        const std::wstring sid = BenutzerSid();
        // "D:P" begins an access list that takes no inherited entries; its one entry allows (A)
        // full file access (FA) to the SID. Without a SID, "OW" grants it to whoever owns the
        // file.
        const std::wstring sddl =
            L"D:P(A;;FA;;;" + (sid.empty() ? std::wstring(L"OW") : sid) + L")";
        if (::ConvertStringSecurityDescriptorToSecurityDescriptorW(sddl.c_str(), SDDL_REVISION_1,
                                                                   &sd, nullptr)) {
            sa.nLength = sizeof sa;
            sa.lpSecurityDescriptor = sd;
            sa.bInheritHandle = FALSE;
        }
    }
    ~Privat() {
        if (sd) ::LocalFree(sd);
    }
    Privat(const Privat&) = delete;
    Privat& operator=(const Privat&) = delete;
    SECURITY_ATTRIBUTES* attribute() { return sd ? &sa : nullptr; }
    // Null when the descriptor could not be built or has no list. The caller must test for it,
    // because a null list set on a file would open it to everybody.
    PACL dacl() const {
        BOOL da = FALSE, standard = FALSE;
        PACL acl = nullptr;
        if (!sd || !::GetSecurityDescriptorDacl(sd, &da, &acl, &standard) || !da) return nullptr;
        return acl;
    }
};

bool AllesSchreiben(HANDLE h, std::string_view bytes) {
    while (!bytes.empty()) {
        // WriteFile counts in 32 bits, so large contents go out in pieces of at most 1 GiB: 2.5
        // GiB takes writes of 1, 1 and 0.5 GiB. The view then advances by n, the bytes really
        // written.
        const DWORD stueck = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1u << 30));
        DWORD n = 0;
        if (!::WriteFile(h, bytes.data(), stueck, &n, nullptr)) return false;
        bytes.remove_prefix(n);
    }
    return true;
}

// The last part of a name as given (before the system's path rules fold
// "." and ".." away).
std::string_view LetzterTeil(std::string_view pfad) {
    // Both separators count: "a/b\c.txt" gives "c.txt". A name ending in a separator gives "",
    // which Ziel refuses.
    const std::size_t p = pfad.find_last_of("/\\");
    return p == std::string_view::npos ? pfad : pfad.substr(p + 1);
}

// Gives the folder without its last backslash: "C:\a\b.txt" becomes "C:\a" and "C:\b.txt" becomes
// "C:". Callers put the backslash back before adding a name.
std::wstring OrdnerVon(const std::wstring& w) {
    const std::size_t p = w.rfind(L'\\');
    return p == std::wstring::npos ? std::wstring(L".") : w.substr(0, p);
}

DWORD Attribute(const std::wstring& w) {
    return ::GetFileAttributesW(w.c_str());
}

// Follows a link (symbolic link, junction) at the path to the file it names.
std::error_code Aufloesen(std::wstring& w) {
    // Attributes are those of the link itself, not of its target. A missing path or a plain file
    // leaves w as it is and counts as success, so that Ziel can judge it.
    const DWORD a = Attribute(w);
    if (a == INVALID_FILE_ATTRIBUTES || !(a & FILE_ATTRIBUTE_REPARSE_POINT)) return {};
    // Opened without the reparse flag, so Windows follows the whole chain of links. Access 0
    // suffices to ask for the name, and backup semantics lets a folder be opened too. A link whose
    // target is gone fails here.
    Griff g{::CreateFileW(w.c_str(), 0, Alle, nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS,
                          nullptr)};
    if (!g.offen()) return LetzterFehler();
    std::wstring ziel(32768, L'\0');
    const DWORD n = ::GetFinalPathNameByHandleW(g.h, ziel.data(), static_cast<DWORD>(ziel.size()),
                                                FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
    // On success n is the length without the terminator, but when the buffer is too small it is
    // the size needed, so n >= size is a failure too.
    if (n == 0 || n >= ziel.size()) return LetzterFehler();
    ziel.resize(n);
    w = ziel;
    return {};
}

// The target, and whether it may be replaced (see POSIX: the same rules).
std::error_code Ziel(const std::string& eingabe, std::wstring& w, bool& vorhanden, bool eigene) {
    vorhanden = false;
    std::error_code f;
    if (!Systempfad(eingabe, w, f)) return f;
    // Judged on the input as given: once "dir\.." is folded, it would look like an ordinary name,
    // that of the parent folder.
    const std::string_view name = LetzterTeil(eingabe);
    if (name.empty() || name == "." || name == "..") return Sys(ENAMETOOLONG);
    // Links in the user's paths are followed, so that the file behind the link is replaced and the
    // link survives. The program's own paths are not followed.
    if (!eigene)
        if (const std::error_code c = Aufloesen(w)) return c;
    const DWORD a = Attribute(w);
    if (a == INVALID_FILE_ATTRIBUTES) {
        const DWORD e = ::GetLastError();
        // Only the last part is missing, so a new file can be created there. A missing folder
        // reports a different code and is an error.
        if (e == ERROR_FILE_NOT_FOUND) return {};
        return Systemfehler(e);
    }
    // A link at one of the program's own paths counts as nothing there: the
    // rename replaces the link itself.
    if (eigene && (a & FILE_ATTRIBUTE_REPARSE_POINT) && !(a & FILE_ATTRIBUTE_DIRECTORY)) return {};
    // From here on something is there, and vorhanden stays true even when an error follows.
    vorhanden = true;
    if (a & FILE_ATTRIBUTE_DIRECTORY) return Fehler::KeineDatei;
    if (a & FILE_ATTRIBUTE_READONLY) return Sys(EACCES);
    // Only a file the user may write, and a regular one.
    Griff g{::CreateFileW(w.c_str(), GENERIC_WRITE, Alle, nullptr, OPEN_EXISTING,
                          FILE_FLAG_OPEN_REPARSE_POINT, nullptr)};
    // Opening for writing asks the system for the access decision, which the attributes alone do
    // not show. Nothing is written, and the handle closes on return.
    if (!g.offen()) return LetzterFehler();
    if (::GetFileType(g.h) != FILE_TYPE_DISK) return Fehler::KeineDatei;
    return {};
}

// Writes over the existing file: its folder admits no new names. Its new
// size is taken from the disk before the first byte is overwritten.
std::error_code AnOrtUndStelle(const std::wstring& w, std::string_view bytes) {
    // Others may read meanwhile but not write. OPEN_EXISTING keeps the file itself, and with it
    // its access list.
    Griff g{::CreateFileW(w.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                          FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr)};
    if (!g.offen()) return Fehler::OrdnerGeschuetzt;
    if (::GetFileType(g.h) != FILE_TYPE_DISK) return Fehler::KeineDatei;
    LARGE_INTEGER alt{}, neu{}, null{};
    if (!::GetFileSizeEx(g.h, &alt)) return LetzterFehler();
    neu.QuadPart = static_cast<LONGLONG>(bytes.size());
    // Growing first makes a full disk show up while the old contents are intact: going from 100 to
    // 250 bytes, a failure cuts the file back to 100. A smaller file skips this step.
    if (neu.QuadPart > alt.QuadPart) {
        if (!::SetFilePointerEx(g.h, neu, nullptr, FILE_BEGIN) || !::SetEndOfFile(g.h)) {
            // Kept before the rollback, whose own calls would overwrite the last error.
            const std::error_code f = LetzterFehler();
            if (::SetFilePointerEx(g.h, alt, nullptr, FILE_BEGIN)) ::SetEndOfFile(g.h);
            return f;
        }
    }
    // The end is set only after writing: when 40 bytes replace 100, the file still holds the old
    // tail until it is cut at 40. Past this point a failure can leave old and new contents mixed.
    if (!::SetFilePointerEx(g.h, null, nullptr, FILE_BEGIN) || !AllesSchreiben(g.h, bytes) ||
        !::SetFilePointerEx(g.h, neu, nullptr, FILE_BEGIN) || !::SetEndOfFile(g.h) ||
        !::FlushFileBuffers(g.h))
        return LetzterFehler();
    return g.schliessen() ? std::error_code{} : LetzterFehler();
}

void ResteEntfernenW(const std::wstring& ordner, const std::string& vorsilbe) {
    std::wstring v;
    if (!Breit(vorsilbe, v)) return;
    WIN32_FIND_DATAW d{};
    const HANDLE suche = ::FindFirstFileExW((ordner + L"\\" + v + L"*").c_str(), FindExInfoBasic,
                                            &d, FindExSearchNameMatch, nullptr, 0);
    if (suche == INVALID_HANDLE_VALUE) return;
    do {
        // In a do-while loop, continue still runs the condition, so the search moves on to the
        // next entry.
        if (d.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT))
            continue;
        // The wildcard matches more than temporary files: "abc-*" also finds "abc-notes.txt".
        // Tempname lets through only the prefix plus 6 letters or digits. A temporary file still
        // being written by another save is open without sharing, so deleting it fails and it
        // stays.
        if (Tempname(Schmal(d.cFileName), vorsilbe))
            ::DeleteFileW((ordner + L"\\" + d.cFileName).c_str());
    } while (::FindNextFileW(suche, &d));
    ::FindClose(suche);
}

} // namespace

// Reads the whole file or nothing: bytes is cleared first and again on a failed or oversized read.
// With ohneLink a link at the last part of the path is refused with ELOOP.
std::error_code Lesen(const std::string& pfad, std::string& bytes, std::size_t hoechstens,
                      bool ohneLink) {
    bytes.clear();
    std::wstring w;
    std::error_code f;
    if (!Systempfad(pfad, w, f)) return f;
    const DWORD a = Attribute(w);
    if (a == INVALID_FILE_ATTRIBUTES) return LetzterFehler();
    if (ohneLink && (a & FILE_ATTRIBUTE_REPARSE_POINT)) return Sys(ELOOP);
    if (a & FILE_ATTRIBUTE_DIRECTORY) return Fehler::KeineDatei;
    // Others may go on reading, writing, renaming and removing the file.
    Griff g{::CreateFileW(w.c_str(), GENERIC_READ, Alle, nullptr, OPEN_EXISTING,
                          FILE_ATTRIBUTE_NORMAL | (ohneLink ? FILE_FLAG_OPEN_REPARSE_POINT : 0),
                          nullptr)};
    if (!g.offen()) return LetzterFehler();
    if (::GetFileType(g.h) != FILE_TYPE_DISK) return Fehler::KeineDatei;
    BY_HANDLE_FILE_INFORMATION info{};
    // The checks are repeated on the open handle, because the path may have come to name something
    // else since its attributes were read.
    if (!::GetFileInformationByHandle(g.h, &info)) return LetzterFehler();
    if (ohneLink && (info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)) return Sys(ELOOP);
    if (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) return Fehler::KeineDatei;
    const unsigned long long groesse =
        (static_cast<unsigned long long>(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
    // Refuses a file that is too large before memory is reserved for it.
    if (groesse > hoechstens) return Fehler::ZuGross;
    bytes.reserve(static_cast<std::size_t>(groesse));
    char puffer[65536];
    for (;;) {
        DWORD n = 0;
        if (!::ReadFile(g.h, puffer, sizeof puffer, &n, nullptr)) {
            bytes.clear();
            return LetzterFehler();
        }
        if (n == 0) break;
        // The file may grow while it is read, so the limit is checked again before each piece is
        // appended: with a limit of 100000, a first piece of 65536 fits and a second full one is
        // refused.
        if (bytes.size() + n > hoechstens) {
            bytes.clear();
            return Fehler::ZuGross;
        }
        bytes.append(puffer, n);
    }
    return {};
}

// Until the rename, the old file is untouched, except on the path through AnOrtUndStelle. The
// order matters: target and size are checked before anything is created, and privacy is settled
// before the new file exists, so its contents do not lie open for a while.
std::error_code Ersetzen(const std::string& eingabe, std::string_view bytes, const Ersetzung& e) {
    bool privat = e.rechte == Rechte::Privat;
    if (e.rechte == Rechte::WieDatei) {
        std::wstring v;
        std::error_code f;
        if (!Systempfad(e.vorbild, v, f)) return f;
        // A missing model must fail here: NurFuerBenutzer answers false for it, which would
        // quietly give the copy the folder's rights.
        if (Attribute(v) == INVALID_FILE_ATTRIBUTES) return LetzterFehler();
        // A copy is as private as the file it copies.
        privat = NurFuerBenutzer(e.vorbild);
    }
    std::wstring w;
    bool vorhanden = false;
    if (const std::error_code c = Ziel(eingabe, w, vorhanden, e.eigene)) return c;
    if (bytes.size() > e.hoechstens) return Fehler::ZuGross;
    // The new file is as private as the one it replaces; else it takes the
    // folder's rights, as the old one did.
    if (e.rechte == Rechte::Behalten && vorhanden) privat = NurFuerBenutzer(Schmal(w));
    const std::wstring ordner = OrdnerVon(w);
    // From here w may be the file behind a link, so the temporary file lies beside the real target
    // and the rename stays within one folder. For "C:\a\b.txt" the folder has 4 characters and the
    // name starts at index 5.
    const std::string vorsilbeU = TempdateiVorsilbe(Schmal(w.substr(ordner.size() + 1)));
    // Clears what earlier, interrupted saves of this same file left behind, before a new temporary
    // file is made.
    ResteEntfernenW(ordner, vorsilbeU);
    std::wstring vorsilbe;
    Breit(vorsilbeU, vorsilbe);
    Privat schutz;
    std::wstring temp;
    Griff g;
    // A new random name for each try; only a name already taken leads to another.
    for (int versuch = 0; versuch < 100 && !g.offen(); ++versuch) {
        std::wstring zufall;
        Breit(Zufall6(), zufall);
        temp = ordner + L"\\" + vorsilbe + zufall;
        // CREATE_NEW fails rather than open a file that is already there, and sharing 0 keeps
        // others out while it is written. The access list is given at creation, not added
        // afterwards.
        g.h = ::CreateFileW(temp.c_str(), GENERIC_WRITE | DELETE, 0,
                            privat ? schutz.attribute() : nullptr, CREATE_NEW,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
        if (g.offen()) break;
        const DWORD f = ::GetLastError();
        if (f == ERROR_FILE_EXISTS || f == ERROR_ALREADY_EXISTS) continue;
        if (f == ERROR_ACCESS_DENIED) {
            // The folder takes no new file, but the existing one passed the write check in Ziel,
            // so it is overwritten in place.
            if (vorhanden) return AnOrtUndStelle(w, bytes);
            return Fehler::OrdnerGeschuetzt;
        }
        if (f == ERROR_PATH_NOT_FOUND || f == ERROR_FILE_NOT_FOUND) return Sys(ENOTDIR);
        return Systemfehler(f);
    }
    if (!g.offen()) return Sys(EEXIST);
    // The error is passed as an argument and so is read before the cleanup can change it. The
    // handle must go first, because a file opened without sharing cannot be deleted while open.
    auto aufgeben = [&](std::error_code fehler) {
        if (g.offen()) g.schliessen();
        ::DeleteFileW(temp.c_str());
        return fehler;
    };
    // Flushed before the rename, so that the name does not come to point at contents that have not
    // reached the disk.
    if (!AllesSchreiben(g.h, bytes) || !::FlushFileBuffers(g.h)) return aufgeben(LetzterFehler());
    // Closed before the rename: Windows renames no open file.
    if (!g.schliessen()) return aufgeben(LetzterFehler());
    // A file another program holds open without letting it be removed (as
    // most programs open files) refuses the rename: the save fails, the old
    // file stays as it was and the temporary file goes.
    if (!::MoveFileExW(temp.c_str(), w.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return aufgeben(LetzterFehler());
    return {};
}

// Runs the same target check as a save, following links, but creates nothing. A folder that takes
// no new files is not noticed here.
std::error_code ErsetzenPruefen(const std::string& pfad) {
    std::wstring w;
    bool vorhanden = false;
    return Ziel(pfad, w, vorhanden, false);
}

std::error_code PrivatMachen(const std::string& pfad) {
    std::wstring w;
    std::error_code f;
    if (!Systempfad(pfad, w, f)) return f;
    const DWORD a = Attribute(w);
    if (a == INVALID_FILE_ATTRIBUTES) return LetzterFehler();
    // A link is refused rather than followed, so the rights of a file elsewhere are not changed
    // through it.
    if (a & FILE_ATTRIBUTE_REPARSE_POINT) return Sys(ELOOP);
    Privat schutz;
    PACL acl = schutz.dacl();
    if (!acl) return LetzterFehler();
    // PROTECTED also drops the entries inherited from the folder; without it they would stay
    // beside the new one. The call returns its error code directly, so e is used and not the last
    // error.
    const DWORD e = ::SetNamedSecurityInfoW(
        w.data(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION | PROTECTED_DACL_SECURITY_INFORMATION,
        nullptr, nullptr, acl, nullptr);
    return Systemfehler(e);
}

// False means "not private" as well as "could not be told", and links and folders are false too.
bool NurFuerBenutzer(const std::string& pfad) {
    std::wstring w;
    std::error_code f;
    if (!Systempfad(pfad, w, f)) return false;
    const DWORD a = Attribute(w);
    if (a == INVALID_FILE_ATTRIBUTES ||
        (a & (FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DIRECTORY)))
        return false;
    // besitzer and acl point into the block at sd, so that is freed only after the loop has
    // finished with both.
    PSID besitzer = nullptr;
    PACL acl = nullptr;
    PSECURITY_DESCRIPTOR sd = nullptr;
    if (::GetNamedSecurityInfoW(w.c_str(), SE_FILE_OBJECT,
                                OWNER_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION, &besitzer,
                                nullptr, &acl, nullptr, &sd) != ERROR_SUCCESS)
        return false;
    const std::wstring sid = BenutzerSid();
    auto text = [](PSID s) {
        LPWSTR t = nullptr;
        if (!s || !::ConvertSidToStringSidW(s, &t)) return std::wstring();
        std::wstring r = t;
        ::LocalFree(t);
        return r;
    };
    // Owned by the user, and every entry that grants access grants it to
    // the user or to the system itself (SYSTEM, the administrators), which
    // may read every file anyway; no list at all would let everybody in.
    bool ok = text(besitzer) == sid && acl != nullptr;
    for (DWORD i = 0; ok && i < acl->AceCount; ++i) {
        void* eintrag = nullptr;
        if (!::GetAce(acl, i, &eintrag)) {
            ok = false;
            break;
        }
        const auto* kopf = static_cast<ACE_HEADER*>(eintrag);
        if (kopf->AceType != ACCESS_ALLOWED_ACE_TYPE) continue;
        // The SID lies inside the entry itself, beginning at SidStart, so the address of that
        // field serves as the SID pointer. The first foreign SID ends the loop with false.
        const std::wstring wer = text(&static_cast<ACCESS_ALLOWED_ACE*>(eintrag)->SidStart);
        ok = wer == sid || wer == L"S-1-5-18" || wer == L"S-1-5-32-544";
    }
    ::LocalFree(sd);
    return ok;
}

void ResteEntfernen(const std::string& ordner, const std::string& vorsilbe) {
    std::wstring w;
    std::error_code f;
    if (Systempfad(ordner, w, f)) ResteEntfernenW(w, vorsilbe);
}

// Looks at the entry itself: a link to a file counts even when its target is gone.
bool DateiVorhanden(const std::string& pfad) {
    std::wstring w;
    std::error_code f;
    if (!Systempfad(pfad, w, f)) return false;
    const DWORD a = Attribute(w);
    return a != INVALID_FILE_ATTRIBUTES && !(a & FILE_ATTRIBUTE_DIRECTORY);
}

// An empty answer means only that no obstacle was recognised; a path that is missing or cannot be
// converted gives it too.
std::string Lesehindernis(const std::string& pfad) {
    std::wstring w;
    std::error_code f;
    if (!Systempfad(pfad, w, f)) return {};
    const DWORD a = Attribute(w);
    if (a == INVALID_FILE_ATTRIBUTES) return {};
    if (a & FILE_ATTRIBUTE_DIRECTORY) return "ist ein Ordner";
    if (a & FILE_ATTRIBUTE_DEVICE) return "ist keine gewöhnliche Datei";
    return {};
}

// Unlike DateiVorhanden, a folder counts here as well.
bool EintragVorhanden(const std::string& pfad) {
    std::wstring w;
    std::error_code f;
    return Systempfad(pfad, w, f) && Attribute(w) != INVALID_FILE_ATTRIBUTES;
}

// Removes the link and not its target when the path names a link to a file. Folders are left to
// OrdnerEntfernen.
std::error_code Loeschen(const std::string& pfad) {
    std::wstring w;
    std::error_code f;
    if (!Systempfad(pfad, w, f)) return f;
    const DWORD a = Attribute(w);
    if (a == INVALID_FILE_ATTRIBUTES) return LetzterFehler();
    if (a & FILE_ATTRIBUTE_DIRECTORY) return Sys(EISDIR);
    return ::DeleteFileW(w.c_str()) ? std::error_code{} : LetzterFehler();
}

std::error_code OrdnerAnlegen(const std::string& pfad) {
    std::wstring w;
    std::error_code f;
    if (!Systempfad(pfad, w, f)) return f;
    return ::CreateDirectoryW(w.c_str(), nullptr) ? std::error_code{} : LetzterFehler();
}

// Windows removes only an empty folder; one with contents gives an error.
std::error_code OrdnerEntfernen(const std::string& pfad) {
    std::wstring w;
    std::error_code f;
    if (!Systempfad(pfad, w, f)) return f;
    return ::RemoveDirectoryW(w.c_str()) ? std::error_code{} : LetzterFehler();
}

// Leaves an empty file, private to the user, and closes it again; pfad is set only on success and
// the caller then owns the file.
std::error_code TempdateiAnlegen(std::string_view vorsilbe, std::string& pfad) {
    wchar_t ordner[MAX_PATH + 2];
    const DWORD n = ::GetTempPathW(MAX_PATH + 1, ordner);
    if (n == 0 || n > MAX_PATH + 1) return LetzterFehler();
    std::wstring v;
    if (!Breit(vorsilbe, v)) return Sys(EILSEQ);
    Privat schutz;
    for (int versuch = 0; versuch < 100; ++versuch) {
        std::wstring zufall;
        Breit(Zufall6(), zufall);
        // The folder from GetTempPathW already ends in a backslash, and n is its length without
        // the terminator.
        const std::wstring name = std::wstring(ordner, n) + v + zufall;
        Griff g{::CreateFileW(name.c_str(), GENERIC_WRITE, 0, schutz.attribute(), CREATE_NEW,
                              FILE_ATTRIBUTE_NORMAL, nullptr)};
        if (g.offen()) {
            pfad = Schmal(name);
            return {};
        }
        if (::GetLastError() != ERROR_FILE_EXISTS) return LetzterFehler();
    }
    return Sys(EEXIST);
}

// Calls eintrag once for each entry, in the order the system gives them and without descending
// into subfolders.
std::error_code
OrdnerDurchgehen(const std::string& ordner,
                 const std::function<void(std::string_view name, Art art, bool verweis)>& eintrag) {
    std::wstring w;
    std::error_code f;
    if (!Systempfad(ordner, w, f)) return f;
    const DWORD a = Attribute(w);
    if (a == INVALID_FILE_ATTRIBUTES) return LetzterFehler();
    if (!(a & FILE_ATTRIBUTE_DIRECTORY)) return Sys(ENOTDIR);
    // A drive's root already ends in a backslash, other folders do not: "C:\" stays, "C:\a"
    // becomes "C:\a\".
    if (w.back() != L'\\') w += L'\\';
    WIN32_FIND_DATAW d{};
    const HANDLE suche =
        ::FindFirstFileExW((w + L"*").c_str(), FindExInfoBasic, &d, FindExSearchNameMatch, nullptr,
                           FIND_FIRST_EX_LARGE_FETCH);
    if (suche == INVALID_HANDLE_VALUE) {
        const DWORD e = ::GetLastError();
        // Finding nothing at all, as in the root of an empty drive, is an empty listing and not an
        // error.
        return e == ERROR_FILE_NOT_FOUND ? std::error_code{} : Systemfehler(e);
    }
    do {
        // Skips "." and ".." and with them every name that begins with a dot.
        if (d.cFileName[0] == L'.' || d.cFileName[0] == L'\0') continue;
        // A junction is reported as a folder with verweis set, so the caller can decide whether to
        // go into it.
        const bool verweis = d.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT;
        eintrag(Schmal(d.cFileName),
                (d.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) ? Art::Ordner : Art::Datei,
                verweis);
    } while (::FindNextFileW(suche, &d));
    // Read before FindClose can change it. It tells a finished listing from one that broke off
    // midway.
    const DWORD e = ::GetLastError();
    ::FindClose(suche);
    return e == ERROR_NO_MORE_FILES ? std::error_code{} : Systemfehler(e);
}

} // namespace varlo::os
