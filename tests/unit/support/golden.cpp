// Golden transcript files.
#include "golden.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace kestrava::testing {

// Whether it writes or compares depends only on the environment variable; in write mode the test
// passes without any comparison.
void expectMatchesGolden(const std::string& name, const std::string& transcript) {
    const std::string path = std::string(KESTRAVA_GOLDEN_DIR) + "/" + name + ".txt";
    const char* update = std::getenv("KESTRAVA_UPDATE_GOLDEN");
    // Only the exact value "1" writes the file; any other value, or no variable at all, compares.
    if (update != nullptr && std::string_view{update} == "1") {
        std::ofstream(path, std::ios::binary) << transcript;
        return;
    }
    std::ifstream file(path, std::ios::binary);
    // ASSERT_TRUE returns from this function on failure, so a missing file is never compared.
    ASSERT_TRUE(file) << "no golden file " << path
                      << "; run the tests with KESTRAVA_UPDATE_GOLDEN=1 to make it";
    std::ostringstream stored;
    // Binary mode and rdbuf take the file byte for byte, so line endings must match too.
    stored << file.rdbuf();
    EXPECT_EQ(stored.str(), transcript) << "transcript differs from " << path
                                        << "; if the change is intended, rerun with KESTRAVA_UPDATE_GOLDEN=1";
}

} // namespace kestrava::testing
