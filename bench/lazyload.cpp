// The start-up floor: what a host must load to run a plugin, loaded only as it is needed, as
// boxhost loads it: libsigc++, glibmm, the toolkit and the program library, then the plugin, its
// symbols resolved against them. Says so on one line: "bench_lazyload TOOLKIT PROGRAM PLUGIN".
#include <dlfcn.h>

#include <cstdio>

int main(int argc, char **argv)
{
    if (argc != 4)
        return 2;
    const char *const libraries[] = {"libsigc-3.0.so.0", "libglibmm-2.68.so.1", argv[1], argv[2]};
    for (const char *library : libraries)
        if (!dlopen(library, RTLD_LAZY | RTLD_GLOBAL)) {
            std::fprintf(stderr, "%s\n", dlerror());
            return 2;
        }
    void *plugin = dlopen(argv[3], RTLD_NOW | RTLD_LOCAL);
    if (!plugin || !dlsym(plugin, "plugin_exec")) {
        std::fprintf(stderr, "%s\n", dlerror());
        return 2;
    }
    std::printf("loaded\n");
    return 0;
}
