// Reading folders for the file dialog's lists and the recursive file search.
// Plain standard library: the dialog passes in how pending input is processed.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace varlo {

// A file pattern as the file list takes it: '*' and '?' wildcards, several
// patterns separated by ';', letter case ignored; "*.*" means every file, also
// names without a dot.
class Dateimuster {
  public:
    explicit Dateimuster(std::string_view muster = "*.*");
    bool passt(std::string_view name) const;

  private:
    std::vector<std::string> teile_;
    bool alles_ = false;
};

// The order of the folder and file lists: letter case ignored, ties by bytes.
bool NameVor(std::string_view a, std::string_view b);

// Visible subfolders and regular files of one folder, each sorted by NameVor.
// Names that start with a dot are hidden and left out, and so are pipes,
// devices and sockets. Folder links are listed as folders but never entered
// by the search. A folder that cannot be read sets `fehler`.
struct Ordnerinhalt {
    struct Unterordner {
        std::string name;
        bool verweis = false;
    };
    std::vector<Unterordner> ordner;
    std::vector<std::string> dateien;
};
Ordnerinhalt OrdnerLesen(const std::filesystem::path& ordner, const Dateimuster& muster,
                         std::error_code& fehler);

// Full path of a name in a folder: no second separator after a root folder.
std::string PfadIn(std::string_view ordner, std::string_view name);

enum class Suchende { Fertig, Abgebrochen, Fehler };

struct Suchlauf {
    // Asked on entering every folder, before it is read: processes pending input
    // and answers whether the search may go on.
    std::function<bool()> weiter;
    // Receives the matching files of one folder as full paths, in list order.
    std::function<void(std::vector<std::string>&)> gefunden;
    // Set when the search ended with Suchende::Fehler: the German reason and
    // the folder (SuchfehlerText).
    std::string fehler;
    // Folders that could not be read (no permission) and were passed over.
    int ungelesen = 0;
};

// The German text of a failure of the search in `ordner`: the reason, CR LF,
// and the path shortened in the middle to at most `zeichen` characters.
std::string SuchfehlerText(const std::error_code& e, std::string_view ordner,
                           std::size_t zeichen = 60);
// Shortens a UTF-8 text to at most `zeichen` characters by putting "…" in
// place of its middle.
std::string MitteKuerzen(std::string_view text, std::size_t zeichen);
// "N Ordner konnten nicht gelesen werden." (one: "konnte"); empty for none.
std::string UngeleseneOrdnerText(int anzahl);

// Searches the subfolders from the last to the first, each completely, before
// the folder's own matching files are handed on. A folder that vanishes during
// the walk is passed over silently, one that may not be read is counted in
// `lauf.ungelesen`; any other failure ends the search.
Suchende OrdnerDurchsuchen(const std::string& ordner, const Dateimuster& muster, Suchlauf& lauf);

} // namespace varlo
