#include "platform/window/earth_map.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <vector>

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>
#include <QPainter>

#include "platform/core/file.h"
#include "platform/core/format_directives.h"
#include "platform/core/translation.h"
#include "platform/window/gdi_internal.h"

namespace {

// Larger files are no pictures of this kind (the package's are 270 and 140 kB).
constexpr long long kLargestFile = 32LL << 20;
// The decoded pictures' bound, pixels a side.
constexpr int kLargestSide = 16384;
constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kBlack = 0x000000;

// "Cannot read PATH: WHY", in the user's language.
std::string CannotRead(const std::string& path, const std::string& why) {
    // TRANSLATORS: a picture of the Earth's path, then what is wrong with it.
    return FillIn(Translated("Cannot read %s: %s"), {path, why});
}

Result ReadFailed(const std::string& path, int error) {
    return Result::Failed(error, error != 0 ? CannotRead(path, std::strerror(error))
                                            : FileMessage("Cannot read", path, 0));
}

// The file's bytes, or the failure to read them.
ResultOf<QByteArray> ReadBytes(const std::string& path) {
    File f;
    if (f.Open(path, File::Mode::Read).HasError())
        return ReadFailed(path, f.LastError());
    const long long size = f.Size();
    if (size < 0)
        return ReadFailed(path, f.LastError());
    if (size == 0 || size > kLargestFile)
        return Result::Failed(0, CannotRead(path, Translated("not a picture of the Earth")));
    QByteArray bytes(static_cast<qsizetype>(size), Qt::Uninitialized);
    long done = 0;
    while (done < size) {
        const long n = f.Read(bytes.data() + done, static_cast<std::size_t>(size - done));
        if (n < 0)
            return ReadFailed(path, f.LastError());
        if (n == 0)
            break;
        done += n;
    }
    bytes.truncate(done);
    return bytes;
}

// Whether the bytes begin a JPEG picture but lack its end marker (FF D9) near
// their end: a file cut short, which the decoder would fill out in grey.
bool JpegCutShort(const QByteArray& bytes) {
    if (!bytes.startsWith("\xFF\xD8"))
        return false;
    // Writers may pad a little after the marker.
    constexpr qsizetype kPadding = 64;
    const qsizetype from = std::max<qsizetype>(2, bytes.size() - kPadding - 2);
    return bytes.indexOf("\xFF\xD9", from) < 0;
}

// Whether the bytes are a picture of the whole Earth: one the reader can decode
// (its header read, nothing more), twice as wide as high.
Result CheckPicture(const QByteArray& bytes, const std::string& path) {
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    const QSize size = reader.size();
    if (!reader.canRead() || !size.isValid())
        return Result::Failed(0, CannotRead(path, Translated("the picture is damaged")));
    if (size.width() != 2 * size.height() || size.width() > kLargestSide)
        return Result::Failed(0, CannotRead(path, Translated("not a picture of the whole Earth")));
    if (JpegCutShort(bytes))
        return Result::Failed(0, CannotRead(path, Translated("the picture is damaged")));
    return Result::Done();
}

// The picture decoded at `size`: the decoder scales as it goes (a JPEG's blocks
// at a half, a quarter or an eighth), then to the size exactly. A null picture
// when the file turns out damaged past its header.
QImage Decode(const QByteArray& bytes, QSize size) {
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setScaledSize(size);
    QImage image = reader.read();
    if (image.isNull())
        return image;
    if (image.size() != size)
        image = image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return image.convertToFormat(QImage::Format_RGB32);
}

// Whether a pixel of the day picture is sea: its blue stands out.
bool IsSea(QRgb c) {
    return qBlue(c) > qRed(c) + 16 && qBlue(c) > qGreen(c);
}

std::optional<std::string> g_directory;

} // namespace

std::string EarthPicturesDirectory() {
    if (g_directory)
        return *g_directory;
    const char* given = std::getenv("HORALUX_EARTH_PICTURES");
    return given && *given ? given : kEarthPicturesDirectory;
}

void SetEarthPicturesDirectory(const char* directory) {
    g_directory = directory ? std::optional<std::string>(directory) : std::nullopt;
}

struct EarthMap::Pictures {
    std::string directory;
    bool loaded = false;
    Result loadResult;
    QByteArray dayBytes, nightBytes;
    // Decoded and scaled for the size of the last map, with its coasts.
    QSize scaledSize;
    QImage day, night;
    std::vector<bool> coast;
    QImage frame;
};

EarthMap::EarthMap(std::string directory) : p_(std::make_unique<Pictures>()) {
    p_->directory = std::move(directory);
}

EarthMap::~EarthMap() = default;

Result EarthMap::Load() {
    if (p_->loaded)
        return p_->loadResult;
    p_->loaded = true;
    for (auto [name, bytes] :
         {std::pair{"earth.jpg", &p_->dayBytes}, std::pair{"night.jpg", &p_->nightBytes}}) {
        const std::string path = p_->directory + "/" + name;
        ResultOf<QByteArray> read = ReadBytes(path);
        Result r = read.HasError() ? read.result() : CheckPicture(read.value(), path);
        if (r.HasError()) {
            p_->dayBytes.clear();
            p_->nightBytes.clear();
            p_->loadResult = std::move(r);
            return p_->loadResult;
        }
        *bytes = read.release();
    }
    p_->loadResult = Result::Done();
    return p_->loadResult;
}

bool EarthMap::HasPictures() const {
    return p_->loaded && !p_->loadResult.HasError();
}

void EarthMap::Compose(int width, int height, const std::uint8_t* levels, MapLook look) {
    Pictures& p = *p_;
    if (!p.loaded)
        (void)Load();
    if (width <= 0 || height <= 0 || !levels) {
        p.frame = QImage();
        return;
    }
    const QSize size(width, height);
    if (HasPictures() && p.scaledSize != size) {
        p.scaledSize = size;
        p.day = Decode(p.dayBytes, size);
        p.night = Decode(p.nightBytes, size);
        if (p.day.isNull() || p.night.isNull()) {
            // Damaged past the header: drawn in black and white from now on.
            p.loadResult = Result::Failed(
                0, CannotRead(p.directory + "/" + (p.day.isNull() ? "earth.jpg" : "night.jpg"),
                              Translated("the picture is damaged")));
            p.day = p.night = QImage();
            p.dayBytes.clear();
            p.nightBytes.clear();
            p.coast.clear();
        } else {
            // A coast is land beside the sea.
            p.coast.assign(static_cast<std::size_t>(width) * height, false);
            for (int y = 0; y < height; ++y) {
                const auto* row = reinterpret_cast<const QRgb*>(p.day.constScanLine(y));
                const auto* below =
                    reinterpret_cast<const QRgb*>(p.day.constScanLine(y + 1 < height ? y + 1 : y));
                for (int x = 0; x < width; ++x) {
                    const bool sea = IsSea(row[x]);
                    const bool right = IsSea(row[x + 1 < width ? x + 1 : x]);
                    const bool down = IsSea(below[x]);
                    if (sea != right || sea != down)
                        p.coast[static_cast<std::size_t>(y) * width + x] = true;
                }
            }
        }
    }
    if (p.frame.size() != size)
        p.frame = QImage(size, QImage::Format_RGB32);
    const bool pictures = HasPictures() && look == MapLook::kColour;
    const bool coasts = HasPictures();
    for (int y = 0; y < height; ++y) {
        auto* out = reinterpret_cast<QRgb*>(p.frame.scanLine(y));
        const std::uint8_t* light = levels + static_cast<std::size_t>(y) * width;
        if (pictures) {
            const auto* day = reinterpret_cast<const QRgb*>(p.day.constScanLine(y));
            const auto* night = reinterpret_cast<const QRgb*>(p.night.constScanLine(y));
            for (int x = 0; x < width; ++x) {
                const unsigned l = light[x];
                if (l == 255) {
                    out[x] = day[x];
                } else if (l == 0) {
                    out[x] = night[x];
                } else {
                    const unsigned d = day[x], n = night[x];
                    auto mix = [l](unsigned a, unsigned b) {
                        return (a * l + b * (255 - l)) / 255;
                    };
                    out[x] = 0xFF000000u | mix((d >> 16) & 0xFF, (n >> 16) & 0xFF) << 16 |
                             mix((d >> 8) & 0xFF, (n >> 8) & 0xFF) << 8 | mix(d & 0xFF, n & 0xFF);
                }
            }
            continue;
        }
        // Black and white: the day white, the night hatched with a diagonal line
        // every fourth pixel, the twilight every eighth, the coasts black.
        for (int x = 0; x < width; ++x) {
            const unsigned l = light[x];
            const int diagonal = (x + y) & 7;
            bool black = l == 0 ? (diagonal & 3) == 0 : l < 255 && diagonal == 0;
            if (coasts && p.coast[static_cast<std::size_t>(y) * width + x])
                black = true;
            out[x] = 0xFF000000u | (black ? kBlack : kWhite);
        }
    }
}

int EarthMap::width() const {
    return p_->frame.width();
}

int EarthMap::height() const {
    return p_->frame.height();
}

std::uint32_t EarthMap::PixelAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= p_->frame.width() || y >= p_->frame.height())
        return 0;
    return p_->frame.pixel(x, y) & 0xFFFFFF;
}

void EarthMap::Paint(HDC dc, int x, int y) const {
    QPainter* painter = wl::DCPainter(dc);
    if (!painter || p_->frame.isNull())
        return;
    painter->drawImage(wl::DCOrigin(dc) + QPoint(x, y), p_->frame);
}

void EarthMap::Paint(HDC dc, int x, int y, int width, int height) const {
    QPainter* painter = wl::DCPainter(dc);
    if (!painter || p_->frame.isNull() || width <= 0 || height <= 0)
        return;
    painter->save();
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->drawImage(QRect(wl::DCOrigin(dc) + QPoint(x, y), QSize(width, height)), p_->frame);
    painter->restore();
}
