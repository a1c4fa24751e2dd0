// The start-up baseline: what a host must load to run a plugin, loaded only as it is needed:
// libsigc++, glibmm and the toolkit, then the plugin, its symbols resolved against them. Says so
// on one line: "bench_lazyload TOOLKIT PLUGIN".
#include <dlfcn.h>

#include <cstdio>

int main(int argc, char **argv)
{
    if (argc != 3)
        return 2;
    const char *const libraries[] = {"libsigc-3.0.so.0", "libglibmm-2.68.so.1", argv[1]};
    for (const char *library : libraries)
        if (!dlopen(library, RTLD_NOW | RTLD_GLOBAL)) {
            std::fprintf(stderr, "%s\n", dlerror());
            return 2;
        }
    void *plugin = dlopen(argv[2], RTLD_NOW | RTLD_LOCAL);
    if (!plugin || !dlsym(plugin, "plugin_exec")) {
        std::fprintf(stderr, "%s\n", dlerror());
        return 2;
    }
    std::printf("loaded\n");
    return 0;
}
