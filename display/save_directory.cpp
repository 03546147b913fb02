#include "display/save_directory.h"

#include "display/png_snapshot.h"
#include "files/pass_file_name.h"
#include "files/safe_file.h"

namespace display {
namespace {

std::string reportFolder(const std::filesystem::path& folder, std::string_view reason) {
  return "zephra: cannot save screens in " + folder.string() + ": " + std::string(reason);
}

}  // namespace

bool prepareSaveDirectory(std::string_view folder, std::filesystem::path& prepared,
                          std::string& message) {
  if (folder.empty()) {
    message = reportFolder("\"\"", "no folder given");
    return false;
  }
  if (folder.find('\0') != std::string_view::npos) {
    message = "zephra: cannot save screens: the folder's name holds a null character";
    return false;
  }
  std::filesystem::path path(folder);
  while (!path.has_filename() && path.has_relative_path()) path = path.parent_path();
  std::string reason;
  if (!files::makeDirectories(path, reason) || !files::checkFolderTakesFiles(path, reason)) {
    message = "zephra: cannot save screens in " + reason;
    return false;
  }
  prepared = path;
  return true;
}

std::filesystem::path snapshotPath(const std::filesystem::path& folder, int number) {
  return folder / files::passFileName(number, ".png");
}

bool saveSnapshot(const std::filesystem::path& folder, int number, const ScreenImage& image,
                  std::string& encoded, std::string& message) {
  const std::filesystem::path path = snapshotPath(folder, number);
  std::string reason;
  if (encodePng(image, encoded, reason) && files::writeFileWhole(path, encoded, reason)) {
    return true;
  }
  message = "zephra: cannot write " + path.string() + ": " + reason;
  return false;
}

}  // namespace display
