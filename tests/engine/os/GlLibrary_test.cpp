#include "engine/os/GlLibrary.h"

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <link.h>
#include <string>
#include <thread>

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

bool isLoaded(const char* library)
{
    void* loaded = dlopen(library, RTLD_LAZY | RTLD_NOLOAD);
    if (loaded)
        dlclose(loaded);
    return loaded != nullptr;
}

// The warm-up runs beside a check that asks for the same library; once it is over, the libraries
// the window's OpenGL needs are in memory, the Mesa driver among them where Mesa is installed.
TEST(GlLibrary, AWarmUpLeavesTheLibrariesLoaded)
{
    {
        const os::cGlWarmUp warmUp;
        std::thread check([] { EXPECT_TRUE(os::isGlLibraryAvailable()); });
        EXPECT_TRUE(os::isGlLibraryAvailable());
        check.join();
    }
    EXPECT_TRUE(isLoaded("libGL.so.1"));
    void* mesa = dlopen("libGLX_mesa.so.0", RTLD_LAZY | RTLD_NOLOAD);
    if (!mesa)
    {
        // Loadable now means the warm-up missed it.
        mesa = dlopen("libGLX_mesa.so.0", RTLD_LAZY | RTLD_LOCAL);
        if (!mesa)
            GTEST_SKIP() << "no Mesa GLX library on this system";
        ADD_FAILURE() << "Mesa's GLX library was not loaded";
    }
    link_map* map = nullptr;
    ASSERT_EQ(dlinfo(mesa, RTLD_DI_LINKMAP, &map), 0);
    std::string driver = map->l_name;
    dlclose(mesa);
    driver = driver.substr(0, driver.rfind('/') + 1) + "dri/swrast_dri.so";
    EXPECT_TRUE(isLoaded(driver.c_str())) << driver;
}

} // namespace
