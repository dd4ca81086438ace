#include "jucecorvelllib/src/dialogs/MessagePopup.h"

#include "jucecorvelllib/src/widgets/buttons/Button.h"
#include "jucecorvelllib/src/widgets/text/TextBox.h"

namespace Corvell::JuceCorvellLib
{

namespace
{
constexpr int kDetailsHeight = 200;
} // namespace

MessagePopup::MessagePopup(const std::string& title)
    : MessagePopupBase(title, kDarkeningParent | kCenterOnOpening)
{
}

MessagePopup::~MessagePopup() = default;

void MessagePopup::Reset()
{
    IMessagePopup::Reset();
    if (!IsRecording())
        ShowDetails(false);
}

void MessagePopup::InitFromChildren()
{
    IMessagePopup::InitFromChildren();
    mDetails = dynamic_cast<TextBox*>(FindChildComponent(getName().toStdString() + "_Message_Details", true));
}

void MessagePopup::ShowDetails(bool show)
{
    // While another request is open the details wait with the request they belong to.
    Defer([this, show] {
        if (mDetails == nullptr)
            return;
        // Placed by hand like AutoResize does: the layout must not scale the children with the popup.
        const bool wasResizing = mResizing;
        mResizing = true;
        ShowOrHideDetails(show);
        mResizing = wasResizing;
    });
}

void MessagePopup::SetDetails(const std::string& text)
{
    Defer([this, text] {
        if (mDetails != nullptr)
            mDetails->SetText(text);
    });
    ShowDetails(true);
}

void MessagePopup::ShowOrHideDetails(bool show)
{
    // Shown twice, the box would take its room twice and the remembered height would be the grown one.
    if (show && mDetailsShown)
        return;
    mDetailsShown = show;
    mDetails->setVisible(show);
    if (show)
    {
        mSavedHeight = getHeight();
        mSavedDetailsFontHeight = mDetails->GetTextPart().GetFontSize();
        setSize(getWidth(), getHeight() + kDetailsHeight);
        mDetails->setSize(mDetails->getWidth(), kDetailsHeight);
        mDetails->GetTextPart().SetFontSize(GetScaleFactor() * mSavedDetailsFontHeight);
        if (Button* first = mButtons[0].mButton)
            mSavedButtonY = first->getY();
        for (ButtonSlot& slot : mButtons)
            if (slot.mButton != nullptr)
                slot.mButton->setTopLeftPosition(slot.mButton->getX(), slot.mButton->getY() + kDetailsHeight);
        return;
    }
    mDetails->setSize(mDetails->getWidth(), 1);
    if (mSavedHeight > 0)
        setSize(getWidth(), mSavedHeight);
    if (mSavedButtonY > 0)
        for (ButtonSlot& slot : mButtons)
            if (slot.mButton != nullptr)
                slot.mButton->setTopLeftPosition(slot.mButton->getX(), mSavedButtonY);
    if (mSavedDetailsFontHeight > 0.0f)
        mDetails->GetTextPart().SetFontSize(mSavedDetailsFontHeight);
}

} // namespace Corvell::JuceCorvellLib
