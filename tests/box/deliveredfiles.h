// The files a box image gets from a box build, as its packages and an installation lay them out:
// under /usr each delivered plugin and one catalogue per language; under /var the link scripts,
// with their messages in each language.
#pragma once

#include <set>
#include <sstream>
#include <string>

#include "boxplugins.h"

namespace box {

// Where an install or a package puts the plugins, relative to the image's root: pluginDir is the
// install layout's, absolute or relative to /usr.
inline std::string imagePluginDir(const std::string &pluginDir)
{
    return pluginDir.rfind('/', 0) == 0 ? pluginDir.substr(1) : "usr/" + pluginDir;
}

// Paths relative to the image's root ("usr/lib/gprslink/plugins/gprs_connect.so"); localeDir is
// the install layout's, relative to /usr, languages separated by blanks.
inline std::set<std::string> deliveredFiles(const std::string &pluginDir,
                                            const std::string &localeDir,
                                            const std::string &languages)
{
    std::set<std::string> files;
    for (const auto &name : pluginNames())
        files.insert(imagePluginDir(pluginDir) + "/" + name + ".so");
    std::istringstream words(languages);
    for (std::string lang; words >> lang;)
        files.insert("usr/" + localeDir + "/" + lang + "/LC_MESSAGES/gprslink.mo");
    return files;
}

inline std::set<std::string> deliveredScripts(const std::string &languages)
{
    std::set<std::string> files = {"var/etc/gprs.conf",
                                   "var/script/gprs_script.sh",
                                   "var/script/gprsdemand_script.sh",
                                   "var/script/gprs_common.sh",
                                   "var/script/gprs_messages.sh",
                                   "var/script/gprs_settings.sh",
                                   "var/script/gprs_link.sh",
                                   "var/script/gprs_dial.sh"};
    std::istringstream words(languages);
    for (std::string lang; words >> lang;)
        files.insert("var/script/messages/" + lang);
    return files;
}

} // namespace box
