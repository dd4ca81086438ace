// The function editor stored in a data parameter, drawn by its OpenGL render hook: the curve
// of the stored record, and again after the record changed from outside.
#include "tests/jucecorvelllib/graphics_gl/PbufferTest.h"
#include "tests/jucecorvelllib/Utils/GuiXmlTestSupport.h"
#include "tests/jucecorvelllib/widgets/editors/functions/FunctionEditorTestSupport.h"

#include "basictools/resources/Resources.h"
#include "jucecorvelllib/src/DeclarativeUI/SmartComponentRenderState.h"
#include "jucecorvelllib/src/widgets/editors/functions/ParamDataFunctionEditor.h"

namespace
{

using namespace KeystrandTest;
using Corvell::JuceCorvellLib::ParamDataFunctionEditor;
using Corvell::JuceCorvellLib::DeclarativeUI::SmartComponentRenderState;

/** A one-shot editor over the whole 64 px pbuffer ("point-size" 8: margin 4, usable 56). */
class FunctionEditorGLTest : public PbufferTest
{
protected:
    void SetUp() override
    {
        PbufferTest::SetUp();
        // A skip inside the base SetUp ends that function alone, so this one has to return by
        // itself. mEditor then stays null, which TearDown allows for.
        if (IsSkipped())
            return;
        Corvell::Resources::GetInstance()->AddNewResourcesPath(std::string(KEYSTRAND_SOURCE_DIR) + "/resources/");
        // Transparent black, so a pixel nothing was drawn on reads as green 0, which the test
        // compares exactly.
        juce::gl::glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
        mShared.mParameterControllerGenerator = &mModel;
        mModel.mParameters[1].mName = "Function";
        // Index 1 matches param="1" in the XML below. Two points at the same height make a flat
        // line, and the record is stored before the view is updated from the model.
        mModel.mExtras[1].mData = RecordBytes({{0.0f, 0.25f}, {1.0f, 0.25f}});
        mDocument = ParseXml(R"(<paramdata-functioneditor point-size="8" edge-continuity="0" curve-color="ff00ff00">)"
                             R"(<multiple_params param="1" title="function-data"/></paramdata-functioneditor>)");
        mEditor = ParamDataFunctionEditor::Create(*mDocument->mRoot, "F", mShared);
        mEditor->setBounds(0, 0, kSize, kSize);
        mEditor->UpdateChildrenBounds();
        mEditor->UpdateAfterChildrenLoading();
        mEditor->UpdateViewFromModelAll();
        mRoot.setBounds(0, 0, kSize, kSize);
        mState.SetRootView(&mRoot);
        mState.SetOpenGLContext(&mToolkitContext);
        mEditor->SetRenderState(&mState);
    }
    void TearDown() override
    {
        // gtest runs TearDown after a skipped SetUp too, when mEditor is still null. Otherwise the
        // editor lets go of mState first, and the GL resources are freed before the base TearDown
        // runs.
        if (!IsSkipped())
        {
            mEditor->SetRenderState(nullptr);
            mState.ReleaseOpenGLResources();
            mState.SetOpenGLContext(nullptr);
        }
        mEditor.reset();
        PbufferTest::TearDown();
    }
    void Frame()
    {
        juce::gl::glClear(juce::gl::GL_COLOR_BUFFER_BIT);
        mState.BeginFrame();
        mEditor->RenderOpenGL();
        mState.FinishFrame();
        // A failed ASSERT leaves Frame alone, not the calling test, so the pixel checks still run
        // after a GL error.
        ASSERT_EQ(juce::gl::glGetError(), static_cast<GLenum>(juce::gl::GL_NO_ERROR));
    }

    // Declared first, so JUCE is up before the components below are built and shuts down after
    // they are destroyed.
    juce::ScopedJuceInitialiser_GUI mJuce;
    FeatureParameterModel mModel;
    Corvell::JuceCorvellLib::DeclarativeUI::SShared mShared;
    std::unique_ptr<xml_tools::XmlDocument> mDocument;
    std::unique_ptr<ParamDataFunctionEditor> mEditor;
    juce::Component mRoot;
    juce::OpenGLContext mToolkitContext;
    // Last member, so it is destroyed before mRoot and mToolkitContext, whose addresses it was
    // given.
    SmartComponentRenderState mState;
};

TEST_F(FunctionEditorGLTest, TheFrameDrawsTheStoredCurveAndFollowsAnOutsideChange)
{
    // Level 0.25: y 4 + 56 × 0.25 = 18 from the bottom.
    Frame();
    EXPECT_GE(PixelFromBottom(32, 18).getGreen(), 200);
    EXPECT_EQ(PixelFromBottom(32, 50).getGreen(), 0);

    // A preset puts the line at 0.75: y 46.
    mModel.mExtras[1].mData = RecordBytes({{0.0f, 0.75f}, {1.0f, 0.75f}});
    // The bytes are replaced before the notification, so a read triggered by it finds the new
    // record. The test does not ask the editor itself to update.
    mModel.HostChange(1, 0.0f);
    Frame();
    EXPECT_GE(PixelFromBottom(32, 46).getGreen(), 200);
    EXPECT_LT(PixelFromBottom(32, 18).getGreen(), 150) << "only the fill is left where the line was";
}

} // namespace
