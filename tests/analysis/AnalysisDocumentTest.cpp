// The analysis layer's run bookkeeping.

#include "analysis/AnalysisDocument.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace modelyard {
namespace {

TEST(AnalysisFileListTest, NewEntriesGoToTheHeadAndAreFoundByTheirWholePath)
{
    AnalysisFileList list;
    EXPECT_FALSE(list.contains("/a/b.h"));
    list.addAtHead("/a/b.h");
    list.addAtHead("/a/c.h");
    std::vector<std::string> order;
    for (const DynString& entry : list.entries())
        order.emplace_back(entry.chars());
    EXPECT_EQ(order, (std::vector<std::string>{"/a/c.h", "/a/b.h"}));
    EXPECT_TRUE(list.contains("/a/b.h"));
    EXPECT_FALSE(list.contains("/a/b"));
    EXPECT_FALSE(list.contains("b.h"));
    EXPECT_FALSE(list.contains(nullptr));
    list.clear();
    EXPECT_TRUE(list.isEmpty());
}

}  // namespace
}  // namespace modelyard
