/*
 * Runs readelf once for each kind of information and picks the values out of its text with regular
 * expressions, line by line. Lines that match no pattern are skipped, so a file without needed
 * libraries or versions just leaves those lists empty. The file header and the number of dynamic
 * symbols are checked, and a mismatch there throws from the constructor.
 */
#include "elffile.h"

#include <regex>
#include <sstream>
#include <stdexcept>

#include "runcommand.h"

namespace box {

namespace {

// Blank lines are kept, because readVersions takes one as the end of a section.
std::vector<std::string> linesOf(const std::string &text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

} // namespace

ElfFile::ElfFile(const std::string &readelf, const std::string &path)
{
    // Wide output: long symbol names would otherwise be cut.
    readHeader(runCommand({readelf, "-W", "--file-header", path}));
    readDynamic(runCommand({readelf, "-W", "--dynamic", path}));
    readSymbols(runCommand({readelf, "-W", "--dyn-syms", path}));
    readVersions(runCommand({readelf, "-W", "--version-info", path}));
    readSections(runCommand({readelf, "-W", "--section-headers", path}));
    readSegments(runCommand({readelf, "-W", "--program-headers", path}));
    if (m_class.empty() || m_data.empty() || m_type.empty() || m_machine.empty())
        throw std::runtime_error(path + ": readelf printed no complete file header");
}

void ElfFile::readHeader(const std::string &text)
{
    // The value ends at its last non-blank character, so inner blanks survive, as in "2's
    // complement, big endian".
    static const std::regex field(R"(^\s+(Class|Data|Type|Machine):\s+(.*\S)\s*$)");
    for (const auto &line : linesOf(text)) {
        std::smatch m;
        if (!std::regex_match(line, m, field))
            continue;
        const std::string key = m[1];
        std::string &target = key == "Class"  ? m_class
                              : key == "Data" ? m_data
                              : key == "Type" ? m_type
                                              : m_machine;
        target = m[2];
    }
}

void ElfFile::readDynamic(const std::string &text)
{
    static const std::regex entry(R"(\(NEEDED\)\s+Shared library: \[(.*)\])");
    for (const auto &line : linesOf(text)) {
        std::smatch m;
        if (std::regex_search(line, m, entry))
            m_needed.push_back(m[1]);
    }
    // The whole output is searched because readelf shows BIND_NOW either as an entry of its own or
    // as a value of the FLAGS entry.
    m_bindsNow = text.find("BIND_NOW") != std::string::npos;
}

void ElfFile::readSymbols(const std::string &text)
{
    static const std::regex heading(R"(^Symbol table '\.dynsym' contains (\d+) entr)");
    //  Num:    Value  Size Type    Bind   Vis      Ndx Name
    static const std::regex row(
        R"(^\s*(\d+):\s+[0-9a-fA-F]+\s+\S+\s+(\S+)\s+(\S+)\s+(\S+)\s+(\S+)\s?(.*)$)");
    // name, name@VERSION or name@@VERSION, with " (index)" after a required version.
    static const std::regex versioned(R"(^([^@]*)@@?([^ @]+)( \(\d+\))?$)");
    // Stays -1 when no heading is found, which turns the count check off: a file without a dynamic
    // symbol table gives an empty list.
    long expected = -1;
    long rows = 0;
    for (const auto &line : linesOf(text)) {
        std::smatch m;
        if (std::regex_search(line, m, heading)) {
            expected = std::stol(m[1]);
            continue;
        }
        if (!std::regex_match(line, m, row))
            continue;
        // Counted before the null entry is dropped, because the heading's number includes it: a
        // heading of 5 needs 5 rows and leaves 4 symbols.
        ++rows;
        if (m[1] == "0")
            continue;
        Symbol s;
        s.type = m[2];
        s.binding = m[3];
        s.defined = m[5] != "UND";
        const std::string name = m[6];
        std::smatch v;
        if (std::regex_match(name, v, versioned)) {
            s.name = v[1];
            s.version = v[2];
        } else {
            s.name = name;
        }
        m_symbols.push_back(s);
    }
    if (expected >= 0 && rows != expected)
        throw std::runtime_error("read " + std::to_string(rows) + " of " +
                                 std::to_string(expected) + " dynamic symbols:\n" + text);
}

void ElfFile::readVersions(const std::string &text)
{
    static const std::regex file(R"(File: (\S+))");
    static const std::regex name(R"(Name: (\S+))");
    // Only the "needs" section: the definitions section has Name: fields of its own.
    bool inNeeds = false;
    std::string library;
    for (const auto &line : linesOf(text)) {
        // Must be tested before the general "Version " prefix below, which this heading also
        // matches and which would end the section at once.
        if (line.rfind("Version needs section", 0) == 0) {
            inNeeds = true;
            continue;
        }
        if (line.empty() || line.rfind("Version ", 0) == 0) {
            inNeeds = false;
            continue;
        }
        if (!inNeeds)
            continue;
        std::smatch m;
        // A File: line names the library for the Name: lines that follow, until the next File:
        // line.
        if (std::regex_search(line, m, file))
            library = m[1];
        else if (std::regex_search(line, m, name))
            m_versions.push_back({library, m[1]});
    }
}

void ElfFile::readSections(const std::string &text)
{
    static const std::regex row(R"(^\s*\[\s*(\d+)\]\s+(\S+))");
    for (const auto &line : linesOf(text)) {
        std::smatch m;
        // Entry 0 has no name, so the pattern would pick up its type, NULL, as one.
        if (std::regex_search(line, m, row) && m[1] != "0")
            m_sections.push_back(m[2]);
    }
}

// Keeps one alignment per segment type. When a type occurs more than once, as LOAD usually does,
// the last row wins. Base 0 lets stoul read the hexadecimal prefix, so "0x10000" becomes 65536.
void ElfFile::readSegments(const std::string &text)
{
    //   Type           Offset   VirtAddr   PhysAddr   FileSiz MemSiz  Flg Align
    static const std::regex row(R"(^\s+([A-Z][A-Z0-9_]*)\s+0x.*\s(\S+)$)");
    for (const auto &line : linesOf(text)) {
        std::smatch m;
        if (std::regex_search(line, m, row))
            m_segmentAlignments[m[1]] = std::stoul(m[2], nullptr, 0);
    }
}

} // namespace box
