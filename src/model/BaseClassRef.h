#pragma once
// An entry of a class's base-class or derived-class list.

#include "foundation/DynString.h"
#include "foundation/ObjectBase.h"

#include <cstdint>

namespace modelyard {

class AppDialog;
class KitWindow;
class ModelClass;

// Points at the other class of an inheritance link and carries the link's properties.
class BaseClassRef : public ObjectBase {
public:
    BaseClassRef(ModelClass* target, std::uint8_t flagged, std::int32_t access, const char* name)
        : targetClass_(target), flagged_(flagged), access_(access), nameText_(DynString::fromChars(name))
    {
    }
    // The open editor goes with the link.
    ~BaseClassRef() override;
    BaseClassRef(const BaseClassRef&) = delete;
    BaseClassRef& operator=(const BaseClassRef&) = delete;

    // The link's editor, made once and kept: the option editor in flavour C for a
    // derived class with an option word, else the plain one. Each call shows it,
    // brings it to the front and focuses it; none without the dialogs.
    AppDialog* openEditor(KitWindow* parent, ModelClass& base, ModelClass& derived);
    AppDialog* editor() const { return editor_; }
    // Called by the editor as it closes or goes.
    void forgetEditor(const AppDialog* editor);

    std::int32_t option() const { return option_; }
    void setOption(std::int32_t option) { option_ = option; }
    // The base class in a base list, the derived class in a derived list.
    ModelClass* targetClass() const { return targetClass_; }
    bool isFlagged() const { return flagged_ != 0; }
    void setFlagged(bool flag) { flagged_ = flag ? 1 : 0; }
    std::int32_t access() const { return access_; }
    void setAccess(std::int32_t access) { access_ = access; }
    // The class name as typed or read, kept for a link whose class is not resolved.
    const DynString& nameText() const { return nameText_; }
    void setNameText(const char* text) { nameText_.assignChars(text); }

private:
    std::int32_t option_ = 0;
    ModelClass* targetClass_;
    std::uint8_t flagged_;
    std::int32_t access_;
    DynString nameText_;
    AppDialog* editor_ = nullptr;
};

}  // namespace modelyard
