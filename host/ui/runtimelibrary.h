// Where boxhost finds the libraries it loads only when a run needs them (the program proper, the
// picture, terminal and window front ends), and their entries: a library is looked for beside
// boxhost's other libraries, in lib/ next to the program; else where the build put it; else
// wherever the library path finds it. A library loaded stays loaded for the process.
#pragma once

#include <memory>
#include <string>
#include <type_traits>

#include "result.h"

namespace boxhost {

// How a library's symbols are seen: by its own calls alone, its calls all bound as it loads; or
// as a program's own libraries are (the program library, whose toolkit the plugin's calls
// resolve against): also by every library loaded after it, each call bound when first made, so
// that a start pays for no more than the run calls.
enum class symbolScope { local, global };

// The handle of the library named name (a file name; builtPath its path in the build tree), or
// why (one line) it cannot be loaded.
result<void *> loadRuntimeLibrary(const std::string &name, const std::string &builtPath,
                                  symbolScope scope = symbolScope::local);

// The address of entry in that library, or why (one line) there is none.
result<void *> runtimeEntry(const std::string &name, const std::string &builtPath,
                            const char *entry, symbolScope scope = symbolScope::local);

// The same, as the function type Fn the library's header declares for it.
template <typename Fn>
result<Fn> runtimeEntryOf(const std::string &name, const std::string &builtPath, const char *entry,
                          symbolScope scope = symbolScope::local)
{
    return reinterpret_cast<Fn>(TRY(runtimeEntry(name, builtPath, entry, scope)));
}

// What the library's entry, of the type Fn its header declares (T *(*)(const settings &how,
// std::string &why)), makes from how, or why (one line) it made nothing. Across the library's
// boundary the entry keeps that plain signature: an object it hands over, or null and why.
template <
    typename Fn, typename Settings,
    typename T = std::remove_pointer_t<std::invoke_result_t<Fn, const Settings &, std::string &>>>
result<std::unique_ptr<T>> makeThroughEntry(const std::string &name, const std::string &builtPath,
                                            const char *entry, const Settings &how)
{
    const auto make = TRY(runtimeEntryOf<Fn>(name, builtPath, entry));
    std::string why;
    std::unique_ptr<T> made(make(how, why));
    if (!made)
        return failed(why);
    return made;
}

} // namespace boxhost
