// Device-independent bitmaps: small hand-made bitmaps of every depth, malformed ones, .BMP
// files written by Qt, and SetDIBitsToDevice placing what it decodes.
#include <QBuffer>
#include <QImageWriter>
#include <cstring>
#include <vector>

#include "gdi/dib_p.h"
#include "kernel/kernel.h"
#include "tests/platform/gdi/canvas.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Appends the low byte first, the order in which bitmap fields are stored. The tests build their
// bitmaps from such pieces: infoHeader writes the fixed fields, quad adds palette entries, and the
// rows are joined on with operator+. The result goes to decode, or to the drawing calls as a
// header pointer and a bits pointer into the same bytes.
void put16(Bytes& b, unsigned v) {
  b.push_back(v & 0xFF);
  b.push_back((v >> 8) & 0xFF);
}
void put32(Bytes& b, std::uint32_t v) {
  put16(b, v & 0xFFFF);
  put16(b, v >> 16);
}

// The defaults describe a plain 8-bit bitmap, so a test names just the fields it cares about.
// Designated initializers must follow the order of declaration.
struct Info {
  std::int32_t width = 0, height = 0;
  unsigned bitCount = 8;
  std::uint32_t compression = BI_RGB;
  std::uint32_t clrUsed = 0;
  std::uint32_t sizeImage = 0;
  unsigned planes = 1;
};

Bytes infoHeader(const Info& i) {
  Bytes b;
  // The header states its own size. The eleven fields written here add up to these 40 bytes, so a
  // palette appended next starts in the right place.
  put32(b, 40);
  put32(b, static_cast<std::uint32_t>(i.width));
  // The cast keeps the bit pattern of a negative height, which marks rows stored from the top
  // down.
  put32(b, static_cast<std::uint32_t>(i.height));
  put16(b, i.planes);
  put16(b, i.bitCount);
  put32(b, i.compression);
  put32(b, i.sizeImage);
  put32(b, 0);
  put32(b, 0);
  put32(b, i.clrUsed);
  put32(b, 0);
  return b;
}

// Palette entries are stored blue, green, red and a spare zero byte, so the alpha of c is dropped.
void quad(Bytes& b, QRgb c) {
  b.push_back(qBlue(c));
  b.push_back(qGreen(c));
  b.push_back(qRed(c));
  b.push_back(0);
}

Bytes operator+(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// The span ends with the vector, so the decoder knows exactly how many bytes it may read.
std::optional<gdi::DecodedDib> decode(const Bytes& b, gdi::DibOptions o = {}) {
  return gdi::decodePackedDib(std::span<const std::uint8_t>(b.data(), b.size()), o);
}

QRgb at(const gdi::DecodedDib& d, int x, int y) { return d.image.pixel(x, y); }

constexpr QRgb kRed = 0xFFFF0000, kGreen = 0xFF00FF00, kBlue = 0xFF0000FF, kOpaqueBlack = 0xFF000000,
               kOpaqueWhite = 0xFFFFFFFF;

TEST(Dib, OneBitRowsAreBottomUpAndPadded) {
  Bytes b = infoHeader({.width = 3, .height = 2, .bitCount = 1});
  quad(b, kOpaqueBlack);
  quad(b, kOpaqueWhite);
  b = b + Bytes{0b10100000, 0, 0, 0, 0b01000000, 0, 0, 0};  // bottom row, then top row
  auto d = decode(b);
  ASSERT_TRUE(d);
  EXPECT_EQ(d->image.size(), QSize(3, 2));
  // The highest bit is the leftmost pixel: 101 gives white, black, white. The three bits take up
  // four bytes, since rows are padded to 32 bits.
  EXPECT_EQ(at(*d, 0, 1), kOpaqueWhite);
  EXPECT_EQ(at(*d, 1, 1), kOpaqueBlack);
  EXPECT_EQ(at(*d, 2, 1), kOpaqueWhite);
  EXPECT_EQ(at(*d, 0, 0), kOpaqueBlack);
  EXPECT_EQ(at(*d, 1, 0), kOpaqueWhite);
  // 40 header bytes, two palette entries of 4 and two rows of 4 make 56, the whole buffer.
  EXPECT_EQ(d->bitsEnd, b.size());
}

TEST(Dib, FourAndEightBitIndexThePalette) {
  Bytes four = infoHeader({.width = 3, .height = 1, .bitCount = 4, .clrUsed = 3});
  quad(four, kRed);
  quad(four, kGreen);
  quad(four, kBlue);
  // The high half of a byte comes first: 0x21 gives index 2 and then 1, and the next byte starts
  // with index 0.
  four = four + Bytes{0x21, 0x00, 0, 0};
  auto d4 = decode(four);
  ASSERT_TRUE(d4);
  EXPECT_EQ(at(*d4, 0, 0), kBlue);
  EXPECT_EQ(at(*d4, 1, 0), kGreen);
  EXPECT_EQ(at(*d4, 2, 0), kRed);

  Bytes eight = infoHeader({.width = 2, .height = 1, .bitCount = 8, .clrUsed = 2});
  quad(eight, kRed);
  quad(eight, kBlue);
  eight = eight + Bytes{1, 7, 0, 0};  // index 7 lies beyond the table: black
  auto d8 = decode(eight);
  ASSERT_TRUE(d8);
  EXPECT_EQ(at(*d8, 0, 0), kBlue);
  EXPECT_EQ(at(*d8, 1, 0), kOpaqueBlack);
}

TEST(Dib, DirectColourDepths) {
  Bytes b16 = infoHeader({.width = 2, .height = 1, .bitCount = 16});
  put16(b16, 0x7C00);  // 5-5-5 red
  put16(b16, 0x001F);  // blue
  auto d16 = decode(b16);
  ASSERT_TRUE(d16);
  // Five bits at full value have to widen to 0xFF and not to 0xF8, or the pixel would miss pure
  // red.
  EXPECT_EQ(at(*d16, 0, 0), kRed);
  EXPECT_EQ(at(*d16, 1, 0), kBlue);

  Bytes masks = infoHeader({.width = 1, .height = 1, .bitCount = 16, .compression = BI_BITFIELDS});
  // The three masks stand between the header and the bits, where a palette would be, and are given
  // as red, green, blue.
  put32(masks, 0xF800);
  put32(masks, 0x07E0);
  put32(masks, 0x001F);
  put16(masks, 0x07E0);  // 5-6-5 green
  put16(masks, 0);
  auto d565 = decode(masks);
  ASSERT_TRUE(d565);
  EXPECT_EQ(at(*d565, 0, 0), kGreen);

  Bytes b24 = infoHeader({.width = 1, .height = 2, .bitCount = 24});
  // One pixel takes three bytes and one of padding. The row given first is the bottom one, so it
  // is found at y = 1.
  b24 = b24 + Bytes{0x30, 0x20, 0x10, 0, 0x03, 0x02, 0x01, 0};
  auto d24 = decode(b24);
  ASSERT_TRUE(d24);
  EXPECT_EQ(at(*d24, 0, 1), qRgb(0x10, 0x20, 0x30));
  EXPECT_EQ(at(*d24, 0, 0), qRgb(0x01, 0x02, 0x03));

  Bytes b32 = infoHeader({.width = 1, .height = 1, .bitCount = 32});
  b32 = b32 + Bytes{0x30, 0x20, 0x10, 0x80};
  EXPECT_EQ(at(*decode(b32), 0, 0), qRgba(0x10, 0x20, 0x30, 0xFF));  // bitmaps ignore the fourth byte
  EXPECT_EQ(at(*decode(b32, {.alpha = true}), 0, 0), qRgba(0x10, 0x20, 0x30, 0x80));
}

TEST(Dib, TopDownAndCoreHeaders) {
  Bytes top = infoHeader({.width = 1, .height = -2, .bitCount = 24});
  // The first row is red and belongs at the top here, the reverse of the bitmaps with a positive
  // height.
  top = top + Bytes{0, 0, 0xFF, 0, 0xFF, 0, 0, 0};
  auto d = decode(top);
  ASSERT_TRUE(d);
  EXPECT_TRUE(d->header.topDown);
  EXPECT_EQ(at(*d, 0, 0), kRed);
  EXPECT_EQ(at(*d, 0, 1), kBlue);

  Bytes core;
  // The 12-byte header has 16-bit fields for width, height, planes and bit count, and no colour
  // count.
  put32(core, 12);
  put16(core, 2);
  put16(core, 1);
  put16(core, 1);
  put16(core, 8);
  for (QRgb c : {kRed, kGreen})
    core = core + Bytes{std::uint8_t(qBlue(c)), std::uint8_t(qGreen(c)), std::uint8_t(qRed(c))};
  // Without a colour count an 8-bit bitmap has a full table. Two entries are written above, so 254
  // are left, and the bits start only after them.
  core.resize(core.size() + 254 * 3);  // the rest of the 256 three-byte entries
  core = core + Bytes{1, 0, 0, 0};
  auto c = decode(core);
  ASSERT_TRUE(c);
  EXPECT_TRUE(c->header.core);
  EXPECT_EQ(at(*c, 0, 0), kGreen);
  EXPECT_EQ(at(*c, 1, 0), kRed);
}

TEST(Dib, IconRowsDecodeTheColourPartAndSayWhereTheMaskStarts) {
  // An icon image header counts colour and mask rows together.
  Bytes b = infoHeader({.width = 1, .height = 4, .bitCount = 24});
  b = b + Bytes{1, 1, 1, 0, 2, 2, 2, 0} + Bytes{0x80, 0, 0, 0, 0, 0, 0, 0};
  // The header says four rows and rows asks for two, so decoding ends after two rows of 4 bytes at
  // offset 48, where the mask begins.
  auto d = decode(b, {.rows = 2});
  ASSERT_TRUE(d);
  EXPECT_EQ(d->image.size(), QSize(1, 2));
  EXPECT_EQ(d->bitsEnd, 40u + 8u);
}

Bytes rle8Bitmap(const Bytes& bits) {
  // The length of run-length data cannot be worked out from width and height, so sizeImage carries
  // it.
  Bytes b = infoHeader({.width = 4,
                        .height = 3,
                        .bitCount = 8,
                        .compression = BI_RLE8,
                        .clrUsed = 3,
                        .sizeImage = static_cast<std::uint32_t>(bits.size())});
  quad(b, kRed);
  quad(b, kGreen);
  quad(b, kBlue);
  return b + bits;
}

TEST(Dib, RunLengthEightBit) {
  // Bottom row: 3 x green, 1 x blue; middle row: absolute run red, green, blue (padded); then a
  // delta past the top row's first pixel, one red, end of bitmap.
  Bytes bits{3, 1, 1, 2, 0, 0, 0, 3, 0, 1, 2, 0, 0, 0, 0, 2, 1, 0, 1, 0, 0, 1};
  auto d = decode(rle8Bitmap(bits));
  ASSERT_TRUE(d);
  EXPECT_EQ(at(*d, 0, 2), kGreen);
  EXPECT_EQ(at(*d, 2, 2), kGreen);
  EXPECT_EQ(at(*d, 3, 2), kBlue);
  EXPECT_EQ(at(*d, 0, 1), kRed);
  EXPECT_EQ(at(*d, 2, 1), kBlue);
  EXPECT_EQ(qAlpha(at(*d, 3, 1)), 0);  // never written: left transparent
  EXPECT_EQ(qAlpha(at(*d, 0, 0)), 0);  // skipped by the delta
  EXPECT_EQ(at(*d, 1, 0), kRed);
}

TEST(Dib, RunLengthFourBit) {
  // A 4-bit run alternates the two halves of its byte, so 4 and 0x12 give 1 2 1 2. The absolute
  // run of three indexes fills two bytes, with the last half unused.
  Bytes bits{4, 0x12, 0, 3, 0x21, 0x00, 0, 1};  // 1 2 1 2 | 2 1 0 ; end
  Bytes b = infoHeader({.width = 7,
                        .height = 1,
                        .bitCount = 4,
                        .compression = BI_RLE4,
                        .clrUsed = 3,
                        .sizeImage = static_cast<std::uint32_t>(bits.size())});
  quad(b, kRed);
  quad(b, kGreen);
  quad(b, kBlue);
  auto d = decode(b + bits);
  ASSERT_TRUE(d);
  QRgb expected[] = {kGreen, kBlue, kGreen, kBlue, kBlue, kGreen, kRed};
  for (int x = 0; x < 7; ++x) EXPECT_EQ(at(*d, x, 0), expected[x]) << x;
}

TEST(Dib, RunLengthStopsAtTheEndOfItsData) {
  // A run cut short, and a delta beyond the last row: decoding stops without reading further.
  for (const Bytes& bits : {Bytes{2, 1, 0, 4, 1, 2}, Bytes{0, 2, 0, 200, 5, 0}, Bytes{0, 2, 9}, Bytes{7}}) {
    Bytes b = rle8Bitmap(bits);
    auto d = decode(b);
    // Damaged run-length data still gives an image of what was decoded, unlike the malformed
    // headers below.
    ASSERT_TRUE(d);
    // The reported end must stay inside the buffer, since a caller may go on reading from there.
    EXPECT_LE(d->bitsEnd, b.size());
  }
}

struct Malformed {
  const char* name;
  Bytes data;
};

std::vector<Malformed> malformedCases() {
  // A valid bitmap as the starting point: two 3-byte pixels pad to 8 bytes a row, so two rows need
  // 16.
  Bytes good = infoHeader({.width = 2, .height = 2, .bitCount = 24}) + Bytes(16, 0);
  Bytes truncated(good.begin(), good.end() - 1);
  Bytes shortTable = infoHeader({.width = 2, .height = 2, .bitCount = 8});
  // A colour count of zero with 8 bits means 256 entries, so 255 fall one short.
  shortTable.resize(shortTable.size() + 255 * 4);  // one palette entry short, no bits
  auto with = [](Info i, std::size_t bits) { return infoHeader(i) + Bytes(bits, 0); };
  Bytes badSize = good;
  badSize[0] = 20;
  // The byte counts matter too. The case with 100000 colours supplies 400004 bytes, enough for the
  // table and one row, so it cannot be refused for lack of data. The most negative height has no
  // positive counterpart in 32 bits.
  return {
      {"empty", {}},
      {"header cut short", Bytes(good.begin(), good.begin() + 30)},
      {"bits one byte short", truncated},
      {"colour table short", shortTable},
      {"unknown header size", badSize},
      {"two planes", with({.width = 1, .height = 1, .bitCount = 24, .planes = 2}, 4)},
      {"zero width", with({.width = 0, .height = 1, .bitCount = 24}, 4)},
      {"zero height", with({.width = 1, .height = 0, .bitCount = 24}, 4)},
      {"negative width", with({.width = -4, .height = 1, .bitCount = 24}, 16)},
      {"huge size and few bytes", with({.width = 100000, .height = 100000, .bitCount = 24}, 64)},
      {"over the pixel limit", with({.width = 8192, .height = 4097, .bitCount = 1}, 8192 * 4097 / 8)},
      {"most negative height", with({.width = 1, .height = INT32_MIN, .bitCount = 24}, 4)},
      {"bit count 7", with({.width = 1, .height = 1, .bitCount = 7}, 4)},
      {"RLE8 with four bits", with({.width = 1, .height = 1, .bitCount = 4, .compression = BI_RLE8}, 100)},
      {"top-down RLE",
       with({.width = 1, .height = -1, .bitCount = 8, .compression = BI_RLE8, .clrUsed = 1}, 8)},
      {"unknown compression", with({.width = 1, .height = 1, .bitCount = 24, .compression = 9}, 4)},
      {"too many colours", with({.width = 1, .height = 1, .bitCount = 8, .clrUsed = 100000}, 400004)},
  };
}

TEST(Dib, MalformedBitmapsAreRefused) {
  for (const Malformed& m : malformedCases()) {
    SCOPED_TRACE(m.name);
    EXPECT_FALSE(decode(m.data));
  }
}

TEST(Dib, RowsBeyondTheHeightAreRefused) {
  // The data is valid for the two rows the header names, so the refusal comes from asking for a
  // third.
  Bytes b = infoHeader({.width = 1, .height = 2, .bitCount = 24}) + Bytes(8, 0);
  EXPECT_FALSE(decode(b, {.rows = 3}));
}

Bytes qtBmp(const QImage& image) {
  QByteArray data;
  QBuffer buffer(&data);
  buffer.open(QIODevice::WriteOnly);
  EXPECT_TRUE(QImageWriter(&buffer, "bmp").write(image));
  return Bytes(data.begin(), data.end());
}

TEST(BmpFile, DecodesWhatQtWrites) {
  QImage colour(7, 5, QImage::Format_RGB32);
  // The colour varies with both coordinates, so rows or columns that change places would show.
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 7; ++x) colour.setPixel(x, y, qRgb(x * 30, y * 50, (x * y * 13) & 0xFF));
  // The indexed copy makes Qt write a file with a palette, which takes the decoder another way
  // than direct colour.
  QImage indexed = colour.convertToFormat(QImage::Format_Indexed8);
  for (const QImage& image : {colour, indexed}) {
    Bytes file = qtBmp(image);
    auto d = gdi::decodeBmpFile(file);
    ASSERT_TRUE(d);
    // Both sides are brought to one format, so that the pixels are compared and not the storage.
    EXPECT_EQ(d->image.convertToFormat(QImage::Format_RGB32), image.convertToFormat(QImage::Format_RGB32));
  }
}

TEST(BmpFile, BadSignatureAndOffsetsAreRefused) {
  QImage image(3, 3, QImage::Format_RGB32);
  image.fill(Qt::red);
  Bytes file = qtBmp(image);
  std::uint32_t off = 0;
  // The file header holds the offset of the bits at byte 10.
  std::memcpy(&off, file.data() + 10, 4);
  auto withOffset = [&](std::uint32_t v) {
    Bytes f = file;
    std::memcpy(f.data() + 10, &v, 4);
    return f;
  };
  Bytes noSignature = file;
  noSignature[0] = 'X';
  EXPECT_FALSE(gdi::decodeBmpFile(noSignature));
  EXPECT_FALSE(gdi::decodeBmpFile(withOffset(20)));  // into the header
  EXPECT_FALSE(gdi::decodeBmpFile(withOffset(static_cast<std::uint32_t>(file.size()) + 1)));
  EXPECT_FALSE(gdi::decodeBmpFile(withOffset(0xFFFFFFFF)));
  EXPECT_FALSE(gdi::decodeBmpFile(withOffset(off + 4)));  // leaves too few bytes for the bits
  // The unchanged offset is accepted, which shows that the refusals above come from the altered
  // values.
  EXPECT_TRUE(gdi::decodeBmpFile(withOffset(off)));
  // Thirteen bytes end inside the offset field, which takes up bytes 10 to 13.
  EXPECT_FALSE(gdi::decodeBmpFile(Bytes(file.begin(), file.begin() + 13)));
}

// A 4-bit DIB whose every pixel shows its row: palette entry k is (k, k, k) and row r from the
// top has index r % 16.
Bytes rowStriped(int width, int height) {
  Bytes b = infoHeader({.width = width, .height = height, .bitCount = 4});
  // Steps of 16 spread the greys from 0 to 240, so neighbouring rows differ and none is white,
  // which ink() would overlook.
  for (int k = 0; k < 16; ++k) quad(b, qRgb(k * 16, k * 16, k * 16));
  // Rounds a row up to whole 32-bit units: 100 pixels are 400 bits, 13 units, 52 bytes.
  std::size_t stride = static_cast<std::size_t>((width * 4 + 31) / 32 * 4);
  for (int row = 0; row < height; ++row) {
    // Rows are stored from the bottom up, so the first one written is the last one seen.
    int top = height - 1 - row;
    // Multiplying by 0x11 puts the index in both halves of the byte: 5 becomes 0x55, two pixels
    // alike.
    std::uint8_t v = static_cast<std::uint8_t>((top % 16) * 0x11);
    Bytes line(stride, v);
    b = b + line;
  }
  return b;
}

// The mask drops the alpha, as Canvas::pixel does, so that the two can be compared.
QRgb rowColour(int row) { return qRgb((row % 16) * 16, (row % 16) * 16, (row % 16) * 16) & 0xFFFFFF; }

TEST(SetDIBitsToDevice, PaintsAtItsOwnSizeAboveTheBottomMargin) {
  // The installer's backdrop: a 100 by 80 bitmap 10 pixels in from the bottom-left corner.
  Bytes dib = rowStriped(100, 80);
  const auto* info = reinterpret_cast<const BITMAPINFO*>(dib.data());
  // The bits follow the 40-byte header and 16 palette entries of 4 bytes.
  const void* bits = dib.data() + 40 + 16 * 4;
  Canvas canvas(800, 600);
  SetStretchBltMode(canvas.dc(), COLORONCOLOR);
  EXPECT_EQ(
      SetDIBitsToDevice(canvas.dc(), 10, 600 - 10 - 80, 100, 80, 0, 0, 0, 80, bits, info, DIB_RGB_COLORS),
      80);
  EXPECT_EQ(canvas.ink(), QRect(10, 510, 100, 80));
  // Rows 15 and 16 straddle the point where the stripes start over, from the lightest grey back to
  // black.
  for (int row : {0, 1, 15, 16, 79}) EXPECT_EQ(canvas.pixel(50, 510 + row), rowColour(row)) << row;
}

TEST(SetDIBitsToDevice, BandsAndSourceRectangles) {
  Bytes dib = rowStriped(8, 40);
  const auto* info = reinterpret_cast<const BITMAPINFO*>(dib.data());
  std::size_t stride = 4;
  const std::uint8_t* bits = dib.data() + 40 + 16 * 4;
  Canvas canvas(100, 100);
  // Scan lines 10..19 counted from the bottom: rows 20..29 from the top. Only those bytes are given.
  const std::uint8_t* band = bits + 10 * stride;
  EXPECT_EQ(SetDIBitsToDevice(canvas.dc(), 0, 0, 8, 40, 0, 0, 10, 10, band, info, DIB_RGB_COLORS), 10);
  EXPECT_EQ(canvas.ink(), QRect(0, 20, 8, 10));
  EXPECT_EQ(canvas.pixel(0, 20), rowColour(20));
  EXPECT_EQ(canvas.pixel(0, 29), rowColour(29));

  // A 4 by 5 part whose lower-left corner is at column 2, scan line 3.
  Canvas part(100, 100);
  // The result counts the 40 scan lines handed over, not the five that are drawn.
  EXPECT_EQ(SetDIBitsToDevice(part.dc(), 50, 50, 4, 5, 2, 3, 0, 40, bits, info, DIB_RGB_COLORS), 40);
  EXPECT_EQ(part.ink(), QRect(50, 50, 4, 5));
  EXPECT_EQ(part.pixel(50, 54), rowColour(40 - 1 - 3));
}

TEST(SetDIBitsToDevice, RunLengthSkipsLeaveTheDestination) {
  Bytes dib = rle8Bitmap({0, 2, 1, 0, 1, 0, 0, 1});  // skip one pixel, one red, end
  const auto* info = reinterpret_cast<const BITMAPINFO*>(dib.data());
  Canvas canvas(10, 10);
  EXPECT_EQ(
      SetDIBitsToDevice(canvas.dc(), 0, 0, 4, 3, 0, 0, 0, 3, dib.data() + 40 + 12, info, DIB_RGB_COLORS), 3);
  // Decoding starts in the bottom row, y = 2. The skipped pixel was never written, so the white
  // below it has to show through.
  EXPECT_EQ(canvas.pixel(0, 2), kWhite);
  EXPECT_EQ(canvas.pixel(1, 2), 0xFF0000u);
  EXPECT_EQ(canvas.ink(), QRect(1, 2, 1, 1));
}

TEST(SetDIBitsToDevice, RefusesWhatItCannotDraw) {
  Bytes dib = rowStriped(4, 4);
  const auto* info = reinterpret_cast<const BITMAPINFO*>(dib.data());
  const void* bits = dib.data() + 40 + 16 * 4;
  Canvas canvas;
  // Each call changes one thing about a call that would draw: palette mode, no scan lines, a first
  // line past the height, no bits, no DC, and then a header size that is not accepted. All must
  // return 0.
  EXPECT_EQ(SetDIBitsToDevice(canvas.dc(), 0, 0, 4, 4, 0, 0, 0, 4, bits, info, DIB_PAL_COLORS), 0);
  EXPECT_EQ(SetDIBitsToDevice(canvas.dc(), 0, 0, 4, 4, 0, 0, 0, 0, bits, info, DIB_RGB_COLORS), 0);
  EXPECT_EQ(SetDIBitsToDevice(canvas.dc(), 0, 0, 4, 4, 0, 0, 4, 1, bits, info, DIB_RGB_COLORS), 0);
  EXPECT_EQ(SetDIBitsToDevice(canvas.dc(), 0, 0, 4, 4, 0, 0, 0, 4, nullptr, info, DIB_RGB_COLORS), 0);
  EXPECT_EQ(SetDIBitsToDevice(nullptr, 0, 0, 4, 4, 0, 0, 0, 4, bits, info, DIB_RGB_COLORS), 0);
  Bytes bad = dib;
  bad[0] = 64;
  EXPECT_EQ(SetDIBitsToDevice(canvas.dc(), 0, 0, 4, 4, 0, 0, 0, 4, bits,
                              reinterpret_cast<const BITMAPINFO*>(bad.data()), DIB_RGB_COLORS),
            0);
  // Looked at last, as one canvas took the calls and reading it ends its DC.
  EXPECT_TRUE(canvas.ink().isEmpty());
}

TEST(StretchDIBits, ScalesTheWholeBitmap) {
  Bytes dib = rowStriped(4, 4);
  const auto* info = reinterpret_cast<const BITMAPINFO*>(dib.data());
  Canvas canvas(100, 100);
  EXPECT_EQ(StretchDIBits(canvas.dc(), 10, 10, 40, 80, 0, 0, 4, 4, dib.data() + 40 + 64, info, DIB_RGB_COLORS,
                          SRCCOPY),
            4);
  EXPECT_EQ(canvas.ink(), QRect(10, 10, 40, 80));
  // Every source row becomes 80 / 4 = 20 pixels tall, so y = 15 lies in row 0 (10 to 29) and y =
  // 85 in row 3 (70 to 89).
  EXPECT_EQ(canvas.pixel(30, 15), rowColour(0));
  EXPECT_EQ(canvas.pixel(30, 85), rowColour(3));
}

}  // namespace

namespace {
TEST(SetDIBitsToDevice, NeverReadsPastTheGlobalBlockThatHoldsTheBitmap) {
  // A bitmap file cut short: its header claims 80 rows, the block holds the header and 20.
  Bytes dib = rowStriped(100, 80);
  const std::size_t infoSize = 40 + 16 * 4, stride = 52;
  // 104 bytes of header and palette and 20 rows of 52 make 1144, where all 80 rows would need
  // 4264.
  const std::size_t kept = infoSize + 20 * stride;
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, static_cast<DWORD>(kept));
  ASSERT_TRUE(block);
  auto* p = static_cast<std::uint8_t*>(GlobalLock(block));
  std::memcpy(p, dib.data(), kept);
  const auto* info = reinterpret_cast<const BITMAPINFO*>(p);
  Canvas canvas(200, 100);
  // Under the address sanitizer a read past the block would end the test here.
  EXPECT_EQ(SetDIBitsToDevice(canvas.dc(), 0, 0, 100, 80, 0, 0, 0, 80, p + infoSize, info, DIB_RGB_COLORS),
            0);
  // Bits that would start just past the end of the block are none at all, also run-length
  // encoded ones (whose length the header gives): nothing is read and nothing drawn.
  std::memcpy(p, dib.data(), infoSize);
  // info points at the same memory, so these changes reach the next call. The 16 colours match the
  // palette that is really in the block.
  reinterpret_cast<BITMAPINFOHEADER*>(p)->biCompression = BI_RLE8;
  reinterpret_cast<BITMAPINFOHEADER*>(p)->biBitCount = 8;
  reinterpret_cast<BITMAPINFOHEADER*>(p)->biClrUsed = 16;
  // Claims 4096 bytes of run-length data, though none are left in the block behind the pointer
  // passed below.
  reinterpret_cast<BITMAPINFOHEADER*>(p)->biSizeImage = 4096;
  SetDIBitsToDevice(canvas.dc(), 0, 0, 100, 80, 0, 0, 0, 80, p + kept, info, DIB_RGB_COLORS);
  EXPECT_TRUE(canvas.ink().isEmpty());
  // Puts back the 4-bit header and the rows, undoing the run-length changes.
  std::memcpy(p, dib.data(), kept);
  // A header cut inside the block is refused too.
  EXPECT_EQ(SetDIBitsToDevice(canvas.dc(), 0, 0, 100, 80, 0, 0, 0, 80, p,
                              reinterpret_cast<const BITMAPINFO*>(p + kept - 8), DIB_RGB_COLORS),
            0);
  // p and info point into the block, so it stays locked until the last call that uses them.
  GlobalUnlock(block);
  GlobalFree(block);
}
}  // namespace
