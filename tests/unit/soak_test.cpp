// A short soak of the whole game: random play through every scene with
// every frame checked (the long run is the kabloomix-soak program).
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "tests/soak/soak_driver.h"

namespace {
std::string RealMapText()
{
    std::ifstream in(KABLOOMIX_ASSET_DIR "/map_data.txt", std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}
}  // namespace

TEST(SoakTest, RandomPlayKeepsEveryRuleThroughEveryScene)
{
    SoakOptions options;
    options.frames = 60000;
    options.seed = 7;
    options.maxRunFrames = 20000;
    options.mapText = RealMapText();
    ASSERT_FALSE(options.mapText.empty());

    const SoakReport report = RunSoak(options);
    SCOPED_TRACE(Describe(report));
    for (const std::string& v : report.violations) ADD_FAILURE() << v;
    EXPECT_GE(report.frames, options.frames);
    EXPECT_EQ(MissingEvents(report), "");
}
