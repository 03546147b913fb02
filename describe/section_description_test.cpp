#include "describe/section_description.h"

#include <gtest/gtest.h>

namespace describe {
namespace {}  // namespace
}  // namespace describe
