/*
 * Keeps the description line and the popup in step with the parameter of the control being shown.
 * ShowParamMessage picks the parameter and starts a timer. On a tick either its id is written to
 * the first bound parameter, and the text comes back through the second in UpdateViewFromModel, or
 * the control's own text is read again. Both ways end in ShowValueText for the line and
 * ShowShownEntry for the popup. A value ending in @ is held back by both until SetDescription or
 * ShowMessages completes it.
 */
#include "jucecorvelllib/src/widgets/text/MessageManagerControlled.h"

#include "basictools/log/CLog.h"
#include "jucecorvelllib/src/DeclarativeUI/ParametersAttributes.h"
#include "jucecorvelllib/src/graphics/AColour.h"
#include "jucecorvelllib/src/Utils/XMLUtils.h"
#include "jucecorvelllib/src/Utils/XMLUtilsInternal.h"
#include "jucecorvelllib/src/widgets/displays/DisplayNames.h"

#include <limits>
#include <utility>

namespace Corvell::JuceCorvellLib
{

namespace
{
constexpr int kRefreshMs = 20;
// A value text ending so waits for the description that completes it.
constexpr char kMergeMark = '@';

bool EndsWithMergeMark(const std::string& text) noexcept
{
    // The emptiness test has to come first: back() on an empty string is undefined.
    return !text.empty() && text.back() == kMergeMark;
}
} // namespace

MessageManagerControlled::MessageManagerControlled(const std::string& name,
                                                   DeclarativeUI::IParameterControllerGenerator* generator,
                                                   const std::vector<std::int32_t>& paramIds)
    : MessageManager(name), IViewControlled(generator, paramIds, this)
{
}

MessageManagerControlled::~MessageManagerControlled()
{
    // Stopped first, since a tick uses the bindings and the popup, which are destroyed with the
    // bases.
    stopTimer();
    EndSlotLifetime();
}

std::unique_ptr<MessageManagerControlled> MessageManagerControlled::Create(const XmlNode& element,
                                                                           const std::string& title,
                                                                           DeclarativeUI::SShared& shared)
{
    std::vector<std::int32_t> ids;
    DeclarativeUI::IParameterControllerGenerator* generator = nullptr;
    if (XMLUtilsInternal::OwnAttribute(&element, DisplayNames::kMultipleParams) != nullptr
        || element.first_node(DisplayNames::kMultipleParams.c_str()) != nullptr)
    {
        const auto attributes = DeclarativeUI::ReadParametersAttributes(element, title, shared, "param");
        ids = attributes.mIds;
        // An element that sets only mId still gets its binding, but one id is too few for
        // AsksTheEngine, so one of the two messages below is logged.
        if (ids.empty() && attributes.mId != -1)
            ids.push_back(attributes.mId);
        generator = attributes.mGenerator;
    }
    auto manager = std::make_unique<MessageManagerControlled>(title, generator, ids);
    if (manager->ShownIdParameterIsHostVisible())
        CLog::Log("gui", kLogError, title,
                  ": the shown-id parameter of multiple_params is visible to the host; it must be internal, "
                  "values are shown as the widgets format them");
    else if (!ids.empty() && !manager->AsksTheEngine())
        CLog::Log("gui", kLogWarning, title, ": multiple_params needs the shown-id and the text parameters; values are shown as the widgets format them");
    const auto& constants = shared.mNumericConstants;
    manager->mPopupActive = GetBoolAttributeOrDefault(DisplayNames::kPopupActive, &element, nullptr, true, constants);
    manager->mTextPopupActive = GetBoolAttributeOrDefault(DisplayNames::kTextPopupActive, &element, nullptr, false, constants);
    manager->mShowDescription = JuceCorvellLib::GetAttribute<int>(DisplayNames::kShowDescription, &element, nullptr, 0, constants,
                                                                  std::numeric_limits<int>::max());
    manager->mTooltipRootName = shared.GetOptionalStringAttribute(DisplayNames::kTooltipRoot, &element, nullptr, "");
    // The manager's own text settings are the popup's defaults.
    manager->ADrawable::InitFromXML(&element, DeclarativeUI::GetPredefinedStyleNode(shared, &element), shared, "", false);
    if (const XmlAttribute* colour = XMLUtilsInternal::OwnAttribute(&element, DisplayNames::kPopupBgColor))
        manager->mPopupBackgroundColour = AColour::ColourFromAttribute(colour, shared);
    // Has to follow InitFromXML: without the attribute the popup's text takes the colour that the
    // manager's own text has by then. The background has no such fallback and keeps the field's
    // default, opaque black.
    if (const XmlAttribute* colour = XMLUtilsInternal::OwnAttribute(&element, DisplayNames::kPopupTextColor))
        manager->mPopupTextColour = AColour::ColourFromAttribute(colour, shared);
    else
        manager->mPopupTextColour = manager->GetTextPart().GetColour().getARGB();
    manager->mHosted = shared.mHosted;
    return manager;
}

bool MessageManagerControlled::AsksTheEngine() const
{
    // The order of the ids matters: index 0 carries the question and index 1 the answer. Ids {12,
    // -1} give false, and the widgets' own texts are used instead.
    const auto& bound = GetBoundParameters();
    return bound.size() >= 2 && GetParamIdFromIdx(std::size_t { 0 }) != -1 && GetParamIdFromIdx(std::size_t { 1 }) != -1
        && !ShownIdParameterIsHostVisible();
}

bool MessageManagerControlled::ShownIdParameterIsHostVisible() const
{
    // The shown id is rewritten every refresh while the mouse rests on a control: a parameter
    // the host records would fill its automation and its undo history.
    const auto& bound = GetBoundParameters();
    return !bound.empty() && bound.front().mController != nullptr && bound.front().mController->IsHostVisible();
}

std::pair<std::string, std::string> MessageManagerControlled::OwnTextsOf(const DeclarativeUI::IViewControlled& view)
{
    std::vector<DeclarativeUI::ParamInfoRecord> records;
    view.GetParamInfo(records);
    // A binding without records gives two empty strings; ShowValueText and ShowShownEntry take an
    // empty value as nothing to show.
    if (records.empty())
        return {};
    return { records.front().mTitle, records.front().mText };
}

void MessageManagerControlled::ShowParamMessage(DeclarativeUI::IViewControlled* view)
{
    if (view == nullptr || !view->HasController())
    {
        // With the value text gone, later descriptions and popup entries go straight to the base
        // class. The base call below resets the shown id to -1 and hides the messages, though a
        // held notification stays on the line.
        mParamName.clear();
        mValueText.clear();
        stopTimer();
        MessageManager::ShowParamMessage(nullptr);
        return;
    }
    const std::int32_t id = ShownParamIdOf(*view);
    auto [name, value] = OwnTextsOf(*view);
    if (AsksTheEngine())
    {
        // The engine's text for this id is already on its way or shown.
        if (id == GetShownParamId())
            return;
        // The state is set directly because the base version would write its own "name: value"
        // line at once, whatever the description mode.
        SetShownParam(view, id);
        mParamName = std::move(name);
        // Keeps the previous parameter's value from appearing under the new name before the answer
        // arrives.
        mValueText = kWaitingForEngine;
    }
    else
    {
        SetShownParam(view, id);
        mParamName = std::move(name);
        mValueText = std::move(value);
        ShowValueText();
    }
    // In the engine case nothing has been asked yet: the first tick, 20 ms from here, sends the
    // id. Otherwise the line is already written and the first tick brings the popup's entry.
    startTimer(kRefreshMs);
}

void MessageManagerControlled::timerCallback()
{
    RefreshShownParam();
}

void MessageManagerControlled::RefreshShownParam()
{
    DeclarativeUI::IViewControlled* view = GetShownView();
    if (view == nullptr)
        return;
    if (AsksTheEngine())
    {
        // Id 37 goes out as 37.0f. A float holds every whole number exactly only up to 16777216,
        // so a larger id could be rounded to another one.
        SetParamValueById(GetParamIdFromIdx(std::size_t { 0 }), static_cast<float>(GetShownParamId()), false);
        return;
    }
    // The widget stands in for the engine: its text is shown as an answer would be, which
    // also opens the popup once its delay has run out.
    if (auto value = OwnTextsOf(*view).second; value != mValueText)
    {
        mValueText = std::move(value);
        ShowValueText();
    }
    // Runs for an unchanged value too: the base ShowMessages does not open the popup while its
    // delay runs, so a later tick has to try again.
    ShowShownEntry();
}

void MessageManagerControlled::UpdateViewFromModel(std::int32_t paramId)
{
    // Drops an answer that comes in after the shown parameter was cleared, and changes of other
    // parameters, such as the first bound one, which carries the request.
    if (GetShownParamId() == -1 || !AsksTheEngine() || paramId != GetParamIdFromIdx(std::size_t { 1 }))
        return;
    mValueText = GetParamValueText(paramId);
    ShowValueText();
    ShowShownEntry();
}

void MessageManagerControlled::ShowShownEntry()
{
    DeclarativeUI::IViewControlled* view = GetShownView();
    if (view == nullptr || mValueText.empty() || mValueText == kWaitingForEngine || EndsWithMergeMark(mValueText)
        || !(mPopupActive || mTextPopupActive))
        return;
    DeclarativeUI::SmartComponent* component = view->GetComponent();
    std::vector<DeclarativeUI::ParamInfoRecord> own;
    view->GetParamInfo(own);
    DeclarativeUI::ParamInfoRecord entry;
    entry.mParamId = GetShownParamId();
    entry.mTitle = mParamName;
    entry.mText = mValueText;
    // The designers' tooltip mode shows the identifier and the normalised value beside it.
    if (!own.empty())
    {
        entry.mValue = own.front().mValue;
        entry.mName = own.front().mName;
    }
    // The base version is named on purpose: with the engine in use, the override below drops
    // entries while a value text is present, and this entry would be lost. A control without a
    // tooltip container gives a null anchor, which selects the bubble.
    MessageManager::ShowMessages({ entry }, component != nullptr
                                               ? dynamic_cast<DeclarativeUI::SmartComponent*>(component->mTooltipContainer)
                                               : nullptr);
}

void MessageManagerControlled::ShowMessages(const std::vector<DeclarativeUI::ParamInfoRecord>& entries,
                                            DeclarativeUI::SmartComponent* anchor)
{
    if (EndsWithMergeMark(mValueText))
    {
        // The value goes in front of the entries without its mark: "440 Hz@" becomes a first
        // record with "440 Hz". The member keeps the mark, so SetDescription can still complete
        // the line, and the value is shown even when there are no entries.
        std::vector<DeclarativeUI::ParamInfoRecord> withValue;
        withValue.reserve(entries.size() + 1);
        DeclarativeUI::ParamInfoRecord& own = withValue.emplace_back();
        own.mParamId = GetShownParamId();
        own.mTitle = mParamName;
        own.mText = mValueText.substr(0, mValueText.size() - 1);
        withValue.insert(withValue.end(), entries.begin(), entries.end());
        MessageManager::ShowMessages(withValue, anchor);
        return;
    }
    // Without the engine the widgets' own texts are all there is.
    if (GetShownParamId() == -1 || mValueText.empty() || !AsksTheEngine())
        MessageManager::ShowMessages(entries, anchor);
}

void MessageManagerControlled::ShowValueText()
{
    // A text still to be completed waits for SetDescription.
    if (mValueText.empty() || mValueText == kWaitingForEngine || EndsWithMergeMark(mValueText))
        return;
    // Modes 1 and 2 write the line from SetDescription, where the description is known.
    if (mShowDescription != 0)
        return;
    // A popup shows the value beside the control: the line names the parameter only.
    ShowParamLine(mPopupActive || mTextPopupActive ? mParamName : mParamName + ": " + mValueText);
}

void MessageManagerControlled::ShowParamLine(const std::string& text)
{
    if (!HasSmartParent() || IsHoldingNotification())
        return;
    // An unchanged text is not written again, but the signal is emitted each time. Unlike
    // MessageManager::SetDescription, this passes nothing to the next manager.
    SetDescriptionText(text);
    EmitShowing(1);
}

void MessageManagerControlled::SetDescription(const std::string& description)
{
    if (mShowDescription == 0 && EndsWithMergeMark(mValueText))
    {
        // The mark itself is overwritten: "440 Hz@" with "Pitch" becomes "440 Hz, Pitch". The
        // stored text then no longer ends in the mark, so a second description is not appended to
        // it. The merged text goes through the base version and so also reaches the next manager.
        mValueText.back() = description.empty() ? ' ' : ',';
        mValueText += " " + description;
        MessageManager::SetDescription(mValueText);
        return;
    }
    if (mShowDescription == 2 && !mValueText.empty() && mValueText != kWaitingForEngine)
    {
        // "Cutoff", "440 Hz" and "Filter pitch" give "Cutoff: 440 Hz [Filter pitch]"; an empty
        // description leaves out the brackets. The line is composed from the fields each time, so
        // a new description replaces the old one.
        ShowParamLine(mParamName + ": " + mValueText + (description.empty() ? "" : " [" + description + "]"));
        return;
    }
    // Otherwise a shown parameter keeps the line, except in mode 1, which shows descriptions.
    if (GetShownParamId() == -1 || mValueText.empty() || mShowDescription == 1)
        MessageManager::SetDescription(description);
}

} // namespace Corvell::JuceCorvellLib
