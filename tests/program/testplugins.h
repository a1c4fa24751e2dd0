// The plugins that the program's tests load into boxhost.
#pragma once

#include <string>

#include "testsupport.h"

namespace programtest {

// The test-only plugin made of the window frame alone.
inline const std::string framePlugin = testsupport::testPlugin("frameplugin");

// The connect plugin, or nothing when this build has none.
inline std::string connectPlugin()
{
    const std::string path = testsupport::builtPlugin("gprs_connect");
    return testsupport::readFile(path) ? path : std::string();
}

} // namespace programtest
