/*
 * Binds a tabbed group to one discrete parameter, so that the parameter's value index decides
 * which page is open. A click reaches ActivatePageButton, which lets the plain group act and then
 * writes the parameter; a parameter change arrives in UpdateViewFromModel, which opens the
 * matching page. The slots write the parameter and select the page in one go. Since the SetPage
 * override ignores its index, code here that must open a given page calls TabbedGroup::SetPage by
 * its qualified name. Without a controller the writes do nothing and the value index reads as 0.
 */
#include "jucecorvelllib/src/actions/TabbedGroupControlled.h"

#include "basictools/stlutils/CException.h"
#include "jucecorvelllib/src/DeclarativeUI/DiscreteStep.h"
#include "jucecorvelllib/src/DeclarativeUI/ParamGesture.h"
#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/Utils/PlainBoolAttribute.h"
#include "jucecorvelllib/src/Utils/XMLUtils.h"
#include "jucecorvelllib/src/widgets/buttons/ButtonBase.h"

#include <algorithm>

namespace Corvell::JuceCorvellLib
{

TabbedGroupControlled::TabbedGroupControlled(const std::string& title,
                                             DeclarativeUI::IParameterControllerGenerator* generator,
                                             std::int32_t paramId)
    : TabbedGroup(title), IViewControlled(generator, paramId, nullptr)
{
    // An index equal to the current one returns early, so no gesture is written for it. The
    // per-index slots below have no such test and write each time.
    RegisterSlot<void(int)>("ActivateParameter", std::function<void(int)>([this](int index) {
        if (index == GetParamIndex())
            return;
        WriteParamIndex(index);
        TabbedGroup::SetPage(index, false);
    }));
    // The slots are counted from the parameter's values, because no page is connected yet during
    // construction. Without a controller there are none.
    const std::int32_t count = HasController() ? GetNbDiscreteValues(-1) : 0;
    for (std::int32_t i = 0; i < count; ++i)
        RegisterSlot<void()>("ActivateParameterIdx_" + std::to_string(i), std::function<void()>([this, i] {
            WriteParamIndex(i);
            TabbedGroup::SetPage(i, false);
        }));
    RegisterSlot<void()>("ResetParameter", std::function<void()>([this] {
        if (HasController())
            WriteNormalized(GetParameterController(-1).GetDefaultValue());
        // The index is read back after the write, so the page follows the value actually stored;
        // without a controller this selects index 0.
        TabbedGroup::SetPage(GetParamIndex(), false);
    }));
    RegisterSlot<void()>("RefreshParameter", std::function<void()>([this] { TabbedGroup::SetPage(GetParamIndex(), false); }));
}

TabbedGroupControlled::~TabbedGroupControlled()
{
    // Ended here rather than left to the base classes: the slot lambdas use members of this class,
    // which are already gone when the base destructors run.
    EndSlotLifetime();
}

void TabbedGroupControlled::InitFromXML(const XmlNode& element, const std::string& title,
                                        DeclarativeUI::SShared& shared)
{
    TabbedGroup::InitFromXML(element, title, shared);
    mNoChangeAfterInit = GetPlainBoolAttributeOrDefault("no-change-after-init", element, false);
}

std::int32_t TabbedGroupControlled::GetParamIndex() const
{
    if (!HasController())
        return 0;
    const DeclarativeUI::IParameterController& controller = GetParameterController(-1);
    return DeclarativeUI::DiscreteStepOf(controller.GetValue(), controller.GetNbDiscreteValues());
}

void TabbedGroupControlled::WriteNormalized(float value)
{
    // A parameter name that did not resolve leaves the group a plain one.
    if (!HasController())
        return;
    DeclarativeUI::IParameterController& controller = GetParameterController(-1);
    // Closed however the write ends: another view of the parameter may throw while it is told.
    const DeclarativeUI::ParamGesture gesture(controller);
    SetParamValueById(controller.GetParamId(), value, true);
}

void TabbedGroupControlled::WriteParamIndex(std::int32_t index)
{
    if (!HasController())
        return;
    const std::int32_t n = GetParameterController(-1).GetNbDiscreteValues();
    // Indices are spread evenly over 0 to 1: with 4 values, index 1 is written as 1/3 and index 3
    // as 1.0. A single value would divide by zero, so it is written as 0.
    WriteNormalized(n - 1 > 0 ? static_cast<float>(index) / static_cast<float>(n - 1) : 0.0f);
}

void TabbedGroupControlled::SetPage(std::int32_t index, bool byClick)
{
    (void) index;
    (void) byClick;
    if (!(mInitialised && mNoChangeAfterInit))
        UpdateViewFromModel(GetParamIdFromIdx(std::size_t { 0 }));
}

void TabbedGroupControlled::UpdateViewFromModel(std::int32_t paramId)
{
    (void) paramId;
    if (mInitialised && mNoChangeAfterInit)
        return;
    const std::int32_t index = GetParamIndex();
    // A page count that does not match the parameter shows nothing rather than throwing from a
    // host notification.
    if (GetPages().size() != 1 && (index < 0 || index >= static_cast<std::int32_t>(GetPages().size())))
        return;
    TabbedGroup::SetPage(index, false);
}

void TabbedGroupControlled::ActivatePageButton(DeclarativeUI::SmartComponent* component)
{
    auto* button = dynamic_cast<ButtonBase*>(component);
    // The base goes first, so the toggle states read below are the ones it leaves behind.
    TabbedGroup::ActivatePageButton(component);
    const auto& pages = GetPages();
    // The toggle's state is written whichever listened component was activated.
    if (pages.size() == 1)
    {
        if (pages.front().mButton != nullptr)
            WriteNormalized(pages.front().mButton->GetToggleState() ? 1.0f : 0.0f);
        return;
    }
    // Needed before the search: a null button would match any page that has no button.
    if (button == nullptr)
        return;
    for (std::size_t i = 0; i < pages.size(); ++i)
        if (pages[i].mButton == button)
        {
            // With mAllOffIdx 3, a page 1 button that ends up off stores 3; if it is on, or
            // mAllOffIdx is -1, it stores 1.
            const std::int32_t index =
                mAllOffIdx != -1 && !button->GetToggleState() ? mAllOffIdx : static_cast<std::int32_t>(i);
            // An all-off page the group lacks was refused above; its index is no value to store.
            if (HasPage(index))
                WriteParamIndex(index);
        }
}

void TabbedGroupControlled::onAllGUILoaded()
{
    EmitSwitchVisible(GetParamIndex());
    // Set after the signal, so a receiver that calls SetPage in response still gets its page under
    // "no-change-after-init"; from here on that option blocks SetPage and UpdateViewFromModel.
    mInitialised = true;
}

void TabbedGroupControlled::CheckParameter()
{
    if (!HasController())
        return;
    const std::int32_t values = GetNbDiscreteValues(-1);
    // A mismatch is refused here because at run time UpdateViewFromModel would silently ignore the
    // surplus indices. One page counts as two states, the page and its absence.
    const auto pages = static_cast<std::int32_t>(GetPages().size());
    if (pages == 1)
    {
        if (values != 2)
            CORVELL_THROW("Parameter used for tabbed group '" + GetTitle() + "' with 2 elements should have 2 items instead of "
                          + std::to_string(values));
    }
    else if (values != pages)
        CORVELL_THROW("There is not as many parameter id as buttons in the tabbed group '" + GetTitle()
                      + "'. comp: " + std::to_string(pages) + " param: " + std::to_string(values));
}

} // namespace Corvell::JuceCorvellLib
