// The snapshot folder of --save-screens as the driver's section passes fill it: one PNG per
// pass, kept as the screen stands at the wait, in a folder made with its parents; a folder
// that fills up costs the snapshots, never the dialogue.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "display/testing/images.h"
#include "driver/dialogue.h"
#include "driver/pass_saver.h"
#include "driver/session.h"
#include "driver/testing/memory_session.h"
#include "files/testing/full_file_system.h"
#include "files/testing/scratch_folder.h"

namespace driver {
namespace {

// Two whole passes, 2412 and 0012, each answering the scale question with 2 and the wait with
// Enter.
void runTwoPasses(Session& session) {
  session.designation = 2412;
  runSectionPass(session);
  session.designation = 12;
  runSectionPass(session);
}

bool lit(const display::DecodedPng& png, int x, int y) {
  const auto at = static_cast<std::size_t>((y * png.width + x) * 3);
  return png.rgb[at] != 0 || png.rgb[at + 1] != 0 || png.rgb[at + 2] != 0;
}

TEST(SnapshotFolder, KeepsEveryPassInAFolderMadeWithItsParents) {
  const files::ScratchFolder scratch;
  const std::string folder = scratch.path + "/runs/2412/plots";
  auto memory = memorySession("2\n\n2\n\n");
  ASSERT_TRUE(startSaving(memory->session->saver, {folder, "", ""}, memory->session->output));
  runTwoPasses(*memory->session);
  EXPECT_EQ(memory->errors.str(), "");
  EXPECT_EQ(memory->session->output.unsavedFiles, 0);
  // The upper surface at 50 % of the chord, worked out by hand: 2412 at 7.2425 % maps to
  // y = 240 - 34 = 206, 0012 at 5.294 % to 240 - 25 = 215 (x = 500 x 0.479 + 0.5 = 240).
  const struct {
    const char* file;
    int upperY;
    int otherY;
  } passes[] = {{"/pass-001.png", 206, 215}, {"/pass-002.png", 215, 206}};
  for (const auto& pass : passes) {
    SCOPED_TRACE(pass.file);
    const display::DecodedPng png = display::readPngFile(folder + pass.file);
    ASSERT_TRUE(png.good);
    EXPECT_EQ(png.width, 640);
    EXPECT_EQ(png.height, 480);
    EXPECT_TRUE(lit(png, 240, pass.upperY));
    EXPECT_FALSE(lit(png, 240, pass.otherY));
  }
}

TEST(SnapshotFolder, AFullFolderCostsTheSnapshotsAndNotTheDialogue) {
  auto plain = memorySession("2\n\n2\n\n");
  runTwoPasses(*plain->session);

  const files::ScratchFolder scratch;
  const files::FullFileSystem full(scratch.path + "/full");
  if (!full.mounted) GTEST_SKIP() << "no tmpfs can be mounted here (needs root)";
  auto saving = memorySession("2\n\n2\n\n");
  ASSERT_TRUE(startSaving(saving->session->saver, {full.folder, "", ""}, saving->session->output));
  runTwoPasses(*saving->session);
  EXPECT_EQ(saving->errors.str(),
            "zephra: cannot write " + full.folder + "/pass-001.png: No space left on device\n" +
                "zephra: cannot write " + full.folder + "/pass-002.png: No space left on device\n");
  EXPECT_EQ(saving->session->output.unsavedFiles, 2);
  EXPECT_EQ(saving->out.str(), plain->out.str());
}

}  // namespace
}  // namespace driver
