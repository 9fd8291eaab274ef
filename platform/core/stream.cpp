// Typed streams: the sticky status, little-endian primitives, the type table, and
// the file and memory streams.
#include "platform/core/stream.h"

#include <cerrno>
#include <cstring>
#include <map>

#include "platform/core/file.h"

namespace {

// Built at the first call, so a type may be registered from another file's static initializer,
// whatever order those run in.
std::map<std::uint16_t, StreamBuilder>& TypeTable() {
    static std::map<std::uint16_t, StreamBuilder> table;
    return table;
}

} // namespace

// Registering a type again replaces its builder, and a null builder takes the type out of the
// table.
void RegisterStreamType(std::uint16_t type, StreamBuilder builder) {
    if (type == 0)
        return; // type word 0 is "no object"
    if (builder)
        TypeTable()[type] = builder;
    else
        TypeTable().erase(type);
}

bool StreamTypeRegistered(std::uint16_t type) {
    return TypeTable().count(type) != 0;
}

// ---- TStream ----

void TStream::Error(int status, int systemError) {
    // Once an error stands, even Error(stOk) changes nothing; only Reset clears it.
    if (status_ == stOk) {
        status_ = status;
        systemError_ = status == stOk ? 0 : systemError;
    }
}

void TStream::Read(void* buffer, std::size_t size) {
    if (size == 0)
        return;
    // DoRead may fail after filling part of the buffer, so the status is looked at again after it
    // and the whole buffer is zeroed.
    if (status_ == stOk)
        DoRead(buffer, size);
    // A failed read gives zero bytes, never half-read garbage.
    if (status_ != stOk)
        std::memset(buffer, 0, size);
}

void TStream::Write(const void* buffer, std::size_t size) {
    if (size == 0 || status_ != stOk)
        return;
    DoWrite(buffer, size);
}

std::uint8_t TStream::ReadU8() {
    std::uint8_t b = 0;
    Read(&b, 1);
    return b;
}

std::uint16_t TStream::ReadU16() {
    std::uint8_t b[2];
    Read(b, 2);
    // The low byte comes first: bytes 34 12 (hex) give 0x1234.
    return static_cast<std::uint16_t>(b[0] | (b[1] << 8));
}

std::int16_t TStream::ReadI16() {
    return static_cast<std::int16_t>(ReadU16());
}

std::int32_t TStream::ReadI32() {
    std::uint8_t b[4];
    Read(b, 4);
    // Each byte is widened to unsigned before its shift, as a top byte of 0x80 or more would not
    // fit a signed int once shifted by 24. Bytes FE FF FF FF give 0xFFFFFFFE, which is -2.
    std::uint32_t v = static_cast<std::uint32_t>(b[0]) | (static_cast<std::uint32_t>(b[1]) << 8) |
                      (static_cast<std::uint32_t>(b[2]) << 16) |
                      (static_cast<std::uint32_t>(b[3]) << 24);
    return static_cast<std::int32_t>(v);
}

void TStream::WriteU8(std::uint8_t v) {
    Write(&v, 1);
}

void TStream::WriteU16(std::uint16_t v) {
    std::uint8_t b[2] = {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8)};
    Write(b, 2);
}

void TStream::WriteI16(std::int16_t v) {
    WriteU16(static_cast<std::uint16_t>(v));
}

void TStream::WriteI32(std::int32_t v) {
    auto u = static_cast<std::uint32_t>(v);
    std::uint8_t b[4] = {static_cast<std::uint8_t>(u), static_cast<std::uint8_t>(u >> 8),
                         static_cast<std::uint8_t>(u >> 16), static_cast<std::uint8_t>(u >> 24)};
    Write(b, 4);
}

std::unique_ptr<TStreamable> TStream::Get() {
    if (status_ != stOk)
        return nullptr;
    std::uint16_t type = ReadU16();
    // A null result with the status still stOk means "no object" was stored; callers tell it from
    // a failure by Status.
    if (status_ != stOk || type == 0)
        return nullptr;
    auto it = TypeTable().find(type);
    if (it == TypeTable().end()) {
        Error(stGetError);
        return nullptr;
    }
    // The builder starts just after the type word and must read exactly what Store wrote, or the
    // next Get takes its type word from the wrong place.
    auto object = it->second(*this);
    // An object whose body did not read whole is never handed out.
    if (status_ != stOk)
        return nullptr;
    return object;
}

void TStream::Put(const TStreamable* object) {
    if (!object) {
        WriteU16(0);
        return;
    }
    std::uint16_t type = object->StreamType();
    // Checked before the first byte goes out, so a refused object leaves no type word behind
    // without a body.
    if (type == 0 || !StreamTypeRegistered(type)) {
        Error(stPutError);
        return;
    }
    WriteU16(type);
    object->Store(*this);
}

// ---- TBufStream ----

struct TBufStream::Impl {
    File file;
    std::uint8_t buffer[kBufferSize];
    // One buffer serves both directions, one at a time: while `pending` is above 0, nothing read
    // ahead is left (readPos == readLen).
    std::size_t pending = 0; // bytes written to the buffer, not yet to the file
    std::size_t readPos = 0; // next unread byte of the buffer
    std::size_t readLen = 0; // bytes read ahead into the buffer
};

TBufStream::TBufStream(const std::string& path, Mode mode) : impl_(std::make_unique<Impl>()) {
    File::Mode fileMode = mode == Mode::Read        ? File::Mode::Read
                          : mode == Mode::ReadWrite ? File::Mode::ReadWrite
                                                    : File::Mode::CreateTruncate;
    if (impl_->file.Open(path, fileMode).HasError())
        Error(stInitError, impl_->file.LastError());
}

TBufStream::TBufStream(File file) : impl_(std::make_unique<Impl>()) {
    impl_->file = std::move(file);
    // No system call has failed here, so EBADF stands in as the reason.
    if (!impl_->file.IsOpen())
        Error(stInitError, EBADF);
}

// Errors of this last flush can no longer be asked for; a caller that needs them calls Close first
// and then looks at Status.
TBufStream::~TBufStream() {
    Close();
}

void TBufStream::Flush() {
    Impl& m = *impl_;
    if (m.pending == 0)
        return;
    std::size_t size = m.pending;
    // Emptied before the write is tried, so bytes that failed are dropped and not written again
    // after a Reset.
    m.pending = 0;
    if (Status() != stOk)
        return; // after an error the stream writes nothing
    long n = m.file.Write(m.buffer, size);
    // A short count is a failure too: 400 bytes written of 1024 give stWriteError, with ENOSPC
    // where the file reports no errno.
    if (n < 0)
        Error(stError, m.file.LastError());
    else if (static_cast<std::size_t>(n) < size)
        Error(stWriteError, m.file.LastError() ? m.file.LastError() : ENOSPC);
}

bool TBufStream::Sync() {
    Flush();
    if (Status() != stOk || !impl_->file.IsOpen())
        return false;
    if (impl_->file.Sync().HasError()) {
        Error(stError, impl_->file.LastError());
        return false;
    }
    return true;
}

void TBufStream::Close() {
    if (!impl_->file.IsOpen())
        return;
    // The file is closed even when this flush fails; the flush's error then stays as the status,
    // being the first.
    Flush();
    if (impl_->file.Close().HasError())
        Error(stError, impl_->file.LastError());
}

void TBufStream::DoRead(void* buffer, std::size_t size) {
    Impl& m = *impl_;
    // Pending bytes go out first, because the file's position lies before them until they are
    // written.
    if (m.pending > 0) {
        Flush();
        if (Status() != stOk)
            return;
    }
    auto* out = static_cast<std::uint8_t*>(buffer);
    while (size > 0) {
        // Refills only when the buffer is used up. A read of 1500 bytes from full buffers takes
        // 1024, refills, takes 476 and leaves 548 for the next read.
        if (m.readPos == m.readLen) {
            m.readPos = m.readLen = 0;
            long n = m.file.Read(m.buffer, kBufferSize);
            if (n < 0) {
                Error(stError, m.file.LastError());
                return;
            }
            // The file ended with bytes still wanted. What was already copied to `out` is zeroed
            // by Read.
            if (n == 0) {
                Error(stReadError);
                return;
            }
            m.readLen = static_cast<std::size_t>(n);
        }
        std::size_t take = m.readLen - m.readPos;
        if (take > size)
            take = size;
        std::memcpy(out, m.buffer + m.readPos, take);
        m.readPos += take;
        out += take;
        size -= take;
    }
}

void TBufStream::DoWrite(const void* buffer, std::size_t size) {
    Impl& m = *impl_;
    if (m.readPos != m.readLen) {
        // Bytes were read ahead: go back to where the reader stands.
        long long back = static_cast<long long>(m.readLen - m.readPos);
        m.readPos = m.readLen = 0;
        // With 1024 bytes read ahead and 10 of them taken, the file goes back 1014 bytes, so the
        // write lands at byte 10 and not at 1024.
        if (m.file.Seek(-back, File::Whence::Current) < 0) {
            Error(stError, m.file.LastError());
            return;
        }
    }
    m.readPos = m.readLen = 0;
    const auto* in = static_cast<const std::uint8_t*>(buffer);
    while (size > 0) {
        std::size_t take = kBufferSize - m.pending;
        if (take > size)
            take = size;
        std::memcpy(m.buffer + m.pending, in, take);
        m.pending += take;
        in += take;
        size -= take;
        // Written out as soon as it is full, so `pending` is below kBufferSize at each turn of the
        // loop and `take` is at least 1.
        if (m.pending == kBufferSize) {
            Flush();
            if (Status() != stOk)
                return;
        }
    }
}

// ---- TMemStream ----

void TMemStream::DoRead(void* buffer, std::size_t size) {
    // Compared by subtraction, as pos_ + size could wrap for a huge size; the first test keeps the
    // subtraction from wrapping. A short read uses up the rest: with 3 bytes left and 4 asked for,
    // the position moves to the end.
    if (pos_ > bytes_.size() || size > bytes_.size() - pos_) {
        pos_ = bytes_.size();
        Error(stReadError);
        return;
    }
    std::memcpy(buffer, bytes_.data() + pos_, size);
    pos_ += size;
}

void TMemStream::DoWrite(const void* buffer, std::size_t size) {
    // Reads and writes share one position, and a write replaces the bytes there, growing the
    // vector only past its end: 2 bytes written at position 3 of 4 make it 5 long.
    if (pos_ + size > bytes_.size())
        bytes_.resize(pos_ + size);
    std::memcpy(bytes_.data() + pos_, buffer, size);
    pos_ += size;
}
