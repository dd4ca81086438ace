#include "jucecorvelllib/src/dialogs/CorvellDialog.h"

#include "basictools/log/CLog.h"
#include "basictools/stlutils/CException.h"
#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/Utils/XMLUtils.h"
#include "jucecorvelllib/src/Utils/XMLUtilsInternal.h"
#include "jucecorvelllib/src/graphics/AColour.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>

namespace Corvell::JuceCorvellLib
{

using DeclarativeUI::SmartComponent;

namespace
{
constexpr int kDefaultButtonWidth = 80;
constexpr int kErrorMessageHeight = 30;

// Integers of the dialog's attributes follow the C rules: text that is no number reads 0. A
// number past the int range stops at its limit instead of wrapping.
std::optional<int> ReadAtoi(const XmlNode& node, std::string_view name)
{
    const XmlAttribute* attribute = XMLUtilsInternal::OwnAttribute(&node, name);
    if (attribute == nullptr)
        return std::nullopt;
    const long long value = std::strtoll(std::string(XMLUtilsInternal::ValueOf(attribute)).c_str(), nullptr, 10);
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}
} // namespace

CorvellDialog::TempDialog::TempDialog(CorvellDialog& dialog, juce::Colour background)
    // Escape is handled here (it hides the window) rather than through the close button.
    : juce::DialogWindow({}, background, false, true, 1.0f), mDialog(dialog)
{
    setTitleBarButtonsRequired(juce::DocumentWindow::closeButton, false);
}

void CorvellDialog::TempDialog::closeButtonPressed()
{
    mDialog.CloseComponent();
}

bool CorvellDialog::TempDialog::keyPressed(const juce::KeyPress& key)
{
    if (key == juce::KeyPress::escapeKey)
    {
        setVisible(false);
        return true;
    }
    return juce::DialogWindow::keyPressed(key);
}

void CorvellDialog::TempDialog::paint(juce::Graphics& g)
{
    g.fillAll(getBackgroundColour());
    const auto titleBar = getTitleBarArea();
    // The title starts 6 px in and is not narrowed by the title-bar buttons.
    getLookAndFeel().drawDocumentWindowTitleBar(*this, g, titleBar.getWidth(), titleBar.getHeight(), 6,
                                                std::max(1, titleBar.getWidth() - 12), nullptr, false);
}

CorvellDialog::CorvellDialog(const std::string& name, int width, int height, juce::Component* owner,
                             bool alwaysOnTop)
    : SmartComponent(name), mRequestedWidth(width), mRequestedHeight(height), mOwner(owner),
      mTransparentPanel(std::make_unique<SmartComponent>(name + "_TransparentPanel")), mAlwaysOnTop(alwaysOnTop)
{
    setBounds(getX(), getY(), width, height);
    addAndMakeVisible(mDescription);
    RegisterSignal<void()>("ButtonClosePressed", &mButtonClosePressed);
}

CorvellDialog::~CorvellDialog()
{
    RemoveWindow();
    if (auto* panelParent = mTransparentPanel->getParentComponent())
        panelParent->removeChildComponent(mTransparentPanel.get());
    for (auto& entry : mTextEditors)
        entry.mEditor->removeListener(this);
    for (auto& entry : mButtons)
        entry.mButton->removeListener(this);
    mInputLabels.clear();
    mTextEditors.clear();
    mButtons.clear();
}

std::unique_ptr<CorvellDialog> CorvellDialog::Create(const XmlNode& node, const std::string& name,
                                                     DeclarativeUI::SShared& shared)
{
    const std::string title = GetRequiredAttributeValue("window-title", &node, "");
    auto dialog = std::make_unique<CorvellDialog>(name, 0, 0, shared.mDialogOwner, !shared.mDialogsNotOnTop);
    dialog->mTitle = title;
    if (const auto margin = ReadAtoi(node, "padding-w"))
        dialog->mInputMargin = *margin;
    if (const auto height = ReadAtoi(node, "comp-h"))
        dialog->mComponentHeight = static_cast<float>(*height);
    if (const auto length = ReadAtoi(node, "edit-length"))
        dialog->mMaxInputLength = *length;
    if (XMLUtilsInternal::OwnAttribute(&node, "darkening-parent") != nullptr)
    {
        const bool darkening =
            GetBoolAttributeOrDefault("darkening-parent", &node, nullptr, false, shared.mNumericConstants);
        dialog->mTransparentPanel->SetBackgroundColour(juce::Colour(darkening ? kDarkeningColour : kClearColour));
    }
    dialog->mModal = GetBoolAttributeOrDefault("modal", &node, nullptr, true, shared.mNumericConstants);
    return dialog;
}

void CorvellDialog::AddButton(const std::string& text, Callback callback)
{
    auto button = std::make_unique<juce::TextButton>(juce::String::fromUTF8(text.c_str()));
    button->addListener(this);
    addAndMakeVisible(*button);
    mButtons.push_back({ std::move(button), std::move(callback) });
    UpdateChildrenBounds();
}

int CorvellDialog::InputWidth() const
{
    // The margin comes from the XML: twice a huge one must not overflow the width.
    const std::int64_t width = static_cast<std::int64_t>(getWidth()) - 2 * static_cast<std::int64_t>(mInputMargin);
    return static_cast<int>(std::clamp<std::int64_t>(width, 0, INT_MAX));
}

void CorvellDialog::AddTextEditor(const std::string& name, const std::string& labelText,
                                  const std::string& initialText, int height, int maxLength, Callback callback)
{
    auto editor = std::make_unique<juce::TextEditor>(juce::String::fromUTF8(name.c_str()));
    addAndMakeVisible(*editor);
    mMaxInputLength = maxLength;
    editor->setInputRestrictions(maxLength);
    editor->addListener(this);
    editor->setText(juce::String::fromUTF8(initialText.c_str()), true);
    editor->setSize(InputWidth(), height);

    auto label = std::make_unique<juce::Label>(juce::String(), juce::String::fromUTF8(labelText.c_str()));
    label->attachToComponent(editor.get(), true);

    mInputsInLayoutOrder.push_back(editor.get());
    mTextEditors.push_back({ std::move(editor), std::move(callback) });
    mSkipValidation.push_back(false);
    mInputLabels.push_back(std::move(label));
    UpdateChildrenBounds();
}

void CorvellDialog::SetDescription(const std::string& text, int height)
{
    mDescription.setText(juce::String::fromUTF8(text.c_str()), juce::dontSendNotification);
    if (text.empty())
        mDescription.setBounds(mTextMargin, mVerticalGap, 0, 0);
    else
        mDescription.setBounds(mTextMargin, mVerticalGap, getWidth() - 2 * mTextMargin,
                               height == -1 ? getHeight() - mButtonRowHeight - mVerticalGap : height);
    UpdateChildrenBounds();
}

void CorvellDialog::SetErrorMessage(const std::string& text)
{
    CorvellDialog::SetDescription(text, kErrorMessageHeight);
    mDescription.setFont(mDescription.getFont().boldened());
    mDescription.setColour(juce::Label::textColourId, juce::Colour(0xFFFF0000));
    mDescription.setVisible(true);
}

void CorvellDialog::OnTextEditorEvent(juce::TextEditor& editor)
{
    for (auto& entry : mTextEditors)
        if (entry.mEditor.get() == &editor)
        {
            if (entry.mCallback)
                entry.mCallback(*this);
            return;
        }
}

void CorvellDialog::UpdateChildrenBounds()
{
    SmartComponent::UpdateChildrenBounds();
    const int W = getWidth();
    const int H = getHeight();
    const int n = static_cast<int>(mButtons.size());
    if (n > 0)
    {
        const int width = W < (mButtonSpacing + kDefaultButtonWidth) * n ? W / n - mButtonSpacing : kDefaultButtonWidth;
        for (int i = 0; i < n; ++i)
            mButtons[static_cast<size_t>(i)].mButton->setBounds(W - (width + mButtonSpacing) * (n - i),
                                                                H + mVerticalGap - mButtonRowHeight, width,
                                                                mButtonRowHeight - 2 * mVerticalGap);
    }
    int y = mDescription.getY() + mDescription.getHeight() + mVerticalGap;
    for (juce::Component* input : mInputsInLayoutOrder)
    {
        input->setBounds(mInputMargin, y, InputWidth(), input->getHeight());
        y += input->getHeight() + mVerticalGap;
    }
    if (auto* parent = getParentComponent())
    {
        // Centred in the parent's content area: a window's title bar is not part of it.
        auto area = parent->getLocalBounds();
        if (auto* window = dynamic_cast<juce::ResizableWindow*>(parent))
            area = window->getContentComponentBorder().subtractedFrom(area);
        setCentrePosition(area.getX() + juce::roundToInt(area.getWidth() / 2.0),
                          area.getY() + juce::roundToInt(area.getHeight() / 2.0));
    }
}

void CorvellDialog::UpdateAfterChildrenLoading()
{
    auto* parent = dynamic_cast<SmartComponent*>(getParentComponent());
    if (parent == nullptr)
        CORVELL_THROW("The parent component of toplevel " + getName().toStdString() + " should be a smartcomponent");
    mParentSmartComponent = parent;
    parent->addChildComponent(*mTransparentPanel);
}

void CorvellDialog::ShowTransparentPanel()
{
    if (mParentSmartComponent == nullptr)
        return;
    mTransparentPanel->setSize(mParentSmartComponent->getWidth(), mParentSmartComponent->getHeight());
    mTransparentPanel->setVisible(true);
    mTransparentPanel->toFront(false);
}

void CorvellDialog::OpenWindow(juce::Colour background)
{
    ShowTransparentPanel();
    RemoveWindow();
    mWindow = std::make_unique<TempDialog>(*this, background);
    mWindow->addComponentListener(this);
    mWindow->setContentNonOwned(this, true);
    mWindow->setName(juce::String::fromUTF8(mTitle.c_str()));
    mWindow->centreAroundComponent(mOwner, mWindow->getWidth(), mWindow->getHeight());
    mWindow->addToDesktop();
}

void CorvellDialog::RemoveWindow()
{
    if (mWindow == nullptr)
        return;
    mWindow->removeComponentListener(this);
    mWindow->removeFromDesktop();
    mWindow->clearContentComponent();
    mTransparentPanel->setVisible(false);
    // The visibility change emits "IsNotVisible" (showing emitted "IsVisible").
    if (isVisible())
        setVisible(false);
    mWindow.reset();
}

void CorvellDialog::Show(std::function<void(int)> done)
{
    OpenWindow(juce::Colour(kModalBackground));
    if (mAlwaysOnTop)
        mWindow->setAlwaysOnTop(true);
    mShownModally = true;
    const std::uint64_t show = ++mShowCount;
    // The result comes from the message loop, possibly after the editor (and this dialog) went.
    juce::Component::SafePointer<CorvellDialog> self(this);
    auto ended = [self, show, done = std::move(done)](int result) {
        if (self == nullptr || self->mShowCount != show)
            return;
        self->EndModalShow();
        if (done)
            done(result);
    };
    mWindow->enterModalState(true, juce::ModalCallbackFunction::create(std::move(ended)), false);
    if (!mTextEditors.empty())
        grabKeyboardFocus();
}

void CorvellDialog::EndModalShow()
{
    mShownModally = false;
    CollectValues();
    RemoveWindow();
}

void CorvellDialog::ShowNonModal()
{
    OpenWindow(juce::Colour(AColour::GetInstance()->GetColour("window-bg")));
    mShownModally = false;
    mWindow->setVisible(true);
    mWindow->toFront(true);
    mWindow->setAlwaysOnTop(true);
    if (!mTextEditors.empty())
        grabKeyboardFocus();
}

void CorvellDialog::OpenComponent()
{
    if (mModal)
        Show();
    else
        ShowNonModal();
}

void CorvellDialog::CloseComponent()
{
    mButtonClosePressed();
    setVisible(false);
    if (mWindow == nullptr)
        return;
    if (mShownModally)
        mWindow->exitModalState(-1);
    else
        mWindow->setVisible(false);
}

std::string CorvellDialog::GetAttributeValue(const std::string& name) const
{
    const auto found = mValues.find(name);
    if (found != mValues.end())
        return found->second;
    CLog::Log("gui", kLogError, CORVELL_LOG_FILE_NAME, ":", __LINE__, " [", "GetAttributeValue", "] ", "Attribute ",
              name, " not found for dialog ", getName().toStdString());
    return {};
}

void CorvellDialog::CollectValues()
{
    for (auto& entry : mTextEditors)
        mValues[entry.mEditor->getName().toStdString()] = entry.mEditor->getText().toStdString();
}

int CorvellDialog::IndexOfButton(const juce::Button* button) const noexcept
{
    for (size_t i = 0; i < mButtons.size(); ++i)
        if (mButtons[i].mButton.get() == button)
            return static_cast<int>(i);
    return -1;
}

void CorvellDialog::HandleButton(size_t index)
{
    const Callback callback = mButtons.at(index).mCallback; // the callback may change the list
    if (!callback || !callback(*this))
        return;
    if (mShownModally && mWindow != nullptr)
        mWindow->exitModalState(static_cast<int>(index));
}

void CorvellDialog::buttonClicked(juce::Button* button)
{
    const int index = IndexOfButton(button);
    if (index >= 0)
        HandleButton(static_cast<size_t>(index));
}

void CorvellDialog::textEditorTextChanged(juce::TextEditor& editor)
{
    OnTextEditorEvent(editor);
}

void CorvellDialog::textEditorReturnKeyPressed(juce::TextEditor& editor)
{
    OnTextEditorEvent(editor);
}

void CorvellDialog::textEditorEscapeKeyPressed(juce::TextEditor& editor)
{
    OnTextEditorEvent(editor);
}

void CorvellDialog::componentVisibilityChanged(juce::Component& component)
{
    if (mShownModally || mWindow == nullptr || &component != mWindow.get() || mWindow->isVisible())
        return;
    CollectValues();
    // The window goes later: this runs inside its own visibility change.
    postMessage(new CloseNonModalMessage());
}

void CorvellDialog::handleMessage(const juce::Message& message)
{
    // A window shown again meanwhile stays.
    if (dynamic_cast<const CloseNonModalMessage*>(&message) == nullptr || mWindow == nullptr || mWindow->isVisible())
        return;
    RemoveWindow();
}

} // namespace Corvell::JuceCorvellLib
