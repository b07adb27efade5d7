/*
 * Opens a model file into a document and saves a document back to one. Opening takes the path,
 * picks a stream mode, checks the 16-bit magic, gives the stream to the document and reads the
 * model part, then a relation part if the magic has one. Saving makes an optional backup, writes a
 * replacement file, commits it over the target and opens a fresh stream on the result. Both finish
 * with an unmodified document whose folder and file name come from takePath. The magic and the
 * version used while reading are shared state outside the document, so they are put back after
 * each read.
 */
#include "document/DocumentFile.h"

#include "foundation/TimeClock.h"
#include "model/SourceModule.h"
#include "model/ModelFile.h"
#include "model/ModelFileVersion.h"
#include "document/ProjectDocument.h"
#include "foundation/BinaryIo.h"
#include "foundation/FilePaths.h"
#include "foundation/FileStream.h"
#include "foundation/NumberedBackup.h"
#include "model/ModelRecords.h"
#include "foundation/StringCatalog.h"
#include "kit/KitApplication.h"
#include "kit/KitCommonDialog.h"
#include "kit/KitFileEntry.h"
#include "kit/KitFileReplacer.h"
#include "kit/KitProfile.h"
#include "ui/BusyIndicator.h"
#include "ui/FileDialogFilters.h"
#include "ui/MessageBox.h"
#include "ui/ProgramShell.h"

#include <memory>

namespace modelyard {
namespace {

constexpr std::uint32_t textNoModelFile = 964;
constexpr std::uint32_t textCannotOpen = 1107;
constexpr std::uint32_t textReading = 1111;
constexpr std::uint32_t textSaving = 1115;
constexpr std::uint32_t textModelFileFilters = 1173;
constexpr std::uint32_t textCannotWrite = 1409;
constexpr std::uint32_t textTemplateFolder = 11093;
constexpr std::uint32_t textOpenedReadOnly = 11245;
constexpr std::uint32_t textDamagedFile = 11246;
constexpr std::int32_t helpOpen = 3156;
constexpr std::int32_t helpNoModelFile = 3157;
constexpr std::int32_t helpCannotWrite = 3131;


// An error or warning box (Box) about the file at the path, under the main window's title.
template <class Box>
void showPathMessage(KitWindow* owner, const char* path, std::uint32_t textId, std::int32_t helpId)
{
    Box box(owner, MessageBoxStyle::ok, fileMessageText(path, textId).toKitString());
    box.setHelpId(helpId);
    box.execute();
}

std::unique_ptr<FileStream> openStream(const char* path, FileAccess access)
{
    auto stream = std::make_unique<FileStream>();
    // Others may still read the file while this stream is open, but not write to it. A failed open
    // comes back as null, and the caller chooses the message.
    if (!stream->open(path, access, FileSharing::denyWrite))
        return nullptr;
    return stream;
}

// Flags are switched on here and never off, so a plain magic leaves the document's flavours as
// they were.
void switchFlavours(DocumentBase& document, std::int32_t magic)
{
    if (ModelFileMagic::isFlavourA(magic))
        document.setFlavourA(true);
    if (ModelFileMagic::isFlavourB(magic))
        document.setFlavourB(true);
}

bool hasRelationPart(std::int32_t magic)
{
    return magic == ModelFileMagic::plainWithRelations || magic == ModelFileMagic::flavourAWithRelations ||
           magic == ModelFileMagic::flavourBWithRelations;
}

// Both parts of the file; whether everything the magic announces was there.
bool readParts(ProjectDocument& document, FileStream& stream, std::int32_t magic)
{
    // The magic is set before the first part is read and is not passed to the readers as an
    // argument.
    setModelFileMagic(magic);
    bool whole = readModelFile(document, stream) == ModelFilePartRead::whole;
    // The relation part follows directly after the model part, so it is tried only when the model
    // part was read to its end.
    if (whole && hasRelationPart(magic))
        whole = document.loadDocument(stream) == ModelFilePartRead::whole;
    // Reached after a short read too, so one damaged file does not leave its magic or an old
    // version behind for later work.
    setModelFileVersion(currentModelFileVersion);
    setModelFileMagic(ModelFileMagic::plainWithRelations);
    return whole;
}

DynString documentPath(DocumentBase& document)
{
    return joinPathChars(document.documentFolder().chars(), document.fileName().chars());
}

void takePath(DocumentBase& document, const char* path)
{
    splitPath(DynString::fromChars(path), document.documentFolder(), document.fileName());
}

// A copy of what the path holds now, before anything replaces it: from the
// document's own stream when it is the stream of that file, else from the file.
void backUp(DocumentBase& document, const char* path)
{
    // On a save under a new name the document still has its old path here, so the comparison fails
    // and the file at the new path is opened instead. The unique_ptr sits outside the block
    // because own borrows from it until the backup is made. A path with no readable file yet gets
    // no backup.
    FileStream* own = document.modelFileStream();
    std::unique_ptr<FileStream> existing;
    if (!own || !KitFileEntry(documentPath(document).toKitString()).sameAs(KitFileEntry(KitString(path)))) {
        existing = openStream(path, FileAccess::read);
        own = existing.get();
    }
    if (own)
        makeNumberedBackup(path, own, document.backupCount());
}

// The model file into a new file beside the target, renamed over it once the whole
// file is on disk: a failed write leaves the target as it was.
bool writeReplacing(ProjectDocument& document, const char* path)
{
    KitFileReplacer replacer{KitFileEntry(KitString(path))};
    FileStream stream;
    if (!stream.openReplacement(replacer))
        return false;
    // The order must match the reader: magic, model part, relation part. The magic is derived from
    // the document's present flavour flags, not from the one it was opened with.
    ClassNumberTable classIds = makeClassIdTable(document);
    writeModelFileMagic(stream, ModelFileMagic::written(document.isFlavourA(), document.isFlavourB()));
    writeModelFile(document, stream, classIds);
    document.saveDocument(stream);
    // Closing can write the last buffered bytes, so the failure state is asked for after the
    // close. The commit is skipped unless both are good.
    bool written = stream.close() && !stream.failed();
    return written && replacer.commit();
}

// A file saved into the template folder is listed, under its title, among the templates.
void listTemplate(DocumentBase& document)
{
    if (!KitApplication::instance())
        return;
    KitFileEntry folder = templateFolder();
    // Compares the document's folder, not the path of the save, so takePath must have run before
    // this.
    if (!folder.sameAs(KitFileEntry(document.documentFolder().toKitString())))
        return;
    KitProfile index(KitFileEntry::join(folder.text(), KitString(templateIndexName)));
    index.selectSection(StringCatalog::kitText(templateIndexSection));
    index.writeKey(document.fileName().toKitString(), KitString(document.documentTitle().chars));
    index.release();
}

}  // namespace

const char* const modelFileExtension = "mod";
const char* const templateIndexName = "templates.ini";

// Gives an empty entry when there is no application to ask for its data folder.
KitFileEntry templateFolder()
{
    KitApplication* library = KitApplication::instance();
    return library ? library->dataFile(StringCatalog::kitText(textTemplateFolder)) : KitFileEntry();
}

bool openModelFile(ProjectDocument& document, const char* path, KitWindow* parent)
{
    // Cleared first because the steps below only ever set it to true.
    document.setReadOnly(false);
    takePath(document, path);
    setCurrentDirectory(document.documentFolder().chars());

    std::unique_ptr<FileStream> stream;
    // A merge open asks for read access alone, shows no read-only message and leaves the
    // document's read-only flag off. The request counts for one open and is cleared even if the
    // stream could not be opened.
    if (document.isMergeOpen()) {
        stream = openStream(path, FileAccess::read);
        document.setMergeOpen(false);
    } else {
        stream = openStream(path, FileAccess::readWrite);
        if (!stream) {
            stream = openStream(path, FileAccess::read);
            if (stream) {
                showPathMessage<ErrorBox>(parent, path, textOpenedReadOnly, helpOpen);
                document.setReadOnly(true);
            }
        }
    }
    if (!stream) {
        showPathMessage<ErrorBox>(parent, path, textCannotOpen, helpOpen);
        return false;
    }

    std::int32_t magic = 0;
    binReadInt16(*stream, magic);
    // A file shorter than the two bytes of the magic fails the read; other foreign files are
    // caught by the range. On this return the stream is still owned here and closes with it.
    if (stream->failed() || magic < ModelFileMagic::plain || magic > ModelFileMagic::flavourBWithRelations) {
        showPathMessage<ErrorBox>(parent, path, textNoModelFile, helpNoModelFile);
        return false;
    }
    // The reference is taken before release() empties the pointer; from the next line the document
    // holds the stream while the parts are read through it.
    FileStream& kept = *stream;
    document.setModelFileStream(stream.release());
    document.setFileMagic(magic);
    switchFlavours(document, magic);

    freezeClock();
    BusyIndicator& busy = BusyIndicator::instance();
    busy.begin(programShell().mainWindow(), StringCatalog::kitText(textReading), 0, nullptr);
    bool whole = readParts(document, kept, magic);
    // After a short read, modules whose units were not reached only look empty. The
    // question's answer changes nothing of the open.
    if (whole)
        deleteEmptyModules(parent, document);
    unfreezeClock();
    busy.end();
    // Comes after the read and the removal of empty modules, so a freshly opened document counts
    // as unmodified even if modules were dropped.
    document.setModified(false);
    // A damaged file still counts as opened: what could be read stays in the document and the
    // result is true.
    if (!whole) {
        document.setReadOnly(true);
        showPathMessage<WarningBox>(parent, path, textDamagedFile, helpNoModelFile);
    }
    return true;
}

bool saveProjectFile(ProjectDocument& document, KitWindow* owner, const char* path)
{
    // Asked before anything is written, so a cancelled question leaves the file and its backups
    // untouched.
    if (!deleteEmptyModules(owner, document))
        return false;
    BusyIndicator& busy = BusyIndicator::instance();
    busy.begin(programShell().mainWindow(), StringCatalog::kitText(textSaving), 0, nullptr);
    // The backup has to come before the replacement, while the path still holds the old content.
    if (document.isBackupOnSave())
        backUp(document, path);
    // Remembered before writing and put back on failure, whatever the writing did to the flag.
    bool wasModified = document.isModified();
    if (!writeReplacing(document, path)) {
        busy.end();
        document.setModified(wasModified);
        showPathMessage<ErrorBox>(owner, path, textCannotWrite, helpCannotWrite);
        return false;
    }
    // The old stream still reads the replaced file: the document holds the new one.
    document.setModelFileStream(nullptr);
    // If the new file cannot be reopened for writing, the document turns read-only and tries a
    // plain read stream. If that fails as well it holds no stream, yet the save has succeeded.
    std::unique_ptr<FileStream> stream = openStream(path, FileAccess::readWrite);
    document.setReadOnly(!stream);
    if (!stream)
        stream = openStream(path, FileAccess::read);
    document.setModelFileStream(stream.release());
    // The document takes the new name only now: backUp needed the old one, and a failed save under
    // another name must not rename the document.
    takePath(document, path);
    busy.step();
    busy.end();
    document.setModified(false);
    listTemplate(document);
    document.restartAutosaveCountdown();
    return true;
}

// For the name a.mod the result is "a.mod:", a line break and then the catalogue text.
DynString fileMessageText(const char* nameOrPath, std::uint32_t textId)
{
    DynString text = DynString::fromChars(nameOrPath);
    text.appendChars(":\n");
    text.append(StringCatalog::text(textId));
    return text;
}

// Written as 16 bits, the width openModelFile reads back.
void writeModelFileMagic(FileStream& stream, std::int32_t magic)
{
    binWriteInt16(stream, magic);
}

void prepareModelFileDialog(KitFileDialog& dialog)
{
    addFileDialogFilters(dialog, StringCatalog::text(textModelFileFilters).chars());
    dialog.setDefaultExtension(KitString(modelFileExtension));
}

}  // namespace modelyard
