#include "lookuprecorder.h"

#include <dlfcn.h>
#include <libintl.h>

#include <algorithm>

namespace i18ntest {
namespace {

using lookupFn = char *(*)(const char *, const char *, int);

lookupFn libraryLookup()
{
    // The definition after ours in the lookup order is the C library's.
    static const auto next = reinterpret_cast<lookupFn>(dlsym(RTLD_NEXT, "dcgettext"));
    return next;
}

} // namespace

lookupRecorder &lookupRecorder::instance()
{
    static lookupRecorder recorder;
    return recorder;
}

void lookupRecorder::reset()
{
    seen.clear();
    nothing = false;
}

char *lookupRecorder::lookUp(const char *domain, const char *msgid, int category)
{
    if (msgid && std::find(seen.begin(), seen.end(), msgid) == seen.end())
        seen.emplace_back(msgid);
    if (nothing)
        return nullptr;
    const lookupFn next = libraryLookup();
    return next ? next(domain, msgid, category) : const_cast<char *>(msgid);
}

} // namespace i18ntest

// Found by the plugins before the C library's, since the test executable exports it.
extern "C" char *dcgettext(const char *domain, const char *msgid, int category) noexcept
{
    return i18ntest::lookupRecorder::instance().lookUp(domain, msgid, category);
}
