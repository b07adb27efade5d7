#pragma once
// RelationDialog: the modeless dialog of a relation's kind, both ends' roles, members,
// counts and multiplicities, and the comment of its member.

#include "dialogs/layouts/RelationDialogLayout.h"
#include "foundation/DynString.h"

#include <cstdint>

namespace modelyard {

class ClassMember;
class ModelClass;
class ModelDocument;
class Relation;

// Kept by its relation (Relation::openEditor). OK runs check, then apply, and closes;
// a failed check shows its error and leaves the dialog open with OK disabled. The
// opposite relation and the members are always read from the relation, never kept,
// so that a member or an opposite that goes while the dialog is open is never reached.
class RelationDialog : public RelationDialogLayout {
public:
    // The texts of the checks and of the role-name handler.
    static constexpr std::uint32_t selfReferenceText = 1203;
    static constexpr std::uint32_t cycleText = 972;
    static constexpr std::uint32_t inheritanceExistsText = 1227;
    static constexpr std::uint32_t selfInheritanceText = 1202;
    static constexpr std::uint32_t placeholderRoleText = 1189;
    static constexpr std::uint32_t noKindText = 1167;
    static constexpr std::uint32_t inheritanceEndsText = 1190;
    static constexpr std::uint32_t referenceEndText = 1191;
    static constexpr std::uint32_t referenceOverInheritanceText = 1544;
    // The default role names of kinds 2, 1 and 0, and the second end's default.
    static constexpr std::uint32_t memberRoleText = 1307;
    static constexpr std::uint32_t referenceRoleText = 1308;
    static constexpr std::uint32_t inheritanceRoleText = 1309;
    static constexpr std::uint32_t oppositeRoleText = 1310;

    RelationDialog(KitWindow* parent, Relation& relation, bool isNew);
    ~RelationDialog() override;

    Relation* relation() const { return relation_; }
    bool check();
    void apply();
    void fill();

    bool close() override;
    std::int32_t changeLevel() const override;

private:
    std::int32_t chosenKind() const;
    bool isSelfRelation() const;
    bool mayChangeFirst() const;
    bool mayChangeSecond() const;
    void enableFirstEnd(bool on);
    void enableSecondEnd(bool on);
    void showFixedEnds();
    void setEndsEnabled(bool on);
    void checkKind(std::int32_t kind);
    // The first free name for a new member of the class.
    DynString memberName(ModelClass& owner, const DynString& role, const char* placeholder, const char* prefix,
                         const ModelClass& other) const;
    // Takes the member from its relation and deletes it.
    void deleteMember(Relation& relation);
    void rememberRoleNames();
    void applyInheritance(const DynString& comment, const DynString& role);
    void detach();

    long onOk(KitButton*);
    long onCancel(KitButton*);
    long onEdit(void*);
    long onSecondRole(void*);
    long onFirstRole(void*);
    long onKind(KitButton*);
    long onFirstMemberBox(KitButton*);
    long onSecondMemberBox(KitButton*);

    // None once the dialog has left its relation.
    Relation* relation_;
    ModelDocument* document_;
    bool isNew_;
    // The working texts taken by the fill.
    DynString firstRole_;
    DynString secondRole_;
};

}  // namespace modelyard
