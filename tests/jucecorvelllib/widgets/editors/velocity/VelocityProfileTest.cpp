/*
 * Checks how velocity profiles, small XML documents of curve points, are printed, parsed, stored,
 * listed and named. Reading and printing are tested against fixed texts and against each other,
 * listing and naming against folders and paths. A read yields points or an error text, and the
 * tests look at both. The last test depends on shared settings, the resources folder and the
 * folder override, and sets both before it asks for the folders.
 */
#include "tests/jucecorvelllib/Utils/GuiXmlTestSupport.h"
#include "tests/support/TestEnvironment.h"
#include "tests/jucecorvelllib/widgets/editors/velocity/VelocityEditorTestSupport.h"

#include "tests/support/ScopedResourcesFolder.h"

#include "jucecorvelllib/src/widgets/editors/velocity/VelocityProfile.h"

#include "basictools/resources/Resources.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace
{

namespace Profile = Corvell::JuceCorvellLib::VelocityProfile;
namespace fs = std::filesystem;
using KeystrandTest::WriteFile;

const fs::path kFixtures = fs::path(KEYSTRAND_SOURCE_DIR) / "tests/jucecorvelllib/widgets/editors/velocity/fixtures";

// Six decimals, the precision of a profile file, so smaller differences do not count in a
// comparison.
std::string Points(const std::vector<juce::Point<float>>& points)
{
    std::string text;
    for (const auto& p : points)
        text += "(" + std::to_string(p.x) + "," + std::to_string(p.y) + ")";
    return text;
}

// Every byte counts, down to the tabs and the blank line at the end, because other tests compare
// whole files with this text.
TEST(VelocityProfileTest, PrintsTheDocumentTheEarlierProductWrote)
{
    EXPECT_EQ(Profile::Print({{0.0f, 0.0f}, {0.5f, 0.25f}, {1.0f, 1.0f}}),
              "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
              "<rootnode>\n"
              "\t<velocity-curve-point x=\"0.000000\" y=\"0.000000\"/>\n"
              "\t<velocity-curve-point x=\"0.500000\" y=\"0.250000\"/>\n"
              "\t<velocity-curve-point x=\"1.000000\" y=\"1.000000\"/>\n"
              "</rootnode>\n\n");
}

// Values come back as they stand: -0.2 and 1.7 are not clamped to 0..1, and the points are not
// sorted by x. Callers have to be ready for both.
TEST(VelocityProfileTest, ReadsLenientlyWhatItFinds)
{
    const Profile::ReadResult read = Profile::ReadFile(kFixtures / "lenient.vel", 8);
    ASSERT_TRUE(read.Ok()) << read.mError;
    // The first rootnode only, in file order, numbers from the start of their text.
    EXPECT_EQ(Points(read.mPoints), Points({{0.25f, 0.5f}, {-0.2f, 1.7f}, {1.0f, 0.0f}}));
}

TEST(VelocityProfileTest, RefusesWhatIsNoUsableCurve)
{
    struct Case
    {
        std::string mText;
        std::size_t mMaxPoints;
        std::string mError;
    };
    const auto repeated = [](const std::string& piece, int count) {
        std::string text;
        for (int k = 0; k < count; ++k)
            text += piece;
        return text;
    };
    // Two points are the least a curve may have, so in the rows that add a third, the bad number
    // alone causes the refusal. 1e39 is bad because it exceeds the largest float, about 3.4e38.
    const std::string two = R"(<velocity-curve-point x="0" y="0"/><velocity-curve-point x="1" y="1"/>)";
    const std::vector<Case> cases {
        {KeystrandTest::ReadText(kFixtures / "malformed_number.vel"), 8, "malformed number \"one\""},
        {KeystrandTest::ReadText(kFixtures / "missing_y.vel"), 8, "lacks its \"x\" or \"y\""},
        {KeystrandTest::ReadText(kFixtures / "one_point.vel"), 8, "at least 2 points"},
        {"<rootnode>" + two + "</rootnode>", 1, "Velocity curve editor - Trying to load too many points"},
        {"<rootnode>" + two + R"(<velocity-curve-point x="1e39" y="0"/></rootnode>)", 8, "malformed number"},
        {"<rootnode>" + two + R"(<velocity-curve-point x="nan" y="0"/></rootnode>)", 8, "malformed number"},
        {"<rootnode>" + two + R"(<velocity-curve-point x="0" y="-inf"/></rootnode>)", 8, "malformed number"},
        {"<other>" + two + "</other>", 8, "no rootnode"},
        {"<rootnode><velocity-curve-point x=\"0\"", 8, "not a profile document"},
        // Nested deeper than any reader descends: refused before the parser recurses into it.
        {"<rootnode>" + repeated("<a>", 200000) + "</rootnode>", 8, "not a profile document"},
        {"", 8, "no rootnode"},
    };
    for (const Case& c : cases)
    {
        const Profile::ReadResult read = Profile::Parse(c.mText, c.mMaxPoints);
        EXPECT_NE(read.mError.find(c.mError), std::string::npos) << c.mText << " -> " << read.mError;
        // A refusal returns no points at all, not even the good ones that came before the bad one.
        EXPECT_TRUE(read.mPoints.empty()) << c.mText;
    }
}

TEST(VelocityProfileTest, WritesAndReadsBackTheSamePoints)
{
    const fs::path file = KeystrandTest::MakeTempFolder("velprofile") / "Soft.vel";
    // 0.3 and 0.55 have no exact float, so they test the trip through decimal text better than 0
    // and 1 do.
    const std::vector<juce::Point<float>> points {{0.0f, 0.0f}, {0.3f, 0.55f}, {1.0f, 1.0f}};
    ASSERT_TRUE(Profile::WriteFile(file, points));
    EXPECT_EQ(KeystrandTest::ReadText(file), Profile::Print(points));
    const Profile::ReadResult read = Profile::ReadFile(file, 8);
    ASSERT_TRUE(read.Ok()) << read.mError;
    EXPECT_EQ(Points(read.mPoints), Points(points));
    EXPECT_FALSE(Profile::ReadFile(file.parent_path() / "missing.vel", 8).Ok());
}

TEST(VelocityProfileTest, ShippedProfilesAreCurves)
{
    const fs::path folder = fs::path(KEYSTRAND_SOURCE_DIR) / "resources/vel_profiles/Factory";
    const std::vector<std::string> names = Profile::List(folder);
    // With no names the loop below would pass without checking anything.
    ASSERT_FALSE(names.empty());
    for (const std::string& name : names)
    {
        // List gives names without the extension and FileOf puts it back. A shipped curve may have
        // at most 32 points here.
        const Profile::ReadResult read = Profile::ReadFile(Profile::FileOf(folder, name), 32);
        EXPECT_TRUE(read.Ok()) << name << ": " << read.mError;
        // As the editor's save writes them, so a user's copy compares equal.
        EXPECT_EQ(KeystrandTest::ReadText(Profile::FileOf(folder, name)), Profile::Print(read.mPoints)) << name;
    }
}

TEST(VelocityProfileTest, ListsProfileFilesByName)
{
    const fs::path folder = KeystrandTest::MakeTempFolder("velprofiles");
    // b is written before a to show that the list is sorted. "x" is no profile, yet the files are
    // listed: List goes by the name, not the content.
    for (const char* name : {"b.vel", "a.vel", "notes.txt", "c.vel.bak"})
        WriteFile(folder / name, "x");
    // A folder is left out even when its name ends in .vel.
    fs::create_directories(folder / "d.vel");
    EXPECT_EQ(Profile::List(folder), (std::vector<std::string> {"a", "b"}));
    EXPECT_TRUE(Profile::List(folder / "none").empty());
    EXPECT_TRUE(Profile::List({}).empty());
}

TEST(VelocityProfileTest, ANameIsOneFileInItsFolder)
{
    struct Case
    {
        std::string mName;
        bool mValid;
    };
    // The rows with 32 and 33 characters mark the length limit. Both kinds of slash are refused,
    // and CON is a reserved device name on Windows.
    const std::vector<Case> cases {
        {"Soft", true},       {"My curve (2)", true}, {"", false},        {"..", false},
        {"../Soft", false},   {"a/b", false},         {"a\\b", false},    {" Soft", false},
        {"Soft.", false},     {"CON", false},         {std::string(32, 'x'), true},
        {std::string(33, 'x'), false},
    };
    const fs::path folder = "/profiles/User";
    for (const Case& c : cases)
    {
        EXPECT_EQ(Profile::IsValidName(c.mName), c.mValid) << c.mName;
        // A refused name may give an empty path or a file, but a file has to lie directly in the
        // folder; a plain join of "../Soft" would not.
        const fs::path file = Profile::FileOf(folder, c.mName);
        if (Profile::IsValidName(c.mName))
        {
            EXPECT_EQ(file, folder / (c.mName + ".vel"));
        }
        if (!file.empty())
        {
            EXPECT_EQ(file.parent_path(), folder) << c.mName;
        }
    }
}

TEST(VelocityProfileTest, UserProfilesLiveBelowTheDataRootNotInTheBundle)
{
    const fs::path resources = KeystrandTest::MakeTempFolder("velbundle");
    KeystrandTest::ScopedResourcesFolder scoped(resources);
    // Clears any override, so GetFolders works from the resources folder and the data root.
    Profile::SetFoldersOverride(std::nullopt);
    const Profile::Folders folders = Profile::GetFolders();
    EXPECT_EQ(folders.mFactory, resources / "vel_profiles" / "Factory");
    // Whether there is a data root depends on the machine. Without one the user folder is an empty
    // path, for which List returns nothing.
    const std::string& root = Corvell::Resources::GetInstance()->GetDataRoot();
    if (root.empty())
        EXPECT_TRUE(folders.mUser.empty());
    else
        EXPECT_EQ(folders.mUser, fs::path(root) / "vel_profiles" / "User");
    // Also holds for an empty user folder, since an empty text does not begin with the bundle's
    // path.
    EXPECT_FALSE(folders.mUser.string().rfind(resources.string(), 0) == 0);
}

} // namespace
