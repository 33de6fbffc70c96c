// What a copy keeps besides the content, as cp -a keeps it: extended attributes and ACLs,
// owners, hard links within the request, holes, folder modes from the start; and a replace
// that is on the disk before it takes the old name.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <future>
#include <initializer_list>
#include <tuple>

#include "tests/fileservice/service_fixture.h"

namespace platform {
namespace {

using enum FileOpAnswer;
using testing_support::ReadHostFile;

// A POSIX ACL as the kernel stores it in system.posix_acl_*: version 2, then (tag, rights, id)
// entries, little-endian, in the order of their tags.
std::string Acl(std::initializer_list<std::tuple<std::uint16_t, std::uint16_t, std::uint32_t>> e) {
  std::string acl = {2, 0, 0, 0};
  for (const auto& [tag, rights, id] : e) {
    for (const std::uint32_t v : {std::uint32_t{tag}, std::uint32_t{rights}}) {
      acl += static_cast<char>(v & 0xff);
      acl += static_cast<char>(v >> 8);
    }
    for (int shift = 0; shift < 32; shift += 8) acl += static_cast<char>((id >> shift) & 0xff);
  }
  return acl;
}
constexpr std::uint32_t kNoId = 0xffffffff;
// Owner rw, user 1234 r, group r, mask r, others nothing: mode 0640.
const std::string kFileAcl =
    Acl({{0x01, 6, kNoId}, {0x02, 4, 1234}, {0x04, 4, kNoId}, {0x10, 4, kNoId}, {0x20, 0, kNoId}});
// Owner rwx, user 1234 rx, group rx, mask rx, others nothing: mode 0750.
const std::string kFolderAcl =
    Acl({{0x01, 7, kNoId}, {0x02, 5, 1234}, {0x04, 5, kNoId}, {0x10, 5, kNoId}, {0x20, 0, kNoId}});

bool SetAttr(const std::string& path, const char* name, const std::string& value) {
  return lsetxattr(path.c_str(), name, value.data(), value.size(), 0) == 0;
}

// An entry's extended attributes (not followed) and owner.
struct Meta {
  std::map<std::string, std::string> xattrs;
  uid_t uid = 0;
  gid_t gid = 0;
  bool operator==(const Meta&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Meta& m) {
  os << m.uid << ":" << m.gid;
  for (const auto& [name, value] : m.xattrs) os << " " << name << "(" << value.size() << ")";
  return os;
}

std::map<std::string, Meta> ReadMeta(const std::string& root) {
  std::map<std::string, Meta> tree;
  for (const auto& e : std::filesystem::recursive_directory_iterator(root)) {
    const std::string path = e.path().string();
    Meta& m = tree[path.substr(root.size())];
    struct stat st;
    lstat(path.c_str(), &st);
    m.uid = st.st_uid;
    m.gid = st.st_gid;
    std::string names(llistxattr(path.c_str(), nullptr, 0) + 1, '\0');
    names.resize(std::max<ssize_t>(0, llistxattr(path.c_str(), names.data(), names.size())));
    for (std::size_t at = 0; at < names.size(); at = names.find('\0', at) + 1) {
      const std::string name = names.c_str() + at;
      std::string value(lgetxattr(path.c_str(), name.c_str(), nullptr, 0) + 1, '\0');
      value.resize(
          std::max<ssize_t>(0, lgetxattr(path.c_str(), name.c_str(), value.data(), value.size())));
      m.xattrs[name] = value;
    }
  }
  return tree;
}

struct stat StatOf(const std::string& path) {
  struct stat st {};
  lstat(path.c_str(), &st);
  return st;
}

// Whether a folder's file system holds user attributes and ACLs.
bool HoldsAttributes(const std::string& folder) {
  const std::string probe = folder + "/.probe";
  std::ofstream(probe).put('p');
  const bool ok =
      SetAttr(probe, "user.probe", "1") && SetAttr(probe, "system.posix_acl_access", kFileAcl);
  unlink(probe.c_str());
  return ok;
}

TEST_F(FileService, CopyAndMoveKeepAttributesAclsOwnersAndHardLinks) {
  for (const bool move : {false, true}) {
    SCOPED_TRACE(move ? "move to another file system" : "copy");
    testing_support::TempDir here;
    const std::string src = here / "src";
    std::filesystem::create_directories(src + "/sub");
    const auto file = [&](const std::string& name, const std::string& bytes) {
      std::ofstream(src + "/" + name, std::ios::binary) << bytes;
      return src + "/" + name;
    };
    const std::string a = file("a.txt", "alpha");
    // Made before its folder's default ACL, so that it holds no ACL of its own.
    const std::string plain = file("sub/plain.txt", "plain");
    file("sub/one", "shared by two names");
    ASSERT_EQ(link((src + "/sub/one").c_str(), (src + "/two").c_str()), 0);
    symlink("a.txt", (src + "/link").c_str());
    if (!HoldsAttributes(src)) GTEST_SKIP() << "the temporary folder holds no attributes";
    ASSERT_TRUE(SetAttr(a, "user.note", "one"));
    ASSERT_TRUE(SetAttr(a, "user.bytes", std::string("\0\1\2", 3)));
    ASSERT_TRUE(SetAttr(a, "system.posix_acl_access", kFileAcl));
    ASSERT_TRUE(SetAttr(src + "/sub", "user.tag", "folder"));
    ASSERT_TRUE(SetAttr(src + "/sub", "system.posix_acl_access", kFolderAcl));
    ASSERT_TRUE(SetAttr(src + "/sub", "system.posix_acl_default", kFolderAcl));
    ASSERT_TRUE(SetAttr(src + "/two", "user.shared", "both names"));
    chmod(plain.c_str(), 0604);
    if (geteuid() == 0) {
      // Only an administrator can give entries to others, so only one can keep them so.
      SetAttr(src + "/link", "trusted.link", "of the link itself");
      lchown(a.c_str(), 1234, 1235);
      lchown((src + "/link").c_str(), 1236, 1237);
    }
    const TreeState before = ReadTree(src);
    const std::map<std::string, Meta> meta = ReadMeta(src);
    ASSERT_EQ(meta.at("/a.txt").xattrs.size(), 3u);

    std::string dst = here.CreateDir("dst");
    if (move) {
      const std::optional<std::string> other = OtherFileSystem();
      if (!other) GTEST_SKIP() << "this machine offers no second file system";
      if (!HoldsAttributes(*other)) GTEST_SKIP() << "the second file system holds no attributes";
      dst = *other;
      EXPECT_EQ(Move({src}, dst), 0);
      EXPECT_FALSE(Exists(src));
    } else {
      EXPECT_EQ(Copy({src}, dst), 0);
    }
    EXPECT_TRUE(dialogs.prompts.empty());
    EXPECT_EQ(ReadTree(dst + "/src"), before);
    EXPECT_EQ(ReadMeta(dst + "/src"), meta);
    const struct stat one = StatOf(dst + "/src/sub/one");
    const struct stat two = StatOf(dst + "/src/two");
    EXPECT_EQ(one.st_ino, two.st_ino);
    EXPECT_EQ(one.st_nlink, 2u);
  }
}

TEST_F(FileService, ADestinationWithoutAttributesTakesTheCopyQuietly) {
  const std::string a = Make("a.txt", "alpha", 0640);
  if (!SetAttr(a, "user.note", "one")) GTEST_SKIP() << "the temporary folder holds no attributes";
  const TreeState before = ReadTree(a);
  const std::string dst = tmp.CreateDir("dst");
  int refused = 0;
  calls.beforeXattr = [&] { return ++refused, ENOTSUP; };
  EXPECT_EQ(Copy({a}, dst), 0);
  EXPECT_TRUE(dialogs.prompts.empty());
  EXPECT_GT(refused, 0);
  EXPECT_EQ(ReadTree(dst + "/a.txt"), before);
}

// Whether two files hold the same bytes, read a piece at a time.
bool SameBytes(const std::string& a, const std::string& b) {
  std::ifstream x(a, std::ios::binary), y(b, std::ios::binary);
  std::string p(1 << 20, '\0'), q(1 << 20, '\0');
  while (x && y) {
    x.read(p.data(), static_cast<std::streamsize>(p.size()));
    y.read(q.data(), static_cast<std::streamsize>(q.size()));
    if (x.gcount() != y.gcount() || p.compare(0, x.gcount(), q, 0, y.gcount()) != 0) return false;
  }
  return x.eof() && y.eof();
}

TEST_F(FileService, ASparseFileIsCopiedAsItsDataAndHolesStayHoles) {
  // 100 MB of which three small pieces are data; it ends in a hole.
  const std::string sparse = tmp / "sparse.bin";
  {
    const int fd = open(sparse.c_str(), O_CREAT | O_WRONLY, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(ftruncate(fd, 100 << 20), 0);
    for (const off_t at : {off_t{0}, off_t{40} << 20, (off_t{70} << 20) + 5}) {
      ASSERT_EQ(pwrite(fd, "data", 4, at), 4);
    }
    close(fd);
  }
  const struct stat src = StatOf(sparse);
  if (src.st_blocks * 512 >= src.st_size) GTEST_SKIP() << "this file system keeps no holes";
  const std::optional<std::string> other = OtherFileSystem(8u << 20);
  struct Case {
    const char* what;
    bool seekRefused;
    bool move;
  };
  for (const Case c : {Case{"copy", false, false}, Case{"no word of holes", true, false},
                       Case{"move across", false, true}}) {
    SCOPED_TRACE(c.what);
    if (c.move && !other) continue;
    const std::string dst = c.move ? *other : tmp.CreateDir(std::string("dst-") + c.what);
    calls.beforeSeekData = [refused = c.seekRefused] { return refused ? EINVAL : 0; };
    // A move goes back afterwards, for the next case.
    const std::string from = c.move ? tmp / "moved.bin" : sparse;
    if (c.move) {
      ASSERT_EQ(link(sparse.c_str(), from.c_str()), 0);
    }
    EXPECT_EQ((c.move ? Move({from}, dst) : Copy({from}, dst)), 0);
    const std::string copy = dst + (c.move ? "/moved.bin" : "/sparse.bin");
    const struct stat st = StatOf(copy);
    EXPECT_EQ(st.st_size, src.st_size);
    EXPECT_TRUE(SameBytes(sparse, copy));
    // Even the small file system takes it, and it needs about what the source needs.
    if (!c.seekRefused) {
      EXPECT_LE(st.st_blocks, src.st_blocks + 128);
    }
    unlink(copy.c_str());
  }
}

std::vector<std::string>::difference_type IndexOf(const std::vector<std::string>& log,
                                                  const std::string& entry) {
  return std::find(log.begin(), log.end(), entry) - log.begin();
}

TEST_F(FileService, AReplacingCopyIsOnTheDiskBeforeItTakesTheOldName) {
  for (const bool unnamed : {true, false}) {
    SCOPED_TRACE(unnamed ? "unnamed file" : "named temporary");
    const std::string dst = tmp.CreateDir(unnamed ? "dst1" : "dst2");
    std::ofstream(dst + "/a.txt") << "old content";
    const std::string a = Make(unnamed ? "a1/a.txt" : "a2/a.txt", "new content");
    Make(unnamed ? "b1/b.txt" : "b2/b.txt", "b");
    // Without unnamed files, a named temporary is renamed over the old name.
    calls.beforeOpen = [&](std::string_view name) {
      return !unnamed && name == "." ? EOPNOTSUPP : 0;
    };
    calls.log.clear();
    Answer(kReplace);
    EXPECT_EQ(Copy({a, tmp / (unnamed ? "b1/b.txt" : "b2/b.txt")}, dst), 0);
    EXPECT_EQ(ReadHostFile(dst + "/a.txt"), "new content");
    const auto rename = IndexOf(calls.log, "RenameAt a.txt");
    ASSERT_LT(rename, static_cast<long>(calls.log.size()));
    EXPECT_LT(IndexOf(calls.log, "Fsync"), rename);
    // The new name, b.txt, is not flushed on its own.
    EXPECT_EQ(std::count(calls.log.begin(), calls.log.end(), "Fsync"), 1);

    // A flush that fails keeps the old content under the name, and no part of the new.
    std::ofstream(a) << "newer content";
    calls.beforeFsync = [] { return EIO; };
    Answer(kReplace);
    Answer(kSkip);
    EXPECT_EQ(Copy({a}, dst), 0);
    calls.beforeFsync = nullptr;
    EXPECT_EQ(Questions().back(), FileOpQuestion::kError);
    EXPECT_EQ(ReadHostFile(dst + "/a.txt"), "new content");
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dst)) {
      names.push_back(e.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"a.txt", "b.txt"}));
    dialogs.prompts.clear();
  }
}

// A tree whose folders have modes of all kinds, one that shuts its owner out among them, with
// a large file in that one to stop in.
std::map<std::string, mode_t> MakeModeTree(const testing_support::TempDir& tmp) {
  const std::map<std::string, mode_t> modes = {
      {"", 0751}, {"/open", 0777}, {"/own", 0705}, {"/shut", 0555}};
  for (const auto& [below, mode] : modes) tmp.CreateDir("tree" + below);
  tmp.CreateFile("tree/open/small.txt", "s");
  tmp.CreateFile("tree/own/small.txt", "s");
  tmp.CreateFile("tree/shut/big.bin", std::string(20u << 20, 'L'));
  for (const auto& [below, mode] : modes) chmod((tmp / ("tree" + below)).c_str(), mode);
  return modes;
}

// The modes of the folders there are below root.
std::map<std::string, mode_t> FolderModes(const std::string& root) {
  std::map<std::string, mode_t> modes;
  if (!Exists(root)) return modes;
  modes[""] = StatOf(root).st_mode & 07777;
  for (const auto& e : std::filesystem::recursive_directory_iterator(root)) {
    if (e.is_directory()) {
      modes[e.path().string().substr(root.size())] = StatOf(e.path()).st_mode & 07777;
    }
  }
  return modes;
}

TEST_F(FileService, FoldersHaveTheirModesWhileTheyAreFilledAndAfterACancel) {
  const std::map<std::string, mode_t> modes = MakeModeTree(tmp);
  // Its owner keeps the rights to fill a folder that would shut them out until it is full.
  constexpr mode_t kShutWhileFilled = 0755;
  for (const bool move : {false, true}) {
    SCOPED_TRACE(move ? "move to another file system" : "copy");
    std::string dst = tmp.CreateDir("dst-copy");
    if (move) {
      // Without the right to write in the shut source folder, a move would not start there.
      const std::optional<std::string> other = OtherFileSystem();
      if (!other || geteuid() != 0) continue;
      dst = *other;
    }
    // At every piece of data, what a kill would leave; the cancel comes while the shut folder
    // is being filled.
    std::promise<FileOpChannel*> channel;
    std::shared_future<FileOpChannel*> following = channel.get_future().share();
    dialogs.onFollow = [&](FileOpChannel& c) { channel.set_value(&c); };
    bool cancelled = false;
    calls.beforeData = [&] {
      const std::map<std::string, mode_t> now = FolderModes(dst + "/tree");
      for (const auto& [below, mode] : now) {
        if (below == "/shut" && mode == kShutWhileFilled) {
          if (!cancelled) following.get()->Cancel();
          cancelled = true;
        } else {
          EXPECT_EQ(mode, modes.at(below)) << below << " while filled";
        }
      }
      return 0;
    };
    EXPECT_EQ(move ? Move({tmp / "tree"}, dst) : Copy({tmp / "tree"}, dst), fo_error::kCancelled);
    calls.beforeData = nullptr;
    dialogs.onFollow = nullptr;
    EXPECT_TRUE(cancelled);
    for (const auto& [below, mode] : FolderModes(dst + "/tree")) {
      EXPECT_EQ(mode, modes.at(below)) << below << " after the cancel";
    }
  }
}

}  // namespace
}  // namespace platform
