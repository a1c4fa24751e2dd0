// The start-up baseline: what any host must do to run a plugin, and nothing else. Loads the
// library given, calls its plugin_exec and says so on one line.
#include <dlfcn.h>

#include <cstdio>

int main(int argc, char **argv)
{
    if (argc != 2)
        return 2;
    void *library = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        std::fprintf(stderr, "%s\n", dlerror());
        return 2;
    }
    auto entry = reinterpret_cast<int (*)(void *)>(dlsym(library, "plugin_exec"));
    if (!entry)
        return 2;
    std::printf("plugin_exec returned %d\n", entry(nullptr));
    return 0;
}
