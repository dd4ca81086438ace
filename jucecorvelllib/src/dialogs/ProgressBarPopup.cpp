/*
 * Wires button 1 of a progress popup to a handler that records the cancellation, tells the
 * operation and closes the popup, and puts that button back on each Reset that is not being
 * recorded.
 */
#include "jucecorvelllib/src/dialogs/ProgressBarPopup.h"

#include "basictools/stlutils/CException.h"
#include "jucecorvelllib/src/widgets/meters/IStatusBar.h"

namespace Corvell::JuceCorvellLib
{

ProgressBarPopup::ProgressBarPopup(const std::string& title) : MessagePopupBase(title, kDarkeningParent) {}

ProgressBarPopup::~ProgressBarPopup() = default;

void ProgressBarPopup::InitFromChildren()
{
    IMessagePopup::InitFromChildren();
    mProgressBar = dynamic_cast<IStatusBar*>(FindChildComponent(getName().toStdString() + " ProgressBar", true));
    if (mProgressBar == nullptr)
        CORVELL_THROW("Missing mandatory ProgressBar in ProgressBarPopup");
    SetCancelButton();
}

void ProgressBarPopup::Reset()
{
    IMessagePopup::Reset();
    if (!IsRecording() && mProgressBar != nullptr)
        SetCancelButton();
}

void ProgressBarPopup::SetCancelButton()
{
    // The button itself never closes: the callback does, after telling the operation.
    SetButton(1, "Cancel", [this] {
        // Set before the callback runs, so the callback already sees IsCancelled() as true. Here
        // nothing clears it again: that takes SetCancelled(false).
        mCancelled = true;
        if (mCancelCallback)
            mCancelCallback();
        CloseComponent();
        return true;
    }, false);
}

} // namespace Corvell::JuceCorvellLib
