#include "jucecorvelllib/src/widgets/editors/functions/ParamDataFunctionEditor.h"

#include "jucecorvelllib/src/DeclarativeUI/IDataParameterController.h"
#include "jucecorvelllib/src/DeclarativeUI/ParametersAttributes.h"
#include "jucecorvelllib/src/widgets/editors/functions/FunctionEditorNames.h"

#include "basictools/log/CLog.h"
#include "basictools/stlutils/CException.h"

#include <algorithm>
#include <string>
#include <vector>

namespace Corvell::JuceCorvellLib
{

namespace Names = FunctionEditorNames;

namespace
{
const DeclarativeUI::IDataParameterController* DataOf(const DeclarativeUI::IParameterController* controller)
{
    const auto* data = dynamic_cast<const DeclarativeUI::IDataParameterController*>(controller);
    return data != nullptr && data->IsDataParameter() ? data : nullptr;
}
} // namespace

std::unique_ptr<ParamDataFunctionEditor> ParamDataFunctionEditor::Create(const XmlNode& element, const std::string& title,
                                                                         DeclarativeUI::SShared& shared)
{
    auto editor = std::make_unique<ParamDataFunctionEditor>(element, title, shared);
    DeclarativeUI::ApplyParametersAttributes(*editor, *editor, shared.mParamTooltipManager,
                                             DeclarativeUI::ReadParametersAttributes(element, title, shared, Names::kParam));
    return editor;
}

ParamDataFunctionEditor::ParamDataFunctionEditor(const XmlNode& element, const std::string& name,
                                                 DeclarativeUI::SShared& shared)
    : FunctionEditor(element, name, shared)
{
    CheckRequiredParam(Names::kRoleFunctionData);
    const std::string role(Names::kRoles[Names::kRoleFunctionData]);
    const DeclarativeUI::IParameterController* controller = RoleController(Names::kRoleFunctionData);
    const DeclarativeUI::IDataParameterController* data = DataOf(controller);
    if (data == nullptr)
        CORVELL_THROW("[FunctionEditor] " + name + ": " + role + " needs to be a data parameter");
    // Every edit writes the whole record: a fixed block too small for it, one of no bytes
    // included, would refuse them all.
    const std::int32_t declared = std::max(controller->GetMaxTextLength(), 0);
    if (static_cast<std::size_t>(declared) < FunctionRecord::kSize && !data->IsVariableSize())
        CORVELL_THROW("[FunctionEditor] " + name + ": " + role + " holds " + std::to_string(declared)
                      + " bytes, a function needs " + std::to_string(FunctionRecord::kSize));
}

ParamDataFunctionEditor::~ParamDataFunctionEditor()
{
    EndSlotLifetime();
}

void ParamDataFunctionEditor::StoreFunction()
{
    if (mUpdating)
        return;
    DeclarativeUI::IParameterController* controller = RoleController(Names::kRoleFunctionData);
    const DeclarativeUI::IDataParameterController* data = DataOf(controller);
    if (data == nullptr)
        return;
    std::vector<FunctionPointData> points;
    points.reserve(GetFunction().size());
    for (const FunctionPoint& point : GetFunction())
        points.push_back({point.mX, point.mY, point.mCurve});
    mRecord.SetPoints(points);
    // The value held may be shorter than the parameter (a reset block, an older preset): the
    // record goes out whole, padded to the parameter's declared size.
    const auto declared = static_cast<std::size_t>(std::max(controller->GetMaxTextLength(), 0));
    const std::vector<std::uint8_t> bytes = mRecord.Write(std::max(declared, FunctionRecord::kSize));
    controller->SetValueData(bytes.data(), bytes.size(), false);
}

void ParamDataFunctionEditor::UpdateViewFromModel(std::int32_t paramId)
{
    if (RoleOf(paramId) != Names::kRoleFunctionData)
    {
        FunctionEditor::UpdateViewFromModel(paramId);
        return;
    }
    WhileUpdating([this] { ReadFunction(); });
}

void ParamDataFunctionEditor::ReadFunction()
{
    Reset(false);
    ClearSelection();
    const DeclarativeUI::IDataParameterController* data = DataOf(RoleController(Names::kRoleFunctionData));
    if (data == nullptr)
        return;
    bool repaired = false;
    mRecord = FunctionRecord::Read(data->GetValueBytes(), &repaired);
    if (repaired)
        CLog::Log("gui", kLogWarning, "[FunctionEditor] ", getName().toStdString(),
                  ": stored function out of range or out of order, repaired");
    const std::span<const FunctionPointData> points = mRecord.GetPoints();
    if (!points.empty())
    {
        AddHandles(GetFunction().BuildFromData(static_cast<std::int32_t>(points.size()), points.data(), this, this), false);
        RecolourPoints();
    }
    else
    {
        Reset(true);
        mUpdating = false;
        StoreFunction();
        mUpdating = true;
    }
    GetFunction().UpdateEndSegments();
    ReadLoopIndex(Names::kRoleSustainPoint);
    ReadLoopIndex(Names::kRoleLoopStartPoint);
    MarkCurveDirty();
}

} // namespace Corvell::JuceCorvellLib
