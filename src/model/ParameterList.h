#pragma once
// The parameters of an operation, parsed from its parameter text.

#include "foundation/DynString.h"
#include "foundation/ItemList.h"
#include "foundation/ObjectBase.h"

#include <cstdint>
#include <string>

namespace modelyard {

class FileStream;
class ParameterList;

// One parameter as the user wrote it: the declaration, and the default value after
// the default marker, both trimmed.
class Parameter : public ObjectBase {
public:
    explicit Parameter(const char* text);
    Parameter(const Parameter& other);
    Parameter& operator=(const Parameter&) = delete;

    const DynString& declaration() const { return declaration_; }
    const DynString& defaultValue() const { return defaultValue_; }
    void setDefaultValue(const char* value) { defaultValue_.assignChars(value); }
    // The declaration without the parameter's name, worked out when first asked for
    // and kept; the document may set a qualified form.
    DynString typeText() const;
    void setTypeText(const char* text) { typeText_.assignChars(text); }

private:
    friend void loadParameterList(ParameterList& list, FileStream& file);
    friend void saveParameterList(const ParameterList& list, FileStream& file);
    Parameter() = default;

    DynString declaration_;
    DynString defaultValue_;
    mutable DynString typeText_;
};

class ParameterList : public ObjectBase {
public:
    ParameterList() = default;
    explicit ParameterList(const char* text) { parse(text); }
    ParameterList(const ParameterList& other) : ObjectBase() { copyFrom(other); }
    ParameterList& operator=(const ParameterList&) = delete;

    // Replaces the parameters by those of the text, split at the separators that
    // stand outside brackets.
    void parse(const char* text);
    // The parameters' texts joined, with or without their defaults.
    DynString text(bool withDefaults) const;
    void appendText(std::string& out, bool withDefaults) const;
    void copyFrom(const ParameterList& other);
    // Only for lists of equal length: each non-empty default of the other.
    void copyDefaultsFrom(const ParameterList& other);
    // Same number of parameters, and each pair has the same declaration or type.
    bool sameSignature(const ParameterList& other) const;

    // Parameter entries in declaration order.
    ItemList& parameters() { return parameters_; }
    std::int32_t count() const { return parameters_.count(); }

private:
    friend void loadParameterList(ParameterList& list, FileStream& file);
    friend void saveParameterList(const ParameterList& list, FileStream& file);

    mutable ItemList parameters_;  // walking it moves its cursor
};

// The count (an int16, or past 32767 the long form of the model file's counts), then
// per parameter its declaration, default value and type text.
void loadParameterList(ParameterList& list, FileStream& file);
void saveParameterList(const ParameterList& list, FileStream& file);

// One of the words that make up a built-in type on their own or together.
bool isTypeWord(const char* text);

}  // namespace modelyard
