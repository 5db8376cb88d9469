// An independent recompute of the yearly accounts in 64-bit arithmetic, from a
// fresh game holding only the inputs and the cost record, to catch any wrap.
#pragma once

#include "model/spiel.h"

#include <string>

namespace varlo::test {

// `vorher` is the game handed to AllesBerechnen, `nachher` the game after it,
// `ok` its result. Empty when they agree: on success every derived value equals
// the wide one and lies in -32768 ... 32767; on an overflow the wide values do
// leave that range somewhere and the derived tables are as before. Otherwise a
// description of the first difference.
std::string NachrechnungPruefen(const Spiel& vorher, const Spiel& nachher, bool ok);

} // namespace varlo::test
