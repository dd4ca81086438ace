#include "tests/jucecorvelllib/DeclarativeUI/SmartComponentTestSupport.h"
#include "tests/jucecorvelllib/widgets/OlderSliderTestSupport.h"

#include "jucecorvelllib/src/actions/ComponentFlasher.h"
#include "jucecorvelllib/src/widgets/pads/PartialSelector.h"

#include "basictools/stlutils/CException.h"

#include <gtest/gtest.h>

namespace
{

using namespace KeystrandTest;
using Corvell::JuceCorvellLib::PartialSelector;
using Corvell::JuceCorvellLib::DeclarativeUI::SmartComponent;
using Strings = std::vector<std::string>;

constexpr std::int32_t kActiveId = 100;
constexpr std::uint32_t kDefault = 0xff000001u;
constexpr std::uint32_t kHover = 0xff000002u;
constexpr std::uint32_t kSelected = 0xff000003u;
constexpr std::uint32_t kActive = 0xff000004u;

/** Four partials: the active parameter 100 (five items), on 1..4, second group 11..14 and
    third group 21..24, all at 0; items "P_Item_1".."P_Item_4". */
class PartialSelectorTest : public OlderSliderFixture
{
protected:
    PartialSelectorTest()
    {
        mModel.mParameters[kActiveId].mItems = {"none", "1", "2", "3", "4"};
        for (std::int32_t id : AllIds())
            mModel.mParameters[id].mValue = 0.0f;
    }

    static std::vector<std::int32_t> AllIds()
    {
        return {kActiveId, 1, 2, 3, 4, 11, 12, 13, 14, 21, 22, 23, 24};
    }

    static std::string Params(const std::vector<std::int32_t>& ids)
    {
        std::string text;
        for (std::int32_t id : ids)
            text += R"(<multiple_params param=")" + std::to_string(id) + R"("/>)";
        return text;
    }

    std::unique_ptr<PartialSelector> Make(const std::string& attributes, const std::vector<std::int32_t>& ids,
                                          int itemCount = 4)
    {
        mDocuments.push_back(ParseXml("<partialselector " + attributes + ">" + Params(ids) + "</partialselector>"));
        auto selector = PartialSelector::Create(*mDocuments.back()->mRoot, "P", mShared);
        for (int k = 1; k <= itemCount; ++k)
        {
            auto item = std::make_unique<SmartComponent>("P_Item_" + std::to_string(k));
            item->GetForeground().SetColour(juce::Colour(0xff101000u + static_cast<std::uint32_t>(k)));
            item->SetBackgroundColour(juce::Colour(0xff202000u + static_cast<std::uint32_t>(k)));
            selector->AddOwnedChild(std::move(item));
        }
        selector->UpdateAfterChildrenLoading();
        mStatus.clear();
        Corvell::JuceCorvellLib::DeclarativeUI::RegistryEntry entry;
        if (selector->GetSignal("PartialSelect_ItemStatus", entry))
            mConnection = boost::any_cast<boost::signals2::signal<void(int, int)>*>(entry.value)
                              ->connect([this](int index, int status) { mStatus.emplace_back(index, status); });
        return selector;
    }
    std::unique_ptr<PartialSelector> MakeColoured()
    {
        return Make(R"(nb-partial="4" partial-default-color="ff000001" partial-hover-color="ff000002" )"
                    R"(partial-selected-color="ff000003" partial-active-color="ff000004")",
                    AllIds());
    }
    static juce::Colour ItemColour(const PartialSelector& selector, int index)
    {
        return selector.GetItems()[static_cast<std::size_t>(index)].mComponent->GetBackground().GetColour();
    }
    int LastStatusOf(int index) const
    {
        for (auto it = mStatus.rbegin(); it != mStatus.rend(); ++it)
            if (it->first == index)
                return it->second;
        return -1;
    }

    std::vector<std::pair<int, int>> mStatus;
    boost::signals2::scoped_connection mConnection;
};

TEST_F(PartialSelectorTest, EachItemShowsTheFirstStatusThatApplies)
{
    struct Case
    {
        const char* what;
        float active;
        float on;
        float second;
        float ownThird;
        float otherThird;
        bool hovered;
        int status;
        std::uint32_t colour;
    };
    // Item 1 is observed; partial 3's third-group value is "otherThird".
    const Case cases[] = {
        {"active", 0.4f, 1.0f, 0.0f, 0.0f, 0.0f, true, 3, kActive},
        {"on", 0.0f, 1.0f, 1.0f, 0.0f, 1.0f, true, 1, kSelected},
        {"disabled by its second group", 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, true, 0, kDefault},
        {"disabled by a full third group", 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, true, 0, kDefault},
        {"nearly full is not full", 0.0f, 0.0f, 0.0f, 0.0f, 0.999f, true, 2, kHover},
        {"own third group keeps it enabled", 0.0f, 0.0f, 1.0f, 0.5f, 1.0f, true, 2, kHover},
        {"idle", 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, false, 0, kDefault},
    };
    for (const Case& c : cases)
    {
        mModel.mParameters[kActiveId].mValue = c.active;
        mModel.mParameters[2].mValue = c.on;
        mModel.mParameters[12].mValue = c.second;
        mModel.mParameters[22].mValue = c.ownThird;
        mModel.mParameters[24].mValue = c.otherThird;
        const auto selector = MakeColoured();
        SmartComponent* item = selector->GetItems()[1].mComponent;
        if (c.hovered)
            selector->onSmartComponentMouseEnter(item, Mouse(*item, 1, 1));
        selector->UpdateViewFromModel(24);
        EXPECT_EQ(LastStatusOf(1), c.status) << c.what;
        EXPECT_EQ(ItemColour(*selector, 1).getARGB(), c.colour) << c.what;
    }
}

TEST_F(PartialSelectorTest, LeavingAnItemDropsItsHoverLook)
{
    const auto selector = MakeColoured();
    SmartComponent* item = selector->GetItems()[2].mComponent;
    selector->onSmartComponentMouseEnter(item, Mouse(*item, 1, 1));
    EXPECT_EQ(LastStatusOf(2), 2);
    selector->onSmartComponentMouseExit(item, Mouse(*item, 1, 1));
    EXPECT_EQ(LastStatusOf(2), 0);
    EXPECT_EQ(ItemColour(*selector, 2).getARGB(), kDefault);
}

TEST_F(PartialSelectorTest, SetLastActiveWritesTheActivePartialAndEveryOnParameterInGestures)
{
    const auto selector = MakeColoured();
    SignalRecorder signals(*selector, {"PartialSelect_LastActiveSignal"});
    selector->Select(0, false);
    selector->Select(2, false);
    mModel.mEvents.clear();
    selector->SetLastActive(2);
    EXPECT_EQ(signals.Take(), Strings {"PartialSelect_LastActiveSignal(2)"});
    EXPECT_EQ(mModel.mEvents, (Strings {"begin 100", "perform 100 0.750000", "end 100",
                                        "begin 1", "perform 1 1.000000", "end 1",
                                        "begin 2", "perform 2 0.000000", "end 2",
                                        "begin 3", "perform 3 1.000000", "end 3",
                                        "begin 4", "perform 4 0.000000", "end 4"}));
    mModel.mEvents.clear();
    selector->SetLastActive(4);
    EXPECT_TRUE(mModel.mEvents.empty());
    EXPECT_TRUE(signals.Take().empty());
}

TEST_F(PartialSelectorTest, LoadingWithoutAnActivePartialClearsEveryOnParameter)
{
    mModel.mParameters[3].mValue = 1.0f;
    const auto selector = MakeColoured();
    selector->InitAfterAllGUILoaded(mShared);
    EXPECT_FLOAT_EQ(mModel.mParameters[kActiveId].mValue, 0.0f);
    for (std::int32_t id : {1, 2, 3, 4})
        EXPECT_FLOAT_EQ(mModel.mParameters[id].mValue, 0.0f) << id;
    for (int i = 0; i < 4; ++i)
        EXPECT_NE(LastStatusOf(i), 3) << i;
}

TEST_F(PartialSelectorTest, ABlinkAlternatesDisabledAndActiveImagesThenStops)
{
    for (const char* suffix : {"D", "S", "X", "A"})
        WriteImage(std::string("parts/3") + suffix + ".png", SolidFrame(juce::Colours::red, 4, 4));
    const auto selector = Make(R"(nb-partial="4" partial-img-path="parts" partial-default-img="D" )"
                               R"(partial-selected-img="S" partial-disabled-img="X" partial-active-img="A")",
                               AllIds());
    SmartComponent* item = selector->GetItems()[2].mComponent;
    const auto blink = GetSlotOf<void(int)>(*selector, "PartialSelect_Blink");
    ASSERT_TRUE(blink);
    blink(2);
    ASSERT_TRUE(selector->isTimerRunning());
    EXPECT_EQ(selector->getTimerInterval(), 200);
    Strings shown;
    for (int tick = 0; tick < 5; ++tick)
    {
        selector->timerCallback();
        const std::string path = item->GetBackgroundImagePath();
        shown.push_back(path.substr(path.size() - 6));
    }
    EXPECT_EQ(shown, (Strings {"3X.png", "3A.png", "3X.png", "3A.png", "3D.png"}));
    EXPECT_FALSE(selector->isTimerRunning());
}

TEST_F(PartialSelectorTest, ABlinkingPartialFlashesWhiteOnItsBackground)
{
    EXPECT_EQ(MakeColoured()->GetFlasher(), nullptr);
    const auto selector = Make(R"(nb-partial="4" flash-partial="1" partial-default-color="ff000001" )"
                               R"(partial-active-color="ff000004")",
                               AllIds());
    Corvell::JuceCorvellLib::ComponentFlasher* flasher = selector->GetFlasher();
    ASSERT_NE(flasher, nullptr);
    EXPECT_EQ(flasher->GetEntryCount(), 4u);
    EXPECT_EQ(flasher->GetTimerPeriod(), 50);
    for (int i = 0; i < 4; ++i)
        selector->UpdateItemStatus(i);
    const juce::Colour own(kDefault);
    selector->Blink(1);
    selector->timerCallback();
    ASSERT_TRUE(flasher->isTimerRunning());

    // Two steps in, four steps out, no hold; the neighbours keep their colour.
    const float shares[] = {0.0f, 0.5f, 1.0f, 0.75f, 0.5f, 0.25f, 0.0f};
    for (int tick = 0; tick < static_cast<int>(std::size(shares)); ++tick)
    {
        if (tick > 0)
            flasher->timerCallback();
        const juce::Colour expected = own.interpolatedWith(juce::Colours::white, shares[tick]);
        const juce::Colour shown = ItemColour(*selector, 1);
        EXPECT_NEAR(shown.getRed(), expected.getRed(), 1) << "tick " << tick;
        EXPECT_NEAR(shown.getBlue(), expected.getBlue(), 1) << "tick " << tick;
        EXPECT_EQ(ItemColour(*selector, 0), own) << "tick " << tick;
        EXPECT_EQ(ItemColour(*selector, 2), own) << "tick " << tick;
    }
    EXPECT_FALSE(flasher->IsActive(selector->GetItems()[1].mComponent));
    EXPECT_EQ(ItemColour(*selector, 1), own);
}

TEST_F(PartialSelectorTest, ABlinkOutsideTheTwelveSlotsIsIgnored)
{
    const auto selector = MakeColoured();
    for (const int index : {-1, 12, 400})
    {
        selector->Blink(index);
        EXPECT_FALSE(selector->isTimerRunning()) << index;
    }
    selector->Blink(11);
    EXPECT_EQ(selector->GetBlinkCountdown(11), 800);
}

TEST_F(PartialSelectorTest, MissingGroupEntriesReadAsZero)
{
    // Only part of the second group is bound and no third group at all.
    mModel.mParameters[11].mValue = 1.0f;
    const auto selector = Make(R"(nb-partial="4")", {kActiveId, 1, 2, 3, 4, 11, 12});
    selector->UpdateViewFromModel(11);
    EXPECT_EQ(LastStatusOf(0), 0);
    EXPECT_FALSE(selector->IsAnyThirdGroupFull());
    // With three partials bound and four items, the last item has no on parameter.
    const auto shortList = Make(R"(nb-partial="4")", {kActiveId, 1, 2, 3});
    shortList->UpdateItemStatus(3);
    EXPECT_EQ(LastStatusOf(3), 0);
    shortList->Select(3, false);
    mModel.mEvents.clear();
    shortList->SetLastActive(3);
    EXPECT_EQ(mModel.mEvents.size(), 3u * 4u);
}

TEST_F(PartialSelectorTest, AlphaModeFindsTheColoursOfItemsBeyondThePartialCount)
{
    // Item 3's "on" entry is entry 3, which sits in the second group of two partials.
    mModel.mParameters[3].mValue = 1.0f;
    const auto selector = Make(R"(nb-partial="2" uses-alphas="1" partial-default-color="ff000001")",
                               {kActiveId, 1, 2, 3, 4, 11}, 3);
    selector->UpdateItemStatus(2);
    EXPECT_EQ(LastStatusOf(2), 1);
    EXPECT_EQ(ItemColour(*selector, 2).getARGB(), 0xff202003u);
    EXPECT_EQ(selector->GetItems()[2].mComponent->GetForeground().GetColour().getARGB(), 0x00ffffffu);
}

TEST_F(PartialSelectorTest, AlphaModeGivesOnlyTheActiveItemItsColourAndGradient)
{
    mModel.mParameters[kActiveId].mValue = 0.4f;
    const auto selector = Make(R"(nb-partial="4" uses-alphas="1" partial-default-color="ff000001")", AllIds());
    for (int i = 0; i < 4; ++i)
        selector->UpdateItemStatus(i);
    SmartComponent& active = *selector->GetItems()[1].mComponent;
    EXPECT_EQ(active.GetForeground().GetColour().getARGB(), 0xff101002u);
    ASSERT_EQ(active.GetBackground().GetGradient().stops.size(), 1u);
    EXPECT_EQ(active.GetBackground().GetGradient().stops[0].position, 1.0f);
    EXPECT_EQ(active.GetBackground().GetGradient().stops[0].colour.getARGB(), 0xbf101002u);
    SmartComponent& other = *selector->GetItems()[0].mComponent;
    EXPECT_EQ(other.GetForeground().GetColour().getARGB(), 0x00ffffffu);
    EXPECT_FALSE(other.GetBackground().HasOwnGradient());
    EXPECT_TRUE(active.GetForeground().GetUseGradient());
    EXPECT_FALSE(other.GetForeground().GetUseGradient());

    // Another partial taking over turns the old one's option off again.
    mModel.mParameters[kActiveId].mValue = 0.25f;
    for (int i = 0; i < 4; ++i)
        selector->UpdateItemStatus(i);
    EXPECT_FALSE(active.GetForeground().GetUseGradient());
    EXPECT_TRUE(other.GetForeground().GetUseGradient());
}

TEST_F(PartialSelectorTest, CreationErrors)
{
    mDocuments.push_back(ParseXml(R"(<partialselector partial-img-path="parts">)" + Params(AllIds())
                                  + "</partialselector>"));
    try
    {
        PartialSelector::Create(*mDocuments.back()->mRoot, "P", mShared);
        FAIL() << "no default suffix accepted";
    }
    catch (const Corvell::CException& error)
    {
        EXPECT_NE(std::string(error.what()).find("Partial Editor - Missing default image suffix"), std::string::npos);
    }
    mDocuments.push_back(ParseXml("<partialselector/>"));
    EXPECT_THROW(PartialSelector::Create(*mDocuments.back()->mRoot, "P", mShared), Corvell::CException);

    // A count near 2^31 would overflow the group offsets and loop for ever at build.
    for (const char* count : {"2147483647", "1025", "twelve", "12abc", ""})
    {
        SCOPED_TRACE(count);
        mDocuments.push_back(ParseXml(std::string(R"(<partialselector nb-partial=")") + count + "\">"
                                      + Params(AllIds()) + "</partialselector>"));
        try
        {
            PartialSelector::Create(*mDocuments.back()->mRoot, "P", mShared);
            FAIL() << "accepted";
        }
        catch (const Corvell::CException& error)
        {
            EXPECT_NE(std::string(error.what()).find("PartialSelector P: nb-partial '" + std::string(count) + "'"),
                      std::string::npos)
                << error.what();
        }
    }
    mDocuments.push_back(ParseXml(R"(<partialselector nb-partial="1024">)" + Params(AllIds()) + "</partialselector>"));
    EXPECT_NO_THROW(PartialSelector::Create(*mDocuments.back()->mRoot, "P", mShared));
}

} // namespace
