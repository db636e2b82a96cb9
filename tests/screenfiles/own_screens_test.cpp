// Where the painter's own screens are found, and what a caller gets to open.
#include "screenfiles/own_screens.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>

#include "common/temp_folder.h"

namespace {

// Looks up MENU with each placement of its .vrm file, in a fresh folder every time, with the
// screens folder named by an environment variable. The lookup goes by the exact suffix asked for,
// and where nothing matches it answers with the bare name in the current folder.
TEST(OwnScreen, TheCurrentFolderFirstThenTheScreensFolder) {
    struct Case {
        const char* name;
        bool here, there;
        bool want_there;
    };
    const Case cases[] = {
        {"only here", true, false, false},
        {"in both: the user's own wins", true, true, false},
        {"only in the screens folder", false, true, true},
        {"nowhere: the current folder's name", false, false, false},
    };
    for (const Case& c : cases) {
        testsupport::TempFolder folder;
        const std::string screens = folder.path() + "/screens";
        ::mkdir(screens.c_str(), 0700);
        if (c.here) folder.write("MENU.vrm", "here");
        if (c.there) folder.write("screens/MENU.vrm", "there");
        folder.write("screens/MENU.dfd", "");  // another suffix finds nothing
        ::setenv(screenfiles::kScreensVariable, screens.c_str(), 1);
        const screenfiles::OwnScreen found = screenfiles::own_screen("MENU", ".vrm");
        const screenfiles::OwnScreen other = screenfiles::own_screen("MENU", ".scr");
        ::unsetenv(screenfiles::kScreensVariable);
        // The base has no suffix: with MENU.vrm in the screens folder alone it is that folder's
        // path plus /MENU.
        const std::string base = c.want_there ? screens + "/MENU" : "MENU";
        EXPECT_EQ(found.base, base) << c.name;
        EXPECT_EQ(found.file, base + ".vrm") << c.name;
        EXPECT_EQ(other.file, "MENU.scr") << c.name;
    }
}

}  // namespace
