#pragma once

#include "jucecorvelllib/src/DeclarativeUI/ISmartComponentListener.h"
#include "jucecorvelllib/src/DeclarativeUI/Signals.h"
#include "jucecorvelllib/src/DeclarativeUI/Slots.h"
#include "jucecorvelllib/src/Utils/BasicShared.h"

#include <boost/signals2/signal.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace Corvell::JuceCorvellLib
{

class ButtonBase;

namespace DeclarativeUI
{
class SmartComponent;
class SShared;
} // namespace DeclarativeUI

/** One page of a tabbed group: the button that selects it and the components it shows. */
struct TabbedGroupPage
{
    ButtonBase* mButton = nullptr;
    std::vector<DeclarativeUI::SmartComponent*> mComponents;
};

/** The action of "tabbed_group": existing components grouped into pages, one page open at a
    time, each selected by its toggle button. With one page it is a toggle that shows either
    the page or its off component.
    @code
    group.ConnectPages(&tabA, {&pageA}, nullptr);
    group.ConnectPages(&tabB, {&pageB}, nullptr);
    group.SetPage(1, false); // opens pageB, closes pageA, tabB on
    @endcode
    Signals "SwitchVisible"(int), "SwitchVisibleByClick"(int), "ChangeFinishedForComponent"(int)
    and "ChangeFinished"(); slots "AllVisible", "SetActive"(int), "HidePage"(int), "ShowPage"(int),
    "SetPrevious", "ResetActive", and per page
    i "HidePage_<i>" and "SetActivePage_<i>" (also under the page button's name). GUI thread only. */
class TabbedGroup : public DeclarativeUI::ISmartComponentListener,
                    public DeclarativeUI::Signals,
                    public DeclarativeUI::Slots
{
public:
    explicit TabbedGroup(const std::string& title);
    ~TabbedGroup() override;

    /** Reads "select-on-mouse-entry", "set-active-on-show", "all-off-idx", "bring-to-front"
        and "close-instead-of-open"; the last two together throw. */
    virtual void InitFromXML(const XmlNode& element, const std::string& title, DeclarativeUI::SShared& shared);

    /** Adds one page; throws when an earlier page set an off component. */
    void ConnectPages(ButtonBase* button, const std::vector<DeclarativeUI::SmartComponent*>& components,
                      DeclarativeUI::SmartComponent* offComponent);
    /** Selects a page (one page: switches the toggle by index > 0); an index outside the
        pages throws. */
    virtual void SetPage(std::int32_t index, bool byClick);
    /** Single-page mode: shows the page (on) or the off component. */
    virtual void SetToggled(bool on);
    /** What a click on (or hover over) a page button does. */
    virtual void ActivatePageButton(DeclarativeUI::SmartComponent* component);
    /** Called by the builder when its parameter check is on; nothing to check here. */
    virtual void CheckParameter() {}

    /** Opens one page's button and components, leaving the others; an index outside the pages
        is logged. */
    void ShowPage(std::int32_t index);
    void HidePage(std::int32_t index);
    /** Opens every page's button and components (closes them with close-instead-of-open). */
    void ShowAllPages();

    const std::vector<TabbedGroupPage>& GetPages() const noexcept { return mPages; }
    bool IsSingleControl() const noexcept { return mPages.size() == 1; }
    DeclarativeUI::SmartComponent* GetOffComponent() const noexcept { return mOffComponent; }
    /** Whether `index` names one of the pages. */
    bool HasPage(std::int32_t index) const noexcept;
    /** The page whose button is on, else -1. */
    std::int32_t GetCurrentPage() const;
    std::int32_t GetPreviousPage() const noexcept { return mPreviousPage; }
    /** False: the builder's default page does not select a page. */
    bool AcceptsPageSelection() const noexcept { return mSetActiveOnShow; }

    void onSmartComponentClicked(DeclarativeUI::SmartComponent* component, const juce::MouseEvent&) override;
    void onSmartComponentMouseEnter(DeclarativeUI::SmartComponent* component, const juce::MouseEvent&) override;
    void onSmartComponentDeleted(DeclarativeUI::SmartComponent* component) override;

    bool mSelectOnMouseEntry = false;
    std::int32_t mAllOffIdx = -1;
    bool mSetActiveOnShow = true;
    bool mBringToFront = false;
    bool mCloseInsteadOfOpen = false;

protected:
    const std::string& GetTitle() const noexcept { return GetListenerName(); }
    void Listen(DeclarativeUI::SmartComponent* component);
    void OpenOrClose(DeclarativeUI::SmartComponent& component, bool open) const;
    void EmitSwitchVisible(std::int32_t index) { mSwitchVisible(index); }
    void EmitChangeFinishedForComponent(std::int32_t index) { mChangeFinishedForComponent(index); }
    void EmitChangeFinished() { mChangeFinished(); }

private:
    std::vector<TabbedGroupPage> mPages;
    DeclarativeUI::SmartComponent* mOffComponent = nullptr;
    std::int32_t mPreviousPage = -1;

    boost::signals2::signal<void(int)> mSwitchVisible;
    boost::signals2::signal<void(int)> mSwitchVisibleByClick;
    boost::signals2::signal<void(int)> mChangeFinishedForComponent;
    boost::signals2::signal<void()> mChangeFinished;
};

} // namespace Corvell::JuceCorvellLib
