// Windows only: UTF-8 names to the system's UTF-16 and back, and Windows'
// errors as errno values.
#pragma once

#include <string>
#include <string_view>
#include <system_error>

namespace varlo::os {

// The UTF-16 form of a UTF-8 text; false for bytes that are no UTF-8.
bool Breit(std::string_view utf8, std::wstring& aus);
// The UTF-8 form of a UTF-16 text.
std::string Schmal(std::wstring_view utf16);
// The full path in the form that admits long names (\\?\C:\..., \\?\UNC\...),
// with / read as \. False, with the error in `fehler`, for a name the system
// cannot take.
bool Systempfad(const std::string& pfad, std::wstring& aus, std::error_code& fehler);
// Windows' error code (GetLastError) as an errno value of the generic category.
std::error_code Systemfehler(unsigned long fehler);
std::error_code LetzterFehler();

} // namespace varlo::os
