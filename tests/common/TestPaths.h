#pragma once

// Where the tests find the source tree, the build's data folder and the programs they start. These are
// not compile definitions: a path on the compile line differs in every build folder and clone, and
// the compiler cache could share none of the test files' compiles between them. Each test executable
// defines the ones it uses in a small source of its own (cmake/TestPaths.cmake), so any other stays
// undefined and fails at link time. Constant-initialised, so any global may read them.
namespace test {

// The source tree's root.
extern const char* const kSourceRoot;
// The data folder the build assembles, and the folder holding it.
extern const char* const kDataFolder;
extern const char* const kGameFolder;
// The program under test, and the folder its tests keep their screenshots in.
extern const char* const kProgramPath;
extern const char* const kScreenshotFolder;
// A program that fails on request behind the game's outermost frame.
extern const char* const kCrashingProgramPath;
// The wave file OpenAL's wave writer fills.
extern const char* const kCaptureFile;
// The tools the tests start.
extern const char* const kLevelCheckPath;
extern const char* const kLevelMakerPath;
extern const char* const kSoundCheckPath;
extern const char* const kPlayLevelPath;
// Where the play runner's tests write the proofs' logs and a campaign's run.
extern const char* const kProofOutputFolder;
extern const char* const kCampaignFolder;
// The installation's prefix and the data folder installed from.
extern const char* const kInstallPrefix;
extern const char* const kBuildDataFolder;
// The Windows programs whose resources are read, by their path on Wine's Z: drive.
extern const char* const kSettlementProgram;
extern const char* const kPlayLevelProgram;

} // namespace test
