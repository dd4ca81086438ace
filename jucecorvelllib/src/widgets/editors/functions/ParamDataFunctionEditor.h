#pragma once

#include "jucecorvelllib/src/widgets/editors/functions/FunctionEditor.h"
#include "jucecorvelllib/src/widgets/editors/functions/FunctionRecord.h"

#include <memory>
#include <string>

namespace Corvell::JuceCorvellLib
{

/** The function editor the GUI XML creates ("paramdata-functioneditor"): its function lives
    in the data parameter of the role "function-data" as a FunctionRecord, so presets, undo
    and the host state carry it. An edit writes the record at once; a change from outside
    (preset, undo, another view) rebuilds every point, and an empty record (count 0) gets
    the default function written back.
    @code
    <paramdata-functioneditor title="Env" edge-continuity="0">
      <multiple_params param="40" title="function-data"/>
    </paramdata-functioneditor>
    @endcode
    Message thread only. */
class ParamDataFunctionEditor : public FunctionEditor
{
public:
    /** The creator of "paramdata-functioneditor"; throws CException. */
    static std::unique_ptr<ParamDataFunctionEditor> Create(const XmlNode& element, const std::string& title,
                                                           DeclarativeUI::SShared& shared);

    /** Throws CException, besides FunctionEditor's reasons, without a data parameter bound to
        "function-data". */
    ParamDataFunctionEditor(const XmlNode& element, const std::string& name, DeclarativeUI::SShared& shared);
    ~ParamDataFunctionEditor() override;

    void StoreFunction() override;
    void UpdateViewFromModel(std::int32_t paramId) override;

    const FunctionRecord& GetRecord() const noexcept { return mRecord; }

private:
    void ReadFunction();

    FunctionRecord mRecord;
};

} // namespace Corvell::JuceCorvellLib
