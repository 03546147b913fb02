#include "files/pass_file_name.h"

#include <gtest/gtest.h>

namespace files {
namespace {

TEST(PassFileName, ThreeDigitsAtLeast) {
  const struct {
    int pass;
    std::string_view extension;
    std::string_view name;
  } cases[] = {
      {1, ".png", "pass-001.png"},         {42, ".dat", "pass-042.dat"},
      {999, ".pdf", "pass-999.pdf"},       {1000, ".svg", "pass-1000.svg"},
      {123456, ".dat", "pass-123456.dat"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(passFileName(c.pass, c.extension), c.name);
  }
}

}  // namespace
}  // namespace files
