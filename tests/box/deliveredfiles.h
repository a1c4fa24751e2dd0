// The files a box image gets from a box build, as its packages and an installation lay them out
// under /usr: each delivered plugin and one catalogue per language.
#pragma once

#include <set>
#include <sstream>
#include <string>

#include "boxplugins.h"

namespace box {

// Paths relative to the image's root ("usr/lib/gprslink/plugins/gprs_connect.so"); pluginDir and
// localeDir are the install layout's, relative to /usr, languages separated by blanks.
inline std::set<std::string> deliveredFiles(const std::string &pluginDir,
                                            const std::string &localeDir,
                                            const std::string &languages)
{
    std::set<std::string> files;
    for (const auto &name : pluginNames())
        files.insert("usr/" + pluginDir + "/" + name + ".so");
    std::istringstream words(languages);
    for (std::string lang; words >> lang;)
        files.insert("usr/" + localeDir + "/" + lang + "/LC_MESSAGES/gprslink.mo");
    return files;
}

} // namespace box
