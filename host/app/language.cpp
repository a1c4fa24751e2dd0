#include "language.h"

#include <glibmm/init.h>
#include <libintl.h>

#include <algorithm>
#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <vector>

#include "modules.h"

namespace boxhost {
namespace {

const char *const domain = "gprslink";

// gettext ignores LANGUAGE in the "C" locale. C.UTF-8 needs no generated locale files.
const char *const messagesLocale = "C.UTF-8";

bool hasCatalogue(const std::string &dir, const std::string &lang)
{
    std::error_code ec;
    return std::filesystem::is_regular_file(
        std::filesystem::path(dir) / lang / "LC_MESSAGES" / (std::string(domain) + ".mo"), ec);
}

std::string listLanguages(const std::string &dir)
{
    std::vector<std::string> found;
    std::error_code ec;
    for (const auto &entry : std::filesystem::directory_iterator(dir, ec))
        if (hasCatalogue(dir, entry.path().filename().string()))
            found.push_back(entry.path().filename().string());
    std::sort(found.begin(), found.end());
    std::string text;
    for (const auto &lang : found)
        text += (text.empty() ? "" : " ") + lang;
    return text.empty() ? "none" : text;
}

} // namespace

std::string catalogueDirectory()
{
    // The build and the installation both put this link beside the modules.
    return moduleDirectory() / "locale";
}

Result<> useLanguage(const std::string &lang, const std::string &dir)
{
    // LANGUAGE would also accept a list or a path.
    static const std::regex code("[a-z]{2,3}(_[A-Z]{2})?");
    if (!std::regex_match(lang, code))
        return failed("--lang wants a language code such as de or pt_BR, not \"" + lang + "\"");
    // gettext falls back from pt_BR to pt by itself.
    if (!hasCatalogue(dir, lang) && !hasCatalogue(dir, lang.substr(0, lang.find('_'))))
        return failed("--lang " + lang + ": no catalogue for it in " + dir +
                      " (there: " + listLanguages(dir) + ")");
    setenv("LANGUAGE", lang.c_str(), 1);
    // The first Glib::init() resets the locale from the environment, so it must come first.
    Glib::init();
    if (!std::setlocale(LC_MESSAGES, messagesLocale))
        return failed(std::string("--lang needs the ") + messagesLocale +
                      " locale, which is missing");
    bindtextdomain(domain, dir.c_str());
    // The painters and the dump expect UTF-8, whatever LC_CTYPE says.
    bind_textdomain_codeset(domain, "UTF-8");
    textdomain(domain);
    return {};
}

} // namespace boxhost
