#include "buildpaths.h"

#include <sstream>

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

std::vector<std::string> boxhostCommand()
{
    // The emulator's command line, its words parted by blanks (none of its paths holds one).
    std::vector<std::string> command;
    std::istringstream words(GPRSLINK_BOXHOST_EMULATOR);
    for (std::string word; words >> word;)
        command.push_back(word);
    command.push_back(boxhostPath());
    return command;
}

} // namespace testsupport
