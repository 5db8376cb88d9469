// The build without the group pages' server (for now the Windows build): its
// entry says so in the program's words instead of a missing module's.
//
// The server's header is not included here: it declares the entry weak,
// and the definition must be a strong one for Windows' linker.
#include <string>

namespace varlo::seiten {
class Serverkern;
struct Kernauftrag;
} // namespace varlo::seiten

extern "C" varlo::seiten::Serverkern* varlo_serverkern_starten(const varlo::seiten::Kernauftrag&,
                                                               std::string& fehler) {
    fehler = "Die Gruppenseiten gibt es in dieser Ausgabe von VARLO nicht.";
    return nullptr;
}
