#include "locations/chunk_read_stream.h"

#include <algorithm>
#include <cstring>

TChunkReadStream::TChunkReadStream(const std::string& path)
    : buffer_(static_cast<std::uint8_t*>(::operator new(kChunkSize, kPageAlign))) {
    if (!file_.Open(path, File::Mode::Read))
        Error(stInitError);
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
            long n = file_.Read(buffer_.get(), kChunkSize);
            if (n < 0) {
                Error(stError);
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
    Error(stError);
}
