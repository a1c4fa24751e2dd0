// Kept apart from the tests: their headers bring libintl.h, whose declaration of dcgettext names
// its parameters with reserved names.
#include "nulllookups.h"

#include <dlfcn.h>

namespace programtest {

bool lookupsYieldNothing = false;

} // namespace programtest

extern "C" char *dcgettext(const char *domain, const char *msgid, int category) noexcept
{
    if (programtest::lookupsYieldNothing)
        return nullptr;
    using Lookup = char *(*)(const char *, const char *, int);
    static const auto real = reinterpret_cast<Lookup>(dlsym(RTLD_NEXT, "dcgettext"));
    return real(domain, msgid, category);
}
