// Whole transcripts compared with stored files in tests/golden.
#pragma once

#include <string>

namespace kestrava::testing {

// Fails the test when the transcript differs from tests/golden/<name>.txt. Tests that call it belong to
// suites named ...Golden, which the build labels golden rather than unit.
// Run the tests with KESTRAVA_UPDATE_GOLDEN=1 to write the files anew after an intended change,
// then read the difference before committing it.
void expectMatchesGolden(const std::string& name, const std::string& transcript);

} // namespace kestrava::testing
