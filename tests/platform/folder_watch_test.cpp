// The folder watch on real folders, and on a volume mounted by the test when it runs as root.
#include "platform/linux/folder_watch.h"

#include <poll.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "platform/linux/drive_map.h"
#include "tests/platform/host_test.h"

namespace platform {
namespace {

using std::chrono::milliseconds;

TEST(DriveMapFollow, LettersStayWithTheirVolumesAndAreNotGivenAgain) {
  host::DriveMap map = host::DriveMap::FromRoots({"/mnt/a", "/mnt/b"});
  // b goes, c comes: c takes F, not b's E.
  auto gone = map.Follow({"/mnt/a", "/mnt/c"});
  EXPECT_EQ(gone, (std::vector<std::pair<char, std::string>>{{'E', "/mnt/b"}}));
  EXPECT_EQ(map.Root('D'), "/mnt/a");
  EXPECT_EQ(map.Root('E'), "");
  EXPECT_EQ(map.Root('F'), "/mnt/c");
  // b again: a new letter; nothing moves for the others.
  EXPECT_TRUE(map.Follow({"/mnt/a", "/mnt/b", "/mnt/c"}).empty());
  EXPECT_EQ(map.Root('G'), "/mnt/b");
  EXPECT_EQ(map.Mask(), 0x4u | 0x8u | 0x20u | 0x40u);
  // When every letter has had its volume, a further one gets none.
  std::vector<std::string> many;
  for (char c = 'a'; c <= 'z'; ++c) many.push_back(std::string("/mnt/x") + c);
  map.Follow(many);
  EXPECT_EQ(map.Root('Z'), "/mnt/xs");
  EXPECT_EQ(map.Locate("/mnt/xz/file").letter, 'C');
}

class FolderWatchTest : public ::testing::Test {
 protected:
  // Waits up to timeout for the watch to have something to tell, and lets it tell it.
  bool Told(milliseconds timeout = milliseconds(2000)) {
    pollfd p{watch.Fd(), POLLIN, 0};
    if (poll(&p, 1, static_cast<int>(timeout.count())) <= 0) return false;
    watch.Dispatch();
    return true;
  }
  std::string SystemPathOf(const std::string& host) { return system.SystemPath(host); }

  testing_support::TempDir dir;
  LinuxSystem system{0, nullptr, [] { return false; }, host::LoadDriveMap()};
  LinuxFolderWatch watch{system};
  int folderChanges = 0;
  int wakes = 0;
  std::vector<std::vector<GoneDrive>> drives;

  void SetUp() override {
    watch.onFolderChanged = [this] { ++folderChanges; };
    watch.onWake = [this] { ++wakes; };
    watch.onDrivesChanged = [this](const std::vector<GoneDrive>& gone) { drives.push_back(gone); };
  }
};

TEST_F(FolderWatchTest, EntriesAddedRenamedAndRemovedAreToldAndEarlierOnesForgotten) {
  dir.CreateFile("before.txt");
  const std::string other = dir.CreateDir("other");
  ASSERT_TRUE(watch.Watch(SystemPathOf(dir.path()), true));
  // The first look at the mounts may be told; the folder's own earlier change is not.
  Told(milliseconds(50));
  EXPECT_EQ(folderChanges, 0);

  dir.CreateFile("new.txt");
  ASSERT_TRUE(Told());
  EXPECT_EQ(folderChanges, 1);
  std::filesystem::rename(dir / "new.txt", dir / "renamed.txt");
  ASSERT_TRUE(Told());
  EXPECT_EQ(folderChanges, 2);
  std::filesystem::remove(dir / "renamed.txt");
  ASSERT_TRUE(Told());
  EXPECT_EQ(folderChanges, 3);

  // Another folder watched: the first one's changes are no longer told.
  ASSERT_TRUE(watch.Watch(SystemPathOf(other), true));
  dir.CreateFile("unwatched.txt");
  Told(milliseconds(100));
  EXPECT_EQ(folderChanges, 3);
  std::ofstream(other + "/inside.txt") << "x";
  ASSERT_TRUE(Told());
  EXPECT_EQ(folderChanges, 4);

  // The folder on show removed.
  std::filesystem::remove_all(other);
  ASSERT_TRUE(Told());
  EXPECT_GE(folderChanges, 5);
  watch.Stop();
  EXPECT_FALSE(watch.Watch(SystemPathOf(other), true));
}

TEST_F(FolderWatchTest, WritesAndTouchesAreToldOnlyWhenContentsAreWatched) {
  const std::string file = dir.CreateFile("data.txt");
  const auto writeAndTouch = [&] {
    std::ofstream(file, std::ios::app) << "more";
    std::filesystem::last_write_time(file, std::filesystem::file_time_type::clock::now());
  };
  ASSERT_TRUE(watch.Watch(SystemPathOf(dir.path()), false));
  Told(milliseconds(50));
  folderChanges = 0;
  writeAndTouch();
  Told(milliseconds(200));
  EXPECT_EQ(folderChanges, 0);
  // Entries coming are still told.
  dir.CreateFile("new.txt");
  ASSERT_TRUE(Told());
  EXPECT_EQ(folderChanges, 1);

  // The same folder watched again for its contents.
  ASSERT_TRUE(watch.Watch(SystemPathOf(dir.path()), true));
  writeAndTouch();
  ASSERT_TRUE(Told());
  EXPECT_EQ(folderChanges, 2);
}

TEST_F(FolderWatchTest, AWakeUpComesOnceAndALaterOneReplacesIt) {
  watch.WakeAfter(milliseconds(5000));
  watch.WakeAfter(milliseconds(20));
  ASSERT_TRUE(Told());
  EXPECT_EQ(wakes, 1);
  EXPECT_FALSE(Told(milliseconds(100)));
  watch.WakeAfter(milliseconds(0));
  ASSERT_TRUE(Told());
  EXPECT_EQ(wakes, 2);
}

// A tmpfs mounted under /mnt for one test, unmounted and removed on every way out.
class ScopedMount {
 public:
  explicit ScopedMount(std::string point) : point_(std::move(point)) {
    if (mkdir(point_.c_str(), 0755) != 0) return;
    made_ = true;
    mounted_ = mount("zunt-test", point_.c_str(), "tmpfs", 0, "size=1m") == 0;
  }
  ~ScopedMount() {
    Unmount();
    if (made_) rmdir(point_.c_str());
  }
  bool Mounted() const { return mounted_; }
  void Unmount() {
    if (mounted_) umount2(point_.c_str(), MNT_DETACH);
    mounted_ = false;
  }

 private:
  std::string point_;
  bool made_ = false;
  bool mounted_ = false;
};

TEST_F(FolderWatchTest, AVolumeMountedUnderMntBecomesADriveAndGoesAgain) {
  if (geteuid() != 0) GTEST_SKIP() << "mounting needs root";
  const std::string point = "/mnt/zunt-watch-" + std::to_string(getpid());
  ASSERT_TRUE(watch.Watch(SystemPathOf(dir.path()), true));
  Told(milliseconds(50));
  drives.clear();
  const std::uint32_t before = system.GetLogicalDrives();

  ScopedMount volume(point);
  if (!volume.Mounted()) GTEST_SKIP() << "no tmpfs can be mounted here";
  ASSERT_TRUE(Told());
  ASSERT_EQ(drives.size(), 1u);
  EXPECT_TRUE(drives[0].empty());
  const std::uint32_t added = system.GetLogicalDrives() & ~before;
  ASSERT_NE(added, 0u);
  const char letter = static_cast<char>('A' + __builtin_ctz(added));
  EXPECT_EQ(system.HostPath(std::string(1, letter) + ":\\"), point + "/");

  // Shown and then unmounted: the folder is told gone, and the drive with the folder above it.
  ASSERT_TRUE(watch.Watch(std::string(1, letter) + ":\\", true));
  volume.Unmount();
  for (int i = 0; i < 4 && (drives.size() < 2 || folderChanges == 0); ++i) Told(milliseconds(500));
  EXPECT_GE(folderChanges, 1);
  ASSERT_EQ(drives.size(), 2u);
  EXPECT_EQ(drives[1], (std::vector<GoneDrive>{{letter, "C:\\mnt"}}));
  EXPECT_EQ(system.GetLogicalDrives(), before);
}

}  // namespace
}  // namespace platform
