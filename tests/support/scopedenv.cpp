/*
 * Saves a variable's value on construction and puts it back on destruction, where no saved value
 * means the variable was unset.
 */
#include "scopedenv.h"

#include <cstdlib>

namespace testsupport {
namespace {

void setOrRemove(const std::string &name, const std::optional<std::string> &value)
{
    // An empty string still counts as a value: the variable is then set but empty, not removed.
    if (value)
        ::setenv(name.c_str(), value->c_str(), 1);
    else
        ::unsetenv(name.c_str());
}

} // namespace

ScopedEnv::ScopedEnv(std::string name, const std::optional<std::string> &value)
    : m_name(std::move(name))
{
    // The text is copied before the change below, since setenv or unsetenv may invalidate the
    // pointer getenv returned.
    if (const char *now = std::getenv(m_name.c_str()))
        m_previous = now;
    setOrRemove(m_name, value);
}

ScopedEnv::ScopedEnv(std::string name) : m_name(std::move(name))
{
    if (const char *now = std::getenv(m_name.c_str()))
        m_previous = now;
}

ScopedEnv::~ScopedEnv()
{
    setOrRemove(m_name, m_previous);
}

} // namespace testsupport
