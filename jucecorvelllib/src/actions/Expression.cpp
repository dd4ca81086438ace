/*
 * Evaluates a formula or text template over named variables and sends the outcome through the
 * "Result" signal. Create sorts the node's attributes and children into parameter variables,
 * references to other expressions and arguments, then the constructor seeds the variable store and
 * registers the signal and slots. Links to other expressions and to source signals are made later,
 * in onAllGUILoaded, which ends with a full evaluation. From then on, parameter changes, argument
 * slots and referenced expressions write into mVariables and call Evaluate, which passes its
 * result on to the dependents. The result type fixes the mode: string expressions use the text
 * store, the others the numeric one.
 */
#include "jucecorvelllib/src/actions/Expression.h"

#include "basictools/log/CLog.h"
#include "basictools/stlutils/CException.h"
#include "jucecorvelllib/src/DeclarativeUI/ExpandNodeChildren.h"
#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/DeclarativeUI/SignalConnector.h"
#include "jucecorvelllib/src/Utils/XMLUtils.h"
#include "jucecorvelllib/src/Utils/XMLUtilsInternal.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <set>

namespace Corvell::JuceCorvellLib
{

using namespace XMLUtilsInternal;

namespace
{
// These prefixes build the slot names in RegisterArgumentSlots and again when onAllGUILoaded
// connects a source signal, so both places must use the same ones.
constexpr const char* kSetIntPrefix = "SetInt_";
constexpr const char* kSetDoublePrefix = "SetDouble_";
constexpr const char* kSetStringPrefix = "SetString_";
constexpr int kMaxEvaluationDepth = 64;
/** Nested evaluations on the message thread, over all expressions. */
int sEvaluationDepth = 0;

/** Truncated toward zero and kept inside the int range (NaN gives 0). */
std::int32_t TruncateToInt(double value)
{
    // NaN would pass through the clamp, and converting it to an integer is undefined, so it is
    // handled first.
    if (std::isnan(value))
        return 0;
    // Clamping comes before the cast because an out-of-range conversion is undefined as well. For
    // example, 3e9 gives 2147483647 and -2.7 gives -2.
    return static_cast<std::int32_t>(std::trunc(std::clamp(value, -2147483648.0, 2147483647.0)));
}

/** The name between `token` and the next ")", when the value holds both. */
bool FindTokenName(const std::string& value, const std::string& token, std::string& name)
{
    // For "normVal(Volume)" the token takes the first 8 characters and the ")" is at 14, so the
    // name is the 6 characters between, "Volume". The output is left untouched on failure.
    const std::size_t start = value.find(token);
    if (start == std::string::npos)
        return false;
    const std::size_t from = start + token.size();
    const std::size_t end = value.find(')', from);
    if (end == std::string::npos)
        return false;
    name = value.substr(from, end - from);
    return true;
}
} // namespace

// ---------------------------------------------------------------------------------------------
// Variables

bool ExpressionVariables::SetNumber(const std::string& key, double value)
{
    // The lookup creates a missing key with 0.0. Setting a new key to 0 therefore returns false,
    // yet the key exists afterwards and the formula can use it.
    double& stored = mNumericValues[key];
    // Unordered (NaN) counts as equal: no change.
    if (!(value < stored) && !(value > stored))
        return false;
    stored = value;
    return true;
}

bool ExpressionVariables::SetInt(const std::string& key, std::int32_t value)
{
    if (mStringMode)
        return SetString(key, std::to_string(value));
    return SetNumber(key, static_cast<double>(value));
}

bool ExpressionVariables::SetDouble(const std::string& key, double value)
{
    if (mStringMode)
    {
        // The first call only measures, the second writes. For 0.5 the length is 8, the buffer
        // gets 9 characters to hold the terminator, and the resize drops it again. A negative
        // length, which signals an error, ends as an empty text.
        const int length = std::snprintf(nullptr, 0, "%f", value);
        std::string text(static_cast<std::size_t>(std::max(length, 0)) + 1, '\0');
        std::snprintf(text.data(), text.size(), "%f", value);
        text.resize(static_cast<std::size_t>(std::max(length, 0)));
        return SetString(key, text);
    }
    return SetNumber(key, value);
}

bool ExpressionVariables::SetString(const std::string& key, const std::string& value)
{
    // A new key starts as an empty text, so storing "" in it creates it but reports no change.
    std::string& stored = mStringValues[key];
    if (stored == value)
        return false;
    stored = value;
    return true;
}

// ---------------------------------------------------------------------------------------------
// Reading

std::int32_t Expression::ParseType(const std::string& text)
{
    if (text == "bool")
        return kBool;
    if (text == "int")
        return kInt;
    if (text == "double")
        return kDouble;
    if (text == "string")
        return kString;
    CORVELL_THROW("[Expression] Invalid type " + text);
}

std::unique_ptr<Expression> Expression::Create(const XmlNode& node, const std::string& name,
                                               DeclarativeUI::SShared& shared)
{
    std::string text = shared.GetRequiredStringAttribute("evaluate", &node, nullptr, "");
    const std::int32_t type = ParseType(shared.GetRequiredStringAttribute("type", &node, nullptr, ""));
    const bool stringMode = type == kString;

    std::vector<ParameterVariable> parameters;
    std::vector<std::pair<std::string, ExpressionArgument>> arguments;
    // Each pair is (referenced expression, own variable name), the reverse of the order in the
    // arguments, where the variable name comes first.
    std::vector<std::pair<std::string, std::string>> references;
    const auto isArgument = [&arguments](const std::string& argument) {
        return std::any_of(arguments.begin(), arguments.end(),
                           [&argument](const auto& entry) { return entry.first == argument; });
    };
    // These names configure the expression itself and can't be used as attribute variables; any
    // other attribute becomes a variable.
    static const std::set<std::string, std::less<>> kOwnAttributes {"evaluate", "type", "dest", "slot", "title"};

    for (const XmlAttribute* attribute = node.first_attribute(); attribute != nullptr;
         attribute = attribute->next_attribute())
    {
        const std::string attributeName(NameOf(attribute));
        if (kOwnAttributes.count(attributeName) != 0)
            continue;
        const std::string value = shared.ReplaceConstants(ValueOf(attribute));
        std::string target;
        // The order of the tests decides the kind: a value holding both parameter tokens counts as
        // "normVal(", and "exprVal(" is tried only when neither is found.
        const bool normalised = FindTokenName(value, "normVal(", target);
        if (normalised || FindTokenName(value, "mappedVal(", target))
        {
            // Without a resolver the id is -1 as well, so a parameter variable throws instead of
            // staying silently unbound.
            const std::int32_t id =
                shared.mParameterResolver ? shared.mParameterResolver(name, target, false) : -1;
            if (id == -1)
                CORVELL_THROW("[Expression] Unknown parameter in attribute" + value);
            parameters.push_back({attributeName, id, !normalised});
            continue;
        }
        if (FindTokenName(value, "exprVal(", target))
        {
            // Only the name is kept here. The other expression is looked up in onAllGUILoaded, so
            // it need not exist yet.
            references.emplace_back(target, attributeName);
            continue;
        }
        // Only constants collected so far are compared here; the child elements below are checked
        // against the same list.
        if (isArgument(attributeName))
            CORVELL_THROW("attribute " + attributeName + " is defined several times");
        ExpressionArgument argument;
        if (stringMode)
        {
            argument.mText = value;
            argument.mType = kString;
        }
        else
        {
            // The numeric constant may itself be a formula over the shared constants. It is
            // computed once, here, and a faulty one throws.
            argument.mNumber = ArithmeticExpression::EvaluateOrThrow(ValueOf(attribute), shared.mNumericConstants);
            argument.mType = kInt;
        }
        arguments.emplace_back(attributeName, std::move(argument));
    }

    // Each child's tag name becomes a variable name, so a child can't reuse the name of a constant
    // attribute or of an earlier child.
    DeclarativeUI::ExpandNodeChildren(
        &node, shared, "",
        [&](XmlNode& child) {
            const std::string argumentName(NameOf(&child));
            if (isArgument(argumentName))
                CORVELL_THROW("Argument " + argumentName
                              + " is already defined. Remove it from the standard value attributes");
            ExpressionArgument argument;
            // Without a "type", the argument follows the mode of the expression: text for a string
            // result, integer otherwise.
            argument.mType =
                ParseType(shared.GetOptionalStringAttribute("type", &child, nullptr, stringMode ? "string" : "int"));
            if (argument.mType == kString)
                argument.mText = shared.GetOptionalStringAttribute("default", &child, nullptr, "");
            else
                argument.mNumber =
                    GetAttribute<double>("default", &child, nullptr, 0.0, shared.mNumericConstants, DBL_MAX);
            argument.mSourceName = shared.GetOptionalStringAttribute("src", &child, nullptr, "");
            argument.mSignalName = shared.GetOptionalStringAttribute("signal", &child, nullptr, "");
            arguments.emplace_back(argumentName, std::move(argument));
        },
        0);

    auto expression = std::make_unique<Expression>(name, shared, std::move(text), type, std::move(parameters),
                                                   std::move(arguments), std::move(references));
    std::string slot;
    std::string destination;
    // With no slot connector nothing is connected, and the expression can still feed others
    // through mDependents.
    if (DeclarativeUI::Slots* slots = shared.ReadSlotConnector(&node, slot, destination))
        if (!DeclarativeUI::SignalConnector(expression.get(), slots).Connect("Result", slot))
            CORVELL_THROW("Cannot connect expression (" + name + ") to slot " + slot + " for component ("
                          + destination + ")");
    return expression;
}

namespace
{
// Keeps the order of first appearance. Two variables may follow the same parameter, for instance
// one normalised and one mapped, but its id should be bound and loaded once.
std::vector<std::int32_t> UniqueIds(const std::vector<Expression::ParameterVariable>& variables)
{
    std::vector<std::int32_t> ids;
    for (const auto& variable : variables)
        if (std::find(ids.begin(), ids.end(), variable.mParamId) == ids.end())
            ids.push_back(variable.mParamId);
    return ids;
}
} // namespace

// Base classes are initialised before the members, so UniqueIds reads parameterVariables before it
// is moved into mParameterVariables.
Expression::Expression(const std::string& name, DeclarativeUI::SShared& shared, std::string text, std::int32_t type,
                       std::vector<ParameterVariable> parameterVariables,
                       std::vector<std::pair<std::string, ExpressionArgument>> arguments,
                       std::vector<std::pair<std::string, std::string>> references)
    : ISmartComponentListener(name),
      IViewControlled(shared.mParameterControllerGenerator, UniqueIds(parameterVariables), nullptr),
      mText(std::move(text)),
      mType(type),
      mParameterVariables(std::move(parameterVariables)),
      mArguments(std::move(arguments)),
      mVariables(type == kString),
      mReferences(std::move(references)),
      mShared(shared)
{
    // One signal is registered, in the signature of the result type, so "Result" has a single
    // meaning for receivers. Bool and int results share the int signal.
    if (mType == kDouble)
        RegisterSignal<void(double)>("Result", &mResultDouble);
    else if (mType == kString)
        RegisterSignal<void(const std::string&)>("Result", &mResultString);
    else
        RegisterSignal<void(int)>("Result", &mResultInt);

    // The constants are copied into the expression's own store, so its variables never change the
    // shared ones. A variable with the same key as a constant replaces it in this copy, because it
    // is written afterwards.
    if (mVariables.IsStringMode())
        mVariables.GetStringValues() = shared.mTextConstants;
    else
        mVariables.GetNumericValues() = shared.mNumericConstants;

    for (const auto& [argumentName, argument] : mArguments)
    {
        if (argument.mType == kString)
            mVariables.SetString(VariableKey(argumentName), argument.mText);
        else
            mVariables.SetDouble(VariableKey(argumentName), argument.mNumber);
        RegisterArgumentSlots(argumentName);
    }
    // Placeholders until onAllGUILoaded reads the real values, so that an evaluation triggered
    // earlier by a slot finds the keys.
    for (const ParameterVariable& variable : mParameterVariables)
        mVariables.SetDouble(VariableKey(variable.mName), 0.0);
}

Expression::~Expression()
{
    // The slot lambdas hold this object's address and write into mVariables, which is destroyed
    // right after this body, so their lifetime has to end first.
    EndSlotLifetime();
}

// Each slot evaluates only when the stored value really changed, so a source repeating the same
// value sends no further "Result".
void Expression::RegisterArgumentSlots(const std::string& name)
{
    const std::string key = VariableKey(name);
    RegisterSlot<void(int)>(kSetIntPrefix + name, [this, key](int value) {
        if (mVariables.SetInt(key, value))
            Evaluate();
    });
    RegisterSlot<void(double)>(kSetDoublePrefix + name, [this, key](double value) {
        if (mVariables.SetDouble(key, value))
            Evaluate();
    });
    if (mVariables.IsStringMode())
        RegisterSlot<void(const std::string&)>(kSetStringPrefix + name, [this, key](const std::string& value) {
            if (mVariables.SetString(key, value))
                Evaluate();
        });
}

// ---------------------------------------------------------------------------------------------
// Evaluation

void Expression::OnParameterChanged(std::int32_t paramId)
{
    const std::int32_t index = GetParamIdxFromId(paramId);
    if (index < 0)
        return;
    const DeclarativeUI::IParameterController& controller = GetParameterControllerAt(index);
    // The loop does not stop at the first match, since several variables may follow this
    // parameter. Whether a value changed is ignored here, because the callers evaluate in any
    // case.
    for (const ParameterVariable& variable : mParameterVariables)
    {
        if (variable.mParamId != paramId)
            continue;
        const std::string key = VariableKey(variable.mName);
        // An unmapped variable takes the normalised value. A mapped one takes the display text in
        // string mode, the item index for a discrete parameter, and otherwise the value in the
        // parameter's own range.
        if (!variable.mMapped)
            mVariables.SetDouble(key, controller.GetValue());
        else if (mVariables.IsStringMode())
            mVariables.SetString(key, controller.GetValueText());
        else if (controller.GetNbDiscreteValues() > 0)
            mVariables.SetInt(key, controller.GetDiscreteIndex());
        else
            mVariables.SetDouble(key, controller.GetMapping().Map(controller.GetValue()));
    }
}

void Expression::UpdateViewFromModel(std::int32_t paramId)
{
    OnParameterChanged(paramId);
    Evaluate();
}

void Expression::Evaluate()
{
    // Linked expressions evaluate each other while their values change; a cycle that keeps
    // changing would recurse without end, so nested evaluations stop at a fixed depth.
    if (sEvaluationDepth >= kMaxEvaluationDepth)
    {
        CLog::Log("gui", kLogError, "[Expression]", GetListenerName(),
                  "Evaluation stopped: linked expressions keep changing each other");
        return;
    }
    // The depth comes back down even when a slot of the result throws something else.
    const juce::ScopedValueSetter<int> depth(sEvaluationDepth, sEvaluationDepth + 1);
    // The receivers of the result run inside this block too. A CException thrown by one of them is
    // logged like a failed formula, and the dependents are then not updated.
    try
    {
        if (mVariables.IsStringMode())
        {
            const std::string result = ReplaceConstantNamesInAttribute(mText, mVariables.GetStringValues());
            mResultString(result);
            PassOn(&result, 0.0);
        }
        else
        {
            const double value = ArithmeticExpression::EvaluateOrThrow(mText, mVariables.GetNumericValues());
            // A bool result is 1 for anything above zero: 0.3 gives 1, while 0 and -2 give 0.
            if (mType == kBool)
                mResultInt(value > 0.0 ? 1 : 0);
            else if (mType == kInt)
                mResultInt(TruncateToInt(value));
            else
                mResultDouble(value);
            PassOn(nullptr, value);
        }
    }
    catch (const CException&)
    {
        CLog::Log("gui", kLogError, "[Expression]", GetListenerName(), "Failed to evaluate expression ", mText);
    }
}

void Expression::PassOn(const std::string* text, double value)
{
    // The loop walks a copy, so it stays valid if a link is added to mDependents while the
    // dependents and their receivers run.
    const auto dependents = mDependents;
    for (const auto& [dependent, key] : dependents)
    {
        bool changed = false;
        if (text != nullptr)
            changed = dependent->mVariables.SetString(key, *text);
        else if (mType == kDouble)
            changed = dependent->mVariables.SetDouble(key, value);
        else
            changed = dependent->mVariables.SetInt(key, TruncateToInt(value));
        // Evaluating only on a change is what lets linked expressions settle: a cycle ends as soon
        // as a value comes back unchanged.
        if (changed)
            dependent->Evaluate();
    }
}

void Expression::onAllGUILoaded()
{
    // The parameters are loaded before anything is linked, because linking can already evaluate
    // this expression through the other one.
    for (std::int32_t id : UniqueIds(mParameterVariables))
        OnParameterChanged(id);

    for (const auto& [other, variable] : mReferences)
    {
        DeclarativeUI::ISmartComponentListener* action = mShared.FindAction(other);
        if (action == nullptr)
            CORVELL_THROW("[Expression] Expression " + other + " not found");
        auto* expression = dynamic_cast<Expression*>(action);
        if (expression == nullptr)
            CORVELL_THROW("[Expression] ISmartComponentListener " + other + " is not an expression");
        expression->mDependents.emplace_back(this, VariableKey(variable));
        // Evaluating the referenced expression pushes its present value here at once and creates
        // the variable's key. It also sends that expression's own "Result" again.
        expression->Evaluate();
    }

    for (const auto& [argumentName, argument] : mArguments)
    {
        // Bool arguments, and those lacking a source or a signal, are not connected and keep their
        // default until one of their slots is called.
        if (argument.mSourceName.empty() || argument.mSignalName.empty() || argument.mType == kBool)
            continue;
        // Components are searched first, so a component hides an action of the same name. An
        // action qualifies only if it is also a Signals, which the cast checks.
        DeclarativeUI::Signals* source = mShared.FindComponent(argument.mSourceName);
        if (source == nullptr)
        {
            DeclarativeUI::ISmartComponentListener* action = mShared.FindAction(argument.mSourceName);
            if (action == nullptr)
                CORVELL_THROW("[Expression] no component nor action found under the name " + argument.mSourceName);
            source = dynamic_cast<DeclarativeUI::Signals*>(action);
            if (source == nullptr)
                CORVELL_THROW("[Expression] Action  " + argument.mSourceName + " does not send signals");
        }
        // The argument's type picks the slot: an int argument named "offset" is connected to
        // "SetInt_offset".
        const char* prefix = argument.mType == kInt      ? kSetIntPrefix
                             : argument.mType == kDouble ? kSetDoublePrefix
                                                         : kSetStringPrefix;
        if (!DeclarativeUI::SignalConnector(source, this).Connect(argument.mSignalName, prefix + argumentName))
            CORVELL_THROW("[Expression] Cannot connect signal " + argument.mSignalName + " from source "
                          + argument.mSourceName);
    }

    // Sends a first result even if no link or parameter changed a value, as with an expression
    // made only of constants.
    Evaluate();
}

} // namespace Corvell::JuceCorvellLib
