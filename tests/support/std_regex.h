// Test support: the standard library's <regex>, for tests that match their texts by pattern.
#pragma once

// g++ 12 under -fsanitize=address,undefined reports, inside the regex compiler, a std::function
// member of a state as maybe used uninitialized: a state holds that member only for some kinds
// of state, and its move reads it only after testing the kind, which the optimiser's analysis
// does not follow there. The report is about the library's own code, so the warning is off for
// this header alone and stays an error everywhere else.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include <regex>
#pragma GCC diagnostic pop
