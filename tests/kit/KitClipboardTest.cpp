// The clipboard: plain text, formats registered by name read back byte for
// byte, several formats in one offer, and program-only formats that another
// process cannot offer.
#include "kit/KitClipboard.h"

#include "support/KitPrinters.h"

#include <QtCore/QMimeData>
#include <QtCore/QUrl>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>

#include <gtest/gtest.h>

#include <string>

namespace modelyard {
namespace {

// Holds each byte value once, then three more zeros and "end", 262 bytes in all. Zeros at the
// start and near the end catch code that treats the data as a C string.
std::string everyByte()
{
    std::string bytes;
    for (int i = 0; i < 256; ++i)
        bytes.push_back(static_cast<char>(i));
    return bytes + std::string(3, '\0') + "end";
}

class KitClipboardTest : public testing::Test {
protected:
    // The system clipboard is shared between tests, so it is emptied before and after each one.
    void SetUp() override { KitClipboard::clear(); }
    void TearDown() override { KitClipboard::clear(); }

    // These run anew for each test, but a known name gives back its old id, so repeating them adds
    // no formats. The true on the second marks it as program-only.
    std::uint32_t shared = KitTransferFormats::registerFormat(KitString("Clipboard test items"));
    std::uint32_t inside = KitTransferFormats::registerFormat(KitString("Clipboard test rows"), true);
};

TEST_F(KitClipboardTest, NamedFormatIsReadBackByteForByte)
{
    std::string bytes = everyByte();
    ASSERT_TRUE(KitClipboard::putData(shared, bytes.data(), static_cast<std::uint32_t>(bytes.size())));
    EXPECT_TRUE(KitClipboard::holdsFormat(shared));
    // Data in a named format does not count as text; text has to be offered by itself.
    EXPECT_FALSE(KitClipboard::holdsText());
    EXPECT_EQ(KitClipboard::dataSize(shared), bytes.size());
    EXPECT_EQ(KitClipboard::data(shared), bytes);
}

TEST_F(KitClipboardTest, FormatsAreRegisteredOnceByName)
{
    // Ids of named formats start at namedBase, which keeps them apart from the built-in ones.
    EXPECT_GE(shared, KitTransferFormat::namedBase);
    EXPECT_EQ(KitTransferFormats::registerFormat(KitString("Clipboard test items")), shared);
    EXPECT_EQ(KitTransferFormats::find(KitString("Clipboard test rows")), inside);
    EXPECT_EQ(KitTransferFormats::name(inside), KitString("Clipboard test rows"));
    EXPECT_TRUE(KitTransferFormats::isProgramOnly(inside));
    EXPECT_FALSE(KitTransferFormats::isProgramOnly(shared));
    // An empty name cannot be registered and gives 0, the same value find() returns for an unknown
    // name.
    EXPECT_EQ(KitTransferFormats::registerFormat(KitString()), 0u);
    EXPECT_EQ(KitTransferFormats::find(KitString("never registered")), 0u);
}

TEST_F(KitClipboardTest, TextBesideTheProgramsFormatsInOneOffer)
{
    std::string bytes = "\x04\x00\x00\x00" "abcd";
    KitClipboard::putData(shared, bytes.data(), 8);
    // Putting text adds to the current offer instead of replacing it, so both formats are present
    // afterwards.
    KitClipboard::putText(KitString("Customer \x80 5"));
    EXPECT_TRUE(KitClipboard::holdsFormat(shared));
    EXPECT_TRUE(KitClipboard::holdsText());
    EXPECT_EQ(KitClipboard::text(), KitString("Customer \x80 5"));
    // The size counts bytes without a terminator: 8 for "Customer", two spaces, \x80 and the digit
    // make 12. On the Qt side, \x80 becomes the euro sign.
    EXPECT_EQ(KitClipboard::textSize(), 12u);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QString::fromUtf8("Customer \u20AC 5"));

    // Clearing drops the whole offer, after which reading gives empty data and size 0 instead of
    // an error.
    KitClipboard::clear();
    EXPECT_FALSE(KitClipboard::holdsFormat(shared));
    EXPECT_FALSE(KitClipboard::holdsText());
    EXPECT_EQ(KitClipboard::data(shared), std::string());
    EXPECT_EQ(KitClipboard::dataSize(shared), 0u);
}

TEST_F(KitClipboardTest, UnknownFormatIsRefused)
{
    // An id that was never registered and a null pointer with a nonzero size are both refused, and
    // neither attempt leaves anything in the offer.
    EXPECT_FALSE(KitClipboard::putData(0xBEEF, "x", 1));
    EXPECT_FALSE(KitClipboard::putData(shared, nullptr, 4));
    EXPECT_TRUE(KitClipboard::content().isEmpty());
}

TEST_F(KitClipboardTest, ProgramOnlyFormatIsNotReadFromAnotherProcess)
{
    KitClipboard::putData(inside, "rows", 4);
    EXPECT_TRUE(KitClipboard::holdsFormat(inside)) << "this process's own offer";

    // What another program offers under the same names, without our token.
    const QMimeData* ours = QGuiApplication::clipboard()->mimeData();
    // Copies each entry of our offer except the one ending in "-sender", which marks data as
    // coming from this process. The clipboard takes ownership of the new object, so it is not
    // deleted here.
    auto* foreign = new QMimeData;
    for (const QString& type : ours->formats())
        if (!type.endsWith(QLatin1String("-sender")))
            foreign->setData(type, ours->data(type));
    // The format's name is part of the MIME type, with its spaces written as %20.
    QString sharedType = QStringLiteral("application/x-modelyard-format.Clipboard%20test%20items");
    foreign->setData(sharedType, QByteArray("items"));
    // This replaces our offer, so the old data had to be copied before this call.
    QGuiApplication::clipboard()->setMimeData(foreign);
    // Without the sender entry the program-only format counts as absent, while the shared format
    // is still read from the foreign offer.
    EXPECT_FALSE(KitClipboard::holdsFormat(inside));
    EXPECT_EQ(KitClipboard::data(shared), "items");
}

TEST_F(KitClipboardTest, FileListTravelsAsFileNames)
{
    KitTransferData data;
    // The first path contains a space, so the list would break into three if names were split at
    // spaces.
    data.putFileList({KitFileEntry(KitString("/tmp/a b.mdl")), KitFileEntry(KitString("/tmp/c.001"))});
    std::vector<KitFileEntry> files = data.fileList();
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(files[1].text(), KitString("/tmp/c.001"));

    auto* mime = new QMimeData;
    // Another program offers files as URLs, in which the space is encoded; the file list must give
    // the plain path back.
    mime->setUrls({QUrl::fromLocalFile(QStringLiteral("/tmp/model one.mdl"))});
    QGuiApplication::clipboard()->setMimeData(mime);
    ASSERT_TRUE(KitClipboard::holdsFormat(KitTransferFormat::fileList));
    std::vector<KitFileEntry> dropped = KitClipboard::content().fileList();
    ASSERT_EQ(dropped.size(), 1u);
    EXPECT_EQ(dropped[0].text(), KitString("/tmp/model one.mdl"));
}

}  // namespace
}  // namespace modelyard
