#include "templates/template_renderer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "files/testing/scratch_folder.h"

namespace templates {
namespace {

namespace fs = std::filesystem;

TEST(TemplateRenderer, LoadsTheFirstLocationThatHoldsTheModule) {
  const files::ScratchFolder folder;
  ASSERT_FALSE(folder.path.empty());
  const std::vector<fs::path> locations{fs::path(folder.path) / "absent.so",
                                        ZEPHRA_TEMPLATE_MODULE};
  TemplateRenderer renderer;
  std::string reason;
  ASSERT_TRUE(loadRenderer(renderer, locations, reason)) << reason;
  ASSERT_NE(renderer.table, nullptr);
  EXPECT_EQ(renderer.table->interfaceVersion, kRendererInterface);
  // Loaded once: a second call with nowhere to look keeps it.
  EXPECT_TRUE(loadRenderer(renderer, std::vector<fs::path>{}, reason));
}

TEST(TemplateRenderer, SaysWhatWasTriedAndWhatWasWrong) {
  const files::ScratchFolder folder;
  ASSERT_FALSE(folder.path.empty());
  const fs::path absentA = fs::path(folder.path) / "a.so";
  const fs::path absentB = fs::path(folder.path) / "b.so";
  const fs::path text = fs::path(folder.path) / "text.so";
  std::ofstream(text) << "not a shared object\n";
  // A shared object of the system's own: it loads, but has no table of ours.
  const fs::path foreign = "/lib/x86_64-linux-gnu/libz.so.1";
  struct Case {
    const char* name;
    std::vector<fs::path> locations;
    std::string reasonStart;
  };
  const Case cases[] = {
      {"nothing there",
       {absentA, absentB},
       "the template module zephra-templates.so is missing (looked for " + absentA.string() + ", " +
           absentB.string() + ")"},
      {"no locations", {}, "the template module zephra-templates.so is missing"},
      {"not a shared object", {text}, "cannot load " + text.string() + ": "},
      {"another library", {foreign}, foreign.string() + " is not this program's template module"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.locations.size() == 1 && !fs::exists(c.locations[0])) {
      GTEST_SKIP() << c.locations[0] << " is not on this machine";
    }
    TemplateRenderer renderer;
    std::string reason;
    EXPECT_FALSE(loadRenderer(renderer, c.locations, reason));
    EXPECT_EQ(renderer.table, nullptr);
    EXPECT_EQ(reason.rfind(c.reasonStart, 0), 0u) << reason;
  }
}

}  // namespace
}  // namespace templates
