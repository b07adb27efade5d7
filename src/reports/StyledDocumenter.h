#pragma once
// StyledModelDocumenter: the model documentation as one RTF file of styled
// paragraphs, written through the documentation style set of RtfStyleSheet. It
// walks the model as RtfModelDocumenter does, with headings for sections and
// plain text for links.

#include "reports/ModelDocumenter.h"

#include <cstdint>
#include <string>
#include <vector>

namespace modelyard {

class KitWindow;

struct StyledParagraph {
    std::string text;
    std::int32_t styleKey;
    bool pageBreak;
};

class StyledModelDocumenter {
public:
    static constexpr std::uint32_t buildingText = 12364;
    static constexpr std::uint32_t writingText = 12365;
    static constexpr std::int32_t fileHelp = 3172;
    // Progress is shown before every this many paragraphs.
    static constexpr std::size_t progressEvery = 20;

    // The keys of the documentation style set.
    enum Style : std::int32_t {
        titleStyle = 227, classHeadingStyle = 228, labelStyle = 229, classLineStyle = 234, typeLineStyle = 235,
        memberLineStyle = 236, operationLineStyle = 237, firstDescriptionStyle = 240, secondDescriptionStyle = 241,
        firstClassTextStyle = 243, secondClassTextStyle = 244, derivedStyle = 245, typeCommentStyle = 247,
        memberCommentStyle = 248, operationCommentStyle = 249, secondOperationCommentStyle = 250,
    };

    StyledModelDocumenter(ProjectDocument& document, RtfModelDocumenter::ClassFilter filter, KitWindow* parent);

    // Builds and writes; false (after an error box) when the file was not written.
    static bool run(ModelReport& job, const std::string& path);
    void build();
    bool write(const std::string& path);

    const std::vector<StyledParagraph>& paragraphs() const { return paragraphs_; }

    void addParagraph(std::string text, std::int32_t styleKey, bool pageBreak = false);
    // Each CR paragraph of the text as a marked paragraph.
    void addTextParagraphs(const std::string& text, std::int32_t styleKey, std::int32_t level);
    // A paragraph between two '$' takes the heading style of the level; links
    // leave no trace.
    void addMarkupParagraph(std::string text, std::int32_t styleKey, std::int32_t level);

private:
    void addTitlePart();
    void addClassChapter();
    void addClassText(ModelClass& modelClass);
    void addMember(ClassMember& member, const std::string& prefix);
    void addDataTypeChapter();
    void addDataTypeText(DataTypeItem& type);
    std::string declarationText(const std::string& declaration) const;

    ProjectDocument& model_;
    RtfModelDocumenter::ClassFilter filter_;
    KitWindow* parent_;
    // Builds the declaration lines, whose links become plain text here.
    RtfModelDocumenter lines_;
    std::vector<StyledParagraph> paragraphs_;
};

}  // namespace modelyard
