#include "buildpaths.h"

namespace testsupport {

std::string builtPlugin(const std::string &name)
{
    return std::string(GPRSLINK_BUILT_PLUGIN_DIR) + "/" + name + ".so";
}

std::string testPlugin(const std::string &name)
{
    return std::string(GPRSLINK_TEST_PLUGIN_DIR) + "/" + name + ".so";
}

std::string boxhostPath()
{
    return GPRSLINK_BOXHOST_PATH;
}

} // namespace testsupport
