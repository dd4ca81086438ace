#pragma once

#include "jucecorvelllib/src/dialogs/MessagePopupBase.h"

#include <functional>
#include <string>

namespace Corvell::JuceCorvellLib
{

class IStatusBar;

/** The popup of a long operation (tag "progressbar-popup"): the IMessagePopup parts plus the
    progress bar "<title> ProgressBar", which the operation sets itself. Button 1 "Cancel"
    marks the popup cancelled, runs the cancel callback and closes the popup.
    Message thread only. */
class ProgressBarPopup : public MessagePopupBase
{
public:
    using CancelCallback = std::function<void()>;

    explicit ProgressBarPopup(const std::string& title);
    ~ProgressBarPopup() override;

    // IMessagePopup
    /** Also puts back button 1 "Cancel". */
    void Reset() override;
    void InitFromChildren() override;
    std::string GetTypeName() const override { return "ProgressBarPopup"; }

    void SetCancelCallback(CancelCallback callback) { mCancelCallback = std::move(callback); }
    bool IsCancelled() const noexcept { return mCancelled; }
    void SetCancelled(bool cancelled) noexcept { mCancelled = cancelled; }
    IStatusBar* GetProgressBar() const noexcept { return mProgressBar; }

private:
    void SetCancelButton();

    IStatusBar* mProgressBar = nullptr;
    CancelCallback mCancelCallback;
    bool mCancelled = false;
};

} // namespace Corvell::JuceCorvellLib
