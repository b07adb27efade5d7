#pragma once
// The modeless editors of one base-class link: flag, access and name text (layout
// 301), and the same with the link's option (layout 9008).

#include "dialogs/layouts/BaseClassLinkOptionDialogLayout.h"
#include "dialogs/layouts/BaseClassRefEditorLayout.h"

#include <cstdint>

namespace modelyard {

class BaseClassRef;
class ModelClass;

// Shows the two classes of the link and its values; when the derived class may not be
// changed, the values are shown read-only. OK is enabled by any edit; it writes what
// differs into the link and its mirror in the base class's derived list, then closes.
// Cancel closes without writing. The link keeps the editor; the editor goes with the
// link, and a closed editor no longer belongs to it.
template <class Layout>
class BaseLinkEditor : public Layout {
public:
    ~BaseLinkEditor() override;
    BaseLinkEditor(const BaseLinkEditor&) = delete;
    BaseLinkEditor& operator=(const BaseLinkEditor&) = delete;

    // Null once the editor has closed.
    BaseClassRef* link() const { return link_; }
    // Writes the edits; true when anything changed.
    bool apply();
    bool close() override;

protected:
    BaseLinkEditor(KitWindow* parent, BaseClassRef& link, ModelClass& base, ModelClass& derived);

private:
    long onChange(KitWindow*);
    long onOk(KitWindow*);
    long onCancel(KitWindow*);
    void leaveLink();

    BaseClassRef* link_;
    ModelClass* base_;
    ModelClass* derived_;
    // The text the name field started with: only a typed change replaces the link's.
    KitString shownName_;
};

class BaseClassRefEditor : public BaseLinkEditor<BaseClassRefEditorLayout> {
public:
    BaseClassRefEditor(KitWindow* parent, BaseClassRef& link, ModelClass& base, ModelClass& derived);
};

class BaseClassLinkOptionDialog : public BaseLinkEditor<BaseClassLinkOptionDialogLayout> {
public:
    // The texts of the three options, in option order.
    static constexpr std::uint32_t firstOptionText = 11260;
    static constexpr std::int32_t optionCount = 3;

    BaseClassLinkOptionDialog(KitWindow* parent, BaseClassRef& link, ModelClass& base, ModelClass& derived);
};

// The link's editor: the option editor in flavour C for a derived class with an
// option word, else the plain one.
AppDialog* makeBaseClassEditor(KitWindow* parent, BaseClassRef& link, ModelClass& base, ModelClass& derived);

}  // namespace modelyard
