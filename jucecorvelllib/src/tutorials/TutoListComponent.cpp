/*
 * Fills, stacks and styles the tutorial list and turns its clicks into calls on the tutorial
 * action. Create reads the styles, InitAfterAllGUILoaded finds the action and the navigation
 * parts, SetCategory fills the groups, and Layout places them and sets the height. Until the
 * action is found, SetCategory, Layout and clicks do nothing. SetCategory gives its buttons no
 * bounds: Layout has to run after it. mLayingOut keeps a resize made by Layout from starting
 * another layout.
 */
#include "jucecorvelllib/src/tutorials/TutoListComponent.h"

#include "basictools/log/CLog.h"
#include "basictools/stlutils/CException.h"
#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/graphics/TextDrawable.h"
#include "jucecorvelllib/src/tutorials/TutorialAction.h"
#include "jucecorvelllib/src/tutorials/TutorialPanelNames.h"
#include "jucecorvelllib/src/widgets/buttons/Button.h"

#include <algorithm>
#include <iterator>

namespace Corvell::JuceCorvellLib
{

namespace Names = TutorialPanelNames;
using DeclarativeUI::SmartComponent;

namespace
{

// 204 of 255 is 80 % opacity. The type matters: juce::Colour::withAlpha takes 0 to 255 as a uint8,
// but 0.0 to 1.0 as a float.
constexpr juce::uint8 kButtonTextAlpha = 204;

const juce::Justification kLeftJustified(juce::Justification::left | juce::Justification::verticallyCentred);

bool Contains(const std::vector<std::string>& names, std::string_view name)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

} // namespace

std::unique_ptr<TutoListComponent> TutoListComponent::Create(const XmlNode& node, const std::string& title,
                                                             DeclarativeUI::SShared& shared)
{
    auto list = std::make_unique<TutoListComponent>(title);
    list->mStyles = ReadTutoTextStyles(node, shared, true);
    return list;
}

TutoListComponent::TutoListComponent(const std::string& name) : SmartComponent(name), ISmartComponentListener(name)
{
}

TutoListComponent::~TutoListComponent()
{
    // The buttons tell their listeners when they go: stop listening before this object is half gone.
    for (Group& group : mGroups)
        DeleteGroup(group);
    mGroups.clear();
}

void TutoListComponent::InitAfterAllGUILoaded(DeclarativeUI::SShared& shared)
{
    // An action of another type gives null as well. The list then stays inert with a warning,
    // whereas a missing navigation part below throws.
    mAction = dynamic_cast<TutorialAction*>(shared.FindAction(Names::kTutorialAction));
    if (mAction == nullptr)
    {
        CLog::Log("gui", kLogWarning, "Tutorial not found");
        return;
    }
    textBox = &shared.GetRequiredComponent(Names::kTextBox, "", Names::kLayoutFile);
    const auto find = [this](const char* name, const char* shownName) {
        SmartComponent* found = textBox->FindChildComponent(name, true);
        if (found == nullptr)
            CORVELL_THROW(std::string(shownName) + " in " + Names::kLayoutFile + " not found .");
        return found;
    };
    stepsLabel = find(Names::kSteps, "tuto_TextBox_Steps");
    closeButton = find(Names::kClose, "mTuto_TextBox_Close");
    nextButton = find(Names::kNext, "mTuto_TextBox_Next");
    prevButton = find(Names::kPrev, "mTuto_TextBox_Prev");
    for (SmartComponent* button : { closeButton, nextButton, prevButton })
        button->AddListener(this);
    // Replaces the default "Next" with the text the layout gave the button, so that it can be
    // shown again after the last step.
    nextText = nextButton->GetText();
}

void TutoListComponent::UpdateChildrenBounds()
{
    SmartComponent::UpdateChildrenBounds();
    if (!mLayingOut)
        Layout();
}

void TutoListComponent::onSmartComponentClicked(SmartComponent* component, const juce::MouseEvent&)
{
    // The null test also keeps a null component from matching a navigation pointer that
    // onSmartComponentDeleted has cleared.
    if (mAction == nullptr || component == nullptr)
        return;
    // A toolkit callback: what a launch or a step raises is logged here, never thrown at the host.
    try
    {
        if (component == closeButton)
        {
            mAction->CloseTuto();
            return;
        }
        if (component == nextButton || component == prevButton)
        {
            mAction->ChangeStep(component == nextButton ? 1 : 0);
            return;
        }
        for (const Group& group : mGroups)
            for (const auto& button : group.buttons)
                if (button.get() == component)
                {
                    // The launch may rebuild the list: the name must outlive the button.
                    const std::string name = component->getName().toStdString();
                    mAction->LaunchTutoByName(name);
                    return;
                }
    }
    catch (const std::exception& error)
    {
        CLog::Log("gui", kLogError, "Tutorials - [TutoList] ", error.what());
    }
}

void TutoListComponent::onSmartComponentDeleted(SmartComponent* component)
{
    // Forgets a navigation button that goes away, so that no later click is compared with a
    // dangling address.
    for (SmartComponent** pointer : { &nextButton, &prevButton, &closeButton })
        if (*pointer == component)
            *pointer = nullptr;
}

void TutoListComponent::DeleteGroup(Group& group)
{
    // Listening ends before the buttons are destroyed, so their end calls nothing back here. The
    // header stays, and with it the group's place in mGroups.
    for (auto& button : group.buttons)
        button->RemoveListener(this);
    group.buttons.clear();
}

std::unique_ptr<Button> TutoListComponent::MakeTutorialButton(const std::string& name)
{
    auto button = std::make_unique<Button>(name, false);
    // A record with just its name set is enough to ask for the display name. The button itself
    // keeps the raw tutorial name, which a click passes to LaunchTutoByName.
    Tutorial named;
    named.name = name;
    button->SetRenderState(GetRenderState());
    button->SetButtonText(TutorialAction::GetTutoDisplayName(named));
    const juce::Colour fill = GetBackground().GetColour();
    button->SetInactiveBackgroundColour(fill);
    button->SetActiveBackgroundColour(fill);
    button->AddListener(this);
    addAndMakeVisible(*button);
    return button;
}

void TutoListComponent::SetCategory(const std::string& category, const std::vector<std::string>& names)
{
    if (mAction == nullptr)
        return;
    // A category is recognised by its header's name, so a second call refills its group in place
    // and keeps the order of the groups. A group erased at the end of this method comes back last.
    auto group = std::find_if(mGroups.begin(), mGroups.end(), [&](const Group& entry) {
        return entry.header != nullptr && entry.header->getName().toStdString() == category;
    });
    if (group == mGroups.end())
    {
        Group fresh;
        fresh.header = std::make_unique<SmartComponent>(category);
        mGroups.push_back(std::move(fresh));
        // push_back may move the vector's storage, so the iterator has to be taken again.
        group = std::prev(mGroups.end());
    }
    else
        DeleteGroup(*group);

    // Without categories the header is hidden, not dropped: its name is what the search above goes
    // by.
    if (mAction->mHasCategories)
    {
        group->header->SetRenderState(GetRenderState());
        group->header->SetText(category);
        addAndMakeVisible(*group->header);
    }
    else
        group->header->setVisible(false);

    if (category != Names::kRoutingHelp)
    {
        for (const std::string& name : names)
            group->buttons.push_back(MakeTutorialButton(name));
        return;
    }
    // The host's own tutorial comes first, then the one for an unknown host. With neither in
    // names, the whole group goes, header included, and the iterator must not be used after that.
    const std::string& host = mAction->mHostTutoName;
    if (!host.empty() && Contains(names, host))
        group->buttons.push_back(MakeTutorialButton(host));
    else if (Contains(names, Names::kUnknownHost))
        group->buttons.push_back(MakeTutorialButton(std::string(Names::kUnknownHost)));
    else
        mGroups.erase(group);
}

float TutoListComponent::ApplyStyle(SmartComponent& component, const TutoTextStyleDefinition& style, float scale,
                                    float unscaledWidth) const
{
    component.SetRenderState(GetRenderState());
    TextDrawable& text = component.GetTextPart();
    text.SetFont(style.font);
    text.SetFontSize(style.fontSize * scale);
    text.SetColour(style.textColour);
    text.SetJustification(kLeftJustified.getFlags());
    text.SetLayoutMode(TextDrawable::kMultiLine);
    text.SetCaseOption(style.uppercase ? TextDrawable::kUpperCase : TextDrawable::kAsWritten);
    // Measured unscaled, then scaled: in a list 600 wide at scale 2, the text is wrapped at 300
    // with its unscaled font, and 40 high there becomes 80 here. The case option is set before
    // GetDisplayText is read, so that capitals are measured as capitals.
    return LaidOutTextHeight(text.GetDisplayText(), style.font.withHeight(style.fontSize), unscaledWidth, kLeftJustified)
           * scale;
}

void TutoListComponent::Layout()
{
    if (mAction == nullptr || mLayingOut)
        return;
    const juce::ScopedValueSetter<bool> layingOut(mLayingOut, true);
    // A scale that is not above 0 counts as 1, which keeps the division below defined.
    const float s = GetScaleFactor() > 0.0f ? GetScaleFactor() : 1.0f;
    const int W = getWidth();
    const float w = static_cast<float>(W) / s;
    const auto place = [W](SmartComponent& component, float x, float y, float height) {
        component.setBounds(juce::roundToInt(x), juce::roundToInt(y), W, juce::roundToInt(height));
    };

    const TutoTextStyleDefinition& mainTitle = mStyles[kTutoStyleMainTitle];
    const TutoTextStyleDefinition& header = mStyles[kTutoStyleHeader];
    const TutoTextStyleDefinition& body = mStyles[kTutoStyleBody];

    // Each layout destroys the previous title label, so a pointer from GetTitleLabel does not
    // outlive the next Layout.
    mTitleLabel = std::make_unique<SmartComponent>(mAction->mTitleText);
    mTitleLabel->SetText(mAction->mTitleText);
    const float titleHeight = ApplyStyle(*mTitleLabel, mainTitle, s, w);
    place(*mTitleLabel, mainTitle.textX * s, 0.0f, titleHeight);
    addAndMakeVisible(*mTitleLabel);
    float y = titleHeight + mainTitle.textY;

    for (Group& group : mGroups)
    {
        if (mAction->mHasCategories)
        {
            const float height = ApplyStyle(*group.header, header, s, w);
            place(*group.header, header.textX * s, y, height);
            y += height + body.textY;
        }
        // Buttons do not go through ApplyStyle: their text colour depends on their state. The
        // colours of all the states are set first, then the current one is applied.
        for (auto& button : group.buttons)
        {
            button->SetRenderState(GetRenderState());
            TextDrawable& text = button->GetTextPart();
            text.SetFont(body.font);
            text.SetFontSize(body.fontSize * s);
            const juce::Colour dimmed = body.textColour.withAlpha(kButtonTextAlpha);
            button->SetInactiveTextColour(body.textColour);
            button->SetActiveTextColour(dimmed);
            button->SetHoverTextColour(dimmed);
            button->ApplyStateColours(button->GetToggleState());
            const float height
                = LaidOutTextHeight(text.GetDisplayText(), body.font.withHeight(body.fontSize), w, kLeftJustified) * s;
            place(*button, body.textX * s, y, height);
            y += height + body.textY;
        }
        y += 2.0f * header.textY;
    }
    // Still under mLayingOut, so this resize does not lay out again. The height never goes below
    // 1, even with nothing to show.
    SetHeight(std::max(1, juce::roundToInt(y)));
}

} // namespace Corvell::JuceCorvellLib
