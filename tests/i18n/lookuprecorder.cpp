#include "lookuprecorder.h"

#include <dlfcn.h>

#include <algorithm>

namespace i18ntest {
namespace {

using LookupFn = char *(*)(const char *, const char *, int);

LookupFn libraryLookup()
{
    // The definition after ours in the lookup order is the C library's.
    static const auto next = reinterpret_cast<LookupFn>(dlsym(RTLD_NEXT, "dcgettext"));
    return next;
}

} // namespace

LookupRecorder &LookupRecorder::instance()
{
    static LookupRecorder recorder;
    return recorder;
}

void LookupRecorder::reset()
{
    m_seen.clear();
    m_nothing = false;
}

char *LookupRecorder::lookUp(const char *domain, const char *msgid, int category)
{
    if (msgid && std::find(m_seen.begin(), m_seen.end(), msgid) == m_seen.end())
        m_seen.emplace_back(msgid);
    if (m_nothing)
        return nullptr;
    const LookupFn next = libraryLookup();
    return next ? next(domain, msgid, category) : const_cast<char *>(msgid);
}

} // namespace i18ntest

// Found by the plugins before the C library's, since the test executable exports it. It stands
// in for libintl.h's declaration, whose parameter names are reserved ones.
extern "C" char *dcgettext(const char *domain, const char *msgid, int category) noexcept
{
    return i18ntest::LookupRecorder::instance().lookUp(domain, msgid, category);
}
