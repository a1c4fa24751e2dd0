/*
 * Decides from a symbol's version, binding and demangled name which library would supply it.
 * originOf asks in a fixed order: a version settles the matter alone, then come the start-file
 * hooks, then the name's owner, looked up in the HostNames that parseHostNames built. Whatever no
 * rule recognises is stray, so a new kind of symbol has to be admitted by a rule of its own.
 */
#include "symbolorigin.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <sstream>
#include <vector>

namespace box {

namespace {

const std::set<std::string> runtimeFamilies = {"GLIBC", "GLIBCXX", "CXXABI", "GCC"};

// Referred to weakly by crtbegin and friends; the box's runtime may or may not define them.
const std::set<std::string> startFileHooks = {"__gmon_start__", "_ITM_registerTMCloneTable",
                                              "_ITM_deregisterTMCloneTable", "_Jv_RegisterClasses"};

// What the ABI puts in front of a class's name for its tables and thunks.
const char *const specialPrefixes[] = {
    "vtable for ",
    "typeinfo for ",
    "typeinfo name for ",
    "VTT for ",
    "construction vtable for ",
    "non-virtual thunk to ",
    "virtual thunk to ",
    "covariant return thunk to ",
    "guard variable for ",
};

std::vector<int> numbersOf(const std::string &dotted)
{
    std::vector<int> numbers;
    std::istringstream in(dotted);
    for (std::string part; std::getline(in, part, '.');)
        numbers.push_back(std::atoi(part.c_str()));
    return numbers;
}

} // namespace

HostNames parseHostNames(const std::string &words)
{
    HostNames names;
    std::istringstream in(words);
    for (std::string word; in >> word;) {
        // The offsets 6 and 7 below are the lengths of the two prefixes; a word with neither
        // prefix is dropped without an error.
        if (word.rfind("class:", 0) == 0)
            names.classes.insert(word.substr(6));
        else if (word.rfind("object:", 0) == 0)
            names.objects.insert(word.substr(7));
    }
    return names;
}

std::string demangled(const std::string &name)
{
    int status = 0;
    // __cxa_demangle allocates its result with malloc, so it is released with free, not delete.
    std::unique_ptr<char, decltype(&std::free)> text(
        abi::__cxa_demangle(name.c_str(), nullptr, nullptr, &status), &std::free);
    return status == 0 && text ? std::string(text.get()) : name;
}

std::string versionFamily(const std::string &version)
{
    const auto underscore = version.find('_');
    return underscore == std::string::npos ? std::string() : version.substr(0, underscore);
}

bool versionLater(const std::string &a, const std::string &b)
{
    // Vectors compare element by element, so 3.4.21 is later than 3.4.9 because 21 > 9, which a
    // string comparison would get wrong. When one is a prefix of the other, the longer is later:
    // 1.3.9 comes after 1.3.
    return numbersOf(a) > numbersOf(b);
}

SymbolOrigin originOf(const ElfFile::Symbol &symbol, const HostNames &host)
{
    if (!symbol.version.empty())
        return runtimeFamilies.count(versionFamily(symbol.version)) ? SymbolOrigin::runtime
                                                                    : SymbolOrigin::stray;
    if (startFileHooks.count(symbol.name))
        return symbol.binding == "WEAK" ? SymbolOrigin::runtime : SymbolOrigin::stray;

    std::string name = demangled(symbol.name);
    bool classTable = false;
    for (const char *prefix : specialPrefixes) {
        const std::string p = prefix;
        if (name.rfind(p, 0) == 0) {
            name = name.substr(p.size());
            classTable = true;
            break;
        }
    }
    // For _ZTI7eWindow the name is now eWindow, without a scope. classTable keeps it from being
    // looked up as a global object, and substr(0, npos) below takes the whole name as the owner.
    const auto scope = name.find("::");
    if (!classTable && scope == std::string::npos)
        return host.objects.count(name) ? SymbolOrigin::hostToolkit : SymbolOrigin::stray;
    // The owning class or namespace; a return type in front ("void sigc::...") marks a template
    // instance, which a plugin keeps to itself and must never import.
    const std::string owner = name.substr(0, scope);
    if (owner.find_first_not_of(
            "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_") != std::string::npos)
        return SymbolOrigin::stray;
    if (host.classes.count(owner))
        return SymbolOrigin::hostToolkit;
    if (owner == "sigc")
        return SymbolOrigin::sigc;
    return SymbolOrigin::stray;
}

} // namespace box
