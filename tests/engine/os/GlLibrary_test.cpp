#include "engine/os/GlLibrary.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

namespace {

// The check leaves the library in memory, so the window's OpenGL does not load it (and the driver
// a query brought in) a second time.
TEST(GlLibrary, StaysLoadedOnceFound)
{
    ASSERT_TRUE(os::isGlLibraryAvailable());
    void* loaded = dlopen("libGL.so.1", RTLD_LAZY | RTLD_NOLOAD);
    EXPECT_NE(loaded, nullptr);
    if (loaded)
        dlclose(loaded);
    EXPECT_TRUE(os::isGlLibraryAvailable());
}

} // namespace
