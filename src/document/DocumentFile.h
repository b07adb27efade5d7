#pragma once
// Opening a model file into a project document and saving a document to one:
// the magic word, the stream modes, the numbered backup and the messages the user
// sees when a file cannot be opened, is no model file, is damaged or cannot be written.

#include "foundation/DynString.h"
#include "kit/KitFileEntry.h"

#include <cstdint>

namespace modelyard {

class FileStream;
class KitFileDialog;
class KitWindow;
class ProjectDocument;

// The extension of model files, without the dot.
extern const char* const modelFileExtension;

// Reads the file at the path into a freshly made document. The file is kept open
// read-write, or read-only (with a message) when it cannot be written. A file that
// ends short or is damaged opens read-only with a warning that names it, so that no
// save ever writes over it. False, after a message, when the file cannot be opened
// or is no model file; the caller then closes the document unsaved.
bool openModelFile(ProjectDocument& document, const char* path, KitWindow* parent);

// Saves the document to the path: a numbered backup of the existing file first
// (when the document asks for one), then the whole model file into a private
// temporary file, which replaces the file at the path in one step only when every
// byte was written. The document then holds the new file open and is unmodified.
// On failure the file at the path is as it was, the document stays modified and a
// message names the path.
bool saveProjectFile(ProjectDocument& document, KitWindow* owner, const char* path);

// The text of a message about a file: its name or path, then the catalogue text.
DynString fileMessageText(const char* nameOrPath, std::uint32_t textId);

// The magic word at the start of the file.
void writeModelFileMagic(FileStream& stream, std::int32_t magic);

// The save or open file dialog of model files, with the model file filters.
void prepareModelFileDialog(KitFileDialog& dialog);

// The folder of the templates of new documents (text 11093 in the data folder),
// and the name of the profile in it that holds each template's title in section
// 11094. A document saved into the folder is listed there.
KitFileEntry templateFolder();
extern const char* const templateIndexName;
inline constexpr std::uint32_t templateIndexSection = 11094;

}  // namespace modelyard
