// The program's transfer formats and the hand-over of memory archives to the
// clipboard and to drags.
#include "foundation/DynString.h"
#include "foundation/MemoryArchive.h"
#include "foundation/TransferFormat.h"

#include "kit/KitClipboard.h"
#include "kit/KitDrag.h"
#include "kit/KitInput.h"
#include "kit/KitTopWindow.h"
#include "kit/KitTransferData.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace modelyard {
namespace {

// Repeats the letters a to z, so index 25 holds 'z' and index 26 holds 'a' again.
std::string longText(std::size_t n)
{
    std::string text;
    for (std::size_t i = 0; i < n; ++i)
        text.push_back(static_cast<char>('a' + i % 26));
    return text;
}

class TransferFormatTest : public testing::Test {
protected:
    void SetUp() override
    {
        registerTransferFormats();
        // The clipboard outlives a single test, so it is emptied on both sides of each one.
        KitClipboard::clear();
    }
    void TearDown() override { KitClipboard::clear(); }
};

TEST_F(TransferFormatTest, SevenNamedFormatsRegisteredOnce)
{
    // A set drops duplicates, so seven entries after the loop prove that no two formats share an
    // id.
    std::set<std::uint32_t> ids;
    for (int n = 1; n <= TransferFormat::count; ++n) {
        std::uint32_t id = TransferFormat::id(n);
        EXPECT_NE(id, 0u) << n;
        ids.insert(id);
        EXPECT_FALSE(KitTransferFormats::name(id).isEmpty()) << n;
        // Formats 1 to 3 are open to other programs, while 4 to 7 are for this program alone.
        EXPECT_EQ(KitTransferFormats::isProgramOnly(id), n >= 4) << n;
    }
    EXPECT_EQ(ids.size(), 7u);
    EXPECT_EQ(TransferFormat::nameId(1), 1402);
    EXPECT_EQ(TransferFormat::nameId(7), 11075);
    // Numbers just outside 1 to 7 give 0, the value for no format.
    EXPECT_EQ(TransferFormat::id(0), 0u);
    EXPECT_EQ(TransferFormat::id(8), 0u);

    // A fresh name marks the current end of the id sequence. Had the repeated
    // registerTransferFormats() added even one format, the next new name would get at least later
    // + 2 instead of later + 1.
    std::uint32_t later = KitTransferFormats::registerFormat(KitString("Registered after the program's formats"));
    registerTransferFormats();
    EXPECT_EQ(TransferFormat::id(1), *ids.begin());
    EXPECT_EQ(KitTransferFormats::registerFormat(KitString("One more after the second call")), later + 1)
        << "the second call registered nothing";
}

TEST_F(TransferFormatTest, ArchiveOnTheClipboardIsReadBackByteForByte)
{
    MemoryArchive sent;
    sent.beginWrite();
    sent.writeInt(7);
    // 140000 characters are more than a 16-bit length can count (65535), so a length cut to 16
    // bits would show.
    sent.writeChars(longText(140000).c_str());
    sent.writeByte(0xFF);
    ASSERT_TRUE(sent.copyToClipboard(TransferFormat::id(1)));
    std::string onClipboard = KitClipboard::data(TransferFormat::id(1));
    // The string is built with an explicit size because the archive's bytes may contain zeros,
    // where a plain C string would stop.
    std::unique_ptr<char[]> bytes = sent.transferBytes();
    EXPECT_EQ(onClipboard, std::string(bytes.get(), sent.usedSize()));

    MemoryArchive received;
    ASSERT_TRUE(received.pasteFromClipboard(TransferFormat::id(1)));
    EXPECT_TRUE(received.isGood());
    EXPECT_EQ(received.usedSize(), sent.usedSize());
    // Values come back in the order they were written, int, string, then byte; after the last one
    // nothing may be left over.
    EXPECT_EQ(received.readIntValue(), 7);
    DynString text;
    received.readString(text);
    EXPECT_EQ(text.length(), 140000u);
    EXPECT_EQ(received.readByteValue(), 0xFF);
    EXPECT_FALSE(received.notAtEnd());
}

TEST_F(TransferFormatTest, PasteWithoutTheFormatOrWithALyingHeader)
{
    MemoryArchive archive;
    archive.beginWrite();
    archive.writeInt(1);
    // A failed paste also empties the archive, so the int written above is gone.
    EXPECT_FALSE(archive.pasteFromClipboard(TransferFormat::id(2)));
    EXPECT_FALSE(archive.hasData());

    // Bytes from another program that claim more than they hold.
    const char lying[] = {100, 0, 0, 0, 1, 2};
    // Read as a little-endian number, the first four bytes say 100, but the whole block has only
    // six bytes.
    ASSERT_TRUE(KitClipboard::putData(TransferFormat::id(2), lying, sizeof lying));
    // The paste itself succeeds because the format is there; the wrong size shows up only in
    // isGood().
    ASSERT_TRUE(archive.pasteFromClipboard(TransferFormat::id(2)));
    EXPECT_FALSE(archive.isGood());
}

// A window that reads the dropped archive, as a view does.
struct ArchiveTarget : KitTopWindow {
    ArchiveTarget() : KitTopWindow(nullptr, std::uint32_t(0)) { setDropTarget(); }
    bool onQueryDrop(KitDropEvent&) override { return true; }
    bool onDrop(KitDropEvent&) override
    {
        // The archive has to be read inside the drop, since getDropData() fails outside one, as
        // the end of the drag test checks.
        loaded = archive.getDropData(TransferFormat::id(5));
        return loaded;
    }
    MemoryArchive archive;
    bool loaded = false;
};

TEST_F(TransferFormatTest, ArchiveInADragArrivesAtTheDropTarget)
{
    KitTopWindow sourceWindow(nullptr, std::uint32_t(0));
    ArchiveTarget target;
    MemoryArchive sent;
    sent.beginWrite();
    sent.writeKitString(KitString("Customer"));
    KitDrag::clearData();
    ASSERT_TRUE(sent.setDragData(TransferFormat::id(5)));
    // Stands in for the modal loop that start() would run: it gets the drag as its modal and drops
    // it on the target at once. It must exist before start() is called.
    KitScopedModalRunner runner(
        [&](KitModal& modal) { return static_cast<KitDrag&>(modal).dropOn(target, Point16(1, 1), KitDropAction::move); });
    EXPECT_EQ(KitDrag::start(sourceWindow, KitPointer(), KitPointer(), KitDrag::everyAction), KitDrag::moved);
    ASSERT_TRUE(target.loaded);
    EXPECT_TRUE(target.archive.isGood());
    EXPECT_EQ(target.archive.readKitString(), KitString("Customer"));

    MemoryArchive outsideADrop;
    EXPECT_FALSE(outsideADrop.getDropData(TransferFormat::id(5)));
}

}  // namespace
}  // namespace modelyard
