// The language boxhost shows the plugins' captions in. The plugins look their captions up in the
// process's default text domain, as on the box, so choosing a language binds that domain to our
// compiled catalogue. Changes process-wide state (environment, messages locale, text domain),
// and initialises glibmm first, which would otherwise reset the locale later.
#pragma once

#include <string>

#include "result.h"

namespace boxhost {

// Where this build keeps the compiled catalogues: <dir>/LL/LC_MESSAGES/gprslink.mo.
std::string catalogueDir();

// Makes lang (a language code: "de", or with a country, "pt_BR") the language of every lookup
// in the default text domain, with the catalogues in dir, and the translations UTF-8. Says in one
// line why not, having changed nothing, when lang is no language code or dir holds no catalogue
// for it.
result<> useLanguage(const std::string &lang, const std::string &dir);

} // namespace boxhost
