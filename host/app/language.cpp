#include "language.h"

#include <glibmm/init.h>
#include <libintl.h>

#include <algorithm>
#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <vector>

namespace boxhost {
namespace {

const char *const domain = "gprslink";

// Any locale but "C" and "POSIX" makes gettext honour LANGUAGE, and C.UTF-8 is there on every
// current glibc system, without a generated locale for the language itself.
const char *const messagesLocale = "C.UTF-8";

bool hasCatalogue(const std::string &dir, const std::string &lang)
{
    std::error_code ec;
    return std::filesystem::is_regular_file(
        std::filesystem::path(dir) / lang / "LC_MESSAGES" / (std::string(domain) + ".mo"), ec);
}

// The languages dir has a catalogue for, for a message: "de fr".
std::string languagesIn(const std::string &dir)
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

std::string catalogueDir()
{
    return BOXHOST_CATALOGUE_DIR;
}

result<> useLanguage(const std::string &lang, const std::string &dir)
{
    // A plain code only: LANGUAGE would also take a list, and a path would leave dir.
    static const std::regex code("[a-z]{2,3}(_[A-Z]{2})?");
    if (!std::regex_match(lang, code))
        return failed("--lang wants a language code such as de or pt_BR, not \"" + lang + "\"");
    // gettext falls back from pt_BR to pt by itself.
    if (!hasCatalogue(dir, lang) && !hasCatalogue(dir, lang.substr(0, lang.find('_'))))
        return failed("--lang " + lang + ": no catalogue for it in " + dir +
                      " (there: " + languagesIn(dir) + ")");
    // The first Glib::init() sets every locale category from the environment; done later, it
    // would put the messages back to "C" wherever the caller has no UTF-8 locale (an empty
    // environment, LC_ALL=C), and "C" makes gettext ignore LANGUAGE.
    Glib::init();
    if (!std::setlocale(LC_MESSAGES, messagesLocale))
        return failed(std::string("--lang needs the ") + messagesLocale +
                      " locale, which is missing");
    setenv("LANGUAGE", lang.c_str(), 1);
    bindtextdomain(domain, dir.c_str());
    // Whatever LC_CTYPE says, the captions stay UTF-8, as the catalogue has them.
    bind_textdomain_codeset(domain, "UTF-8");
    textdomain(domain);
    return {};
}

} // namespace boxhost
