// The stand-in SDK includes this in every source file. The build fails if it overrides the SDK's
// optimisation level or FORTIFY.
#include <features.h>

#if !defined(__OPTIMIZE__) || defined(__OPTIMIZE_SIZE__)
#error "The build overrode the SDK's -O2."
#endif
#if __USE_FORTIFY_LEVEL != 2
#error "The build overrode the SDK's _FORTIFY_SOURCE=2."
#endif
