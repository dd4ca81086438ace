#include "wrapperlib/src/JucedUI/JucedBaseView.h"

#include "jucecorvelllib/src/DeclarativeUI/UIBuilder.h"
#include "jucecorvelllib/src/debug/DebugController.h"
#include "jucecorvelllib/src/debug/DebugWindow.h"
#include "wrapperlib/src/JucedUI/JucedUIBuilder.h"

#include <optional>

namespace Corvell::WrapperLib
{

using namespace JuceCorvellLib::DeclarativeUI;

JucedBaseView::JucedBaseView(ViewComp* rootView) : BaseView(nullptr, rootView, false)
{
    setWantsKeyboardFocus(true);
}

JucedBaseView::~JucedBaseView() = default;

void JucedBaseView::SetBuilder(UIBuilder* builder, IViewBuilder* viewBuilder) noexcept
{
    mUIBuilder = builder;
    BaseView::SetBuilder(viewBuilder);
}

void JucedBaseView::ShowError(std::string text)
{
    mUIBuilder = nullptr;
    mFixedError.mText = std::move(text);
    BaseView::SetBuilder(&mFixedError);
    SetGuiOk(false);
}

juce::Component* JucedBaseView::FindNamedComponent(const std::string& name) const
{
    return mUIBuilder != nullptr ? mUIBuilder->FindComponent(name) : nullptr;
}

bool JucedBaseView::RebuildGUI()
{
    if (!mRebuild)
        return false;
    ViewComp* root = GetRootView();
    const bool hadOpenGL = root != nullptr && root->GetOpenGLContext() != nullptr;

    // The debug window belongs to the builder being replaced: it reopens where it was.
    std::optional<juce::Rectangle<int>> debugBounds;
    bool debugOption = false;
    if (mUIBuilder != nullptr)
    {
        // The builder-wide listener leaves the components that outlive the builder.
        mUIBuilder->SetGlobalComponentListener(nullptr);
        if (JuceCorvellLib::Debug::DebugWindow* window = mUIBuilder->GetDebugWindow())
        {
            debugBounds = window->getBounds();
            debugOption = window->GetController().GetOptionFlag();
            mUIBuilder->CloseDebugWindow();
        }
    }

    const bool built = mRebuild();
    if (hadOpenGL && root != nullptr)
        root->InitOpenGL();
    if (debugBounds && mUIBuilder != nullptr)
    {
        mUIBuilder->OpenDebugWindow(debugOption, debugBounds);
        // The reopened window took the focus; the view's keys (the rebuild key) go on working.
        grabKeyboardFocus();
    }
    return built;
}

bool JucedBaseView::keyPressed(const juce::KeyPress& key)
{
    if (JuceCorvellLib::Debug::HandleDebugWindowKey(mUIBuilder, key))
        return true;
    if (HandleZoomKey(key) || HandleRebuildKey(key))
        return true;
    return BaseView::keyPressed(key);
}

bool JucedBaseView::HandleZoomKey(const juce::KeyPress& key)
{
    const juce::ModifierKeys mods = key.getModifiers();
    if (!mods.isCtrlDown() || mods.isAltDown())
        return false;
    const int code = key.getKeyCode();
    const bool larger = code == '+' || code == '=';
    if (!larger && code != '-')
        return false;
    auto* builder = dynamic_cast<JucedUIBuilder*>(mUIBuilder);
    if (builder == nullptr)
        return false;
    // The root takes the new resolution's size; a host window follows it.
    builder->GetViewResolutions().GetResolutions().StepResolution(larger);
    return true;
}

bool JucedBaseView::HandleRebuildKey(const juce::KeyPress& key)
{
    if (key.getKeyCode() != juce::KeyPress::F5Key || key.getModifiers().isAnyModifierKeyDown()
        || !UIBuilder::ReadModeFile("debug"))
        return false;
    CopyXmlFiles();
    RequestRebuild(kDebugRebuildDelayMs);
    return true;
}

void JucedBaseView::SetShowRepaintZones(bool show)
{
    const bool wasShown = mShowRepaintZones;
    mShowRepaintZones = show;
    if (ViewComp* root = GetRootView())
    {
        root->SetRepaintFlash(show);
        // The last flashes stay on screen until the view is painted again.
        if (wasShown && !show)
            root->repaint();
    }
}

} // namespace Corvell::WrapperLib
