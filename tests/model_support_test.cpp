// Whether this build reads model files is what its configuration found:
// the TOML reader (toml++) there or not. The plainest models are read
// either way; a model that only the full reader takes is read when the
// build has it, and is otherwise a syntax error that says why.
#include <string>

#include <gtest/gtest.h>

#include "rigidsum/model.h"
#include "test_bits.h"

namespace rigidsum {
namespace {

TEST(ModelsSupportedTest, SaysHowTheBuildWasConfigured) {
  EXPECT_EQ(ModelsSupported(), RIGIDSUM_HAVE_TOML != 0);

  const std::string plain =
      "[[component]]\nname = \"Rod\"\nshape = \"tube\"\ndensity = 0.283\nouter_radius = 0.5\n"
      "p1 = [0, 0, 0]\np2 = [36, 0, 0]\n";
  Model fast;
  EXPECT_EQ(ParseModel(plain, fast).kind, ModelErrorKind::None);
  ASSERT_EQ(fast.components.size(), 1u);

  // The same model, P2 written over three lines: the full reader's.
  std::string spread = plain;
  spread.replace(spread.find("[36, 0, 0]"), 10, "[\n  36,\n  0, 0]");
  Model full;
  const ModelError error = ParseModel(spread, full);
  if (ModelsSupported()) {
    EXPECT_EQ(error.kind, ModelErrorKind::None) << error.detail;
    ASSERT_EQ(full.components.size(), 1u);
    EXPECT_BITS(full.components[0].p2.x, fast.components[0].p2.x);
    EXPECT_BITS(full.components[0].rho, fast.components[0].rho);
  } else {
    EXPECT_EQ(error.kind, ModelErrorKind::Syntax);
    EXPECT_NE(error.detail.find("toml++"), std::string::npos) << error.detail;
    EXPECT_TRUE(full.components.empty());
  }
}

}  // namespace
}  // namespace rigidsum
