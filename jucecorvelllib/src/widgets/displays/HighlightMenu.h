#pragma once

#include "jucecorvelllib/src/DeclarativeUI/ISmartComponentListener.h"
#include "jucecorvelllib/src/DeclarativeUI/IViewControlled.h"
#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/widgets/buttons/Button.h"

#include <boost/signals2/signal.hpp>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Corvell::JuceCorvellLib
{

class IMessagePopup;

/** The sound-design tips button (XML tag "highlightmenu"): its menu shows tips, edits them or
    removes them all after a confirmation; hovering the followed component ("button") shows
    the tips while the pointer is on it.
    @code
    <highlightmenu title="Tips Menu" button="Tips Button" x="0" y="0" w="30" h="30">
      <multiple_params param="TipsOn" title="highlight-on"/> <multiple_params param="TipsEdit" title="highlight-edit"/>
      <multiple_params param="TipsHover" title="highlight-hover"/>
    </highlightmenu>
    @endcode
    Its signal "RemoveAll" fires when the removal is confirmed. GUI thread only. */
class HighlightMenu : public Button,
                      public DeclarativeUI::IViewControlledWithParamList,
                      public DeclarativeUI::ISmartComponentListener
{
public:
    enum Role : std::int32_t
    {
        kOn = 0,
        kEdit = 1,
        kHover = 2
    };
    enum Item : int
    {
        kShowTips = 1,
        kEditTips = 2,
        kRemoveAll = 3
    };

    static const std::vector<std::string>& RoleNames();
    static std::unique_ptr<HighlightMenu> Create(const XmlNode& element, const std::string& title,
                                                 DeclarativeUI::SShared& shared);

    HighlightMenu(const std::string& name, bool latching, std::string followedName, DeclarativeUI::SShared& shared,
                  const DeclarativeUI::ParamListDeclaration& declaration);
    ~HighlightMenu() override;

    /** Finds the followed component and the required "MessagePopup". */
    void InitAfterAllGUILoaded(DeclarativeUI::SShared& shared) override;
    void UpdateViewFromModel(std::int32_t paramId) override;

    void mouseDown(const juce::MouseEvent& event) override;
    /** The menu: "Show Tips", "(Advanced) Edit Tips", "Remove All". */
    void ShowMenu();
    void OnMenuChoice(int item);

    void onSmartComponentClicked(DeclarativeUI::SmartComponent* component, const juce::MouseEvent& event) override;
    void onSmartComponentMouseEnter(DeclarativeUI::SmartComponent* component, const juce::MouseEvent& event) override;
    void onSmartComponentMouseExit(DeclarativeUI::SmartComponent* component, const juce::MouseEvent& event) override;
    void onSmartComponentDeleted(DeclarativeUI::SmartComponent* component) override;

    const std::string& GetFollowedName() const noexcept { return mFollowedName; }
    DeclarativeUI::SmartComponent* GetFollowed() const noexcept { return mFollowed; }

private:
    float RoleValue(Role role) const;
    void SetRole(Role role, float value);

    std::string mFollowedName;
    DeclarativeUI::SmartComponent* mFollowed = nullptr;
    IMessagePopup* mPopup = nullptr;
    boost::signals2::signal<void()> mRemoveAll;
};

} // namespace Corvell::JuceCorvellLib
