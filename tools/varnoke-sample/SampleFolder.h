#pragma once
// Writing the sample into its project folder. An empty or new folder gets the whole sample. A
// folder that holds an earlier sample gets this sample's game files, while everything the player
// made stays as it is: "user_data" is never touched, and no file is removed that the tool did not
// write itself.
#include <filesystem>

namespace sample {

// The game files that the tool wrote into the folder last, one relative path a line. Its time is
// the time of the last complete write.
inline constexpr const char* kWrittenFileList = ".sample-files";

// 0 when the folder holds the sample; 1, with a message on standard error, when it failed.
int WriteSampleFolder(const std::filesystem::path& root, bool bTextMenu);

}  // namespace sample
