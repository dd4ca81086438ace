#pragma once

#include "jucecorvelllib/src/DeclarativeUI/ISmartComponentListener.h"
#include "jucecorvelllib/src/DeclarativeUI/IViewControlled.h"
#include "jucecorvelllib/src/DeclarativeUI/Signals.h"
#include "jucecorvelllib/src/DeclarativeUI/Slots.h"
#include "jucecorvelllib/src/Utils/BasicShared.h"

#include <boost/signals2/signal.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Corvell::JuceCorvellLib
{

namespace DeclarativeUI
{
class SShared;
}

/** The current values of an expression's variables, under their keys "${name}". Numbers in
    numeric mode, texts in string mode; every setter reports whether the stored value changed,
    which is what decides whether the expression evaluates again. A missing key is created by
    its first lookup. */
class ExpressionVariables
{
public:
    explicit ExpressionVariables(bool stringMode) noexcept : mStringMode(stringMode) {}

    /** String mode: the decimal text. A NaN on either side counts as no change. */
    bool SetInt(const std::string& key, std::int32_t value);
    /** String mode: the "%f" text (0.5 is 0.500000). */
    bool SetDouble(const std::string& key, double value);
    bool SetString(const std::string& key, const std::string& value);

    bool IsStringMode() const noexcept { return mStringMode; }
    NumericConstantsHash& GetNumericValues() noexcept { return mNumericValues; }
    const NumericConstantsHash& GetNumericValues() const noexcept { return mNumericValues; }
    TextConstants& GetStringValues() noexcept { return mStringValues; }
    const TextConstants& GetStringValues() const noexcept { return mStringValues; }

private:
    bool SetNumber(const std::string& key, double value);

    bool mStringMode;
    NumericConstantsHash mNumericValues;
    TextConstants mStringValues;
};

/** A variable fed by a constant or by a signal. */
struct ExpressionArgument
{
    double mNumber = 0.0;
    std::string mText;
    std::string mSourceName;
    std::string mSignalName;
    /** As the result type. */
    std::int32_t mType = 1;
};

/** The "expression" action: a number (arithmetic over its variables) or a text (a template
    whose "${name}" keys are replaced) sent as "Result" whenever an input changes.
    @code
    <expression title="Gain" evaluate="${vol} * 2" type="double" vol="normVal(Volume)"
                dest="GainLabel" slot="SetValue">
      <offset type="int" default="0" src="Knob" signal="ValueChanged"/>
    </expression>
    @endcode
    Variables follow a parameter ("normVal(P)", "mappedVal(P)"), another expression
    ("exprVal(E)"), a constant, or an argument element whose slots "SetInt_" / "SetDouble_"
    (and "SetString_" in string mode) + name set it. GUI thread only. */
class Expression : public DeclarativeUI::Signals,
                   public DeclarativeUI::Slots,
                   public DeclarativeUI::ISmartComponentListener,
                   public DeclarativeUI::IViewControlled
{
public:
    enum ResultType : std::int32_t
    {
        kBool = 0,
        kInt = 1,
        kDouble = 2,
        kString = 3
    };

    struct ParameterVariable
    {
        std::string mName;
        std::int32_t mParamId = -1;
        bool mMapped = false;
    };

    /** "bool", "int", "double" or "string"; anything else throws "[Expression] Invalid type ". */
    static std::int32_t ParseType(const std::string& text);
    static std::string VariableKey(const std::string& name) { return "${" + name + "}"; }

    /** Reads the node, builds the expression and connects "Result" to "dest"/"slot". */
    static std::unique_ptr<Expression> Create(const XmlNode& node, const std::string& name,
                                              DeclarativeUI::SShared& shared);

    Expression(const std::string& name, DeclarativeUI::SShared& shared, std::string text, std::int32_t type,
               std::vector<ParameterVariable> parameterVariables,
               std::vector<std::pair<std::string, ExpressionArgument>> arguments,
               std::vector<std::pair<std::string, std::string>> references);
    ~Expression() override;

    /** Loads the parameters, links the referenced expressions, connects the argument signals
        and evaluates once; a missing or wrong source throws. */
    void onAllGUILoaded() override;
    /** Loads the parameter's variables and evaluates, changed or not. */
    void UpdateViewFromModel(std::int32_t paramId) override;
    void OnParameterChanged(std::int32_t paramId);
    /** Computes and sends the result, then passes it on to the dependent expressions. A failure
        is logged and sends nothing; nested evaluations stop (logged) at a fixed depth. */
    void Evaluate();

    const std::string& GetExpressionText() const noexcept { return mText; }
    std::int32_t GetResultType() const noexcept { return mType; }
    ExpressionVariables& GetVariables() noexcept { return mVariables; }

private:
    void RegisterArgumentSlots(const std::string& name);
    void PassOn(const std::string* text, double value);

    std::string mText;
    std::int32_t mType;
    std::vector<ParameterVariable> mParameterVariables;
    std::vector<std::pair<std::string, ExpressionArgument>> mArguments;
    ExpressionVariables mVariables;
    boost::signals2::signal<void(int)> mResultInt;
    boost::signals2::signal<void(double)> mResultDouble;
    boost::signals2::signal<void(const std::string&)> mResultString;
    std::vector<std::pair<std::string, std::string>> mReferences;
    DeclarativeUI::SShared& mShared;
    /** (expression, variable key) */
    std::vector<std::pair<Expression*, std::string>> mDependents;
};

} // namespace Corvell::JuceCorvellLib
