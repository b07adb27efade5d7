// The application's shared resources: images, tool palette, view fonts, profile
// helpers and the proxy server settings.
#include "app/Application.h"
#include "ui/ProfileHelpers.h"
#include "foundation/StringCatalog.h"
#include "kit/KitBitmap.h"
#include "kit/KitFileEntry.h"
#include "kit/KitImageDevice.h"
#include "kit/KitProfile.h"
#include "support/Screenshots.h"
#include "support/TestFolder.h"
#include "ui/DrawingResources.h"

#include <gtest/gtest.h>

#include <set>

namespace modelyard {
namespace {

TEST(SharedResources, ImagesByIdFallBackToTheImageOf8211)
{
    const DrawingResources& resources = drawingResources();
    const KitBitmap& fallback = resources.imageById(8211);
    ASSERT_FALSE(fallback.isNull());
    struct Case {
        std::uint16_t id;
        bool own;
    };
    // The ids of the lists and browsers have their own image; the class graph's
    // icons and any other id give 8211's.
    const Case cases[] = {{8200, true}, {8210, true}, {8212, true}, {8213, true}, {9121, true}, {9129, true},
                          {8211, false}, {9999, false}, {8906, false}, {8917, false}, {0, false}};
    for (const Case& c : cases) {
        const KitBitmap& image = resources.imageById(c.id);
        EXPECT_FALSE(image.isNull()) << c.id;
        EXPECT_EQ(image.impl() != fallback.impl(), c.own) << c.id;
    }
    // Every listed image is a picture of its own.
    std::set<const KitBitmap::Impl*> seen;
    for (std::uint16_t id = 8200; id <= 8213; ++id)
        seen.insert(resources.imageById(id).impl());
    EXPECT_EQ(seen.size(), 14u);
    for (const KitBitmap* icon : {&resources.templateIcon, &resources.inheritedOptionIcon, &resources.notGeneratedIcon})
        EXPECT_FALSE(icon->isNull());
}

TEST(SharedResources, TheToolPaletteHasAnImageForEachOfItsCommands)
{
    const DrawingResources& resources = drawingResources();
    const std::vector<ToolItem>& palette = resources.toolPalette();
    ASSERT_EQ(palette.size(), 46u);
    EXPECT_EQ(palette.front().commandId, 8609);
    EXPECT_EQ(palette.back().commandId, 9111);
    for (const ToolItem& item : palette) {
        EXPECT_FALSE(item.image.isNull()) << item.commandId;
        EXPECT_EQ(item.image.size(), Size16(16, 16)) << item.commandId;
        EXPECT_EQ(item.byteA, 0);
        EXPECT_EQ(item.byteB, 0);
    }
    // The editor's new window shows the same picture as entry 10 but loads its own.
    ASSERT_NE(resources.toolImage(3903), nullptr);
    ASSERT_NE(resources.toolImage(682), nullptr);
    EXPECT_NE(resources.toolImage(3903)->impl(), resources.toolImage(682)->impl());
    EXPECT_EQ(resources.findToolItem(3903), &palette[33]);
    EXPECT_EQ(resources.toolImage(1), nullptr);
    EXPECT_EQ(resources.findToolItem(361), nullptr);
}

TEST(SharedResources, DrawingsStaySharpAtAnySize)
{
    // Drawn afresh at each size: no size is a blown-up copy of a smaller one.
    for (std::int16_t edge : {16, 24, 48}) {
        KitBitmap open(ResId(909), Size16(edge, edge));
        EXPECT_EQ(open.size(), Size16(edge, edge));
        std::vector<ToolItem> palette = DrawingResources::toolPaletteAt(edge);
        ASSERT_EQ(palette.size(), 46u);
        EXPECT_EQ(palette[5].image.size(), Size16(edge, edge));
    }
    // A name the icon theme does not know gives our own drawing.
    KitBitmap themed = KitBitmap::themed("modelyard-no-such-icon", ResId(910), Size16(32, 32));
    EXPECT_EQ(themed.size(), Size16(32, 32));
    // Nothing under the id: a null image.
    EXPECT_TRUE(KitBitmap(ResId(1), Size16(16, 16)).isNull());
    KitBitmap splash{ResId(DrawingResources::splashImageId)};
    EXPECT_EQ(splash.size(), Size16(360, 200));
}

// The palette at two sizes, for a reviewer's eye.
TEST(SharedResources, ScreenshotOfThePalette)
{
    const std::int16_t edges[] = {16, 32};
    KitImageDevice device(Size16(23 * 36, 2 * (16 + 4) + 2 * (32 + 4)));
    device.setBrush(KitBrush(KitColour(KitColour::white)));
    device.drawRect(Rect16(0, 0, 23 * 36, 112));
    std::int16_t y = 2;
    for (std::int16_t edge : edges) {
        std::vector<ToolItem> palette = DrawingResources::toolPaletteAt(edge);
        for (std::size_t i = 0; i < palette.size(); ++i) {
            if (i == 23)
                y = static_cast<std::int16_t>(y + edge + 4);
            device.drawBitmap(Point16(static_cast<std::int16_t>(2 + (i % 23) * 36), y), palette[i].image);
        }
        y = static_cast<std::int16_t>(y + edge + 4);
    }
    EXPECT_TRUE(writeScreenshot(device.bitmap(), "app-tool-palette"));
}

TEST(SharedResources, ViewFontsComeFromTheProfileOrTheStandardFont)
{
    Application& application = Application::instance();
    // Fonts that were made are forgotten when the application shuts down.
    application.shutDown();
    KitProfile* profile = application.programProfile();
    ASSERT_NE(profile, nullptr);
    profile->deleteSection(StringCatalog::kitText(11032));
    profile->selectSection(StringCatalog::kitText(11032));
    KitFont(KitString("DejaVu Serif"), Size16(7, 11)).writeProfileRecord(*profile, StringCatalog::kitText(11033));

    EXPECT_STREQ(application.graphViewFont().name().chars(), "DejaVu Serif");
    EXPECT_EQ(application.graphViewFont().size(), Size16(7, 11));
    KitFont second = application.entityViewSecondFont();
    EXPECT_STREQ(second.name().chars(), KitFont::defaultFace);
    EXPECT_EQ(second.size(), Size16(4, 8));
    EXPECT_EQ(second.colour(), drawingResources().fontColour);
    EXPECT_EQ(application.entityViewFont().size(), Size16(6, 8));
    // Made once: a change stays for the next request.
    second.setSize(Size16(5, 9));
    application.setEntityViewSecondFont(second);
    EXPECT_EQ(application.entityViewSecondFont().size(), Size16(5, 9));
    // Shut-down writes back the fonts that were made.
    application.shutDown();
    profile = application.programProfile();
    profile->selectSection(StringCatalog::kitText(11032));
    KitFont read;
    ASSERT_TRUE(read.readProfileRecord(*profile, StringCatalog::kitText(11035)));
    EXPECT_EQ(read.size(), Size16(5, 9));
    profile->deleteSection(StringCatalog::kitText(11032));
    application.releaseProfiles();
}

TEST(SharedResources, ProfileFlagsAndLists)
{
    TestFolder folder;
    KitProfile profile{KitFileEntry(KitString(folder.file("lists.ini").c_str()))};
    profile.selectSection(KitString("Flags"));
    EXPECT_TRUE(readProfileFlag(profile, KitString("missing"), true));
    EXPECT_FALSE(readProfileFlag(profile, KitString("missing"), false));
    writeProfileFlag(KitString("on"), profile, true);
    writeProfileFlag(KitString("off"), profile, false);
    profile.writeKey(KitString("seven"), KitString("7"));
    EXPECT_STREQ(profile.readKey(KitString("on")).chars(), "1");
    EXPECT_TRUE(readProfileFlag(profile, KitString("on"), false));
    EXPECT_FALSE(readProfileFlag(profile, KitString("off"), true));
    EXPECT_TRUE(readProfileFlag(profile, KitString("seven"), false));

    // A repeated value is read once, in the section's key order.
    profile.selectSection(KitString("Names"));
    profile.writeKey(KitString("0"), KitString("a"));
    profile.writeKey(KitString("1"), KitString("b"));
    profile.writeKey(KitString("2"), KitString("a"));
    EXPECT_EQ(readProfileStringList(profile, KitString("Names")), (std::vector<KitString>{KitString("a"), KitString("b")}));
    // Writing replaces the whole section.
    writeProfileStringList(profile, KitString("Names"), {KitString("x")});
    EXPECT_EQ(readProfileStringList(profile, KitString("Names")), std::vector<KitString>{KitString("x")});
    writeProfileStringList(profile, KitString("Names"), {});
    profile.selectSection(KitString("Names"));
    EXPECT_EQ(profile.keyCount(), 0);
}

TEST(SharedResources, ProxySettingsAreReadOnceAndWrittenWhenSet)
{
    Application& application = Application::instance();
    application.shutDown();
    KitProfile* profile = application.programProfile();
    profile->deleteSection(KitString("ProxyServer"));
    // No proxy unless the user names one.
    EXPECT_STREQ(application.serverName().chars(), "");
    EXPECT_EQ(application.serverPort(), 8080);
    application.setServerSettings(KitString("proxy.example"), 3128);
    application.shutDown();
    EXPECT_STREQ(application.serverName().chars(), "proxy.example");
    EXPECT_EQ(application.serverPort(), 3128);
    application.programProfile()->deleteSection(KitString("ProxyServer"));
    application.shutDown();
}

}  // namespace
}  // namespace modelyard
