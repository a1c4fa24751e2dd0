#include "runtimelibrary.h"

#include <dlfcn.h>

#include <filesystem>

#include "sandbox.h"

namespace boxhost {

void *loadRuntimeLibrary(const std::string &name, const std::string &builtPath, std::string &why)
{
    const std::filesystem::path program = sandbox::executablePath();
    for (const std::string &path : {(program.parent_path() / "lib" / name).string(), builtPath})
        if (void *handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL))
            return handle;
    if (void *handle = dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL))
        return handle;
    const char *error = dlerror();
    why = "cannot load " + name + ": " + (error ? error : "not found");
    return nullptr;
}

void *runtimeEntry(const std::string &name, const std::string &builtPath, const char *entry,
                   std::string &why)
{
    void *handle = loadRuntimeLibrary(name, builtPath, why);
    if (!handle)
        return nullptr;
    void *address = dlsym(handle, entry);
    if (!address)
        why = name + " has no " + entry;
    return address;
}

} // namespace boxhost
