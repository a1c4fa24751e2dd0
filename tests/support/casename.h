// CaseName: names each case of a table-driven test by its "name" field, so that a failing case
// reads as suite/table.caseName instead of a number.
#pragma once

#include <gtest/gtest.h>

#include <string>

namespace testsupport {

struct CaseName {
    template <typename Case> std::string operator()(const testing::TestParamInfo<Case> &c) const
    {
        return c.param.name;
    }
};

} // namespace testsupport
