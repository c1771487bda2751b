#pragma once

// Names each instance of a parameterised test after the `name` of its table row.

#include <gtest/gtest.h>

#include <string>

namespace tarvelo::testing {

struct RowName {
    template <typename Row>
    std::string operator()(const ::testing::TestParamInfo<Row>& row) const {
        return row.param.name;
    }
};

}  // namespace tarvelo::testing
