// Where a dropped disc folder's report goes: a new folder beside it, never
// inside it and never one that is there already, or under the fallback.
#include "authoring/ReportFolder.h"

#include <gtest/gtest.h>

#include "DiscFolder.h"

namespace {

namespace fs = std::filesystem;
using authoring::MakeReportFolder;
using authoring::ReportFolderName;

TEST(ReportFolderName, TheDiscsNameNumberedFromTheSecond) {
  const struct {
    const char* disc;
    int number;
    const char* name;
  } cases[] = {
      {"/work/Summer Disc", 1, "Summer Disc - trelvan-disc report"},
      {"/work/Summer Disc/", 1, "Summer Disc - trelvan-disc report"},
      {"/work/Summer Disc", 2, "Summer Disc - trelvan-disc report (2)"},
      {"/work/\xCE\x9F\xCE\xB4\xCF\x8D\xCF\x83\xCF\x83\xCE\xB5\xCE\xB9\xCE\xB1", 12,
       "\xCE\x9F\xCE\xB4\xCF\x8D\xCF\x83\xCF\x83\xCE\xB5\xCE\xB9\xCE\xB1 - trelvan-disc report (12)"},
      {"/", 1, "Disc root - trelvan-disc report"},
  };
  for (const auto& c : cases) EXPECT_EQ(ReportFolderName(c.disc, c.number), c.name) << c.disc;
}

TEST(MakeReportFolder, BesideTheDiscANewOneEachTime) {
  DiscFolder work;
  work.Add("Summer Disc/autorun.inf", "[autorun]\r\n");
  work.AddFolder("Summer Disc - trelvan-disc report (2)");
  work.Add("Summer Disc - trelvan-disc report (2)/report.html", "an earlier report");
  const fs::path disc = work.Host("Summer Disc");
  const fs::path documents = work.Host("Documents");
  const authoring::ReportFolder first = MakeReportFolder(disc, documents);
  EXPECT_TRUE(first.besideDisc);
  EXPECT_EQ(first.folder, work.Host("Summer Disc - trelvan-disc report"));
  EXPECT_TRUE(fs::is_directory(first.folder));
  // (2) is taken: the next is (3), and the earlier report stays.
  const authoring::ReportFolder third = MakeReportFolder(disc.string() + "/", documents);
  EXPECT_EQ(third.folder, work.Host("Summer Disc - trelvan-disc report (3)"));
  EXPECT_TRUE(fs::exists(work.Host("Summer Disc - trelvan-disc report (2)/report.html")));
  // The disc itself holds nothing new.
  EXPECT_EQ(std::distance(fs::directory_iterator(disc), fs::directory_iterator()), 1);
  EXPECT_FALSE(fs::exists(documents));
}

TEST(MakeReportFolder, WhereNothingCanBeWrittenUnderTheFallback) {
  DiscFolder work;
  work.AddFolder("Documents");
  const fs::path documents = work.Host("Documents");
  // /sys takes no new folder, not even from root (which any mode lets write).
  const authoring::ReportFolder ro = MakeReportFolder("/sys/kernel", documents);
  EXPECT_FALSE(ro.besideDisc);
  EXPECT_FALSE(ro.whyNotBeside.empty());
  EXPECT_EQ(ro.folder, documents / "kernel - trelvan-disc report");
  EXPECT_TRUE(fs::is_directory(ro.folder));
  // A drive's root has nothing beside it.
  const authoring::ReportFolder root = MakeReportFolder("/", documents);
  EXPECT_FALSE(root.besideDisc);
  EXPECT_EQ(root.folder, documents / "Disc root - trelvan-disc report");
  // Neither: no folder.
  EXPECT_TRUE(MakeReportFolder("/sys/kernel", "/sys/power").folder.empty());
}

}  // namespace
