// The product's builder creates the shared screens themselves, not stand-in panels: each tag
// reaches its class's own creator, seen by the class it builds or by the creator's own error.

#include "talvor/src/gui/TalvorComponentTags.h"
#include "talvor/src/gui/TalvorUIBuilder.h"
#include "tests/jucecorvelllib/Utils/GuiXmlTestSupport.h"
#include "tincto_shared/gui/HarmonicOscViewer.h"
#include "tincto_shared/gui/SampleSlotMaps.h"
#include "tincto_shared/gui/ShapeScreen.h"
#include "tincto_shared/gui/WaveTable3DViewer.h"
#include "tincto_shared/gui/WaveTableViewer.h"
#include "tincto_shared/gui/wtbrowser/WavetableLists.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace
{

using Corvell::JuceCorvellLib::DeclarativeUI::SmartComponent;
using Corvell::Talvor::TalvorUIBuilder;
using namespace KeystrandTest;
namespace TinctoShared = Corvell::JuceCorvellLib::TinctoShared;

// Passes small XML elements to the product builder's CreateProductComponent and works out from the
// outcome which creator handled the tag. Where the element is enough to build the screen, the
// dynamic type of the result is tested; where the creator demands more, the text of its exception
// identifies it. Before that, the product's tag lookup must return null for the tag. Rows share
// nothing but the JUCE initialiser, since each gets its own root, builder and document. The second
// test applies the type check to the two wavetable lists.
template <typename T>
bool Is(SmartComponent* component)
{
    return dynamic_cast<T*>(component) != nullptr;
}

TEST(ProductSharedScreensTest, TheSharedScreenTagsReachTheirOwnCreators)
{
    struct Row
    {
        const char* tag;
        const char* xml;
        const char* error; // empty: built
        // Applies to rows that name no class. Of these only "shapescreen" gets to call it; the
        // others expect an error and leave it unused.
        std::function<bool(SmartComponent*)> isItsClass = &Is<TinctoShared::ShapeScreen>;
    };
    // An element with an error text deliberately lacks something its creator requires: "zeq_seq",
    // for instance, has a title and bounds but no max-steps. The texts are searched for literally,
    // so they have to follow the creators' wording character for character.
    const Row rows[] = {
        {"shapescreen", R"(<shapescreen title="Shape" x="0" y="0" w="60" h="30"/>)", ""},
        {"zeq_seq", R"(<zeq_seq title="Seq" x="0" y="0" w="60" h="30"/>)", "Attribute (max-steps) required not defined"},
        {"zeq-samplemarker", R"(<zeq-samplemarker title="M" x="0" y="0" w="60" h="30"/>)",
         "Missing parameters for component 'M'"},
        {"sampleminiview", R"(<sampleminiview title="V" x="0" y="0" w="60" h="30"/>)",
         "Attribute (listen-slot) required not defined"},
        {"sgsampleview", R"(<sgsampleview title="W" x="0" y="0" w="60" h="30"/>)",
         "Attribute (listen-slot) required not defined"},
        {"sampleringview", R"(<sampleringview title="R" memory-index="0" listen-slot="all" x="0" y="0" w="60" h="60"/>)",
         "", &Is<TinctoShared::SampleRingView>},
        {"keymapview", R"(<keymapview title="K" memory-index="0" listen-slot="all" x="0" y="0" w="60" h="30"/>)", "",
         &Is<TinctoShared::KeyMapView>},
        {"keymapkbd", R"(<keymapkbd title="B" x="0" y="0" w="60" h="30"/>)", "KeyMapKBD : param must be discrete."},
        {"harmviewer", R"(<harmviewer title="H" x="0" y="0" w="60" h="30"/>)", "", &Is<TinctoShared::HarmonicOscViewer>},
        {"wavetablebrowser",
         R"(<wavetablebrowser title="WB" default-bank="B" default-wt="W.wav" default-user-bank="U" x="0" y="0" w="60" h="30"/>)",
         "WavetableBrowser : Sample path param muts be a data."},
        {"wtviewer", R"(<wtviewer title="W" x="0" y="0" w="60" h="30"><multiple_params param="1" title="odd"/></wtviewer>)",
         "", &Is<TinctoShared::WaveTableViewer>},
        {"wt3dviewer", R"(<wt3dviewer title="S" x="0" y="0" w="60" h="30"/>)", "", &Is<TinctoShared::WaveTable3DViewer>},
    };
    // Declared outside the loop, so JUCE is initialised before the first component is made and
    // shut down after the last one is destroyed.
    juce::ScopedJuceInitialiser_GUI juce;
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.tag);
        EXPECT_EQ(Corvell::Talvor::FindTalvorComponentTag(row.tag), nullptr) << "no stand-in panel is left";
        // Declared before the builder that receives its address, so it is destroyed after it.
        SmartComponent root("root");
        root.setSize(400, 300);
        TalvorUIBuilder builder({}, &root, 0);
        const auto document = ParseXml(row.xml);
        bool buildChildren = true;
        // For these rows an exception is not caught in the loop, so it ends the test as a failure
        // instead of passing for the creator's error.
        if (std::string(row.error).empty())
        {
            const auto built = builder.CreateProductComponent(*document->mRoot, "", buildChildren);
            // A null result fails here too, because dynamic_cast of a null pointer gives null.
            EXPECT_TRUE(row.isItsClass(built.get()));
            continue;
        }
        try
        {
            (void) builder.CreateProductComponent(*document->mRoot, "", buildChildren);
            // Reached only when nothing was thrown, meaning that some component was accepted for
            // an element its creator should refuse. The trace set above adds the tag to the
            // report.
            ADD_FAILURE() << "a stand-in panel was built";
        }
        catch (const std::exception& error)
        {
            // Matches a part of the message, so text added around it does not matter, while an
            // exception raised for another reason still fails the row.
            EXPECT_NE(std::string(error.what()).find(row.error), std::string::npos) << error.what();
        }
    }
}

} // namespace

namespace
{

// The wavetable browser's lists are the shared screens' classes, not stand-in panels.
TEST(ProductSharedScreensTest, TheWavetableListTagsBuildTheLists)
{
    using namespace Corvell::JuceCorvellLib::TinctoShared;
    juce::ScopedJuceInitialiser_GUI juce;
    // A plain function pointer is enough for the check, since the lambdas capture nothing.
    const struct
    {
        const char* tag;
        bool (*isRightClass)(const SmartComponent*);
    } rows[] = {
        {"wavetablelist", [](const SmartComponent* c) { return dynamic_cast<const WavetableList*>(c) != nullptr; }},
        {"wavetablebanklist", [](const SmartComponent* c) { return dynamic_cast<const WavetableBankList*>(c) != nullptr; }},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.tag);
        EXPECT_EQ(Corvell::Talvor::FindTalvorComponentTag(row.tag), nullptr) << "no stand-in panel is left";
        SmartComponent root("root");
        root.setSize(400, 300);
        TalvorUIBuilder builder({}, &root, 0);
        // Both lists are built from the same attributes, so the element is put together from the
        // tag alone; a list that needed another attribute would need its own XML.
        const auto document = ParseXml("<" + std::string(row.tag) + R"( title="L" x="0" y="0" w="60" h="30"/>)");
        bool buildChildren = true;
        const auto built = builder.CreateProductComponent(*document->mRoot, "L", buildChildren);
        // Each row tests for its own class, so the two tags being swapped would fail both rows,
        // and so would a null result.
        EXPECT_TRUE(row.isRightClass(built.get()));
    }
}

} // namespace
