/*
 * Checks building an XML tree by hand, copying and printing it, and saving it to disk. Nodes are
 * allocated from the pool of the fixture's mDocument, so they live as long as that document, and
 * CreateDocument has to run first to supply the root that children are appended to. The save tests
 * work in a temporary folder and look at the file contents, the file mode and the number of
 * entries left behind, so that a stray temporary file is noticed as well.
 */
#include "basictools/xml_tools/xml_tools.h"

#include "tests/basictools/xml_tools/XmlTestFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string_view>

namespace fs = std::filesystem;

namespace
{
// RapidXML ends a printed document with one more line break of its own.
const std::string kSavedEmptyDocument = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<rootnode/>\n\n";

// Names and attributes of an element and its descendants, one line per element, for comparing trees.
std::string Outline(const xml_tools::Element* e, int depth = 0)
{
    // The depth is shown as leading dashes, so a "dot" inside a "knob" below the starting element
    // gives "--dot".
    std::string out(static_cast<std::size_t>(depth), '-');
    // Names and values are read with their sizes because RapidXML does not promise a terminating
    // zero.
    out.append(e->name(), e->name_size());
    for (auto* a = e->first_attribute(); a != nullptr; a = a->next_attribute())
        out += " " + std::string(a->name(), a->name_size()) + "=" + std::string(a->value(), a->value_size());
    out += "\n";
    for (auto* c = e->first_node(); c != nullptr; c = c->next_sibling())
        if (c->type() == rapidxml::node_element)
            out += Outline(c, depth + 1);
    return out;
}

// Counts the direct entries, subfolders included, without descending into them.
std::size_t FilesIn(const fs::path& folder)
{
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
}
} // namespace

class BuildAndSave : public testing::Test
{
protected:
    fs::path mFolder = KeystrandTest::MakeTempFolder("build");
    xml_tools::Document mDocument;
};

TEST_F(BuildAndSave, CreatedDocumentSavesDeclarationAndEmptyRoot)
{
    // A null document is answered with null instead of an error.
    EXPECT_EQ(nullptr, xml_tools::CreateDocument(nullptr));
    xml_tools::Element* root = xml_tools::CreateDocument(&mDocument);
    ASSERT_NE(nullptr, root);
    EXPECT_EQ(std::string_view("rootnode"), root->name());
    const fs::path path = mFolder / "new.xml";
    ASSERT_TRUE(xml_tools::SaveDocument(path.string(), &mDocument));
    EXPECT_EQ(kSavedEmptyDocument, XmlTest::ReadFile(path));
}

TEST_F(BuildAndSave, BuildersCopyNamesAndValuesIntoThePool)
{
    xml_tools::Element* root = xml_tools::CreateDocument(&mDocument);
    {
        std::string name = "knob";
        std::string attribute = "title";
        std::string value = "gain & \"pan\"";
        xml_tools::Element* knob = xml_tools::AppendChild(mDocument, name, root);
        xml_tools::AppendAttribute(mDocument, *knob, attribute, value);
        xml_tools::AppendAttribute(mDocument, *knob, "x", "1");
        // The strings are overwritten and then go out of scope while the tree lives on. Had the
        // builders kept pointers to them, the printed text below would show question marks or
        // worse.
        name.assign(10, '?');
        attribute.assign(10, '?');
        value.assign(10, '?');
    }
    // A value holding double quotes is printed between single ones.
    const std::string printed = xml_tools::PrintNode(root);
    EXPECT_EQ("<rootnode>\n\t<knob title='gain &amp; \"pan\"' x=\"1\"/>\n</rootnode>\n", printed);
    // Reading the printed text back must give the original value, which shows that the escaping
    // loses nothing.
    auto reread = xml_tools::ParseString(printed, true);
    EXPECT_STREQ("gain & \"pan\"", xml_tools::FindAttribute(reread->mRoot->first_node(), "title")->value());
}

TEST_F(BuildAndSave, AppendChildWithoutParentIsDetached)
{
    xml_tools::Element* root = xml_tools::CreateDocument(&mDocument);
    // The element still comes from the document's pool; it is just not linked into the tree, so
    // the root stays without children.
    xml_tools::Element* loose = xml_tools::AppendChild(mDocument, "loose", nullptr);
    EXPECT_EQ(nullptr, loose->parent());
    EXPECT_EQ(nullptr, root->first_node());
}

// The copy takes the new name "renamed" in place of "panel", while its descendants keep theirs.
// The source is a separate document.
TEST_F(BuildAndSave, ChildCopyReproducesAttributesAndElementsAtEveryDepth)
{
    auto source = xml_tools::ParseString("<panel a=\"1\" b=\"2\"><knob t=\"x\"><dot r=\"3\"/>text</knob>"
                                         "<label/><knob t=\"y\"/></panel>",
                                         false);
    xml_tools::Element* root = xml_tools::CreateDocument(&mDocument);
    xml_tools::Element* copy = xml_tools::AppendChildCopy(mDocument, "renamed", root, *source->mRoot);
    EXPECT_EQ(root, copy->parent());
    EXPECT_EQ("renamed a=1 b=2\n-knob t=x\n--dot r=3\n-label\n-knob t=y\n", Outline(copy));
    // Text content is not copied.
    EXPECT_EQ(0u, copy->first_node("knob")->value_size());
}

TEST_F(BuildAndSave, PrintNodeOfNullIsEmpty)
{
    EXPECT_EQ("", xml_tools::PrintNode(nullptr));
}

TEST_F(BuildAndSave, SaveReplacesExistingFileAndKeepsItsMode)
{
    const fs::path path = mFolder / "view.xml";
    // Much longer than the new contents, so an overwrite that did not shorten the file would leave
    // a tail of "o" behind.
    XmlTest::WriteFile(path, std::string(5000, 'o'));
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    xml_tools::CreateDocument(&mDocument);
    ASSERT_TRUE(xml_tools::SaveDocument(path.string(), &mDocument));
    EXPECT_EQ(kSavedEmptyDocument, XmlTest::ReadFile(path));
    EXPECT_EQ(fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read,
              fs::status(path).permissions() & fs::perms::all);
    // The saved file is the single entry, so no temporary file remains beside it.
    EXPECT_EQ(1u, FilesIn(mFolder));
}

TEST_F(BuildAndSave, SaveFollowsSymbolicLinks)
{
    const fs::path target = mFolder / "target.xml";
    const fs::path link = mFolder / "link.xml";
    XmlTest::WriteFile(target, "old");
    fs::create_symlink(target, link);
    xml_tools::CreateDocument(&mDocument);
    ASSERT_TRUE(xml_tools::SaveDocument(link.string(), &mDocument));
    // The link must survive and the file behind it must change; replacing the path itself would
    // turn the link into a plain file and leave the target as "old".
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_NE("old", XmlTest::ReadFile(target));
}

// Failures are reported by the return value, without an exception: an empty path, a null document,
// a missing folder and a path taken by a folder.
TEST_F(BuildAndSave, FailedSaveReportsFalseAndLeavesNoTrace)
{
    xml_tools::CreateDocument(&mDocument);
    EXPECT_FALSE(xml_tools::SaveDocument("", &mDocument));
    EXPECT_FALSE(xml_tools::SaveDocument((mFolder / "view.xml").string(), nullptr));
    EXPECT_FALSE(xml_tools::SaveDocument((mFolder / "no-such-folder" / "view.xml").string(), &mDocument));

    // A folder in the way cannot be replaced by a file: it stays, and no temporary is left.
    const fs::path occupied = mFolder / "occupied";
    fs::create_directory(occupied);
    XmlTest::WriteFile(occupied / "keep.txt", "kept");
    EXPECT_FALSE(xml_tools::SaveDocument(occupied.string(), &mDocument));
    EXPECT_EQ("kept", XmlTest::ReadFile(occupied / "keep.txt"));
    // Just "occupied" is left. This also shows that the failed saves above created neither
    // view.xml nor the missing folder.
    EXPECT_EQ(1u, FilesIn(mFolder));
}
