// Where the box resolves a plugin's undefined dynamic symbol from: the host's toolkit, the host's
// libsigc++, or the C and C++ runtime. Anything else would stay unresolved on the box.
#pragma once

#include <set>
#include <string>

#include "elffile.h"

namespace box {

enum class SymbolOrigin { hostToolkit, sigc, runtime, stray };

// The names the host exports: its toolkit classes and its global objects (eApp).
struct HostNames {
    std::set<std::string> classes;
    std::set<std::string> objects;
};

// Parses a space-separated list of "class:NAME" and "object:NAME" words.
HostNames parseHostNames(const std::string &words);

// Classifies an undefined symbol. Runtime symbols are recognised by their glibc, libstdc++ or
// libgcc_s version, or as the weak hooks the C runtime's start files refer to; host symbols by
// their demangled owner, and only when unversioned.
SymbolOrigin originOf(const ElfFile::Symbol &symbol, const HostNames &host);

// The demangled form of a mangled name, or the name itself when it is not mangled.
std::string demangled(const std::string &name);

// "GLIBC" for "GLIBC_2.1.3"; empty when the version has no family prefix.
std::string versionFamily(const std::string &version);

// True when version a (dotted numbers, "3.4.21") is later than b.
bool versionLater(const std::string &a, const std::string &b);

} // namespace box
