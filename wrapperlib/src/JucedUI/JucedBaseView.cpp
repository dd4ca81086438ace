#include "wrapperlib/src/JucedUI/JucedBaseView.h"

#include "jucecorvelllib/src/DeclarativeUI/UIBuilder.h"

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
    const bool built = mRebuild();
    if (hadOpenGL && root != nullptr)
        root->InitOpenGL();
    return built;
}

void JucedBaseView::SetShowRepaintZones(bool show)
{
    mShowRepaintZones = show;
    if (ViewComp* root = GetRootView())
    {
        root->SetRepaintFlash(show);
        if (!show)
            root->repaint();
    }
}

} // namespace Corvell::WrapperLib
