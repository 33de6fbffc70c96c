/*
 * Tests the name=value settings helpers over a StringList. Lookup and Assign match names without
 * regard to ASCII case, but never across a double-byte character's trail byte. Both act on the
 * first matching line and leave later duplicates alone. Splitting accepts CR, LF and CRLF endings
 * and stops at a NUL.
 */
#include "text/strlist.h"

#include <gtest/gtest.h>

namespace {

using text::StringList;

TEST(Settings, LookupIgnoresCaseAndTakesTheFirstLine) {
  // "junk" has no '=', so looking it up gives "", just as a missing name does.
  const StringList s = {"junk", "width=200", "Width=300", "Exttxt=a=b", "Empty="};
  EXPECT_EQ(text::Lookup(s, "Width"), "200");
  EXPECT_EQ(text::Lookup(s, "exttxt"), "a=b");
  EXPECT_EQ(text::Lookup(s, "Empty"), "");
  EXPECT_EQ(text::Lookup(s, "junk"), "");
  EXPECT_EQ(text::Lookup(s, "Missing"), "");
}

TEST(Settings, AssignReplacesInPlaceAppendsOrDeletes) {
  StringList s = {"a=1", "width=200", "Width=300"};
  // Only the first match is rewritten, and it takes the casing of the name as given.
  text::Assign(s, "Width", "137");
  EXPECT_EQ(s, (StringList{"a=1", "Width=137", "Width=300"}));
  text::Assign(s, "New", "x");
  EXPECT_EQ(s.back(), "New=x");
  // An empty value deletes the first matching line, so the later "Width=300" takes its place.
  text::Assign(s, "WIDTH", "");
  EXPECT_EQ(s, (StringList{"a=1", "Width=300", "New=x"}));
  // Deleting a name that is absent changes nothing.
  text::Assign(s, "Absent", "");
  EXPECT_EQ(s.size(), 3u);
}

TEST(Settings, NamesDifferingInATrailByteAreTwoNames) {
  // イ (83 43) and ツ (83 63) differ only in a trail byte that reads as "C" and "c".
  StringList s = {"Pop\x83\x43=N,a.exe"};
  text::Assign(s, "Pop\x83\x63", "M,b.exe");
  EXPECT_EQ(s, (StringList{"Pop\x83\x43=N,a.exe", "Pop\x83\x63=M,b.exe"}));
  EXPECT_EQ(text::Lookup(s, "Pop\x83\x43"), "N,a.exe");
}

TEST(Settings, PrefixTestHasCase) {
  EXPECT_TRUE(text::HasPrefix("Exttxt=x", "Ext"));
  EXPECT_FALSE(text::HasPrefix("exttxt=x", "Ext"));
}

TEST(Settings, LineEndsAndNul) {
  EXPECT_EQ(text::SplitLines("a\r\nb\nc\rd"), (StringList{"a", "b", "c", "d"}));
  // A trailing CRLF adds no empty last line, while an empty line in the middle is kept.
  EXPECT_EQ(text::SplitLines("a\r\n\r\nb\r\n"), (StringList{"a", "", "b"}));
  // The length 12 includes the NUL; everything after it is dropped.
  EXPECT_EQ(text::SplitLines(std::string("a=1\nb=2\0c=3\n", 12)), (StringList{"a=1", "b=2"}));
  EXPECT_EQ(text::JoinLinesCrLf({"a", "b"}), "a\r\nb\r\n");
}

}  // namespace
