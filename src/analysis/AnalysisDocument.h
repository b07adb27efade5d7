#pragma once
// The source-analysis layer of the document chain and the reader of the document's
// profile texts.

#include "document/DocumentBase.h"
#include "foundation/DynString.h"

#include <cstdint>
#include <list>

namespace modelyard {

class AnalysisProgress;

// Which files and classes an analysis reads besides those asked for by name.
enum class AnalysisMode : std::int32_t {
    // Whatever is found is read; a header brings its implementation file into the
    // queue, and classes a class file refers to are queued.
    everythingWithCompanions = 624,
    // Whatever is found is read; classes a class file refers to are queued.
    everything = 625,
    // Only what is queued is read; nothing more is queued.
    queuedOnly = 626,
};

// An owned list of full paths (and class names) in one analysis run; new entries go
// to the head.
class AnalysisFileList {
public:
    void addAtHead(const char* path) { entries_.push_front(DynString::fromChars(path)); }
    bool contains(const char* path) const;
    void clear() { entries_.clear(); }
    bool isEmpty() const { return entries_.empty(); }
    std::size_t size() const { return entries_.size(); }
    // From the head; the run takes its work from here.
    std::list<DynString>& entries() { return entries_; }
    const std::list<DynString>& entries() const { return entries_; }

private:
    std::list<DynString> entries_;
};

// The pacing and the comment in hand of the token reader.
struct TokenReaderState {
    // Tokens until the next look at the clock and the event queue.
    std::int32_t countdown = 50;
    // The clock in half seconds at the last look, and the one last shown.
    std::int32_t clock = 0;
    std::int32_t lastShown = 0;
    std::int32_t lastCode = 0;
    DynString commentText;
    std::int32_t commentKind = 0;
    // Set while a description comment runs over several lines.
    std::uint8_t continuation = 0;
    std::uint32_t savedPosition = 0;
};

// The second layer of the document: the analysis settings (mode, URL base) and the
// state of one analysis run (queued and analysed files, the progress window, the
// cancel request), besides what the base layer keeps for the analysis.
class AnalysisDocument : public DocumentBase {
public:
    AnalysisDocument() = default;
    ~AnalysisDocument() override = default;

    // The switch of the collection dialog, forced on while the declaration text of a
    // class outside the directory lists is read: what the analysis makes is then
    // not generated. Data types made by the analysis ask it under its older name.
    static bool analysingLibraryClasses();
    static void setAnalysingLibraryClasses(bool flag);
    static bool marksAnalysedTypesNotGenerated();
    static void setMarksAnalysedTypesNotGenerated(bool flag);

    // Where the next description comment goes; none drops it into a comment unit.
    DynString* commentTarget() const { return commentTarget_; }
    void setCommentTarget(DynString* target) { commentTarget_ = target; }
    // Class files are fetched by URL from the URL base (up to its last '/').
    std::uint8_t urlMode() const { return urlMode_; }
    void setUrlMode(std::uint8_t mode) { urlMode_ = mode; }
    DynString& urlBase() { return urlBase_; }
    // Reserved for the token text of one file.
    std::int32_t tokenCapacity() const { return tokenCapacity_; }
    void setTokenCapacity(std::int32_t capacity) { tokenCapacity_ = capacity; }
    // Set by the progress window's cancel button; ends the token loop.
    bool cancelRequested() const { return cancelRequested_ != 0; }
    void setCancelRequested(bool flag) { cancelRequested_ = flag ? 1 : 0; }
    AnalysisMode analysisMode() const { return mode_; }
    void setAnalysisMode(AnalysisMode mode) { mode_ = mode; }
    // 1 while a file or class text is analysed.
    std::int32_t depth() const { return depth_; }
    void setDepth(std::int32_t depth) { depth_ = depth; }
    bool descriptionsEnabled() const { return descriptionsEnabled_ != 0; }
    void setDescriptionsEnabled(bool flag) { descriptionsEnabled_ = flag ? 1 : 0; }
    // The comment target while a declaration is read.
    DynString& descriptionBuffer() { return descriptionBuffer_; }
    AnalysisFileList& analysedFiles() { return analysedFiles_; }
    AnalysisFileList& queuedFiles() { return queuedFiles_; }
    // Set by the analysis run for its duration; not owned.
    AnalysisProgress* progressWindow() const { return progressWindow_; }
    void setProgressWindow(AnalysisProgress* window) { progressWindow_ = window; }
    TokenReaderState& tokenReaderState() { return readerState_; }

private:
    DynString* commentTarget_ = nullptr;
    std::uint8_t urlMode_ = 0;
    DynString urlBase_;
    std::int32_t tokenCapacity_ = 30000;
    std::uint8_t cancelRequested_ = 0;
    AnalysisMode mode_ = AnalysisMode::queuedOnly;
    std::int32_t depth_ = 0;
    std::uint8_t descriptionsEnabled_ = 1;
    DynString descriptionBuffer_;
    AnalysisFileList analysedFiles_;
    AnalysisFileList queuedFiles_;
    AnalysisProgress* progressWindow_ = nullptr;
    TokenReaderState readerState_;
};

// Reads the document's four profile texts (output directories and file extensions
// of the two generated file kinds) from the second profile; an empty extension is
// replaced by the extension of its kind.
void readProfileTexts(DocumentBase& document);
// The document's output directories and extensions become its four profile
// texts and are written to the second profile under the keys read above.
void writeProfileTexts(DocumentBase& document);

}  // namespace modelyard
