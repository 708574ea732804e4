// The About picture getter walks its states in one run of this process:
// Fresh, Empty while the file is missing or unreadable, then Loaded for good.
// The Resources folder is the one beside this test's bin folder.

#include "about/AboutPicture.h"
#include "framework/classes/FolderItem.h"
#include "framework/classes/Picture.h"
#include "framework/runtime/Properties.h"
#include "tests/support/FakeDesktop.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

// Finds the running executable through the Linux /proc/self/exe link, goes up two levels and then
// into Resources. For /work/build/bin/tests it gives /work/build/Resources.
std::filesystem::path resourcesFolder()
{
    return std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "Resources";
}

// The folder is created first because an earlier step may have removed it, or it may never have
// existed. The stream truncates any existing file, so writePicture("") leaves a zero-length file.
void writePicture(const std::string& bytes)
{
    std::filesystem::create_directories(resourcesFolder());
    std::ofstream(resourcesFolder() / kAboutPictureFile, std::ios::binary) << bytes;
}

// Returns the whole file named by LV_STAGED_ABOUT_PICTURE, as raw bytes. If that file cannot be
// opened, the result is empty.
std::string stagedPicture()
{
    std::ifstream file(LV_STAGED_ABOUT_PICTURE, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

struct Step {
    const char* what;
    std::function<void()> prepare;
    // Whether the getter must return a picture at this step.
    bool loaded;
    const char* stderrNames; // what the framework's line must hold; nullptr: no line
};

TEST(AboutPictureTest, StatesFreshEmptyLoaded)
{
    installFakeDesktop();
    // Removes whatever an earlier run left, so that the first step really finds no folder. The
    // steps then run in order, and each one works on the files that the previous one left.
    std::filesystem::remove_all(resourcesFolder());
    fw::Ref<fw::Object> loaded;
    const Step steps[] = {
        {"no Resources folder", [] {}, false, "no such file"},
        {"an empty file", [] { writePicture(""); }, false, "empty"},
        {"not an image", [] { writePicture("plain text"); }, false, "not an image"},
        {"a folder in its place",
         [] {
             // The previous step left a file here, and it must go before a folder of the same name
             // can be made.
             std::filesystem::remove(resourcesFolder() / kAboutPictureFile);
             std::filesystem::create_directory(resourcesFolder() / kAboutPictureFile);
         },
         false, "not a regular file"},
        {"too large to read",
         [] {
             // The previous step left a folder here, which writePicture could not open as a file,
             // so it is removed first.
             std::filesystem::remove(resourcesFolder() / kAboutPictureFile);
             writePicture("");
             // Grows the empty file to 65 MiB (65 * 1024 * 1024 = 68,157,440 bytes) without
             // writing any picture data. The step expects a "too large" message.
             std::filesystem::resize_file(resourcesFolder() / kAboutPictureFile, 65 * 1024 * 1024);
         },
         false, "too large"},
        {"a cut-off picture", [] { writePicture(stagedPicture().substr(0, 600)); }, false, "damaged image"},
        {"the picture the build stages", [] { writePicture(stagedPicture()); }, true, nullptr},
        {"the file removed once loaded", [] { std::filesystem::remove_all(resourcesFolder()); }, true, nullptr},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.prepare();
        // Only the getter call is captured, so each step's stderr holds just what that one call
        // printed.
        testing::internal::CaptureStderr();
        fw::Ref<fw::Object> picture = AboutLirraRorovEzave();
        std::string stderrText = testing::internal::GetCapturedStderr();
        EXPECT_EQ(static_cast<bool>(picture), step.loaded);
        if (step.stderrNames) {
            EXPECT_NE(stderrText.find(kAboutPictureFile), std::string::npos) << stderrText;
            EXPECT_NE(stderrText.find(step.stderrNames), std::string::npos) << stderrText;
        } else {
            EXPECT_EQ(stderrText, "");
        }
        // Once a picture has loaded, every later successful call must hand back the identical
        // object. This includes the last step, where the file no longer exists.
        if (picture && loaded) {
            EXPECT_EQ(picture, loaded) << "the very same picture, never a copy";
        }
        // The first successful load is kept for the identity check above. Its size must be 249 by
        // 190.
        if (picture && !loaded) {
            loaded = picture;
            EXPECT_EQ(fw::intProperty(picture.get(), fw::Picture::property<"Width">), 249);
            EXPECT_EQ(fw::intProperty(picture.get(), fw::Picture::property<"Height">), 190);
        }
    }
    // The framework's own Resources location must be the folder these steps wrote to. Otherwise
    // the states checked above would not follow from the files.
    EXPECT_EQ(fw::folderItemPath(fw::_GetApplicationBundleResources().get()), resourcesFolder());
    // The held reference is dropped before the framework's services are released.
    loaded = nullptr;
    fw::releaseServices();
}

} // namespace
