// The origin rules must tell a symbol the box cannot resolve from one it can; a rule that let
// everything through would make the PowerPC checks pass on any library.
#include <gtest/gtest.h>

#include "boxplugins.h"

namespace {

using box::symbolOrigin;

struct originCase {
    const char *name;
    const char *version;
    const char *binding;
    symbolOrigin expected;
};

const originCase originCases[] = {
    {"_ZN7eWidget4moveE6ePoint", "", "GLOBAL", symbolOrigin::hostToolkit},
    {"_ZTI7eWindow", "", "GLOBAL", symbolOrigin::hostToolkit},
    {"_ZTV7eButton", "", "GLOBAL", symbolOrigin::hostToolkit},
    {"_ZThn8_N7eWindowD1Ev", "", "GLOBAL", symbolOrigin::hostToolkit},
    {"eApp", "", "GLOBAL", symbolOrigin::hostToolkit},
    {"_ZN4sigc9trackableD2Ev", "", "GLOBAL", symbolOrigin::sigc},
    {"_ZTVN4sigc9trackableE", "", "GLOBAL", symbolOrigin::sigc},
    {"memcpy", "GLIBC_2.0", "GLOBAL", symbolOrigin::runtime},
    {"_Znwj", "GLIBCXX_3.4", "GLOBAL", symbolOrigin::runtime},
    {"__gxx_personality_v0", "CXXABI_1.3", "GLOBAL", symbolOrigin::runtime},
    {"_Unwind_Resume", "GCC_3.0", "GLOBAL", symbolOrigin::runtime},
    {"__gmon_start__", "", "WEAK", symbolOrigin::runtime},
    // A strong reference to a start-file hook fails to load where the hook is absent.
    {"__gmon_start__", "", "GLOBAL", symbolOrigin::stray},
    // eString lives in the headers only: the host exports no type information for it.
    {"_ZTI7eString", "", "GLOBAL", symbolOrigin::stray},
    {"_ZN8eWidgetX4moveEv", "", "GLOBAL", symbolOrigin::stray},
    {"_ZN4Glib7ustringC1Ev", "", "GLOBAL", symbolOrigin::stray},
    {"g_main_loop_run", "", "GLOBAL", symbolOrigin::stray},
    // Unversioned, so no runtime library in NEEDED supplied it at link time.
    {"memcpy", "", "GLOBAL", symbolOrigin::stray},
    {"png_create_read_struct", "PNG16_0", "GLOBAL", symbolOrigin::stray},
    // A template instance of libsigc++'s headers belongs inside the plugin.
    {"_ZN4sigc10visit_eachIiEEvT_", "", "GLOBAL", symbolOrigin::stray},
};

void PrintTo(const originCase &c, std::ostream *os)
{
    *os << c.name << "@" << c.version << " " << c.binding;
}

class SymbolOriginRule : public ::testing::TestWithParam<originCase> {};

TEST_P(SymbolOriginRule, ClassifiesUndefinedSymbol)
{
    const originCase &c = GetParam();
    box::elfFile::symbol symbol;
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
