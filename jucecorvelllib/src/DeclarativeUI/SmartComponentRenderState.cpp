/*
 * Holds what drawing an OpenGL frame needs: root bounds and scale, the transform, nested viewports
 * with their scissors, shader programs and the image that pixels are read back into. A frame runs
 * from BeginFrame() to FinishFrame(); pushes and pops of viewports must pair up in between, and
 * the GL rectangles are set only during that time. The root view's bounds are copied under a lock,
 * so readers get a whole rectangle without touching the component. Programs are built on first use
 * and kept until ReleaseOpenGLResources().
 */
#include "jucecorvelllib/src/DeclarativeUI/SmartComponentRenderState.h"

#include "basictools/resources/Resources.h"

#include <fstream>
#include <iostream>
#include <sstream>

namespace Corvell::JuceCorvellLib::DeclarativeUI
{

using namespace juce::gl;

namespace
{
constexpr const char* kDefaultProgram = "common/Default";

/** The file's lines joined with "\n"; empty when it cannot be read. */
std::string ReadShaderSource(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return {};
    std::string joined;
    std::string line;
    while (std::getline(in, line))
    {
        // Binary mode leaves the '\r' of CRLF files in, so it is dropped here. A last line without
        // a line break gains one.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        joined += line;
        joined += '\n';
    }
    return joined;
}
} // namespace

SmartComponentRenderState::SmartComponentRenderState(juce::Component* rootView)
{
    SetRootView(rootView);
}

SmartComponentRenderState::~SmartComponentRenderState() = default;

void SmartComponentRenderState::SetRootView(juce::Component* rootView)
{
    mRootView = rootView;
    UpdateRootBounds();
}

void SmartComponentRenderState::UpdateRootBounds()
{
    // The component is read before the lock is taken, so the lock covers just the copy.
    const juce::Rectangle<int> bounds = mRootView != nullptr ? mRootView->getBounds() : juce::Rectangle<int>();
    const std::lock_guard<std::mutex> lock(mRootBoundsLock);
    mRootBounds = bounds;
}

juce::Rectangle<int> SmartComponentRenderState::GetRootBounds() const
{
    const std::lock_guard<std::mutex> lock(mRootBoundsLock);
    return mRootBounds;
}

void SmartComponentRenderState::SetDisplayScale(float scale) noexcept
{
    // Zero, negative and NaN scales are ignored and the last good one stays.
    if (scale > 0.0f)
        mDisplayScale.store(scale, std::memory_order_relaxed);
}

juce::Rectangle<int> SmartComponentRenderState::ToPixels(const juce::Rectangle<float>& area) const
{
    const float scale = GetRenderScale();
    // Rounds outwards so that no edge pixel is lost: 0.5 to 10.5 at scale 1.5 is 0.75 to 15.75 and
    // becomes 0 to 16.
    return (area * scale).getSmallestIntegerContainer();
}

juce::Rectangle<int> SmartComponentRenderState::RootPixels() const
{
    return ToPixels(GetRootBounds().toFloat());
}

void SmartComponentRenderState::RegisterOpenGLComponent(SmartComponent& component)
{
    // The component itself is not stored; registering only notes that frames have to be read back.
    if (component.UsesOpenGL())
        SetReadBackNeeded();
}

void SmartComponentRenderState::TriggerOpenGLRepaint()
{
    juce::OpenGLContext* context = GetOpenGLContext();
    // The toolkit offers no renderer getter; a view attaches its context with its renderer set.
    if (context != nullptr && context->isAttached())
        context->triggerRepaint();
}

void SmartComponentRenderState::EnsureReadBackImage()
{
    UpdateRootBounds();
    if (!IsReadBackNeeded())
    {
        mReadBackImage = {};
        return;
    }
    // A view without a size keeps the image it had.
    if (mRootView == nullptr || mRootView->getWidth() <= 0 || mRootView->getHeight() <= 0)
        return;
    const juce::Rectangle<int> needed = RootPixels();
    // A larger image is reused: 800 by 600 serves for 640 by 480, but 900 by 500 makes a new one
    // of just that size.
    if (mReadBackImage.isValid() && mReadBackImage.getWidth() >= needed.getWidth()
        && mReadBackImage.getHeight() >= needed.getHeight())
        return;
    // A software image keeps its pixels in plain memory, where ReadBackPixels() lets GL write
    // them.
    mReadBackImage = juce::Image(juce::Image::ARGB, needed.getWidth(), needed.getHeight(), true,
                                 juce::SoftwareImageType());
}

void SmartComponentRenderState::BeginFrame()
{
    mTransform = juce::AffineTransform();
    mScissors.clear();
    mViewports.clear();
    mInFrame = true;
}

void SmartComponentRenderState::FinishFrame()
{
    // An unbalanced push would leave the next frame clipped; start it clean instead.
    jassert(mViewports.empty());
    mScissors.clear();
    mViewports.clear();
    mInFrame = false;
}

void SmartComponentRenderState::ApplyTransform(const juce::AffineTransform& transform)
{
    // The new transform applies after those gathered so far. There is no stack; BeginFrame()
    // resets it to identity.
    mTransform = mTransform.followedBy(transform);
}

void SmartComponentRenderState::PushViewport(const juce::Rectangle<float>& area)
{
    const juce::Rectangle<int> viewport = ToPixels(area);
    // The viewport stays whole while the scissor shrinks to the outer one, so clipped content
    // keeps its size. With an outer span of 0 to 100 and an area of 80 to 140, the viewport is 60
    // wide and the scissor 20.
    mViewports.push_back(viewport);
    if (mScissors.empty())
        mScissors.push_back(viewport);
    else
    {
        const juce::Rectangle<int>& outer = mScissors.back();
        // Areas that do not meet give an empty scissor, which lets no pixel through.
        mScissors.push_back(outer.intersects(viewport) ? outer.getIntersection(viewport) : juce::Rectangle<int>());
    }
    ApplyTop();
}

void SmartComponentRenderState::PopViewport()
{
    if (!mViewports.empty())
        mViewports.pop_back();
    if (!mScissors.empty())
        mScissors.pop_back();
    // With the stack empty the root's pixels apply again; without a root view there are none, so
    // GL keeps its last rectangles.
    if (mViewports.empty() && mRootView == nullptr)
        return;
    ApplyTop();
}

juce::Rectangle<int> SmartComponentRenderState::GetScissor() const
{
    return mScissors.empty() ? RootPixels() : mScissors.back();
}

juce::Rectangle<int> SmartComponentRenderState::GetViewport() const
{
    return mViewports.empty() ? RootPixels() : mViewports.back();
}

void SmartComponentRenderState::ApplyTop() const
{
    // Outside a frame only the stacks change and no GL call is made.
    if (!mInFrame)
        return;
    const juce::Rectangle<int> scissor = GetScissor();
    const juce::Rectangle<int> viewport = GetViewport();
    glEnable(GL_SCISSOR_TEST);
    glScissor(scissor.getX(), scissor.getY(), scissor.getWidth(), scissor.getHeight());
    glViewport(viewport.getX(), viewport.getY(), viewport.getWidth(), viewport.getHeight());
}

bool SmartComponentRenderState::UseShaderProgram(const std::string& name)
{
    // The program is taken to be in use still, so no GL call is made. Code that binds another
    // program directly would upset this.
    if (name == mCurrentProgramName)
        return name == kDefaultProgram || mPrograms.count(name) != 0;
    if (name == kDefaultProgram)
    {
        if (GetOpenGLContext() != nullptr)
            glUseProgram(0);
        mCurrentProgramName = name;
        return true;
    }
    auto found = mPrograms.find(name);
    if (found == mPrograms.end())
    {
        juce::OpenGLContext* context = GetOpenGLContext();
        // The current name stays unchanged, so a later call with a context tries again.
        if (context == nullptr)
            return false;
        auto program = std::make_unique<juce::OpenGLShaderProgram>(*context);
        // A file that is not found gives an empty source, and the attempt still goes on to link.
        const std::string vertex = ReadShaderSource(ShaderFilePath(name, "vertex.glsl"));
        const std::string fragment = ReadShaderSource(ShaderFilePath(name, "fragment.glsl"));
        mShaderFileReads += 2;
        program->addVertexShader(juce::OpenGLHelpers::translateVertexShaderToV3(vertex));
        program->addFragmentShader(juce::OpenGLHelpers::translateFragmentShaderToV3(fragment));
        program->link();
        // A failed shader is kept and used as it is; its log is the only trace.
        if (program->getLastError().isNotEmpty())
            std::cout << program->getLastError() << std::endl;
        // Stored even after an error, so its files are not read again at each use; a true result
        // does not mean that the shader compiled.
        found = mPrograms.emplace(name, std::move(program)).first;
    }
    found->second->use();
    mCurrentProgramName = name;
    return true;
}

juce::OpenGLShaderProgram* SmartComponentRenderState::GetShaderProgram(const std::string& name) const
{
    // Null for the default program and for names not used yet. The pointer is valid until
    // ReleaseOpenGLResources().
    const auto found = mPrograms.find(name);
    return found != mPrograms.end() ? found->second.get() : nullptr;
}

std::string SmartComponentRenderState::ShaderFilePath(const std::string& programName, const std::string& fileName)
{
    const std::string relative = "shaders/" + programName + "/" + fileName;
    std::string folder;
    if (!Resources::GetInstance()->FindFile(relative, folder, false))
        return {};
    // No separator is put in, so the folder has to end with one.
    return folder + relative;
}

void SmartComponentRenderState::ReadBackPixels()
{
    if (!mReadBackImage.isValid())
        return;
    const juce::Image::BitmapData data(mReadBackImage, juce::Image::BitmapData::writeOnly);
    // Rows follow each other without padding; at 4 bytes a pixel, 800 pixels take 3200 bytes.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, mReadBackImage.getWidth(), mReadBackImage.getHeight(), GL_BGRA, GL_UNSIGNED_BYTE, data.data);
}

void SmartComponentRenderState::ReleaseOpenGLResources()
{
    // Deleting the programs frees GL objects, so the context must still be active.
    mPrograms.clear();
    // Forgetting the name makes the next UseShaderProgram() bind anew and not assume that its
    // program is in use.
    mCurrentProgramName.clear();
}

} // namespace Corvell::JuceCorvellLib::DeclarativeUI
