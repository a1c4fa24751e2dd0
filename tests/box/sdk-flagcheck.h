// The stand-in SDK includes this in every source file. The build fails if it overrides the SDK's
// optimisation level (SDK_OPTIMIZE: 0 none, 1 for speed, 2 for size) or its FORTIFY level.
#include <features.h>

#if SDK_OPTIMIZE == 0 && defined(__OPTIMIZE__)
#error "The build optimised where the SDK asked for no optimisation."
#elif SDK_OPTIMIZE == 1 && (!defined(__OPTIMIZE__) || defined(__OPTIMIZE_SIZE__))
#error "The build overrode the SDK's optimisation for speed."
#elif SDK_OPTIMIZE == 2 && !defined(__OPTIMIZE_SIZE__)
#error "The build overrode the SDK's optimisation for size."
#endif
#if defined(SDK_FORTIFY) && __USE_FORTIFY_LEVEL != SDK_FORTIFY
#error "The build overrode the SDK's _FORTIFY_SOURCE."
#endif
