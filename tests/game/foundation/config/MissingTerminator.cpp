// Compiled by the build's test only to see it refused: a key path without its null terminator.
#include "Classes/foundation/AppConfig.h"

int readWithoutTerminator() { return AppConfig::getInstance()->getInt("ad", "movie"); }
