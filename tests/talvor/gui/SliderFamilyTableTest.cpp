/*
 * Builds every pairing of nine slider views and 45 type strings, first through the product's
 * slider factory and then through the library's. One bench supplies the parameter model, the
 * builder and the shared state in which used tags are recorded, so the tags are cleared before
 * each build. Each product slider is checked for its attribute table, its recorded tags, its
 * painting and its tooltip rows. The library must then build the same pair, or refuse it with an
 * exact message where the type is the product's own.
 */
#include "tests/jucecorvelllib/widgets/sliders/FeatureParameterSupport.h"
#include "tests/jucecorvelllib/widgets/sliders/SliderImageFolder.h"
#include "tests/jucecorvelllib/widgets/sliders/SliderTestSupport.h"

#include "jucecorvelllib/src/widgets/sliders/Sliders.h"
#include "talvor/src/gui/sliders/TalvorSliders.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace
{

namespace JCL = Corvell::JuceCorvellLib;
using namespace KeystrandTest;

constexpr const char* kViews[] = { "slider", "softbar", "softknob", "softimageknob", "slidingknob", "imageslider",
                                   "textslider", "imagetextslider", "curveslopeslider" };

// The type strings of the family, in their declared order; the last three are the product's.
constexpr const char* kTypes[] = {
    "", "fader", "double", "modulation", "feedback", "faderfeedback", "ghost", "ghostfader", "magnetic",
    "doublemagnetic", "magneticfader", "magneticmodulation", "magneticmodfader", "hiddenandvarying",
    "magnetichiddenandvarying", "mapped_sensitivity", "doubleandmod", "modfader", "doublemodfader", "constrained",
    "customreset", "switch", "discretized", "discretizedmappedsensitivity", "modulationdiscretized", "highlight",
    "modulationhighlight", "modulationhighlightdiscretized", "magneticmodulationhighlightdiscretized",
    "magneticmodulationhighlight", "mouseupnotifier", "magneticswitch", "magneticfaderswitch", "mousedownparam",
    "randomfader", "magneticrandomfader", "parametersum", "magneticdiscretized", "magneticfeedback",
    "magnetichiddenandvaryingfeedback", "magneticconstrainedfader", "constrainedfader", "talvrmodulation",
    "magnetictalvrmodulation", "talvrmodfader"
};
// Counted from the end of kTypes: with 45 types, index 42 is the first one the library refuses, as
// 42 + 3 reaches 45. A new library type therefore has to go in before the last three entries.
constexpr std::size_t kProductOnly = 3;

// Every title a feature of the family asks for, and the zone the magnetic ones need.
constexpr const char* kTitles = R"(<zone from="0" to="1" val-from="0" val-to="1"/><multiple_params param="2" title="secondary"/>
    <multiple_params param="3" title="Switch"/><multiple_params param="4" title="mod-amount"/>
    <multiple_params param="5" title="constrain-upper"/><multiple_params param="6" title="highlighted-region"/>
    <multiple_params param="7" title="mouse-down-param"/><multiple_params param="8" title="sum-base"/>
    <multiple_params param="9" title="sum-offset"/>)";

// Has the same signature as Product, so that CreateWith can take either one and the two builds
// differ in nothing but the factory.
std::unique_ptr<JCL::ISlider> Library(const JCL::XmlNode& node, const std::string& title,
                                      JCL::MidiConfigManager* midi, JCL::DeclarativeUI::SShared& shared)
{
    return JCL::Sliders::CreateSlider(node, title, midi, shared);
}

std::unique_ptr<JCL::ISlider> Product(const JCL::XmlNode& node, const std::string& title,
                                      JCL::MidiConfigManager* midi, JCL::DeclarativeUI::SShared& shared)
{
    return JCL::Talvor::Sliders::CreateSlider(node, title, midi, shared);
}

// The slider tests' parameters, the "highlighted-region" one holding its region as data.
class FamilyBench
{
public:
    FamilyBench() : mBuilder(&mRoot, mModel)
    {
        FillSliderParameters(mModel);
        mModel.SetPair(6, 0.2f, 0.4f);
    }

    template <typename Factory>
    std::unique_ptr<JCL::ISlider> CreateWith(Factory factory, const std::string& xml)
    {
        // The document is stored before the factory runs, so the node passed on stays valid for as
        // long as the bench lives, even if the factory throws. The vector holds pointers, so its
        // growth moves no document.
        mDocuments.push_back(ParseXml(xml));
        auto slider = factory(*mDocuments.back()->mRoot, "s", nullptr, mBuilder.GetShared());
        slider->setBounds(0, 0, 40, 200);
        return slider;
    }

    // Declared first, so that JUCE's GUI is initialised before the members below are constructed
    // and shut down after they are destroyed.
    juce::ScopedJuceInitialiser_GUI mJuce;
    FeatureParameterModel mModel;
    JCL::DeclarativeUI::SmartComponent mRoot;
    ModelBuilder<BasicUIBuilder> mBuilder;
    std::vector<std::unique_ptr<xml_tools::XmlDocument>> mDocuments;
};

TEST(SliderFamilyTableTest, EveryViewWithEveryTypeInBothBuilds)
{
    // Nine views by 45 types. An entry added to either list stops the compile until this number is
    // changed, and the count at the end with it.
    static_assert(std::size(kViews) * std::size(kTypes) == 405);
    FamilyBench bench;
    SliderImageFolder images;
    images.WriteViewImages();
    auto& shared = bench.mBuilder.GetShared();
    std::size_t made = 0;
    for (const char* view : kViews)
        for (std::size_t t = 0; t < std::size(kTypes); ++t)
        {
            const std::string type = kTypes[t];
            const std::string xml = std::string("<") + view + SliderImageFolder::ViewImageAttributes(view)
                + R"( param="1" fader-size="10" type=")" + type + "\">" + kTitles + "</" + view + ">";
            const std::string pair = type + "/" + view;

            // Tags of the previous pair would otherwise stay in the set and break the exact
            // comparison below.
            shared.mUsedTags.clear();
            shared.mRecordUsedTags = true;
            const auto slider = bench.CreateWith(&Product, xml);
            const auto& table = slider->GetAttributesTable();
            EXPECT_EQ(table.GetName(), view) << pair;
            const auto& typeEntry = table.GetEntry("type");
            EXPECT_EQ(typeEntry.getter(*slider).ToString(), type) << pair;
            EXPECT_EQ(typeEntry.flags, 3u) << pair;
            // A view without a type is recorded under its own name, a typed one with the type in
            // front: softbar for the empty type, ghost_softbar for ghost.
            const std::string recorded = type.empty() ? std::string(view) : type + "_" + view;
            EXPECT_EQ(shared.mUsedTags, (std::set<std::string> {"ISlider", recorded, "custom_slider_features"}))
                << pair;
            // Every composition paints and lists its tooltip rows through the bases the editor
            // holds it by.
            juce::Image image(juce::Image::ARGB, 40, 200, true);
            // The canvas has the 40 by 200 size that CreateWith gives the slider.
            juce::Graphics g(image);
            static_cast<JCL::DeclarativeUI::SmartComponent&>(*slider).PaintComponent(g);
            std::vector<JCL::DeclarativeUI::ParamInfoRecord> rows;
            static_cast<JCL::DeclarativeUI::IViewControlled&>(*slider).GetParamInfo(rows);
            EXPECT_FALSE(rows.empty()) << pair;
            ++made;

            shared.mUsedTags.clear();
            if (t + kProductOnly >= std::size(kTypes))
            {
                // For softknob with talvrmodfader the text ends in view:'softknob',
                // type='talvrmodfader'. The tags were cleared just before, so the check after this
                // one shows that a refused build records none.
                EXPECT_EQ(ThrownText([&] { bench.CreateWith(&Library, xml); }),
                          "ISlider: slider unknown. view:'" + std::string(view) + "', type='" + type + "'")
                    << pair;
                EXPECT_TRUE(shared.mUsedTags.empty()) << pair;
                continue;
            }
            const auto library = bench.CreateWith(&Library, xml);
            EXPECT_EQ(library->GetAttributesTable().GetName(), view) << pair;
            EXPECT_EQ(shared.mUsedTags, (std::set<std::string> {"ISlider", recorded})) << pair;
        }
    // Pairs are counted before the library's turn, so those it refuses are included.
    EXPECT_EQ(made, 405u);
}

} // namespace
