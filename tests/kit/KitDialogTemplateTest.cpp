// Reading window and dialog templates, and the templates compiled in.
#include "kit/KitDialogTemplate.h"

#include "support/KitPrinters.h"

#include <QtCore/QDirIterator>

#include <gtest/gtest.h>

namespace modelyard {
namespace {

TEST(KitDialogTemplateTest, ReadsCaptionSizeStyleHelpAndControls)
{
    // The text mixes what a reader must accept: a comment, an empty line, a line ending in CR LF,
    // escaped quotes and a UTF-8 letter. A control line gives kind, id, x, y, width, height and
    // text, with an optional style at the end.
    KitDialogTemplate t = KitDialogTemplate::read("# a comment\n"
                                                  "caption \"Caf\xC3\xA9 \\\"A\\\"\"\n"
                                                  "size 300 200\r\n"
                                                  "style 0x1F0\n"
                                                  "help 55\n"
                                                  "\n"
                                                  "radiobutton 1 5 6 70 20 \"On\"\n"
                                                  "radiobutton 2 5 26 70 20 \"Off\"\n"
                                                  "label 1 80 6 60 20 \"~Name\" 256\n"
                                                  "radiobutton 3 5 46 70 20 \"Other\"\n");
    // The two UTF-8 bytes C3 A9 become the single Windows-1252 byte E9.
    EXPECT_EQ(t.caption(), KitString("Caf\xE9 \"A\""));
    EXPECT_EQ(t.size(), Size16(300, 200));
    EXPECT_EQ(t.style(), 0x1F0u);
    EXPECT_EQ(t.helpId(), 55);
    ASSERT_EQ(t.controls().size(), 4u);
    // Ids are unique only within a kind: a label and a radio button both have id 1 here, so a
    // lookup needs both parts.
    const KitControlTemplate* label = t.find(KitControlKind::label, 1);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->position, Point16(80, 6));
    EXPECT_EQ(label->size, Size16(60, 20));
    EXPECT_EQ(label->text, KitString("~Name"));
    EXPECT_EQ(label->style, 256u);
    EXPECT_NE(t.find(KitControlKind::radioButton, 1), label);
    // Radio buttons on successive lines share a group. The label between the second and the third
    // ends it, so the third starts another. Controls of other kinds have group 0.
    EXPECT_EQ(t.find(KitControlKind::radioButton, 1)->group, t.find(KitControlKind::radioButton, 2)->group);
    EXPECT_NE(t.find(KitControlKind::radioButton, 3)->group, t.find(KitControlKind::radioButton, 1)->group);
    EXPECT_EQ(label->group, 0);
    EXPECT_EQ(t.find(KitControlKind::checkBox, 1), nullptr);
}

// Scaled by edges: controls that touch keep touching, whatever the rounding.
TEST(KitDialogTemplateTest, ScalingMovesEdgesSoThatNeighboursKeepTouching)
{
    const std::string text = "size 301 200\n"
                             "label 1 5 6 70 21 \"A\"\n"
                             "label 2 75 6 70 21 \"B\"\n"
                             "label 3 5 27 140 20 \"C\"\n";
    KitDialogTemplate same = KitDialogTemplate::read(text);
    // Both ratios equal one, so sizes and positions must come out unchanged.
    same.scale(KitRatio(448, 448), KitRatio(1, 1));
    EXPECT_EQ(same.size(), Size16(301, 200));
    EXPECT_EQ(same.find(KitControlKind::label, 2)->position, Point16(75, 6));

    KitDialogTemplate t = KitDialogTemplate::read(text);
    t.scale(KitRatio(4, 3), KitRatio(3, 2));
    // Results are rounded to the nearest whole: 301 * 4/3 is 401.33 and gives 401, and the left
    // edge 5 * 4/3 is 6.67 and gives 7 below.
    EXPECT_EQ(t.size(), Size16(401, 300));
    const KitControlTemplate* a = t.find(KitControlKind::label, 1);
    const KitControlTemplate* b = t.find(KitControlKind::label, 2);
    const KitControlTemplate* c = t.find(KitControlKind::label, 3);
    EXPECT_EQ(a->position, Point16(7, 9));
    EXPECT_EQ(a->position.getX() + a->size.getWidth(), b->position.getX());
    EXPECT_EQ(a->position.getY() + a->size.getHeight(), c->position.getY());
    // Both controls end at 145, which scales to 193 for each. Scaling the width of `c` by itself
    // would give 187 and, from 7 on, an end at 194.
    EXPECT_EQ(b->position.getX() + b->size.getWidth(), c->position.getX() + c->size.getWidth());

    // A ratio without a denominator leaves the template as it is.
    KitDialogTemplate kept = KitDialogTemplate::read(text);
    kept.scale(KitRatio(2, 0), KitRatio(1, 1));
    EXPECT_EQ(kept.size(), Size16(301, 200));
}

TEST(KitDialogTemplateTest, BadLinesAreLeftOutAndNamed)
{
    std::vector<std::string> problems;
    KitDialogTemplate t = KitDialogTemplate::read("caption Find\n"
                                                  "size -1 20\n"
                                                  "slider 1 0 0 1 1 \"\"\n"
                                                  "checkbox 1 0 0 10 10 \"open\n"
                                                  "checkbox 1 0 0 10 10\n"
                                                  "checkbox 1 0 0 10 10 \"ok\"\n"
                                                  "checkbox 1 0 0 10 10 \"again\"\n"
                                                  "label 2 0 0 10 10 \"\\q\"\n"
                                                  "label 3 0 0 10 10 \"\xE2\x82\xAC \xE4\xB8\x80\"\n",
                                                  &problems);
    ASSERT_EQ(problems.size(), 8u);
    EXPECT_EQ(problems[0].rfind("line 1:", 0), 0u);
    EXPECT_NE(problems[2].find("unknown word 'slider'"), std::string::npos);
    EXPECT_NE(problems[5].find("given twice"), std::string::npos);
    // The euro sign exists in Windows-1252 but the character after it does not, and one such
    // character is enough to drop the line.
    EXPECT_NE(problems[7].find("Windows-1252"), std::string::npos);
    EXPECT_EQ(t.controls().size(), 1u);
    // Of two controls with the same kind and id the first one stays.
    EXPECT_EQ(t.find(KitControlKind::checkBox, 1)->text, KitString("ok"));
}

TEST(KitDialogTemplateTest, KindNamesGoBothWays)
{
    // Counts through the enumerators from 0 up to weightedPanel. A kind added behind that one is
    // not covered until this bound is moved.
    for (int k = 0; k <= static_cast<int>(KitControlKind::weightedPanel); ++k) {
        auto kind = static_cast<KitControlKind>(k);
        EXPECT_EQ(kitControlKindNamed(kitControlKindName(kind)), kind) << k;
    }
    EXPECT_FALSE(kitControlKindNamed("nothing").has_value());
}

TEST(KitDialogTemplateTest, EveryCompiledInTemplateReadsWithoutProblems)
{
    int count = 0;
    // Reads from the Qt resources built into the program, so the test needs no files on disk.
    QDirIterator files(QStringLiteral(":/dialogs"));
    while (files.hasNext()) {
        QFile file(files.next());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        QByteArray bytes = file.readAll();
        std::vector<std::string> problems;
        KitDialogTemplate t =
            KitDialogTemplate::read(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())), &problems);
        // The message is evaluated only when the check fails, that is when there is a problem, so
        // front() is not called on an empty list.
        EXPECT_TRUE(problems.empty()) << file.fileName().toStdString() << ": " << problems.front();
        EXPECT_FALSE(t.caption().isEmpty()) << file.fileName().toStdString();
        ++count;
    }
    // Without this the test would pass having checked nothing if the resource folder were empty.
    EXPECT_GE(count, 1);
}

}  // namespace
}  // namespace modelyard
