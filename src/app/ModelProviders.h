#pragma once
// The application's answers to what the model asks of the program: the windows and
// dialogs the model items open, the current user, and the host of the documents.

namespace modelyard {

// Installs the item windows, the model user and the document host; the application
// calls it when it is made.
void installModelProviders();

}  // namespace modelyard
