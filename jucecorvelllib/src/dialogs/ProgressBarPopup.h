#pragma once

#include "jucecorvelllib/src/dialogs/IMessagePopup.h"
#include "jucecorvelllib/src/widgets/ATopLevelComponent.h"

#include <functional>
#include <string>

namespace Corvell::JuceCorvellLib
{

class IStatusBar;

/** The popup of a long operation (tag "progressbar-popup"): the IMessagePopup parts plus the
    progress bar "<title> ProgressBar", which the operation sets itself. Button 1 "Cancel"
    marks the popup cancelled, runs the cancel callback and closes the popup.
    Message thread only. */
class ProgressBarPopup : public ATopLevelComponent, public IMessagePopup, public DeclarativeUI::ISmartComponentListener
{
public:
    using CancelCallback = std::function<void()>;

    explicit ProgressBarPopup(const std::string& title);
    ~ProgressBarPopup() override;

    // IMessagePopup
    const DeclarativeUI::SmartComponent* GetComponent() const override { return this; }
    DeclarativeUI::SmartComponent* GetComponent() override { return this; }
    /** Also puts back button 1 "Cancel". */
    void Reset() override;
    void InitFromChildren() override;
    std::string GetTypeName() const override { return "ProgressBarPopup"; }

    // SmartComponent
    void UpdateAfterChildrenLoading() override;
    void UpdateChildrenBounds() override;
    void OpenComponent() override;
    void CloseComponent() override;

    // ISmartComponentListener
    void onSmartComponentClicked(DeclarativeUI::SmartComponent* component, const juce::MouseEvent& event) override;

    void SetCancelCallback(CancelCallback callback) { mCancelCallback = std::move(callback); }
    bool IsCancelled() const noexcept { return mCancelled; }
    void SetCancelled(bool cancelled) noexcept { mCancelled = cancelled; }
    DeclarativeUI::SmartComponent* GetProgressBar() const noexcept { return mProgressBar; }

private:
    void SetCancelButton();

    DeclarativeUI::SmartComponent* mProgressBar = nullptr;
    CancelCallback mCancelCallback;
    bool mCancelled = false;
};

} // namespace Corvell::JuceCorvellLib
