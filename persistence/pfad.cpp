#include "pfad.h"

namespace varlo {

std::string Dateititel(std::string_view pfad) {
    const std::size_t p = pfad.find_last_of("/\\");
    return std::string(p == std::string_view::npos ? pfad : pfad.substr(p + 1));
}

std::string Dateiendung(std::string_view pfad) {
    const std::size_t p = pfad.rfind('.');
    return p == std::string_view::npos ? std::string() : std::string(pfad.substr(p));
}

std::string Sicherungspfad(std::string_view pfad) {
    // Only a dot of the file name counts: a dotted folder name must not move
    // the backup into another folder, over some other file.
    const std::size_t laenge = pfad.size() - Dateiendung(Dateititel(pfad)).size();
    return std::string(pfad.substr(0, laenge)) + ".BAK";
}

} // namespace varlo
