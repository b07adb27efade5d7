#pragma once
// RtfModelDocumenter: the model of a project document as an RtfDocument: a title
// section, a class chapter with a section per class and per operation, and a data
// type chapter, joined by cross-references, keywords and browse chains. Member
// texts are in MemberDocumentation.cpp, the link markup of notes in NoteLinks.cpp.

#include "reports/RtfDocument.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace modelyard {

class ClassMember;
class DataTypeItem;
class DocumentBase;
class KitWindow;
class ModelClass;
class ModelReport;
class ProjectDocument;

using ElementList = std::vector<std::unique_ptr<RtfElement>>;

class RtfModelDocumenter {
public:
    // Texts of the catalogue.
    static constexpr std::uint32_t titleKeyText = 12350;
    static constexpr std::uint32_t classChapterText = 12351;
    static constexpr std::uint32_t classKeywordText = 12352;
    static constexpr std::uint32_t typeChapterText = 12353;
    static constexpr std::uint32_t typeKeywordText = 12354;
    static constexpr std::uint32_t headingStyleText = 12355;
    static constexpr std::uint32_t highlightStyleText = 12356;
    static constexpr std::uint32_t bodyStyleText = 12357;
    static constexpr std::uint32_t codeStyleText = 12358;
    static constexpr std::uint32_t memberStyleText = 12359;
    static constexpr std::uint32_t writtenNoticeText = 12360;
    static constexpr std::uint32_t buildingText = 12361;
    static constexpr std::uint32_t writingRtfText = 12362;
    static constexpr std::uint32_t writingPagesText = 12363;
    static constexpr std::uint32_t firstClassTextLabel = 12366;
    static constexpr std::uint32_t secondClassTextLabel = 12367;
    static constexpr std::uint32_t derivedClassesText = 12368;
    static constexpr std::uint32_t notWrittenText = 12369;
    static constexpr std::uint32_t newNameText = 1132;
    static constexpr std::uint32_t baseClassText = 11209;
    static constexpr std::uint32_t flaggedBaseClassText = 11213;
    static constexpr std::int32_t noticeHelp = 121;
    static constexpr std::int32_t errorHelp = 3172;

    // The two switches of the program profile.
    static constexpr const char* profileSection = "Documentation";
    static constexpr const char* operationCommentsKey = "OperationCommentsInClass";
    static constexpr const char* classTextSectionsKey = "ClassTextSections";

    // The scope separator of member keys and class prefixes.
    static constexpr const char* scopeSeparator = "::";

    // The classes a run covers; all when none is given.
    using ClassFilter = std::function<bool(ModelClass*)>;

    RtfModelDocumenter(ProjectDocument& document, ClassFilter filter);
    ~RtfModelDocumenter();
    RtfModelDocumenter(const RtfModelDocumenter&) = delete;
    RtfModelDocumenter& operator=(const RtfModelDocumenter&) = delete;

    // The entries of the report output dialog. Each shows the notice only when the
    // files were written, else an error box with the writer's error; true when written.
    static bool writeRtfFile(ModelReport& job, const std::string& path);
    static bool writeMarkupPages(ModelReport& job, const std::string& path, bool shortNames);

    // Fills the document from the model.
    void build();
    // The path less its extension is the base of the three help files.
    WriteError writeRtfTo(const std::string& path);
    // The pages go into the path's folder, the top page under the path's file name.
    WriteError writePagesTo(const std::string& path, bool shortNames);

    RtfDocument& document() { return rtf_; }
    void setOperationCommentsInClass(bool on) { operationCommentsInClass_ = on; }
    void setClassTextSections(bool on) { classTextSections_ = on; }

    // The key of an operation's section: class, scope separator, name, parameters.
    static std::string memberKey(const ClassMember& member, const std::string& className);
    static std::string stripLeadingScope(const std::string& text);
    // The text as text elements and cross-references to the classes and types it names.
    void addDeclarationLinks(const std::string& text, ElementList& elements) const;
    // The lines that both documenters write.
    static std::string templateLine(ModelClass& modelClass);
    static std::unique_ptr<RtfParagraph> classDeclaration(ModelClass& modelClass);
    std::unique_ptr<RtfParagraph> aliasLine(DataTypeItem& type) const;
    // Header, opening, one line per literal, closing.
    static std::vector<std::string> enumerationLines(DataTypeItem& type);
    // The declaration line of an ordinary member; special is set for an operation
    // of one of the special names.
    std::unique_ptr<RtfParagraph> declarationLine(ClassMember& member, bool& special);
    // The note cut into paragraphs of the section, with its links.
    void addMarkupText(RtfSectionEntry& section, const std::string& text, bool specialAllowed, bool lead);

private:
    void defineStyles();
    void addTitleSection();
    void addClassChapter();
    bool documents(ModelClass& modelClass) const;
    std::unique_ptr<RtfSectionEntry> classSection(ModelClass& modelClass);
    // A sub-section keyed by the text, linked from the paragraph.
    void addClassTextSection(RtfParagraph& links, const std::string& keyText, const std::string& label,
                             const std::function<void(RtfSectionEntry&)>& fill);
    void addMembers(ModelClass& modelClass);
    void addDataTypeChapter();
    void addDataTypeSection(DataTypeItem& type, bool owned);
    void addMemberDataType(ClassMember& member);

    // MemberDocumentation.cpp.
    void addMember(ClassMember& member);
    void addDeclarationLine(ClassMember& member);
    // The parameter part of an operation; true when its name is one of the special
    // names, which have no further parts.
    bool addParameterPart(ClassMember& member, ElementList& elements) const;
    void addOperationSuffixes(ClassMember& member, ElementList& elements) const;
    void addTypePart(ClassMember& member, ElementList& elements);
    void addTypeElements(ClassMember& member, ElementList& elements);
    void addRelationSentence(ClassMember& member);
    void addOperationSection(ClassMember& member, const RtfParagraph& line, bool special);

    // NoteLinks.cpp.
    void addMarkupParagraph(RtfSectionEntry& section, std::string text, bool specialAllowed, bool lead);
    std::string resolveLink(char letter, const std::string& target) const;

    static std::unique_ptr<RtfSectionEntry> newSection(const std::string& heading);
    // Keys the section by the text, or by the text with a suffix when another
    // section has that key already, and hands it over; answers the key text.
    std::string addToDocument(std::unique_ptr<RtfSectionEntry> section, const std::string& keyText,
                              RtfBrowseChain* chain = nullptr);
    void switchStyle(RtfSectionEntry& section, std::uint32_t styleText) const;

    ProjectDocument& model_;
    ClassFilter filter_;
    RtfDocument rtf_;
    // The section of the class being written.
    RtfSectionEntry* classSection_ = nullptr;
    std::unique_ptr<RtfBrowseChain> memberChain_;
    std::unique_ptr<RtfBrowseChain> typeChain_;
    std::string classPrefix_;
    bool commentOnlyShown_ = false;
    bool operationCommentsInClass_ = true;
    bool classTextSections_ = false;
};

}  // namespace modelyard
