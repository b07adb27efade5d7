#pragma once
// The application's answers to what the document's commands and class pastes ask
// of it: the options menu, and the name-clash question.

namespace modelyard {

// Installs both; the application calls it when it is made.
void installCommandProviders();

}  // namespace modelyard
