#pragma once

#include <string>

#include "result.h"

namespace boxhost {

// Holds LL/LC_MESSAGES/gprslink.mo for each language.
std::string catalogueDirectory();

// The plugins look their captions up in the default text domain, as on the box. This points that
// domain at the catalogue for `lang` ("de", "pt_BR"). Call it before any thread starts, because
// it changes the environment.
Result<> useLanguage(const std::string &lang, const std::string &dir);

} // namespace boxhost
