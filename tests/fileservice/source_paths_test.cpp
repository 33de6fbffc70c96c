// A batch of sources finds the same host entries as a look-up of each would.
#include "platform/linux/source_paths.h"

#include "tests/fileservice/service_fixture.h"

namespace platform {
namespace {

TEST_F(FileService, ABatchOfSourcesMapsAsEachSourceWouldAlone) {
  std::vector<std::string> sources;
  for (int i = 0; i < 20; ++i) {
    Make("batch/f" + std::to_string(i), "x");
    sources.push_back(Sys(tmp / "batch") + "\\f" + std::to_string(i));
  }
  Make("batch/snow\u2603.txt", "s");
  Make("batch/Caf\u00e9", "c");
  Make("other/x", "x");
  const std::string batch = Sys(tmp / "batch") + "\\";
  // A listed name with its tag, and the shown forms, which name no real entry.
  for (const std::string& odd :
       {Sys(tmp / "batch/snow\u2603.txt"), batch + "snow?.txt", batch + "caf?", batch + "missing",
        batch + "..", Sys(tmp / "other") + "\\x", batch + "f3", std::string("Q:\\x"),
        std::string("\\\\server\\share\\x")}) {
    sources.push_back(odd);
  }
  const std::vector<std::optional<std::string>> mapped = host::MapSources(sys, sources);
  ASSERT_EQ(mapped.size(), sources.size());
  for (std::size_t i = 0; i < sources.size(); ++i) {
    EXPECT_EQ(mapped[i], sys.HostPath(sources[i])) << sources[i];
  }
  EXPECT_EQ(mapped[20], tmp / "batch/snow\u2603.txt");
  EXPECT_EQ(mapped[21], tmp / "batch/snow?.txt");
}

}  // namespace
}  // namespace platform
