/*
 * Shows one page of an envelope tab group according to a selector and, optionally, a sync switch.
 * Pages 0 and 1 are plain; page 2 is the free page and page 3 its synced twin, which take turns
 * under selector state 2. Create reads the ids and pages, and changes then arrive through
 * UpdateViewFromModel. mSynced remembers the switch, so the selector branch can choose the twin
 * without reading it again.
 */
#include "jucecorvelllib/src/actions/EnvelopeTabbedGroup.h"

#include "basictools/stlutils/CException.h"
#include "jucecorvelllib/src/DeclarativeUI/ParametersAttributes.h"
#include "jucecorvelllib/src/DeclarativeUI/UIBuilder.h"
#include "jucecorvelllib/src/Utils/XMLUtils.h"
#include "jucecorvelllib/src/Utils/XMLUtilsInternal.h"
#include "jucecorvelllib/src/actions/ValueActionTags.h"

namespace Corvell::JuceCorvellLib
{

namespace
{
// Positions in the id list, which are also the binding entries; the second exists only with a
// synced parameter.
constexpr std::size_t kSelector = 0;
constexpr std::size_t kSyncedSwitch = 1;
} // namespace

std::unique_ptr<DeclarativeUI::ISmartComponentListener>
EnvelopeTabbedGroup::Create(const DeclarativeUI::ActionCreation& creation)
{
    const XmlNode& element = creation.mElement;
    DeclarativeUI::SShared& shared = creation.mShared;
    const DeclarativeUI::ParametersAttributes attributes =
        DeclarativeUI::ReadParametersAttributes(element, creation.mTitle, shared, "param");
    const XmlNode* style = DeclarativeUI::GetPredefinedStyleNode(shared, &element);
    // On unless the element or its style says otherwise, so by default the node must supply two
    // parameters.
    const bool synced = GetBoolAttributeOrDefault("synced-param", &element, style, true, shared.mNumericConstants);
    auto group = std::make_unique<EnvelopeTabbedGroup>(creation.mTitle, &creation.mBuilder, BoundParamIds(attributes), synced);
    for (const XmlNode* child = XMLUtilsInternal::FirstChildElement(&element, ""); child != nullptr;
         child = XMLUtilsInternal::NextSiblingElement(child))
        // Pages past the fourth are not looked up: no name of theirs can fail the build.
        if (XMLUtilsInternal::NameOf(child) == "envelope" && group->mPages.size() < kMaxPages)
        {
            const std::string name = shared.ReplaceConstants(OwnAttributeText(child, "component"));
            group->AddPage(FindPanelComponent(shared, name, "[EnvTabbedGroup]"));
        }
    return group;
}

EnvelopeTabbedGroup::EnvelopeTabbedGroup(const std::string& title,
                                         DeclarativeUI::IParameterControllerGenerator* generator,
                                         const std::vector<std::int32_t>& paramIds, bool syncedParam)
    : IViewControlled(generator, paramIds, nullptr), ISmartComponentListener(title), mParamIds(paramIds),
      mSyncedParam(syncedParam)
{
    // This check lets UpdateViewFromModel index mParamIds without testing its size.
    const std::size_t expected = syncedParam ? 2 : 1;
    if (paramIds.size() != expected)
        CORVELL_THROW("[Envelope tabbed group] Wrong number of parameters, expected : " + std::to_string(expected)
                      + ", actual : " + std::to_string(paramIds.size()));
}

EnvelopeTabbedGroup::~EnvelopeTabbedGroup() = default;

// A page past the limit is dropped without an error.
void EnvelopeTabbedGroup::AddPage(DeclarativeUI::SmartComponent& page)
{
    if (mPages.size() < kMaxPages)
        mPages.emplace_back(&page);
}

// Does nothing for a page that was not added or whose component is gone, so callers can loop over
// the full page range.
void EnvelopeTabbedGroup::OpenOrClosePage(std::size_t page, bool open) const
{
    if (page < mPages.size())
        if (DeclarativeUI::SmartComponent* component = mPages[page].getComponent())
            component->OpenOrClose(open ? 1 : 0);
}

void EnvelopeTabbedGroup::ClosePage(std::size_t page) const
{
    if (page < mPages.size())
        if (DeclarativeUI::SmartComponent* component = mPages[page].getComponent())
            component->CloseComponent();
}

void EnvelopeTabbedGroup::UpdateViewFromModel(std::int32_t paramId)
{
    if (paramId == mParamIds[kSelector])
    {
        const DeclarativeUI::IParameterController* selector = BoundControllerAt(*this, kSelector);
        if (selector == nullptr)
            return;
        // As unsigned, a negative index becomes a huge state: it is ignored with a synced
        // parameter, and without one it matches no page, so all three close.
        const auto state = static_cast<std::uint32_t>(selector->GetDiscreteIndex());
        if (mSyncedParam && state >= 2)
        {
            // Only the free page has a synced twin; states past it name no page.
            if (state != 2)
                return;
            // Selector state 2 covers both twins: with the switch on, page 3 opens and page 2
            // closes; with it off, the reverse.
            ClosePage(0);
            ClosePage(1);
            OpenOrClosePage(2, !mSynced);
            OpenOrClosePage(3, mSynced);
            mCurrentPage = mSynced ? 3 : 2;
            return;
        }
        // With a synced parameter only states 0 and 1 get here, so the loop closes both twins.
        // Without one, state 2 opens page 2 like any other page.
        const std::size_t pageCount = mSyncedParam ? 4 : 3;
        for (std::size_t j = 0; j < pageCount; ++j)
            OpenOrClosePage(j, j == state);
        mCurrentPage = static_cast<std::int32_t>(state);
    }
    else if (mSyncedParam && paramId == mParamIds[kSyncedSwitch])
    {
        const DeclarativeUI::IParameterController* switcher = BoundControllerAt(*this, kSyncedSwitch);
        if (switcher == nullptr)
            return;
        // Kept even while a plain page is shown, so a later move to state 2 opens the right twin.
        mSynced = switcher->GetValue() >= 0.5f;
        // Pages 2 and 3 are the twins; on pages 0 and 1 the switch must not open anything.
        if (mCurrentPage >= 2)
        {
            OpenOrClosePage(2, !mSynced);
            OpenOrClosePage(3, mSynced);
        }
    }
}

void EnvelopeTabbedGroup::onAllGUILoaded()
{
    // The switch goes first: the selector branch relies on mSynced and would otherwise choose the
    // twin from a value not yet read.
    if (mSyncedParam)
        UpdateViewFromModel(mParamIds[kSyncedSwitch]);
    UpdateViewFromModel(mParamIds[kSelector]);
}

} // namespace Corvell::JuceCorvellLib
