#pragma once
// The application's answers to what code generation asks of the program: the users
// list as the text placeholders show it.

namespace modelyard {

// Installs the placeholder users; the application calls it when it is made.
void installCodegenProviders();

}  // namespace modelyard
