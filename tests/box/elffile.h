// What the dynamic loader sees of an ELF file, read once with readelf.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace box {

class ElfFile {
public:
    struct Symbol {
        std::string name;    // as stored, mangled
        std::string version; // "GLIBC_2.0" for name@GLIBC_2.0; empty when unversioned
        std::string type;    // FUNC, OBJECT, NOTYPE, ...
        std::string binding; // GLOBAL, WEAK, LOCAL, ...
        bool defined = false;
    };
    struct NeededVersion {
        std::string library; // the file named in NEEDED, "libc.so.6"
        std::string name;    // "GLIBC_2.1.3"
    };

    // Reads path with the readelf program at readelf; throws std::runtime_error when readelf
    // fails or prints something this reader does not understand.
    ElfFile(const std::string &readelf, const std::string &path);

    // The header's fields as readelf names them: "ELF32", "2's complement, big endian",
    // "DYN (Shared object file)", "PowerPC".
    const std::string &elfClass() const { return m_class; }
    const std::string &data() const { return m_data; }
    const std::string &type() const { return m_type; }
    const std::string &machine() const { return m_machine; }

    const std::vector<std::string> &needed() const { return m_needed; }
    // Every entry of the dynamic symbol table but the null entry.
    const std::vector<Symbol> &dynamicSymbols() const { return m_symbols; }
    const std::vector<NeededVersion> &neededVersions() const { return m_versions; }
    const std::vector<std::string> &sections() const { return m_sections; }
    // The type is as readelf names it, for example "GNU_RELRO".
    bool hasSegment(const std::string &type) const { return m_segmentAlignments.count(type) != 0; }
    unsigned long loadAlignment() const { return m_segmentAlignments.at("LOAD"); }
    bool bindsNow() const { return m_bindsNow; }

private:
    void readHeader(const std::string &text);
    void readDynamic(const std::string &text);
    void readSymbols(const std::string &text);
    void readVersions(const std::string &text);
    void readSections(const std::string &text);
    void readSegments(const std::string &text);

    std::string m_class, m_data, m_type, m_machine;
    std::vector<std::string> m_needed;
    std::vector<Symbol> m_symbols;
    std::vector<NeededVersion> m_versions;
    std::vector<std::string> m_sections;
    std::map<std::string, unsigned long> m_segmentAlignments;
    bool m_bindsNow = false;
};

} // namespace box
