#include "freshvarrun.h"

#include <optional>

#include "privatevar.h"

namespace boxhost {
namespace {

// What enterFreshVar() laid over /var; nothing until it succeeded.
std::optional<privateVar> laid;

} // namespace

bool enterFreshVar(std::string &error)
{
    auto fresh = privateVar::fresh();
    if (!fresh) {
        error = fresh.reason();
        return false;
    }
    laid = *fresh;
    return true;
}

bool privateVarInPlace()
{
    return laid && laid->isStillMounted();
}

} // namespace boxhost
