/*
 * Edits one float per voice for a chosen setting, as a row of vertical bars over data parameters.
 * Positions 1 to `mSettingCount` in the parameter list hold the float blocks, one per setting, and
 * the positions after them, if present, drive the voice leds. A user's change goes from
 * `DispersionSlider::SetValue` through `WriteBars` to the block of the shown setting; a model
 * change comes back through `UpdateViewFromModel`, which raises `mUpdating` so that the bars do
 * not write again. Export and import go straight to the parameters and cover all settings, not
 * just the shown one.
 */
#include "jucecorvelllib/src/widgets/tools/DispersionPanel.h"

#include "jucecorvelllib/src/DeclarativeUI/IDataParameterController.h"
#include "jucecorvelllib/src/DeclarativeUI/ParametersAttributes.h"
#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/Utils/XMLUtils.h"
#include "jucecorvelllib/src/graphics/Led.h"

#include "basictools/log/CLog.h"
#include "basictools/stlutils/CException.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

namespace Corvell::JuceCorvellLib
{

namespace
{

// One function object shared by all panels, empty until `SetFileChooser` fills it. It is returned
// by reference so that it can be both tested and replaced.
DispersionPanel::FileChooser& Chooser()
{
    static DispersionPanel::FileChooser chooser;
    return chooser;
}

/** Hands the chosen path (empty: none) to `done`: at once through the seam, else when the
    toolkit's chooser closes (no modal loop inside a plug-in). */
void ChooseFile(const std::string& title, bool save, std::function<void(const std::string&)> done)
{
    if (Chooser())
    {
        done(Chooser()(title, save));
        return;
    }
    // `launchAsync` returns at once, so the callback holds a share of the chooser to keep it alive
    // until the dialog closes.
    auto chooser = std::make_shared<juce::FileChooser>(title, juce::File::getCurrentWorkingDirectory(), "*");
    const int flags = save ? juce::FileBrowserComponent::saveMode | juce::FileBrowserComponent::warnAboutOverwriting
                           : juce::FileBrowserComponent::openMode;
    chooser->launchAsync(flags | juce::FileBrowserComponent::canSelectFiles,
                         [chooser, done = std::move(done)](const juce::FileChooser& closed) {
                             // A cancelled dialog gives a default `juce::File`, which is passed on
                             // as an empty path.
                             const juce::File result = closed.getResult();
                             done(result == juce::File() ? std::string() : result.getFullPathName().toStdString());
                         });
}

// 0.25 becomes "0.250000". The buffer has room for the longest float: sign, 39 digits, point and 6
// decimals make 47 characters.
std::string SixDecimals(float value)
{
    char text[64];
    std::snprintf(text, sizeof text, "%f", static_cast<double>(value));
    return text;
}

const char* const kBadSelection = "[DispersionPanel] Dispersion panel must define a discrete parameter named "
                                  "Dispersion_ParameterSelection";
const char* const kBadCount =
    "[DispersionPanel] Dispersion panel must define as many parameter as the number of discrete value of "
    "Dispersion_ParameterSelection + 1. It can also defines nb-voices extra parameters for voice led feedbacks";

/** The number of settings, once the parameter list has the panel's shape. */
int CheckedSettingCount(DeclarativeUI::IParameterControllerGenerator* generator, const std::vector<std::int32_t>& ids,
                        const std::vector<std::string>& roles, int voices)
{
    // The role list may be longer than the id list, so finding the role is not enough: its
    // position must also have an id.
    const auto role = std::find(roles.begin(), roles.end(), DispersionPanel::kSelectionRole);
    if (generator == nullptr || role == roles.end() || static_cast<std::size_t>(role - roles.begin()) >= ids.size())
        throw CException(kBadSelection, __FILE__, __LINE__);
    // A controller made just for this question, to learn how many values the selection can take.
    const auto controller = generator->CreateParameterController(ids[static_cast<std::size_t>(role - roles.begin())],
                                                                 nullptr, nullptr);
    const int settings = controller != nullptr ? controller->GetNbDiscreteValues() : 0;
    if (settings <= 0)
        throw CException(kBadSelection, __FILE__, __LINE__);
    // In 64 bits: the setting count is the parameter's and the voices come from the GUI file.
    const auto count = static_cast<std::int64_t>(ids.size());
    // One block per setting plus the selection itself. With 4 settings and 8 voices, 5 parameters
    // are accepted, or 13 with a led parameter per voice; a negative voice count is taken as 0.
    const std::int64_t data = static_cast<std::int64_t>(settings) + 1;
    if (count != data && count != data + std::max(0, voices))
        throw CException(kBadCount, __FILE__, __LINE__);
    return settings;
}

// Expects lists that `CheckedSettingCount` accepts: the role is then found and its position lies
// inside `ids`.
std::int32_t SelectionId(const std::vector<std::int32_t>& ids, const std::vector<std::string>& roles)
{
    const auto role = std::find(roles.begin(), roles.end(), DispersionPanel::kSelectionRole);
    return ids.at(static_cast<std::size_t>(role - roles.begin()));
}

void StyleButton(Button& button, const char* text, int x)
{
    button.SetButtonText(text);
    button.SetActiveText(text);
    button.SetBackgroundColour(juce::Colours::black);
    button.GetTextPart().SetColour(juce::Colours::white);
    button.GetTextPart().SetFontSize(30.0f);
    button.setBounds(x, 120, 100, 70);
}

} // namespace

//==============================================================================
// DispersionSlider

DispersionSlider::DispersionSlider(const std::string& name, DispersionPanel* owner)
    : SmartComponent(name), mOwner(owner)
{
    SetBackgroundColour(juce::Colours::black);
    GetTextPart().SetColour(juce::Colours::white);
    GetTextPart().SetFontSize(25.0f);
    setMouseCursor(juce::MouseCursor::UpDownResizeCursor);
    SetText(SixDecimals(0.0f));
}

void DispersionSlider::SetValue(float value)
{
    // Stored without clamping, so that a value loaded from the parameter stays as it was; dragging
    // and painting do their own clamping.
    mValue = value;
    SetText(SixDecimals(value));
    repaint();
    // Skipped while the panel loads the bars from the model, otherwise loading would write to the
    // parameter being read.
    if (mOwner != nullptr && !mOwner->IsUpdating())
        mOwner->WriteBars();
}

void DispersionSlider::mouseDown(const juce::MouseEvent& event)
{
    SmartComponent::mouseDown(event);
    mLastY = event.position.y;
}

void DispersionSlider::mouseDrag(const juce::MouseEvent& event)
{
    SmartComponent::mouseDrag(event);
    const float dy = event.position.y - mLastY;
    mLastY = event.position.y;
    // Screen y grows downwards, hence the minus: 10 pixels up add 0.1. As the movement is counted
    // from the previous event, a bar held at 1.0 reacts at once when the mouse turns back, however
    // far it overshot.
    SetValue(std::clamp(mValue - 0.01f * dy, -1.0f, 1.0f));
}

void DispersionSlider::mouseDoubleClick(const juce::MouseEvent& event)
{
    SmartComponent::mouseDoubleClick(event);
    SetValue(0.0f);
}

void DispersionSlider::PaintComponent(juce::Graphics& g)
{
    g.fillAll(GetBackground().GetColour());
    // A bipolar bar from the middle line.
    const float middle = getHeight() * 0.5f;
    // The stored offset may be anything a damaged state holds; the bar shows the nearest one.
    const float shown = std::isnan(mValue) ? 0.0f : std::clamp(mValue, -1.0f, 1.0f);
    // For a height of 100 the middle is 50: a value of 0.5 fills from 25 to 50, and -0.5 gives top
    // 75 and fills from 50 to 75, which is why the rectangle starts at the smaller of the two.
    const float top = middle - shown * middle;
    g.setColour(juce::Colours::white.withAlpha(0.35f));
    g.fillRect(juce::Rectangle<float>(0.0f, std::min(top, middle), static_cast<float>(getWidth()), std::abs(top - middle)));
    g.setColour(juce::Colours::white);
    g.drawRect(getLocalBounds());
    g.setFont(GetTextPart().GetFont());
    g.setColour(GetTextPart().GetColour());
    // The text shows the stored value, not the clamped one, so a value out of range can still be
    // read.
    g.drawText(juce::String(SixDecimals(mValue)), getLocalBounds(), juce::Justification::centred, true);
}

//==============================================================================
// DispersionPanel

void DispersionPanel::SetFileChooser(FileChooser chooser)
{
    // Setting an empty function brings back the toolkit's dialog.
    Chooser() = std::move(chooser);
}

std::unique_ptr<DispersionPanel> DispersionPanel::Create(const XmlNode& element, const std::string& title,
                                                         DeclarativeUI::SShared& shared)
{
    const DeclarativeUI::ParametersAttributes parameters =
        DeclarativeUI::ReadParametersAttributes(element, title, shared, "param");
    // Each voice is a bar of its own: a count from the GUI file cannot ask for millions of them.
    const int voices = GetRequiredAttribute<int>("nb-voices", &element, nullptr, shared.mNumericConstants, title, kMaxVoices);
    // A generator named by the element's own parameter attributes goes before the shared one.
    return std::make_unique<DispersionPanel>(title, voices, parameters.mIds, parameters.mNames,
                                             parameters.mGenerator != nullptr ? parameters.mGenerator
                                                                              : shared.mParameterControllerGenerator);
}

DispersionPanel::DispersionPanel(const std::string& name, int voices, const std::vector<std::int32_t>& paramIds,
                                 const std::vector<std::string>& roles,
                                 DeclarativeUI::IParameterControllerGenerator* generator)
    : SmartComponent(name),
      IViewControlled(generator, paramIds, nullptr),
      ISmartComponentListener(name + "_Listener"),
      mParamIds(paramIds),
      mRoles(roles),
      mSettingCount(CheckedSettingCount(generator, paramIds, roles, voices)),
      mSelection(name + "_ParameterSelection", generator, {SelectionId(paramIds, roles)}),
      mReset(name + "_ResetButton", false),
      mExport(name + "_ExportButton", false),
      mImport(name + "_ImportButton", false),
      mVoices(std::max(0, voices))
{
    // Gives each parameter a role, empty where none was named, so that `ExportText` and
    // `ImportText` can use parameter positions on `mRoles` without leaving it.
    mRoles.resize(mParamIds.size());
    // Leds are built only when the list holds the extra voice parameters: with 4 settings and 8
    // voices, 13 parameters give 8 leds and 5 give none.
    if (static_cast<std::int64_t>(mParamIds.size()) == static_cast<std::int64_t>(mSettingCount) + 1 + mVoices)
        for (int voice = 0; voice < mVoices; ++voice)
        {
            auto led = std::make_unique<Led>(name + "_VoiceLed_" + std::to_string(voice));
            led->setBounds(320 + 90 * voice, 120, 70, 70);
            led->SetBackgroundColour(juce::Colour(0xFF000000));
            led->SetLedColour(juce::Colour(0xFFFF0000));
            mLeds.push_back(std::move(led));
        }
    mSelection.setBounds(0, 0, 300, 75);
    mSelection.GetTextPart().SetFontSize(30.0f);
    mSelection.GetTextPart().SetColour(juce::Colours::white);
    StyleButton(mReset, "RST", 0);
    StyleButton(mExport, "EXP", 100);
    StyleButton(mImport, "IMP", 200);
    for (Button* button : {&mReset, &mExport, &mImport})
        button->AddListener(this);
    for (int voice = 0; voice < mVoices; ++voice)
    {
        auto slider = std::make_unique<DispersionSlider>("Dispersion_Voice_" + std::to_string(voice), this);
        // Bars and leds use the same 90 pixel step from x = 320, so the led of a voice sits under
        // its bar.
        slider->setBounds(320 + 90 * voice, 0, 70, 100);
        mSliders.push_back(std::move(slider));
    }
}

DispersionPanel::~DispersionPanel()
{
    for (Button* button : {&mReset, &mExport, &mImport})
        button->RemoveListener(this);
}

void DispersionPanel::UpdateAfterChildrenLoading()
{
    SmartComponent::UpdateAfterChildrenLoading();
    for (juce::Component* child : std::initializer_list<juce::Component*> {&mSelection, &mReset, &mExport, &mImport})
        addAndMakeVisible(child);
    for (const auto& slider : mSliders)
        addAndMakeVisible(*slider);
    for (const auto& led : mLeds)
        addAndMakeVisible(*led);
    // Comes after the children are in place; the bars hold no stored values until the view is read
    // from the parameters.
    UpdateViewFromModelAll();
}

int DispersionPanel::ShownDataPosition() const
{
    const int shown = std::max(0, mSelection.GetParamIdxDisplayed());
    // The shown index counts from 0 and is held inside the settings before the shift to a
    // parameter position. With 4 settings, index 2 gives 3, -1 gives 1 and 9 gives 4.
    return std::min(shown, mSettingCount - 1) + 1;
}

std::vector<float> DispersionPanel::ReadFloats(int position) const
{
    // A parameter that carries no data block reads as an empty list, not as an error.
    const auto* data = dynamic_cast<const DeclarativeUI::IDataParameterController*>(&GetParameterControllerAt(position));
    if (data == nullptr)
        return {};
    const std::vector<std::uint8_t> bytes = data->GetValueBytes();
    // Bytes that do not fill a whole float are dropped: 10 bytes give 2 values. The copy avoids
    // reading floats through a byte pointer, and the floats are in the machine's own byte order.
    std::vector<float> values(bytes.size() / sizeof(float));
    if (!values.empty())
        std::memcpy(values.data(), bytes.data(), values.size() * sizeof(float));
    return values;
}

void DispersionPanel::WriteFloats(int position, std::vector<float> values)
{
    // A block longer than the parameter holds is cut to what fits.
    const std::int32_t capacity = GetParameterControllerAt(position).GetMaxTextLength();
    // The capacity is in bytes, so 30 holds 7 floats. The minimum means the list is cut but not
    // padded, and a capacity of 0 or less sets no limit.
    if (capacity > 0)
        values.resize(std::min(values.size(), static_cast<std::size_t>(capacity) / sizeof(float)));
    SetParamData(mParamIds[static_cast<std::size_t>(position)], reinterpret_cast<const std::uint8_t*>(values.data()),
                 values.size() * sizeof(float), true);
}

void DispersionPanel::UpdateViewFromModel(std::int32_t paramId)
{
    const std::int32_t position = GetParamIdxFromId(paramId);
    if (position > mSettingCount)
    {
        // With 4 settings, position 5 is led 0. A led change returns early and leaves the bars
        // alone.
        const auto led = static_cast<std::size_t>(position - mSettingCount - 1);
        if (led < mLeds.size())
            mLeds[led]->SetValue(GetParameterControllerAt(position).GetValue());
        return;
    }
    // The selection is refreshed first because `ShownDataPosition` reads its index; in the other
    // order the bars would show the setting chosen before.
    mSelection.UpdateViewFromModel(mSelection.GetParamIdFromIdx(0));
    const std::vector<float> values = ReadFloats(ShownDataPosition());
    // Without the flag, setting the first bar would write it back together with the old values of
    // the bars not loaded yet.
    mUpdating = true;
    // Floats past the last voice have no bar and are left in the parameter as they are.
    for (std::size_t voice = 0; voice < std::min(values.size(), mSliders.size()); ++voice)
        mSliders[voice]->SetValue(values[voice]);
    mUpdating = false;
}

// Writes the values of all bars, even when one has moved, because the parameter holds them as a
// single block.
void DispersionPanel::WriteBars()
{
    std::vector<float> values;
    for (const auto& slider : mSliders)
        values.push_back(slider->GetValue());
    WriteFloats(ShownDataPosition(), std::move(values));
}

// Clears the shown setting only. The write happens inside each `SetValue`, so 8 bars cause 8
// writes.
void DispersionPanel::ResetBars()
{
    for (const auto& slider : mSliders)
        slider->SetValue(0.0f);
}

void DispersionPanel::onSmartComponentClicked(DeclarativeUI::SmartComponent* component, const juce::MouseEvent&)
{
    if (component == &mReset)
        ResetBars();
    else if (component == &mExport)
        Export();
    else if (component == &mImport)
        Import();
}

// Writes a line per setting, such as "Name : 0.250000, -0.500000". The values come from the
// parameters, so floats past the last bar are included. A setting with no data leaves nothing
// after the separator, which `ParseValues` accepts as an empty list.
std::string DispersionPanel::ExportText() const
{
    std::string text;
    for (int k = 0; k < mSettingCount; ++k)
    {
        text += mRoles[static_cast<std::size_t>(k + 1)] + " : ";
        const std::vector<float> values = ReadFloats(k + 1);
        for (std::size_t i = 0; i < values.size(); ++i)
            text += (i == 0 ? "" : ", ") + SixDecimals(values[i]);
        text += "\n";
    }
    return text;
}

void DispersionPanel::Export()
{
    ChooseFile("Export", true, [this, alive = std::weak_ptr<bool>(mAlive)](const std::string& path) {
        // The dialog can close after the panel is gone, so the weak pointer is checked before
        // `this` is used; an empty path means that nothing was chosen. The text is built now, so
        // it holds the values at closing time, not at the click.
        if (alive.expired() || path.empty())
            return;
        std::ofstream file(path, std::ios::trunc);
        if (file)
            file << ExportText();
    });
}

std::optional<std::vector<float>> DispersionPanel::ParseValues(const std::string& text)
{
    std::vector<float> values;
    if (text.empty())
        return values;
    std::size_t begin = 0;
    // The test is `<=` so that a trailing separator is caught: "0.5, " has length 5, `begin` moves
    // to 5, and the empty piece there rejects the text. For "0.5, 1" the second search finds
    // nothing, `end` becomes 6, and `begin` moves to 8, which ends the loop.
    while (begin <= text.size())
    {
        const std::size_t end = std::min(text.find(", ", begin), text.size());
        const std::string piece = text.substr(begin, end - begin);
        float value = 0.0f;
        const char* first = piece.data();
        const char* last = piece.data() + piece.size();
        const auto [stop, error] = std::from_chars(first, last, value);
        // A single bad piece rejects the whole text. `stop` must reach the end, so "1.5x" fails,
        // and the finite check is needed because `from_chars` reads "inf" and "nan" as numbers.
        if (piece.empty() || error != std::errc() || stop != last || !std::isfinite(value))
            return std::nullopt;
        values.push_back(value);
        begin = end + 2;
    }
    return values;
}

int DispersionPanel::ImportText(const std::string& text)
{
    int written = 0;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line))
    {
        // Lines from a file with CRLF ends keep the '\r', which would make the last number fail to
        // parse.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const std::size_t separator = line.find(" : ");
        const std::string name = line.substr(0, separator);
        // The search covers the setting blocks only, so a line can write neither the parameter at
        // position 0 nor a led. Lines without a separator or with an unknown name are skipped
        // without a log entry.
        const auto role = std::find(mRoles.begin() + 1, mRoles.begin() + 1 + mSettingCount, name);
        if (separator == std::string::npos || role == mRoles.begin() + 1 + mSettingCount)
            continue;
        const std::optional<std::vector<float>> values = ParseValues(line.substr(separator + 3));
        if (!values)
        {
            CORVELL_LOG_ERROR("gui", "Dispersion panel ", getName().toStdString(), ": line of ", name,
                              " has values that are not numbers; skipped");
            continue;
        }
        // `mRoles` and `mParamIds` share positions, so the distance is the parameter position.
        // When a name comes twice, both lines are written and counted, and the later one stays.
        WriteFloats(static_cast<int>(role - mRoles.begin()), *values);
        ++written;
    }
    return written;
}

void DispersionPanel::Import()
{
    ChooseFile("Import", false, [this, alive = std::weak_ptr<bool>(mAlive)](const std::string& path) {
        if (alive.expired() || path.empty())
            return;
        std::ifstream file(path);
        if (!file)
        {
            // Logged here because the dialog's callback has no caller that could be told of the
            // failure.
            CORVELL_LOG_ERROR("gui", "Dispersion panel ", getName().toStdString(), ": cannot read ", path);
            return;
        }
        std::ostringstream text;
        text << file.rdbuf();
        ImportText(text.str());
    });
}

} // namespace Corvell::JuceCorvellLib
