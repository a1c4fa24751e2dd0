/*
 * Chooses the character set for the terminal and reports whether it is UTF-8. The answer comes
 * from LC_CTYPE, so useTerminalCharacters() must run before localeIsUtf8() can tell anything about
 * the terminal.
 */
#include "terminalcharset.h"

#include <langinfo.h>

#include <algorithm>
#include <cctype>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <string>

namespace boxhost {
namespace {

bool environmentSaysUtf8()
{
    // The first variable with a value decides, in setlocale's order of precedence: LC_ALL=C hides
    // LANG=en_US.UTF-8.
    for (const char *name : {"LC_ALL", "LC_CTYPE", "LANG"}) {
        const char *value = std::getenv(name);
        if (!value || !*value)
            continue;
        std::string text = value;
        std::transform(text.begin(), text.end(), text.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        return text.find("utf-8") != std::string::npos || text.find("utf8") != std::string::npos;
    }
    return false;
}

} // namespace

bool localeIsUtf8()
{
    const char *codeset = nl_langinfo(CODESET);
    return codeset && std::strcmp(codeset, "UTF-8") == 0;
}

void useTerminalCharacters()
{
    std::setlocale(LC_CTYPE, "");
    if (!localeIsUtf8() && environmentSaysUtf8())
        std::setlocale(LC_CTYPE, "C.UTF-8");
}

} // namespace boxhost
