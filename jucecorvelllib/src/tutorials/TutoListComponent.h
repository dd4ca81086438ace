#pragma once

#include "jucecorvelllib/src/DeclarativeUI/ISmartComponentListener.h"
#include "jucecorvelllib/src/DeclarativeUI/SmartComponent.h"
#include "jucecorvelllib/src/tutorials/TutoTextStyleDefinition.h"

#include <memory>
#include <string>
#include <vector>

namespace Corvell::JuceCorvellLib
{

class Button;
class TutorialAction;

namespace DeclarativeUI
{
class SShared;
}

/** The tutorial window's list of tutorials: a main title, one header per category and one
    button per tutorial, stacked and sized in height by their texts (the width comes from the
    layout). It also binds the window's step navigation of "gui-tuto.xml" and passes its clicks
    to the tutorial action named "Tutorial".
    @code
    <tuto-list title="Tuto_List" x="0" y="0" w="300" h="1" bg-color="#FF202020">
      <maintitle font="Inter-Regular.ttf" fontsize="30" text-color="#FFFFFFFF" text-y="12" text-x="0" uppercase="1"/>
      <header font="Inter-Regular.ttf" fontsize="20" text-color="#FFAAAAAA" text-y="6" text-x="0"/>
      <body font="Inter-Regular.ttf" fontsize="16" text-color="#FFFFFFFF" text-y="4" text-x="10"/>
    </tuto-list>
    @endcode
    Headers show only when the catalogue has categories. The "Routing Help" category lists only
    the current host's tutorial (else "Unknown Host"), and disappears when it has neither.
    Message thread only. */
class TutoListComponent : public DeclarativeUI::SmartComponent, public DeclarativeUI::ISmartComponentListener
{
public:
    /** One category: its header and its tutorials' buttons, named after the tutorials. */
    struct Group
    {
        std::unique_ptr<DeclarativeUI::SmartComponent> header;
        std::vector<std::unique_ptr<Button>> buttons;
    };

    explicit TutoListComponent(const std::string& name = {});
    ~TutoListComponent() override;

    /** The creator of "tuto-list"; throws CException for a style child with a missing or bad
        attribute. */
    static std::unique_ptr<TutoListComponent> Create(const XmlNode& node, const std::string& title,
                                                     DeclarativeUI::SShared& shared);

    /** Finds the action and the navigation box; throws CException when a navigation part is
        missing. */
    void InitAfterAllGUILoaded(DeclarativeUI::SShared& shared) override;
    void UpdateChildrenBounds() override;
    void onSmartComponentClicked(DeclarativeUI::SmartComponent* component, const juce::MouseEvent& event) override;
    void onSmartComponentDeleted(DeclarativeUI::SmartComponent* component) override;

    /** Shows `names` under `category`, replacing what that category showed. Nothing without
        the action. */
    virtual void SetCategory(const std::string& category, const std::vector<std::string>& names);
    /** Places the title, headers and buttons and sets the height. Nothing without the action. */
    virtual void Layout();

    const std::vector<Group>& GetGroups() const noexcept { return mGroups; }
    DeclarativeUI::SmartComponent* GetTitleLabel() const noexcept { return mTitleLabel.get(); }
    TutorialAction* GetAction() const noexcept { return mAction; }
    const TutoTextStyleDefinition& GetStyle(TutoTextStyle style) const { return mStyles.at(static_cast<std::size_t>(style)); }

    // The step navigation the tutorial action drives; all inside textBox.
    DeclarativeUI::SmartComponent* textBox = nullptr;
    DeclarativeUI::SmartComponent* nextButton = nullptr;
    DeclarativeUI::SmartComponent* prevButton = nullptr;
    DeclarativeUI::SmartComponent* closeButton = nullptr;
    DeclarativeUI::SmartComponent* stepsLabel = nullptr;
    /** The next button's text on every step but the last. */
    std::string nextText = "Next";

private:
    std::unique_ptr<Button> MakeTutorialButton(const std::string& name);
    void DeleteGroup(Group& group);
    /** Gives `component` the style's font, colour and case, left-justified over several lines;
        answers the height of its text at the list's unscaled width, scaled. */
    float ApplyStyle(DeclarativeUI::SmartComponent& component, const TutoTextStyleDefinition& style, float scale,
                     float unscaledWidth) const;

    std::vector<Group> mGroups;
    std::unique_ptr<DeclarativeUI::SmartComponent> mTitleLabel;
    TutorialAction* mAction = nullptr;
    TutoTextStyles mStyles;
    bool mLayingOut = false;
};

} // namespace Corvell::JuceCorvellLib
