#include "scopedenv.h"

#include <cstdlib>

namespace testsupport {
namespace {

void setOrRemove(const std::string &name, const std::optional<std::string> &value)
{
    if (value)
        ::setenv(name.c_str(), value->c_str(), 1);
    else
        ::unsetenv(name.c_str());
}

} // namespace

ScopedEnv::ScopedEnv(std::string variable, const std::optional<std::string> &value)
    : name(std::move(variable))
{
    if (const char *now = std::getenv(name.c_str()))
        previous = now;
    setOrRemove(name, value);
}

ScopedEnv::ScopedEnv(std::string variable) : name(std::move(variable))
{
    if (const char *now = std::getenv(name.c_str()))
        previous = now;
}

ScopedEnv::~ScopedEnv()
{
    setOrRemove(name, previous);
}

} // namespace testsupport
