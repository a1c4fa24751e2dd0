// elfFile: what the dynamic loader sees of one ELF file (header, NEEDED entries, dynamic symbols,
// required symbol versions, section names, segment types), read once through binutils' readelf. It
// owns the facts it read, not the file.
#pragma once

#include <string>
#include <vector>

namespace box {

class elfFile {
public:
    struct symbol {
        std::string name;    // as stored, mangled
        std::string version; // "GLIBC_2.0" for name@GLIBC_2.0; empty when unversioned
        std::string type;    // FUNC, OBJECT, NOTYPE, ...
        std::string binding; // GLOBAL, WEAK, LOCAL, ...
        bool defined = false;
    };
    struct neededVersion {
        std::string library; // the file named in NEEDED, "libc.so.6"
        std::string name;    // "GLIBC_2.1.3"
    };

    // Reads path with the readelf program at readelf; throws std::runtime_error when readelf
    // fails or prints something this reader does not understand.
    elfFile(const std::string &readelf, const std::string &path);

    // The header's fields as readelf names them: "ELF32", "2's complement, big endian",
    // "DYN (Shared object file)", "PowerPC".
    const std::string &elfClass() const { return elfClassName; }
    const std::string &data() const { return dataName; }
    const std::string &type() const { return typeName; }
    const std::string &machine() const { return machineName; }

    const std::vector<std::string> &needed() const { return neededLibraries; }
    // Every entry of the dynamic symbol table but the null entry.
    const std::vector<symbol> &dynamicSymbols() const { return symbols; }
    const std::vector<neededVersion> &neededVersions() const { return versions; }
    const std::vector<std::string> &sections() const { return sectionNames; }
    // The program headers' types in file order: "LOAD", "DYNAMIC", "GNU_RELRO", ...
    const std::vector<std::string> &segments() const { return segmentTypes; }

private:
    void readHeader(const std::string &text);
    void readDynamic(const std::string &text);
    void readSymbols(const std::string &text);
    void readVersions(const std::string &text);
    void readSections(const std::string &text);
    void readSegments(const std::string &text);

    std::string elfClassName, dataName, typeName, machineName;
    std::vector<std::string> neededLibraries;
    std::vector<symbol> symbols;
    std::vector<neededVersion> versions;
    std::vector<std::string> sectionNames;
    std::vector<std::string> segmentTypes;
};

} // namespace box
