#pragma once
// The application's answers to what tool runs and analysis runs below it ask for.

namespace modelyard {

// Installs the output log, the analysis run's progress window and the URL fetch
// context; the application calls it when it is made.
void installRunProviders();

}  // namespace modelyard
