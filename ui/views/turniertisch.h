// One table of a tournament as the host keeps it in its settings.
#pragma once

#include <QString>

namespace varlo::ui {

struct Turniertisch {
    QString name;
    // The table's address (http://…) or a game file; empty for the host's
    // own game.
    QString quelle;
    bool operator==(const Turniertisch&) const = default;
};

} // namespace varlo::ui
