// The access codes of the group pages: one random code per group and one for
// the public page, kept in a private file of the program's folder (never in
// the game file), so that the printed cards work after a restart.
#pragma once

#include "model/spiel.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace varlo::seiten {

// 128 bits from the system's random source, URL-safe (base64url, 22 characters).
std::string NeuerCode();

// Equal in time independent of where the two differ.
bool CodeGleich(std::string_view a, std::string_view b);

struct Zugangscodes {
    std::array<std::string, MaxGruppen + 1> gruppe; // index 0: the public page
    // The table's game for a tournament's host (pages/turnier.h).
    std::string turnier;
    bool operator==(const Zugangscodes&) const = default;
};
Zugangscodes NeueZugangscodes();

// One code a line, the public page's first, the tournament's last.
std::string ZugangscodesText(const Zugangscodes& codes);
// Nothing when the text is not six well-formed codes, all different. Five
// (a file of a program without tournaments) give an empty tournament code.
std::optional<Zugangscodes> ZugangscodesLesen(std::string_view text);

// The codes of the file at `pfad`; when it is missing or damaged new codes
// are made and written there; a file without the tournament's code keeps
// the groups' codes and gets one. The file is written with mode 0600 through a
// temporary file and a rename, and never read or written through a link.
// `fehler` gets a German text when the file could not be written.
Zugangscodes ZugangscodesHolen(const std::string& pfad, std::string& fehler);
// New codes, written to `pfad`: every old link stops at once.
Zugangscodes ZugangscodesErneuern(const std::string& pfad, std::string& fehler);

} // namespace varlo::seiten

namespace varlo::seiten {
// The computer's IPv4 addresses on its networks, loopback left out.
std::vector<std::string> Netzadressen();
} // namespace varlo::seiten
