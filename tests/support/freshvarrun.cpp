#include "freshvarrun.h"

#include <optional>

#include "privatevar.h"

namespace boxhost {
namespace {

std::optional<PrivateVar> mounted;

} // namespace

bool enterFreshVar(std::string &error)
{
    auto fresh = PrivateVar::fresh();
    if (!fresh) {
        error = fresh.reason();
        return false;
    }
    mounted = *fresh;
    return true;
}

bool privateVarInPlace()
{
    return mounted && mounted->isStillMounted();
}

} // namespace boxhost
