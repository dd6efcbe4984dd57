// SPDX-License-Identifier: MIT
// Names the rows of a parameterised GoogleTest table after their `name` field:
//   INSTANTIATE_TEST_SUITE_P(Inputs, SomeTest, ::testing::ValuesIn(kCases), test::RowName<Case>);
#pragma once

#include <gtest/gtest.h>

#include <string>

namespace plakora::test {

template <class Case>
std::string RowName(const ::testing::TestParamInfo<Case>& row) {
  return std::string(row.param.name);
}

}  // namespace plakora::test
