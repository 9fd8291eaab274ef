#include "locations/chunk_read_stream.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace {

std::uint64_t Mix(std::uint64_t h, std::uint64_t v) {
    h ^= v * 0x9E3779B97F4A7C15ull;
    h = (h << 27 | h >> 37) * 0xFF51AFD7ED558CCDull;
    return h;
}

// Sixteen bytes into a lane through one 64 x 64 -> 128-bit product, both halves
// folded back: a quarter of the multiplications of a word at a time. The lane
// also goes on past the product, so a factor that happens to be zero loses no
// earlier bytes.
std::uint64_t Step(std::uint64_t h, std::uint64_t a, std::uint64_t b) {
    const unsigned __int128 p = static_cast<unsigned __int128>(a ^ h) * (b ^ 0xC2B2AE3D27D4EB4Full);
    return (static_cast<std::uint64_t>(p) ^ static_cast<std::uint64_t>(p >> 64)) +
           (h << 29 | h >> 35);
}

// A digest of one chunk: four independent lanes of 16 bytes, so that it keeps
// up with the copy from the page cache. Chunks are whole kChunkSize pieces of the
// file but for the last, so the same file always gives the same chunks.
std::uint64_t DigestChunk(std::uint64_t h, const std::uint8_t* p, std::size_t n) {
    std::uint64_t lane[4] = {h, h ^ 1, h ^ 2, h ^ 3};
    std::size_t i = 0;
    for (; i + 64 <= n; i += 64)
        for (int k = 0; k < 4; ++k) {
            std::uint64_t v[2];
            std::memcpy(v, p + i + 16 * k, 16);
            lane[k] = Step(lane[k], v[0], v[1]);
        }
    std::uint64_t out = Mix(Mix(Mix(Mix(n, lane[0]), lane[1]), lane[2]), lane[3]);
    for (; i < n; ++i)
        out = Mix(out, p[i]);
    return out;
}

constexpr std::uint64_t kDigestStart = 0x243F6A8885A308D3ull;

} // namespace

std::uint64_t DigestOfBytes(const std::uint8_t* data, std::size_t size) {
    std::uint64_t digest = kDigestStart;
    for (std::size_t at = 0; at < size; at += TChunkReadStream::kChunkSize)
        digest = DigestChunk(digest, data + at, std::min(TChunkReadStream::kChunkSize, size - at));
    return digest;
}

TChunkReadStream::TChunkReadStream(const std::string& path, std::size_t maxSize, Digest digest)
    : digested_(digest == Digest::Kept),
      buffer_(static_cast<std::uint8_t*>(::operator new(kChunkSize, kPageAlign))),
      digest_(kDigestStart) {
    long long size = -1;
    if (file_.Open(path, File::Mode::Read).HasError() || (size = file_.Size()) < 0)
        Error(stInitError, file_.LastError());
    else if (static_cast<unsigned long long>(size) > maxSize)
        Error(stInitError, EFBIG);
}

long TChunkReadStream::Refill() {
    long n = file_.Read(buffer_.get(), kChunkSize);
    if (n > 0) {
        if (digested_)
            digest_ = DigestChunk(digest_, buffer_.get(), static_cast<std::size_t>(n));
        bytes_ += static_cast<std::uint64_t>(n);
    }
    return n;
}

bool TChunkReadStream::DigestToEnd(std::uint64_t* digest, std::uint64_t* size) {
    if (!file_.IsOpen())
        return false;
    for (;;) {
        long n = Refill();
        if (n < 0)
            return false;
        if (n == 0)
            break;
    }
    pos_ = len_ = 0;
    *digest = digested_ ? digest_ : 0;
    *size = bytes_;
    return true;
}

const std::uint8_t* TChunkReadStream::Lend(std::size_t size) {
    if (Status() != stOk || len_ - pos_ < size)
        return nullptr;
    const std::uint8_t* at = buffer_.get() + pos_;
    pos_ += size;
    return at;
}

void TChunkReadStream::DoRead(void* buffer, std::size_t size) {
    auto* out = static_cast<std::uint8_t*>(buffer);
    while (size > 0) {
        if (pos_ == len_) {
            long n = Refill();
            if (n < 0) {
                Error(stError, file_.LastError());
                return;
            }
            if (n == 0) {
                Error(stReadError);
                return;
            }
            pos_ = 0;
            len_ = static_cast<std::size_t>(n);
        }
        std::size_t take = std::min(size, len_ - pos_);
        std::memcpy(out, buffer_.get() + pos_, take);
        pos_ += take;
        out += take;
        size -= take;
    }
}

void TChunkReadStream::DoWrite(const void*, std::size_t) {
    Error(stError, EBADF);
}
