#include "files/paths.h"

#include <gtest/gtest.h>

namespace varnek {
namespace {

TEST(CompletePath, FolderAndExtensionRules) {
  struct Case {
    const char* name;
    const char* ext;
    const char* folder;
    const char* expected;
  } cases[] = {
      {"part", "nc", "/data/nc/", "/data/nc/part.nc"},
      {"part", ".nc", "/data/nc", "/data/nc/part.nc"},    // extension with its own "."; folder gets a "/"
      {"part.tap", "nc", "/data/nc/", "/data/nc/part.tap"},  // has an extension already
      {"sub/part", "nc", "/data/nc/", "sub/part.nc"},       // has a folder
      {"/a//b//part", "nc", "/x/", "/a/b/part.nc"},         // doubled separators reduced
      {"\\\\srv\\share\\o1000", "nc", "/x/", "//srv/share/o1000.nc"},  // leading pair kept
      {"~/progs/p1", "nc", "/x/", "~/progs/p1.nc"},
      {"dir.v2/part", "nc", "/x/", "dir.v2/part.nc"},       // a "." in the folder does not count
      {"part", "", "/data/", "/data/part"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(CompletePath(c.name, c.ext, c.folder), c.expected);
  }
}

TEST(RevisionName, NumbersBeforeTheExtension) {
  struct Case {
    const char* path;
    const char* expected;
  } cases[] = {
      {"/p/part", "/p/part.0"},
      {"/p/part.nc", "/p/part.0.nc"},
      {"/p/part.0.nc", "/p/part.1.nc"},
      {"/p/part.9.nc", "/p/part.10.nc"},
      {"/p/part.41.nc", "/p/part.42.nc"},
      {"/p.q/part.nc", "/p.q/part.0.nc"},     // the folder's "." is not the file's
      {"/p/my.part.nc", "/p/my.part.0.nc"},   // a middle part that is no number gets a number
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(RevisionName(c.path), c.expected);
  }
  // Three saves of part.nc give part.0.nc, part.1.nc, part.2.nc.
  std::string name = "part.nc";
  std::vector<std::string> seen;
  for (int i = 0; i < 3; ++i) seen.push_back(name = RevisionName(name));
  EXPECT_EQ(seen, (std::vector<std::string>{"part.0.nc", "part.1.nc", "part.2.nc"}));
}

TEST(Paths, PartsOfAPath) {
  EXPECT_EQ(BackupName("/p/part.nc"), "/p/part.bak");
  EXPECT_EQ(BackupName("/p/part"), "/p/part.bak");
  EXPECT_EQ(BackupName("/p.d/part"), "/p.d/part.bak");
  EXPECT_EQ(FileNamePart("/a/b/c.nc"), "c.nc");
  EXPECT_EQ(FolderPart("/a/b/c.nc"), "/a/b/");
  EXPECT_EQ(FolderPart("c.nc"), "");
  EXPECT_EQ(FileStem("/a/b/c.x.nc"), "c.x");
  EXPECT_EQ(FileExtension("/a.b/c"), "");
  EXPECT_EQ(ExpandHome("~/x", "/home/u"), "/home/u/x");
  EXPECT_EQ(ExpandHome("~", "/home/u"), "/home/u");
  EXPECT_EQ(ExpandHome("a~/x", "/home/u"), "a~/x");
  for (const char* drawing : {"a.dxf", "B.CDL", "c.Igs"}) EXPECT_TRUE(IsDrawingFile(drawing)) << drawing;
  for (const char* program : {"a.nc", "dxf", "a.dxf.nc", "x.iges"}) EXPECT_FALSE(IsDrawingFile(program)) << program;
}

}  // namespace
}  // namespace varnek
