// The origin rules must tell a symbol the box cannot resolve from one it can; a rule that let
// everything through would make the PowerPC checks pass on any library.
#include <gtest/gtest.h>

#include "boxplugins.h"

namespace {

using box::SymbolOrigin;

struct OriginCase {
    const char *name;
    const char *version;
    const char *binding;
    SymbolOrigin expected;
};

const OriginCase originCases[] = {
    {"_ZN7eWidget4moveE6ePoint", "", "GLOBAL", SymbolOrigin::hostToolkit},
    {"_ZTI7eWindow", "", "GLOBAL", SymbolOrigin::hostToolkit},
    {"_ZTV7eButton", "", "GLOBAL", SymbolOrigin::hostToolkit},
    {"_ZThn8_N7eWindowD1Ev", "", "GLOBAL", SymbolOrigin::hostToolkit},
    {"eApp", "", "GLOBAL", SymbolOrigin::hostToolkit},
    {"_ZN4sigc9trackableD2Ev", "", "GLOBAL", SymbolOrigin::sigc},
    {"_ZTVN4sigc9trackableE", "", "GLOBAL", SymbolOrigin::sigc},
    {"memcpy", "GLIBC_2.0", "GLOBAL", SymbolOrigin::runtime},
    {"_Znwj", "GLIBCXX_3.4", "GLOBAL", SymbolOrigin::runtime},
    {"__gxx_personality_v0", "CXXABI_1.3", "GLOBAL", SymbolOrigin::runtime},
    {"_Unwind_Resume", "GCC_3.0", "GLOBAL", SymbolOrigin::runtime},
    {"__gmon_start__", "", "WEAK", SymbolOrigin::runtime},
    // A strong reference to a start-file hook fails to load where the hook is absent.
    {"__gmon_start__", "", "GLOBAL", SymbolOrigin::stray},
    // eString lives in the headers only: the host exports no type information for it.
    {"_ZTI7eString", "", "GLOBAL", SymbolOrigin::stray},
    {"_ZN8eWidgetX4moveEv", "", "GLOBAL", SymbolOrigin::stray},
    {"_ZN4Glib7ustringC1Ev", "", "GLOBAL", SymbolOrigin::stray},
    {"g_main_loop_run", "", "GLOBAL", SymbolOrigin::stray},
    // Unversioned, so no runtime library in NEEDED supplied it at link time.
    {"memcpy", "", "GLOBAL", SymbolOrigin::stray},
    {"png_create_read_struct", "PNG16_0", "GLOBAL", SymbolOrigin::stray},
    // A template instance of libsigc++'s headers belongs inside the plugin.
    {"_ZN4sigc10visit_eachIiEEvT_", "", "GLOBAL", SymbolOrigin::stray},
};

void PrintTo(const OriginCase &c, std::ostream *os)
{
    *os << c.name << "@" << c.version << " " << c.binding;
}

class SymbolOriginRule : public ::testing::TestWithParam<OriginCase> {};

TEST_P(SymbolOriginRule, ClassifiesUndefinedSymbol)
{
    const OriginCase &c = GetParam();
    box::ElfFile::Symbol symbol;
    symbol.name = c.name;
    symbol.version = c.version;
    symbol.type = "NOTYPE";
    symbol.binding = c.binding;
    EXPECT_EQ(box::originOf(symbol, box::host()), c.expected) << box::demangled(c.name);
}

INSTANTIATE_TEST_SUITE_P(Table, SymbolOriginRule, ::testing::ValuesIn(originCases));

TEST(HostNames, IncludeTheToolkitClassesAndEApp)
{
    for (const char *name : {"eWidget", "eWindow", "eLabel", "eButton", "eCheckbox", "eStatusBar",
                             "eDecoWidget", "eTimer", "eConsoleAppContainer", "eApplication"})
        EXPECT_TRUE(box::host().classes.count(name)) << name;
    EXPECT_TRUE(box::host().objects.count("eApp"));
    EXPECT_FALSE(box::host().classes.count("eString"));
}

TEST(VersionOrder, ComparesNumberByNumber)
{
    struct {
        const char *a, *b;
        bool later;
    } const cases[] = {
        {"3.4.21", "3.4.9", true}, {"2.10", "2.9", true},  {"2.4", "2.4", false},
        {"2.1.3", "2.4", false},   {"1.3.9", "1.3", true}, {"1.3", "1.3.9", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(box::versionLater(c.a, c.b), c.later) << c.a << " vs " << c.b;
    EXPECT_EQ(box::versionFamily("GLIBCXX_3.4.21"), "GLIBCXX");
    EXPECT_EQ(box::versionFamily("GLIBC_2.1.3"), "GLIBC");
}

} // namespace
